/*
 * Runs one program with its standard output and standard error on two close-on-exec pipes and its
 * standard input on /dev/null. Start spawns the program in its own process group. Read polls both
 * pipes, handing standard output to the caller while DrainErrors keeps the last kErrorKeep bytes
 * of standard error. Stop kills the whole group. Wait closes the output, drains what is left of
 * standard error, and reaps the child once, caching its exit code. The destructor stops and reaps
 * a child that was not yet reaped.
 */
#include "platform/PosixProcessStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv {
namespace {

constexpr int kOutputPipeSize = 1024 * 1024;
constexpr std::size_t kErrorKeep = 16 * 1024;  // enough for any message, bounded for any program

bool MakePipe(int fds[2]) { return ::pipe2(fds, O_CLOEXEC) == 0; }

}  // namespace

PosixProcessStream::~PosixProcessStream() {
    if (pid_ > 0 && !reaped_) {
        Stop();
        Wait();
    }
    CloseFds();
}

void PosixProcessStream::CloseFds() {
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
    out_ = err_ = -1;
}

bool PosixProcessStream::Start(const std::string& program,
                               const std::vector<std::string>& arguments) {
    // A second Start fails even after the first run has ended, because pid_ stays set.
    if (pid_ > 0 || program.empty()) {
        startError_ = program.empty() ? "No program named" : "Already started";
        return false;
    }
    int outPipe[2], errPipe[2];
    if (!MakePipe(outPipe)) {
        startError_ = std::strerror(errno);
        return false;
    }
    if (!MakePipe(errPipe)) {
        startError_ = std::strerror(errno);
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return false;
    }
    // A large pipe lets the program write on while the reader is busy, and lets each read
    // take more at once; where the system refuses, the default size still works.
    ::fcntl(outPipe[0], F_SETPIPE_SZ, kOutputPipeSize);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, the write ends become descriptors 1 and 2; the originals are close-on-exec, so
    // the child keeps only these copies.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> args;
    args.push_back(program);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // Its own process group, so that a cancel also ends whatever the program started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's own id its group id, which the kill(-pid_) in Stop relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    const int failed =
        posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    out_ = outPipe[0];
    err_ = errPipe[0];
    // The read ends were already stored, so CloseFds releases them when the spawn fails.
    if (failed != 0) {
        pid_ = 0;
        startError_ = std::strerror(failed);
        CloseFds();
        return false;
    }
    return true;
}

void PosixProcessStream::DrainErrors() {
    char buffer[4096];
    const ssize_t got = ::read(err_, buffer, sizeof buffer);
    if (got <= 0) {
        ::close(err_);
        err_ = -1;
        return;
    }
    errors_.append(buffer, static_cast<std::size_t>(got));
    // Only the newest kErrorKeep bytes are kept: an append that reaches 16,400 bytes drops the
    // first 16.
    if (errors_.size() > kErrorKeep) errors_.erase(0, errors_.size() - kErrorKeep);
}

ProcessStream::ReadResult PosixProcessStream::Read(char* buffer, std::size_t size,
                                                   int timeoutMs) {
    // With no output pipe left, the result is End after a successful start whose output has
    // finished, and Failed when nothing was started.
    if (out_ < 0) return {pid_ > 0 ? ReadStatus::End : ReadStatus::Failed, 0};
    while (true) {
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        // Once standard error has closed, only the output is polled; err_ sits second in the array
        // so the count can leave it out.
        const int ready = ::poll(fds, err_ >= 0 ? 2 : 1, timeoutMs);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return {ReadStatus::Failed, 0};
        }
        if (ready == 0) return {ReadStatus::Idle, 0};
        // Standard error is drained first on each wake, so a program blocked writing to it can
        // continue and produce output.
        if (err_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) DrainErrors();
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t got = ::read(out_, buffer, size);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return {ReadStatus::Failed, 0};
            if (got == 0) {
                ::close(out_);
                out_ = -1;
                return {ReadStatus::End, 0};
            }
            return {ReadStatus::Data, static_cast<std::size_t>(got)};
        }
    }
}

void PosixProcessStream::Stop() {
    if (pid_ > 0 && !reaped_) ::kill(-pid_, SIGKILL);
}

int PosixProcessStream::Wait() {
    if (pid_ <= 0) return -1;
    if (!reaped_) {
        // A reader that stopped early closes the output, so a program still printing ends
        // (broken pipe) instead of waiting forever; what is left on standard error belongs
        // to the message.
        if (out_ >= 0) {
            ::close(out_);
            out_ = -1;
        }
        while (err_ >= 0) DrainErrors();
        int status = 0;
        // The wait is retried only when a signal interrupts it.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return exitCode_;
}

}  // namespace qv
