#include "cli/StopSignals.h"

#include <atomic>
#include <csignal>

namespace qv {
namespace stop_signals {
namespace {

std::atomic<int> received{0};
std::atomic<pid_t> group{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free,
              "used from a signal handler");

void OnSignal(int number) {
    int none = 0;
    received.compare_exchange_strong(none, number);
    if (const pid_t watched = group.load(); watched > 0) ::kill(-watched, SIGKILL);
}

}  // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a wait in poll() or waitpid() comes back to look
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal ignored by whoever started us (nohup, a background job) stays ignored.
        struct sigaction before {};
        if (::sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(number, &action, nullptr);
    }
}

int Received() { return received.load(); }

void WatchGroup(pid_t watched) {
    group.store(watched);
    // A signal that came before the emulator started still ends it.
    if (watched > 0 && received.load() != 0) ::kill(-watched, SIGKILL);
}

}  // namespace stop_signals

bool WatchedProcessStream::Start(const std::string& program,
                                 const std::vector<std::string>& arguments) {
    if (!inner_.Start(program, arguments)) return false;
    stop_signals::WatchGroup(inner_.Pid());
    return true;
}

int WatchedProcessStream::Wait() {
    const int code = inner_.Wait();
    stop_signals::WatchGroup(0);
    return code;
}

}  // namespace qv
