/*
 * Turns SIGTERM, SIGHUP and SIGINT into single bytes on a non-blocking pipe. Install makes the
 * pipe and sets the handlers once. The handler writes the signal's number as one byte, and the
 * event loop watches ReadFd and calls Take to read one byte per signal.
 */
#include "platform/StopSignalPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace qv::stop_signal_pipe {
namespace {

int pipeFds[2] = {-1, -1};

void OnSignal(int number) {
    // errno is saved and restored so that a failing write inside the handler does not change errno
    // for the code the signal interrupted.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a stop: this one may go.
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool Install() {
    if (pipeFds[0] >= 0) return true;
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
        return false;
    }
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction before {};
        if (::sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(number, &action, nullptr);
    }
    return true;
}

int ReadFd() { return pipeFds[0]; }

int Take() {
    unsigned char byte = 0;
    // With O_NONBLOCK, a read on an empty pipe fails at once instead of blocking, so Take returns
    // 0.
    if (pipeFds[0] < 0 || ::read(pipeFds[0], &byte, 1) != 1) return 0;
    return byte;
}

std::string Name(int number) {
    switch (number) {
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        case SIGINT: return "SIGINT";
        default: return "signal " + std::to_string(number);
    }
}

}  // namespace qv::stop_signal_pipe
