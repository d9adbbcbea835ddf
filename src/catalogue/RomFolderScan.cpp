#include "catalogue/RomFolderScan.h"

#include <algorithm>

#include "platform/PosixFolderFiles.h"

namespace qv {

std::vector<FolderFile> ListFolderFiles(const std::string& folder) {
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

}  // namespace qv
