#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct FolderFile {
    std::string name;
    std::int64_t size = 0;
};

// The files (not folders) of a folder with their sizes, sorted by name so that archives new to
// the records are added in a stable order. An unreadable or missing folder gives no files.
std::vector<FolderFile> ListFolderFiles(const std::string& folder);

// Starts listing a folder on a thread of its own while the start does other work (the sizes of
// a large ROM folder are a stat per file). The next ListFolderFiles takes the result when it is
// of that folder, instead of reading the folder again; either way the listing is then spent.
void ListFolderFilesAhead(const std::string& folder);

// The hidden files' names (a leading '.') that the listing read ahead of folder saw, in the
// folder's own order, once ListFolderFiles has taken that listing; given only once. The
// start-up sweep of download leftovers checks these instead of reading a large folder again.
// Nothing when no such listing is at hand.
std::optional<std::vector<std::string>> TakeHiddenNamesListedAhead(const std::string& folder);

}  // namespace qv
