#include "catalogue/RomFolderScan.h"

#include <algorithm>
#include <future>
#include <mutex>

#include "platform/PosixFolderFiles.h"

namespace qv {
namespace {

std::vector<FolderFile> ReadListing(const std::string& folder) {
    std::vector<FolderFile> files;
    if (folder.empty()) return files;
    // A listing that fails half-way is not trusted either.
    std::optional<std::vector<NamedSize>> read = ReadFolderFiles(folder);
    if (!read) return files;
    files.reserve(read->size());
    for (NamedSize& file : *read) files.push_back({std::move(file.name), file.size});
    std::sort(files.begin(), files.end(),
              [](const FolderFile& a, const FolderFile& b) { return a.name < b.name; });
    return files;
}

struct Ahead {
    std::mutex lock;
    std::string folder;
    std::future<std::vector<FolderFile>> listing;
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
        ahead.listing = std::async(std::launch::async, ReadListing, folder);
        ahead.folder = folder;
    } catch (const std::system_error&) {
        // No thread to be had: the folder is read when it is wanted.
        ahead.listing = {};
    }
}

std::vector<FolderFile> ListFolderFiles(const std::string& folder) {
    Ahead& ahead = Pending();
    std::future<std::vector<FolderFile>> listing;
    std::string listed;
    {
        const std::lock_guard<std::mutex> hold(ahead.lock);
        listing = std::move(ahead.listing);
        listed = ahead.folder;
    }
    if (listing.valid()) {
        std::vector<FolderFile> files = listing.get();
        if (listed == folder) return files;
    }
    return ReadListing(folder);
}

}  // namespace qv
