#include "app/SingleCopy.h"

namespace qv {

std::string AlreadyRunningText(const std::filesystem::path& folder, long owner) {
    std::string text = "Quorvane is already running with this folder";
    if (owner > 0) text += " (process " + std::to_string(owner) + ")";
    return text + ":\n" + folder.string() + "\n\nThis copy ends without changing anything.";
}

FolderClaim ClaimApplicationFolder(const std::filesystem::path& folder, FolderLock& lock,
                                   Prompt& prompt) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const FolderLockResult result = lock.Acquire(folder);
    if (result.held) return {};
    if (!result.error.empty()) return {true, result.error};  // run, as without a lock
    prompt.Inform(AlreadyRunningText(folder, result.owner), PromptIcon::Exclamation);
    return {false, {}};
}

}  // namespace qv
