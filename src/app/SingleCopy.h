#pragma once
#include <filesystem>
#include <string>

#include "platform/FolderLock.h"
#include "platform/Prompt.h"

namespace qv {

struct FolderClaim {
    bool proceed = true;  // false: end without writing (the user has been told why)
};

// Takes the application folder for this run before anything is written to it. Each copy saves
// whole files, so a second one would silently undo the first one's changes: when a running
// copy holds the folder, the user is told which process it is and this copy must end; so it
// must when the lock cannot be taken at all.
FolderClaim ClaimApplicationFolder(const std::filesystem::path& folder, FolderLock& lock,
                                   Prompt& prompt);

std::string AlreadyRunningText(const std::filesystem::path& folder, long owner);
std::string NoLockText(const std::filesystem::path& folder, const std::string& error);

}  // namespace qv
