/*
 * Lists a folder's files with their sizes, sorted by name, and can start that listing early on a
 * background thread. One static record, guarded by one mutex, holds the pending future and the
 * folder it reads. It later also holds the hidden names of the listing that ListFolderFiles took.
 * The expected order is ListFolderFilesAhead, then ListFolderFiles, then
 * TakeHiddenNamesListedAhead; each ListFolderFiles spends the pending listing whether or not its
 * folder matches.
 */
#include "catalogue/RomFolderScan.h"

#include <algorithm>
#include <future>
#include <mutex>

#include "platform/BackgroundThread.h"
#include "platform/PosixFolderFiles.h"

namespace qv {
namespace {

struct Listing {
    std::vector<FolderFile> files;
    std::vector<std::string> hidden;  // in the folder's order
    bool read = false;
};

Listing ReadListing(const std::string& folder) {
    Listing listing;
    if (folder.empty()) return listing;
    // A listing that fails half-way is not trusted either.
    std::optional<std::vector<NamedSize>> read = ReadFolderFiles(folder);
    if (!read) return listing;
    // Only a listing whose read succeeded offers hidden names; an unread one makes ListFolderFiles
    // clear them.
    listing.read = true;
    std::vector<FolderFile>& files = listing.files;
    files.reserve(read->size());
    for (NamedSize& file : *read) {
        // Hidden names are gathered before the sort and before the name is moved away, so they
        // keep the order the read gave.
        if (file.name[0] == '.') listing.hidden.push_back(file.name);
        files.push_back({std::move(file.name), file.size});
    }
    std::sort(files.begin(), files.end(),
              [](const FolderFile& a, const FolderFile& b) { return a.name < b.name; });
    return listing;
}

struct Ahead {
    std::mutex lock;
    std::string folder;
    std::future<Listing> listing;
    std::string hiddenFolder;
    std::optional<std::vector<std::string>> hidden;
};

Ahead& Pending() {
    static Ahead ahead;
    return ahead;
}

}  // namespace

void ListFolderFilesAhead(const std::string& folder) {
    if (folder.empty()) return;
    Ahead& ahead = Pending();
    const std::lock_guard<std::mutex> hold(ahead.lock);
    try {
        // Assigning over a future from std::async waits for any earlier read still running, and it
        // does so while the lock is held.
        ahead.listing = std::async(std::launch::async, [folder] {
            RunThisThreadInBackground();
            return ReadListing(folder);
        });
        ahead.folder = folder;
    } catch (const std::system_error&) {
        // No thread to be had: the folder is read when it is wanted.
        ahead.listing = {};
    }
}

std::vector<FolderFile> ListFolderFiles(const std::string& folder) {
    Ahead& ahead = Pending();
    std::future<Listing> listing;
    std::string listed;
    {
        const std::lock_guard<std::mutex> hold(ahead.lock);
        // The future is moved out under the lock so only one caller gets it; the wait in get
        // happens with the lock released.
        listing = std::move(ahead.listing);
        listed = ahead.folder;
    }
    if (listing.valid()) {
        Listing files = listing.get();
        if (listed == folder) {
            const std::lock_guard<std::mutex> hold(ahead.lock);
            ahead.hiddenFolder = folder;
            if (files.read) ahead.hidden = std::move(files.hidden);
            else ahead.hidden.reset();
            return std::move(files.files);
        }
    }
    return ReadListing(folder).files;
}

std::optional<std::vector<std::string>> TakeHiddenNamesListedAhead(const std::string& folder) {
    Ahead& ahead = Pending();
    const std::lock_guard<std::mutex> hold(ahead.lock);
    std::optional<std::vector<std::string>> hidden;
    // Given once: the names are cleared whether or not the folder matched.
    if (ahead.hiddenFolder == folder) hidden = std::move(ahead.hidden);
    ahead.hidden.reset();
    ahead.hiddenFolder.clear();
    return hidden;
}

}  // namespace qv
