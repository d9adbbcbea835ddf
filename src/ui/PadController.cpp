/*
 * Turns gamepad input, and the keys of an encoder that sends keyboard keys, into PadIntent values
 * emitted as intentRequested. A precise timer polls the source. In cabinet mode each event first
 * passes the chord filter, then the navigator, whose Tick also supplies repeated intents. An
 * application-wide event filter maps keys to intents only for the main window, only when no
 * text-typing widget has focus, and only while not lent to a game. LendToGame suspends the
 * navigator, and TakeBack resumes it and brings the window forward.
 */
#include "ui/PadController.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "app/ActivityLog.h"

namespace qv {
namespace {

// X11 key symbols of the right-hand modifiers: an encoder sends the left ones.
constexpr quint32 kControlRight = 0xffe4;
// Compared with nativeVirtualKey, so a right-hand Ctrl or Alt never arms a pad action.
constexpr quint32 kAltRight = 0xffea;

// True for editable line and text edits, spin boxes and editable combo boxes; keys in those stay
// typing.
bool TypesText(const QWidget* widget) {
    if (!widget) return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
    if (qobject_cast<const QAbstractSpinBox*>(widget)) return true;
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    return false;
}

}  // namespace

PadController::PadController(QWidget& window, GamepadSource& source, const MonotonicClock& clock,
                             PadBindings bindings, ActivityLog* log)
    : QObject(&window), window_(window), source_(source), navigator_(clock, bindings), chord_(clock) {
    // The problem is logged only when the source is unavailable and a log was given.
    if (!source_.Available() && log)
        log->WriteLog("Game controllers are not available: " + source_.Problem());
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PadController::Poll);
    // Without an available source the timer never starts, so Poll never runs and only the key
    // filter works.
    if (source_.Available()) {
        timer_.start(kIdlePollMs);
    }
    // Installed on the whole application, so keys for every widget pass KeyTaken first; the
    // destructor removes it.
    qApp->installEventFilter(this);
}

PadController::~PadController() { qApp->removeEventFilter(this); }

void PadController::Poll() {
    for (const PadEvent& event : source_.Poll()) {
        // Only a press taken while not suspended goes to the capture. The callback is moved out
        // and cleared before the call, so a callback that sets a new capture keeps it.
        if (capture_ && event.pressed && !navigator_.Suspended()) {
            // Taken by the Controls tab; its release then finds nothing held.
            auto taken = std::move(capture_);
            capture_ = nullptr;
            taken(event.button);
            continue;
        }
        // In cabinet mode the chord filter may hold an event back or return several; otherwise the
        // event passes alone.
        const std::vector<PadEvent> passed =
            cabinet_ && !navigator_.Suspended() ? chord_.Filter(event) : std::vector<PadEvent>{event};
        for (const PadEvent& each : passed)
            for (PadIntent intent : navigator_.Handle(each)) Send(intent);
    }
    for (PadIntent intent : navigator_.Tick()) Send(intent);
    // A completed chord, while not suspended, asks to leave the cabinet view.
    if (cabinet_ && !navigator_.Suspended() && chord_.Tick()) emit cabinetLeaveRequested();
    Reschedule();
}

void PadController::SetCabinet(bool on) {
    // Resetting drops any half-held chord from the previous mode.
    cabinet_ = on;
    chord_.Reset();
}

void PadController::Reschedule() {
    // Polls at kDevicePollMs while any device is connected and at kIdlePollMs otherwise; the
    // interval is only changed when it differs.
    const int wanted = source_.DeviceCount() > 0 ? kDevicePollMs : kIdlePollMs;
    if (timer_.interval() != wanted) timer_.setInterval(wanted);
}

void PadController::Send(PadIntent intent) { emit intentRequested(intent); }

void PadController::LendToGame() {
    // Suspending stops the navigator, drops any chord, and disarms a pending modifier tap, so a
    // game's key presses give no intent.
    navigator_.SetSuspended(true);
    chord_.Reset();
    armedModifier_ = 0;
}

void PadController::TakeBack() {
    navigator_.SetSuspended(false);
    chord_.Reset();
    // Raised and activated so the window takes the keys again after the game.
    window_.raise();
    window_.activateWindow();
}

bool PadController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) armedModifier_ = 0;  // Ctrl+click is no press of A
    // A shortcut (Ctrl+D) takes its key before any KeyPress is seen: Ctrl was part of it.
    if (event->type() == QEvent::ShortcutOverride) {
        const int code = static_cast<QKeyEvent*>(event)->key();
        if (code != Qt::Key_Control && code != Qt::Key_Alt) armedModifier_ = 0;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (KeyTaken(watched, event)) return true;
    }
    return QObject::eventFilter(watched, event);
}

bool PadController::KeyTaken(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys in dialogs or other windows are left alone.
    if (!widget || widget->window() != &window_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    QWidget* focus = QApplication::focusWidget();
    // Only the first delivery of a key counts (Qt hands it to the parents too).
    if (focus && widget != focus) return false;
    // Suspended or typing: the key passes through, and any armed modifier is dropped.
    if (navigator_.Suspended() || TypesText(focus)) {
        armedModifier_ = 0;
        return false;
    }
    const int code = key->key();
    // A lone tap of left Ctrl gives Play and of left Alt gives Parent. Press arms the key unless
    // it is a right-hand key or a repeat, and the matching release fires. In Ctrl, D, Ctrl the D's
    // ShortcutOverride disarms it, so no Play is sent.
    if (code == Qt::Key_Control || code == Qt::Key_Alt) {
        const quint32 right = code == Qt::Key_Control ? kControlRight : kAltRight;
        if (press) {
            armedModifier_ = key->nativeVirtualKey() == right || key->isAutoRepeat() ? 0 : code;
        } else if (armedModifier_ == code) {
            armedModifier_ = 0;
            Send(code == Qt::Key_Control ? PadIntent::Play : PadIntent::Parent);
        }
        return false;  // the modifier itself goes on: it may begin a shortcut
    }
    if (!press) return false;
    armedModifier_ = 0;
    // Any modifier other than the keypad one leaves the key to shortcuts.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    switch (code) {
    // Keys 1 and 5 are consumed even when repeating, but send their intent only on the first
    // press.
    case Qt::Key_1:
        if (!key->isAutoRepeat()) Send(PadIntent::Play);
        return true;
    case Qt::Key_5:
        if (!key->isAutoRepeat()) Send(PadIntent::CycleView);
        return true;
    default:
        break;
    }
    // Arrows become moves only when nothing has focus, the arrow target has it, or the window
    // itself has it; otherwise the focused widget keeps them.
    if (focus && focus != arrowTarget_ && focus != &window_) return false;
    switch (code) {
    case Qt::Key_Up: Send(PadIntent::Up); return true;
    case Qt::Key_Down: Send(PadIntent::Down); return true;
    case Qt::Key_Left: Send(PadIntent::Left); return true;
    case Qt::Key_Right: Send(PadIntent::Right); return true;
    default: return false;
    }
}

}  // namespace qv
