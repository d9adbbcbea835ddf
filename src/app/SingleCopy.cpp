#include "app/SingleCopy.h"

namespace qv {

std::string AlreadyRunningText(const std::filesystem::path& folder, long owner) {
    std::string text = "Quorvane is already running with this folder";
    if (owner > 0) text += " (process " + std::to_string(owner) + ")";
    return text + ":\n" + folder.string() + "\n\nThis copy ends without changing anything.";
}

std::string NoLockText(const std::filesystem::path& folder, const std::string& error) {
    return "Quorvane cannot make sure that it runs only once with this folder:\n" +
           folder.string() + "\n\n" + error + "\n\nThis copy ends without changing anything.";
}

FolderClaim ClaimApplicationFolder(const std::filesystem::path& folder, FolderLock& lock,
                                   Prompt& prompt) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const FolderLockResult result = lock.Acquire(folder);
    if (result.held) return {};
    if (!result.error.empty()) {
        // Without the lock a second copy could run on the folder unseen (say the lock file
        // is a folder): this copy must not be the one that undoes the other's saves.
        prompt.Inform(NoLockText(folder, result.error), PromptIcon::Exclamation);
        return {false};
    }
    prompt.Inform(AlreadyRunningText(folder, result.owner), PromptIcon::Exclamation);
    return {false};
}

}  // namespace qv
