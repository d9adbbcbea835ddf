#pragma once
#include "platform/FolderLock.h"

namespace qv {

// The lock file quorvane.lock in the folder holds the owner's process id. The operating system
// lock on it (flock) ends with its process however that process ends, so a lock file left by
// a killed copy is simply taken over. Where the file system has no such locks, the process id
// decides: a lock file naming a live process other than this one holds the folder.
class PosixFolderLock final : public FolderLock {
public:
    PosixFolderLock() = default;
    PosixFolderLock(const PosixFolderLock&) = delete;
    PosixFolderLock& operator=(const PosixFolderLock&) = delete;
    ~PosixFolderLock() override;

    FolderLockResult Acquire(const std::filesystem::path& folder) override;

    static constexpr const char* kFileName = "quorvane.lock";

private:
    int fd_ = -1;
};

}  // namespace qv
