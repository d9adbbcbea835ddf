/*
 * Runs a callback once, after a window has been painted and the events queued so far are done. A
 * window already visible with some region on screen gets a zero timer at once; otherwise an event
 * filter owned by the window waits for its first paint, posts the timer and deletes itself.
 */
#include "ui/ShownAndIdle.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace qv {
namespace {

class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget& window, std::function<void()> then)
        : QObject(&window), then_(std::move(then)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            // A zero timer runs once the events queued by the paint are done.
            QTimer::singleShot(0, parent(), std::move(then_));
            // A moved-from std::function is left in an unspecified state, so it is cleared here;
            // later paints before deleteLater takes effect then post nothing.
            then_ = nullptr;
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
};

}  // namespace

void WhenShownAndIdle(QWidget& window, std::function<void()> then) {
    if (window.isVisible() && !window.visibleRegion().isEmpty()) {
        QTimer::singleShot(0, &window, std::move(then));
        return;
    }
    window.installEventFilter(new FirstPaint(window, std::move(then)));
}

}  // namespace qv
