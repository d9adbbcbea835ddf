/*
 * Lays out the filter controls above the game tree as a grid of buddied labels, and turns them to
 * and from a ViewChoices. Show fills the controls from the choices and a maker list while showing_
 * is set, so the change handlers stay silent. Each later user edit emits changed, and the
 * controller then calls Read to collect the values. Clear resets every control under the same flag
 * and emits a single changed at the end. A year box at its lowest value reads "Any" and stands for
 * no bound, which Read turns back into 0.
 */
#include "ui/FilterRow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include "app/DisplayText.h"

namespace qv {

namespace {

// Show and Read translate this value to and from a year of 0.
constexpr int kNoYear = 1969;  // the spin boxes' lowest value reads "Any"

// The makers' box is as wide as eight letters and an icon however long its makers' names, as
// QComboBox::AdjustToMinimumContentsLengthWithIcon makes it; setting that policy would make Qt
// build the box's list popup at once, which most sessions never open.
class MakerBox final : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Both hints return the same fixed size, so the layout never widens the box for long maker
    // names.
    QSize sizeHint() const override { return Hint(); }
    QSize minimumSizeHint() const override { return Hint(); }

private:
    static constexpr int kLetters = 8;
    // The contents are eight widths of 'X' plus the icon width plus 4 pixels across. The height is
    // the font height (at least 14) plus 2, or the icon height plus 2 if larger. The style then
    // adds its frame and arrow. For example, a 7-pixel 'X' and a 16-pixel icon give contents
    // 8*7+16+4 = 76 pixels wide.
    QSize Hint() const {
        const QFontMetrics metrics = fontMetrics();
        const QSize icon = iconSize();
        const QSize contents(kLetters * metrics.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4,
                             qMax(qMax(qCeil(QFontMetricsF(metrics).height()), 14) + 2, icon.height() + 2));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    }
};

// The & in the text becomes the label's mnemonic, which moves focus to control.
QLabel* Buddy(const char* text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(control);
    return label;
}

// The box runs from kNoYear up to 2100 and starts at kNoYear, so a new box means no bound.
QSpinBox* YearBox(const char* name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(kNoYear, 2100);
    box->setSpecialValueText(QStringLiteral("Any"));
    box->setValue(kNoYear);
    box->setKeyboardTracking(false);  // one change when the year is typed, not one per digit
    return box;
}

}  // namespace

FilterRow::FilterRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FilterRow"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("cboKind"));
    kind_->addItems({QStringLiteral("Games"), QStringLiteral("All machines")});
    kind_->setToolTip(QStringLiteral(
        "Games only, or every machine: also mechanical, gambling and slot machines, computers, "
        "calculators and other systems"));
    status_ = new QComboBox(this);
    status_->setObjectName(QStringLiteral("cboStatus"));
    status_->addItems({QStringLiteral("Any"), QStringLiteral("Working"), QStringLiteral("Imperfect"),
                       QStringLiteral("Not working")});
    status_->setToolTip(QStringLiteral("How well the emulator runs the game, from the ROM library"));
    yearFrom_ = YearBox("spnYearFrom", this);
    yearFrom_->setToolTip(QStringLiteral("Games from this year on"));
    yearTo_ = YearBox("spnYearTo", this);
    yearTo_->setToolTip(QStringLiteral("Games up to this year"));
    maker_ = new MakerBox(this);
    maker_->setObjectName(QStringLiteral("cboMaker"));
    maker_->setToolTip(QStringLiteral("Games of one maker; the number of games is given with each"));
    players_ = new QComboBox(this);
    players_->setObjectName(QStringLiteral("cboPlayers"));
    players_->addItems({QStringLiteral("Any"), QStringLiteral("1+"), QStringLiteral("2+"),
                        QStringLiteral("3+"), QStringLiteral("4+")});
    players_->setToolTip(QStringLiteral("Games for at least this many players"));
    clear_ = new QPushButton(QStringLiteral("C&lear"), this);
    clear_->setObjectName(QStringLiteral("cmdClearFilters"));
    clear_->setToolTip(QStringLiteral("Show every game again (the search text stays)"));
    shown_ = new QLabel(this);
    shown_->setObjectName(QStringLiteral("LabelShown"));
    shown_->setToolTip(QStringLiteral("Games the filters and the search show, of all in the tree"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->addWidget(Buddy("&Machines", kind_, this), 0, 0);
    grid->addWidget(kind_, 0, 1);
    grid->addWidget(Buddy("S&tatus", status_, this), 0, 2);
    grid->addWidget(status_, 0, 3);
    grid->addWidget(Buddy("&Years", yearFrom_, this), 1, 0);
    grid->addWidget(yearFrom_, 1, 1);
    grid->addWidget(Buddy("t&o", yearTo_, this), 1, 2);
    grid->addWidget(yearTo_, 1, 3);
    grid->addWidget(Buddy("Ma&ker", maker_, this), 2, 0);
    grid->addWidget(maker_, 2, 1, 1, 3);
    grid->addWidget(Buddy("&Players", players_, this), 3, 0);
    grid->addWidget(players_, 3, 1);
    grid->addWidget(clear_, 3, 3);
    grid->addWidget(shown_, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Edits made by Show are not reported because showing_ is set then.
    const auto report = [this] {
        if (!showing_) emit changed();
    };
    // currentIndexChanged fires only when the index really moves, so picking the entry already
    // chosen reports nothing.
    for (QComboBox* box : {kind_, status_, maker_, players_})
        connect(box, &QComboBox::currentIndexChanged, this, report);
    for (QSpinBox* box : {yearFrom_, yearTo_}) connect(box, &QSpinBox::valueChanged, this, report);
    // All six resets run under showing_, giving one changed instead of up to six.
    connect(clear_, &QPushButton::clicked, this, [this] {
        showing_ = true;
        kind_->setCurrentIndex(0);
        status_->setCurrentIndex(0);
        yearFrom_->setValue(kNoYear);
        yearTo_->setValue(kNoYear);
        maker_->setCurrentIndex(0);
        players_->setCurrentIndex(0);
        showing_ = false;
        emit changed();
    });
}

void FilterRow::Show(const ViewChoices& c, const std::vector<MakerCount>& makers) {
    showing_ = true;
    kind_->setCurrentIndex(c.allMachines ? 1 : 0);
    // No status, or any status other than the three listed, shows as Any at index 0.
    status_->setCurrentIndex(!c.status                                ? 0
                             : *c.status == EmulationStatus::Working  ? 1
                             : *c.status == EmulationStatus::Imperfect ? 2
                             : *c.status == EmulationStatus::NotWorking ? 3
                                                                        : 0);
    // A year of 0 or below means no bound and shows as Any.
    yearFrom_->setValue(c.yearFrom > 0 ? c.yearFrom : kNoYear);
    yearTo_->setValue(c.yearTo > 0 ? c.yearTo : kNoYear);
    // The list is rebuilt on each call. Entry 0 is Any with empty data, which Read turns into an
    // empty maker.
    maker_->clear();
    maker_->addItem(QStringLiteral("Any"), QByteArray());
    int chosen = 0;
    for (const MakerCount& m : makers) {
        const QString name = QString::fromStdString(DisplayUtf8(m.maker));
        // The text adds the count for display; for example "Namco" with 123 games reads "Namco
        // (123)". The item data keeps the raw maker string, which is what Read returns and what
        // the match against c.maker uses.
        maker_->addItem(name + QStringLiteral(" (") + QString::number(m.games) + QLatin1Char(')'),
                        QByteArray::fromStdString(m.maker));
        // If the same maker is listed twice, its last entry is the one chosen.
        if (m.maker == c.maker) chosen = maker_->count() - 1;
    }
    // A remembered maker the tree does not hold now stays chosen, so no game is shown by surprise.
    if (chosen == 0 && !c.maker.empty()) {
        // The extra entry shows a count of 0 and keeps the maker in its data, so Read gives it
        // back unchanged.
        maker_->addItem(QString::fromStdString(DisplayUtf8(c.maker)) + QStringLiteral(" (0)"),
                        QByteArray::fromStdString(c.maker));
        chosen = maker_->count() - 1;
    }
    maker_->setCurrentIndex(chosen);
    // The index equals the minimum player count: 0 is Any, and counts above 4 show as 4+.
    players_->setCurrentIndex(std::min(c.players, 4));
    showing_ = false;
}

void FilterRow::Read(ViewChoices& c) const {
    c.allMachines = kind_->currentIndex() == 1;
    switch (status_->currentIndex()) {
        case 1: c.status = EmulationStatus::Working; break;
        case 2: c.status = EmulationStatus::Imperfect; break;
        case 3: c.status = EmulationStatus::NotWorking; break;
        default: c.status.reset(); break;
    }
    // The lowest value reads back as 0, meaning no bound.
    c.yearFrom = yearFrom_->value() == kNoYear ? 0 : yearFrom_->value();
    c.yearTo = yearTo_->value() == kNoYear ? 0 : yearTo_->value();
    // Any carries empty data and so gives an empty maker.
    c.maker = maker_->currentData().toByteArray().toStdString();
    // The index is the minimum player count: Any gives 0, and 2+ gives 2.
    c.players = players_->currentIndex();
}

void FilterRow::SetShownText(const QString& text) { shown_->setText(text); }

}  // namespace qv
