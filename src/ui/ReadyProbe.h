#pragma once

class QWidget;

namespace qv {

// Start-up timing for scripts/startup-bench.sh. When QUORVANE_READY_PROBE names a file, the
// moment the window first paints and the first idle moment of the event loop after that are
// appended to it as "painted MS idle MS" (CLOCK_MONOTONIC milliseconds). Without the variable
// nothing is watched. Qt only, so the bare comparison window compiles the same file.
void WatchReady(QWidget& window);

}  // namespace qv
