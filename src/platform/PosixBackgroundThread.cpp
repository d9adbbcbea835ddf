#include "platform/BackgroundThread.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qv {

void RunThisThreadInBackground() {
    // Linux gives each thread its own nice value, set through the thread's id. Ten steps
    // nicer than the program, never less nice than it was; a failure leaves the thread as is.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (now == -1 && errno != 0) return;
    (void)setpriority(PRIO_PROCESS, thread, std::min(now + 10, 19));
}

}  // namespace qv
