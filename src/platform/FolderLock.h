#pragma once
#include <filesystem>
#include <string>

namespace qv {

// What a lock attempt found.
struct FolderLockResult {
    bool held = false;   // this process now holds the folder
    long owner = 0;      // when not held: the process that does (0 when unknown)
    std::string error;   // when not held and no other process holds it: why
};

// Keeps a second copy of the program off a folder that a running copy uses. The lock lasts as
// long as the object that took it; a lock whose process is gone is taken over.
class FolderLock {
public:
    virtual ~FolderLock() = default;
    virtual FolderLockResult Acquire(const std::filesystem::path& folder) = 0;
};

}  // namespace qv
