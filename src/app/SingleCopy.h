#pragma once
#include <filesystem>
#include <string>

#include "platform/FolderLock.h"
#include "platform/Prompt.h"

namespace qv {

struct FolderClaim {
    bool proceed = true;  // false: another copy runs on the folder; end without writing
    std::string note;     // a lock that could not be taken for another reason, for the log
};

// Takes the application folder for this run before anything is written to it. Each copy saves
// whole files, so a second one would silently undo the first one's changes: when a running
// copy holds the folder, the user is told which process it is and this copy must end.
FolderClaim ClaimApplicationFolder(const std::filesystem::path& folder, FolderLock& lock,
                                   Prompt& prompt);

std::string AlreadyRunningText(const std::filesystem::path& folder, long owner);

}  // namespace qv
