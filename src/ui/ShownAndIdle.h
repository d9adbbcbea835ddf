#pragma once
#include <functional>

class QWidget;

namespace qv {

// Calls `then` once, when the window has painted for the first time and the event loop has
// nothing left to do (at once when it is already on screen): work that can wait for the window.
void WhenShownAndIdle(QWidget& window, std::function<void()> then);

}  // namespace qv
