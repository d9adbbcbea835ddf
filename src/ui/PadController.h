#pragma once
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "input/CabinetChord.h"
#include "input/PadNavigator.h"
#include "platform/GamepadSource.h"
#include "platform/MonotonicClock.h"

class QWidget;

namespace qv {

class ActivityLog;

// The pads, sticks and an arcade keyboard encoder as intents for the main window. The source
// is polled from a timer: often while a device is plugged in, rarely (to notice one being
// plugged in) otherwise. Keys count only in the window and never while a text field has focus:
// the arrows on the tree, 1 (play), 5 (next details view), left Ctrl (A) and left Alt (B),
// each of the last two alone (Ctrl+D and friends stay shortcuts).
class PadController final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDevicePollMs = 16;
    static constexpr int kIdlePollMs = 500;

    PadController(QWidget& window, GamepadSource& source, const MonotonicClock& clock,
                  PadBindings bindings, ActivityLog* log);
    ~PadController() override;

    // Arrows count when this widget (the tree) has the focus, or nothing in the window has.
    void SetArrowTarget(QWidget* widget) { arrowTarget_ = widget; }

    PadNavigator& Navigator() { return navigator_; }
    int PollInterval() const { return timer_.interval(); }
    // One poll of the source and the repeats due (the timer calls it).
    void Poll();

    // A game got the controls; it ended: the window is raised and takes them back, and what is
    // still held must be let go first.
    void LendToGame();
    void TakeBack();

    // In the Cabinet view Start and B held together ask to leave it (see CabinetChord).
    void SetCabinet(bool on);

    // Used from the next press on (a control held now repeats what it is bound to now).
    void SetBindings(const PadBindings& bindings) { navigator_.SetBindings(bindings); }

    // What the next control press would be, for the Controls tab's "press a button": while
    // waiting, presses go there instead of becoming intents.
    void CaptureNextPress(std::function<void(PadButton)> taken) { capture_ = std::move(taken); }

signals:
    void intentRequested(qv::PadIntent intent);
    void cabinetLeaveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Send(PadIntent intent);
    void Reschedule();
    bool KeyTaken(QObject* watched, QEvent* event);

    QWidget& window_;
    GamepadSource& source_;
    PadNavigator navigator_;
    CabinetChord chord_;
    bool cabinet_ = false;
    std::function<void(PadButton)> capture_;
    QWidget* arrowTarget_ = nullptr;
    QTimer timer_;
    int armedModifier_ = 0;  // Qt::Key_Control or Qt::Key_Alt pressed with nothing after it yet
};

}  // namespace qv
