#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qv {

// The engine's temporaries: a body streams into ".qvdl" + 8 hex digits + ".part" in the target
// folder (short whatever the file's own name is) and takes the real name only once it is
// whole and acceptable.

// Creates a new, empty temporary in folder that no other file has the name of; empty path and
// a reason when none could be made.
std::filesystem::path MakeDownloadTemp(const std::filesystem::path& folder, std::string& why);

// True for the names of this program's download temporaries, including the ".NAME.part" of
// earlier versions.
bool IsDownloadTemp(const std::string& fileName);

// Removes the download temporaries in folder that a killed or crashed transfer left (all of
// them but `keep`). Returns each removed name with its size.
struct StaleDownload {
    std::string name;
    std::uintmax_t bytes = 0;
};
std::vector<StaleDownload> RemoveStaleDownloads(const std::filesystem::path& folder,
                                                const std::filesystem::path& keep = {});
// The same for a folder whose hidden names were read moments ago (in the folder's order):
// only those are checked, and the folder is not read again.
std::vector<StaleDownload> RemoveStaleDownloadsAmong(const std::filesystem::path& folder,
                                                     const std::vector<std::string>& hiddenNames);

}  // namespace qv
