#pragma once
#include <QLocale>
#include <QString>
#include <mutex>
#include <unordered_map>

#include "platform/Regional.h"

namespace qv {

// The desktop's regional formats, taken from a QLocale (the user's by default).
class QtRegional final : public Regional {
public:
    explicit QtRegional(QLocale locale = QLocale::system());

    std::string LongTime(std::time_t when) const override;
    std::string GeneralDate(std::time_t when) const override;
    std::optional<std::time_t> ReadGeneralDate(const std::string& text) const override;
    std::string FormatNumber(double value, int decimals) const override;
    std::string BooleanText(bool value) const override;

private:
    QLocale locale_;
    // Worked out once: building them costs a regular expression, and a start reads thousands
    // of dates.
    QString timeFormat_, readFormat_;
    // Records repeat the same few texts ("Never", a session's date), each read more than once.
    mutable std::mutex readMutex_;
    mutable std::unordered_map<std::string, std::optional<std::time_t>> read_;
};

}  // namespace qv
