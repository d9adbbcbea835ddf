#include "platform/BackgroundThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qv {

void RunThisThreadInBackground() {
    // Linux gives each thread its own nice value, set through the thread's id: ten steps
    // nicer than the program (the kernel stops at the nicest). Asking about the thread's own
    // id cannot fail; a refused change leaves the thread as it was.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    const int now = getpriority(PRIO_PROCESS, thread);
    (void)setpriority(PRIO_PROCESS, thread, now + 10);
}

}  // namespace qv
