/*
 * Builds the Controls tab as one grid row per intent: its caption, the buttons bound to it and a
 * "Change" button. It edits a working copy of the bindings and keeps the last saved copy beside
 * it. "Change" (Wait) arms a capture on the pad controller, starts the timeout and filters the
 * window's keys. The wait ends through StopWaiting in each case: a pad press (Take), Escape
 * (eventFilter), the timeout or Restore Defaults. StopWaiting clears the capture, timer and
 * filter, sets the note and redraws; Take and Restore then emit changed so the dialog can compare
 * against the saved copy.
 */
#include "ui/ConfigControlsTab.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/PadController.h"

namespace qv {
namespace {

// Indexed by the PadIntent value, so the captions must stay in the enum's order.
constexpr std::array<const char*, kPadIntentCount> kIntentCaptions = {
    "Up", "Down", "Left: close a folder", "Right: open a folder", "Page up", "Page down",
    "Next letter", "Play", "Up to the folder", "Favourite", "Next details view", "Menus"};
// Indexed by the PadButton value, so the captions must stay in the enum's order.
constexpr std::array<const char*, kPadButtonCount> kButtonCaptions = {
    "D-pad up", "D-pad down", "D-pad left", "D-pad right", "A", "B", "X", "Y",
    "Left shoulder", "Right shoulder", "Back", "Start"};

QString Caption(PadIntent intent) {
    return QString::fromLatin1(kIntentCaptions[static_cast<std::size_t>(intent)]);
}
QString Caption(PadButton button) {
    return QString::fromLatin1(kButtonCaptions[static_cast<std::size_t>(button)]);
}

}  // namespace

// bindings_ and saved_ start equal, so Changed() is false until the user edits something.
ConfigControlsTab::ConfigControlsTab(const PadBindings& bindings, PadController* pad, QWidget* parent)
    : QWidget(parent), bindings_(bindings), saved_(bindings), pad_(pad) {
    auto* grid = new QGridLayout;
    for (int i = 0; i < kPadIntentCount; ++i) {
        const auto intent = static_cast<PadIntent>(i);
        // The intent's name is converted with its explicit length and forms the object names of
        // the row's label and button.
        const QString name = QString::fromLatin1(IntentName(intent).data(), IntentName(intent).size());
        grid->addWidget(new QLabel(Caption(intent), this), i, 0);
        shown_[i] = new QLabel(this);
        shown_[i]->setObjectName(QStringLiteral("lblButton") + name);
        grid->addWidget(shown_[i], i, 1);
        change_[i] = new QPushButton(QStringLiteral("Change"), this);
        change_[i]->setObjectName(QStringLiteral("cmdChange") + name);
        // Without this, a focused "Change" could become the dialog's default button and be pressed
        // by Enter.
        change_[i]->setAutoDefault(false);
        // Wait dereferences pad_, so without a pad the buttons stay disabled.
        change_[i]->setEnabled(pad_ != nullptr);
        connect(change_[i], &QPushButton::clicked, this, [this, intent] { Wait(intent); });
        grid->addWidget(change_[i], i, 2);
    }
    // Only the column with the bound buttons takes spare width.
    grid->setColumnStretch(1, 1);

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblControlsNote"));
    note_->setWordWrap(true);
    if (!pad_) note_->setText(QStringLiteral("No game controller support: the buttons cannot be changed here."));
    auto* restore = new QPushButton(QStringLiteral("&Restore Defaults"), this);
    restore->setObjectName(QStringLiteral("cmdRestoreControls"));
    restore->setAutoDefault(false);
    connect(restore, &QPushButton::clicked, this, [this] {
        // The whole working copy is replaced. StopWaiting also ends a wait in progress, so a
        // pending capture cannot rebind a button on top of the defaults.
        bindings_ = PadBindings::Defaults();
        StopWaiting(QStringLiteral("The standard buttons are back."));
        emit changed();
    });

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addWidget(note_);
    column->addWidget(restore, 0, Qt::AlignLeft);
    column->addStretch(1);

    // Single-shot, so one quiet period of kWaitMs (10000 ms) ends the wait once.
    timeout_.setSingleShot(true);
    timeout_.setInterval(kWaitMs);
    connect(&timeout_, &QTimer::timeout, this,
            [this] { StopWaiting(QStringLiteral("No button was pressed: nothing changed.")); });
    Render();
}

ConfigControlsTab::~ConfigControlsTab() {
    // The capture callback holds this; clearing it keeps the pad controller from calling Take on a
    // destroyed tab.
    if (waiting_) pad_->CaptureNextPress(nullptr);
}

// A second Wait during a wait replaces waiting_ and the capture callback and restarts the timer.
// The filter goes on the top-level window so Escape reaches eventFilter before the dialog sees it.
void ConfigControlsTab::Wait(PadIntent intent) {
    waiting_ = intent;
    note_->setText(QStringLiteral("Press the pad button for \"%1\" (Escape: cancel).").arg(Caption(intent)));
    pad_->CaptureNextPress([this](PadButton button) { Take(button); });
    timeout_.start();
    window()->installEventFilter(this);
}

// The intent gets this one button; whatever the button did before, it does no more.
void ConfigControlsTab::Take(PadButton button) {
    // Take runs only through the capture armed in Wait, so waiting_ holds a value here.
    const PadIntent intent = *waiting_;
    const std::optional<PadIntent> before = bindings_.IntentOf(button);
    // Clears the intent from every button so it ends with exactly this one. Example: Play on A and
    // X, then B is pressed; A and X lose Play and B gets it. If B did "Favourite", Favourite is
    // left with no button and the longer note says so.
    for (int i = 0; i < kPadButtonCount; ++i)
        if (bindings_.IntentOf(static_cast<PadButton>(i)) == intent)
            bindings_.Bind(static_cast<PadButton>(i), std::nullopt);
    bindings_.Bind(button, intent);
    QString note = QStringLiteral("%1 now does \"%2\".").arg(Caption(button), Caption(intent));
    // When the button was free, or already did this intent, the plain note is used.
    if (before && *before != intent)
        note = QStringLiteral("%1 was moved from \"%2\" to \"%3\"; \"%2\" has no button now.")
                   .arg(Caption(button), Caption(*before), Caption(intent));
    StopWaiting(note);
    emit changed();
}

void ConfigControlsTab::StopWaiting(const QString& note) {
    // The capture is cleared only when one was armed; Qt ignores removing a filter that is not
    // installed.
    if (waiting_) pad_->CaptureNextPress(nullptr);
    window()->removeEventFilter(this);
    waiting_.reset();
    timeout_.stop();
    note_->setText(note);
    Render();
}

void ConfigControlsTab::Render() {
    // Groups the button captions by intent, in button order. Example: Up on "D-pad up" and "Left
    // shoulder" shows "D-pad up, Left shoulder"; an intent with no button shows "(none)".
    std::array<QStringList, kPadIntentCount> buttons;
    for (int i = 0; i < kPadButtonCount; ++i)
        if (const auto intent = bindings_.IntentOf(static_cast<PadButton>(i)))
            buttons[static_cast<std::size_t>(*intent)] << Caption(static_cast<PadButton>(i));
    for (int i = 0; i < kPadIntentCount; ++i)
        shown_[i]->setText(buttons[i].isEmpty() ? QStringLiteral("(none)") : buttons[i].join(QStringLiteral(", ")));
}

// Escape while waiting cancels the wait, not the dialog (which sees every key of its window
// on the way to closing).
bool ConfigControlsTab::eventFilter(QObject* watched, QEvent* event) {
    // Every event other than Escape during a wait passes on unchanged; returning true keeps Escape
    // from the dialog.
    if (!waiting_ || event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return QWidget::eventFilter(watched, event);
    StopWaiting(QStringLiteral("Cancelled: nothing changed."));
    return true;
}

}  // namespace qv
