#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct NamedSize {
    std::string name;
    std::int64_t size = 0;
};

// The regular files of a folder (links followed) with their sizes, in the folder's own order:
// one read of the folder, and each size asked of the folder by name rather than by full path
// (a third less than std::filesystem in a 10,000-archive folder). A file that vanishes
// between the read and its size is left out. Nothing when the folder cannot be read, or its
// reading fails half-way.
std::optional<std::vector<NamedSize>> ReadFolderFiles(const std::string& folder);

// Each entry's name in the folder's own order ("." and ".." left out), with no stat and no
// path made per entry. False when the folder cannot be read or its reading fails half-way.
bool ForEachFolderName(const std::string& folder, const std::function<void(const char* name)>& visit);

}  // namespace qv
