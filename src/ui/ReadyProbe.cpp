/*
 * Appends start-up timing to the file named by QUORVANE_READY_PROBE. WatchReady installs a
 * ReadyWatch event filter on the window, parented to it so it lives as long as the window. The
 * filter notes the monotonic time of the window's first paint, then uses a zero-delay timer to
 * take a second reading once the event loop gets back to it, and appends both readings as one
 * line.
 */
#include "ui/ReadyProbe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace qv {
namespace {

// Whole milliseconds plus a fraction, e.g. 12 s and 500000 ns give 12000.5.
double MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

class ReadyWatch final : public QObject {
public:
    ReadyWatch(QWidget& window, std::string file) : QObject(&window), file_(std::move(file)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // painted_ lets only the first paint through; later paints are passed on untouched.
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            const double paintedAt = MonotonicMs();
            // A zero timer runs once the events queued by the first paint are done.
            QTimer::singleShot(0, this, [this, paintedAt] {
                if (std::FILE* out = std::fopen(file_.c_str(), "a")) {
                    std::fprintf(out, "painted %.1f idle %.1f\n", paintedAt, MonotonicMs());
                    std::fclose(out);
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::string file_;
    bool painted_ = false;
};

}  // namespace

void WatchReady(QWidget& window) {
    const char* file = std::getenv("QUORVANE_READY_PROBE");
    // An unset or empty variable installs nothing.
    if (!file || !*file) return;
    window.installEventFilter(new ReadyWatch(window, file));
}

}  // namespace qv
