#include "platform/PosixFolderLock.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qv {
namespace {

// The process id written in the lock file, 0 when there is none.
long OwnerIn(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 && end != text ? pid : 0;
}

bool IsAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

}  // namespace

PosixFolderLock::~PosixFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing ends the lock
}

FolderLockResult PosixFolderLock::Acquire(const std::filesystem::path& folder) {
    if (fd_ >= 0) return {true, 0, {}};
    const std::filesystem::path file = folder / kFileName;
    // Close-on-exec: a game started by this copy must not keep the folder locked after it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return {false, 0, "Cannot open " + file.string() + ": " + std::strerror(errno)};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int failure = errno;
        const long owner = OwnerIn(fd);
        if (failure == EWOULDBLOCK || (IsAlive(owner) && owner != ::getpid())) {
            ::close(fd);
            return {false, owner, {}};
        }
        // No locks on this file system and no live owner: the file is a leftover.
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        const std::string error = "Cannot write " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return {false, 0, error};
    }
    fd_ = fd;
    return {true, 0, {}};
}

}  // namespace qv
