#pragma once
#include <QWidget>
#include <vector>

#include "catalogue/TreeArrangement.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qv {

// The filters above the game tree: machine kind, emulation status, years, maker (with its
// game count) and players, and a button that clears them. It shows choices and reports edits;
// the controller decides what they do.
class FilterRow final : public QWidget {
    Q_OBJECT
public:
    explicit FilterRow(QWidget* parent = nullptr);

    // Shows the choices; makers fill the maker list ("Namco (123)").
    void Show(const ViewChoices& choices, const std::vector<MakerCount>& makers);
    // The row's filters written into choices (grouping, sort and search are left alone).
    void Read(ViewChoices& choices) const;
    // "1,204 of 39,372 shown".
    void SetShownText(const QString& text);

signals:
    void changed();

private:
    QComboBox* kind_;
    QComboBox* status_;
    QSpinBox* yearFrom_;
    QSpinBox* yearTo_;
    QComboBox* maker_;
    QComboBox* players_;
    QPushButton* clear_;
    QLabel* shown_;
    bool showing_ = false;  // Show() is filling the controls: no change to report
};

}  // namespace qv
