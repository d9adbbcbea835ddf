#include "platform/qt/QtRegional.h"

#include <QDateTime>

namespace qv {

namespace {
QDateTime Local(std::time_t when) {
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(when), Qt::LocalTime);
}
}  // namespace

namespace {
bool IsWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}
bool IsBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

// The locale's long time format names the time zone; log lines and dates show only the clock.
// Each "t" word goes with the blanks before it. Scanned by hand: a regular expression here
// would compile (and map) the expression engine on every start for one short format.
QString ClockFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString clock;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] == QLatin1Char('t') && (i == 0 || !IsWordChar(format[i - 1]))) {
            qsizetype end = i;
            while (end < format.size() && format[end] == QLatin1Char('t')) ++end;
            if (end == format.size() || !IsWordChar(format[end])) {
                while (!clock.isEmpty() && IsBlank(clock.back())) clock.chop(1);
                i = end;
                continue;
            }
        }
        clock += format[i++];
    }
    return clock.trimmed();
}
constexpr std::size_t kReadMemo = 1024;  // distinct texts kept; then it starts over
}  // namespace

QtRegional::QtRegional(QLocale locale)
    : locale_(std::move(locale)),
      timeFormat_(ClockFormat(locale_)),
      readFormat_(locale_.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + timeFormat_) {}

std::string QtRegional::LongTime(std::time_t when) const {
    return locale_.toString(Local(when).time(), timeFormat_).toStdString();
}

std::string QtRegional::GeneralDate(std::time_t when) const {
    const QDateTime moment = Local(when);
    return (locale_.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
            locale_.toString(moment.time(), timeFormat_))
        .toStdString();
}

std::optional<std::time_t> QtRegional::ReadGeneralDate(const std::string& text) const {
    {
        const std::lock_guard lock(readMutex_);
        if (const auto known = read_.find(text); known != read_.end()) return known->second;
    }
    QDateTime moment = locale_.toDateTime(QString::fromStdString(text), readFormat_);
    // A two-digit year ("3/17/04") reads as 19xx; what this program wrote lies after 1950.
    if (moment.isValid() && !readFormat_.contains(QStringLiteral("yyyy")) &&
        moment.date().year() < 1950)
        moment = moment.addYears(100);
    // Dates written under the fixed English formats (an older record) are read as well.
    if (!moment.isValid())
        moment = QDateTime::fromString(QString::fromStdString(text), QStringLiteral("M/d/yyyy h:mm:ss AP"));
    std::optional<std::time_t> when;
    if (moment.isValid()) when = static_cast<std::time_t>(moment.toSecsSinceEpoch());
    const std::lock_guard lock(readMutex_);
    if (read_.size() >= kReadMemo) read_.clear();
    read_.emplace(text, when);
    return when;
}

std::string QtRegional::FormatNumber(double value, int decimals) const {
    QLocale grouped = locale_;
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(value, 'f', decimals < 0 ? 0 : decimals).toStdString();
}

std::string QtRegional::BooleanText(bool value) const { return value ? "True" : "False"; }

}  // namespace qv
