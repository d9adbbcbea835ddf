/*
 * Names, creates and clears the hidden temporaries a download streams into. MakeDownloadTemp picks
 * a random name and creates the file exclusively, trying again on a clash. IsDownloadTemp
 * recognises those names and the older hidden ".part" form. RemoveStaleDownloads reads a folder's
 * hidden names once, and it and RemoveStaleDownloadsAmong share one removal loop that spares the
 * temporary still in use.
 */
#include "net/DownloadTemp.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "platform/PosixFolderFiles.h"

namespace qv {
namespace fs = std::filesystem;
namespace {

constexpr const char* kPrefix = ".qvdl";
constexpr const char* kSuffix = ".part";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool IsDownloadTemp(const std::string& name) {
    if (name.size() < 7 || name[0] != '.' || !EndsWith(name, kSuffix)) return false;
    // A current name is exactly 18 characters, as in ".qvdl0123abcd.part": 5 of prefix, 8 hex
    // digits at positions 5 to 12, then 5 of suffix. Upper-case hex is refused, matching the lower
    // case that %x writes below.
    if (name.rfind(kPrefix, 0) == 0 && name.size() == 18) {
        for (std::size_t i = 5; i < 13; ++i) {
            const char c = name[i];
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
        }
        return true;
    }
    // Earlier versions streamed into "." + name + ".part": an archive, picture or support
    // file, never another hidden file.
    return name.size() > 6 && name[1] != '.';
}

fs::path MakeDownloadTemp(const fs::path& folder, std::string& why) {
    // Seeded once per process; every later call draws from this one static engine.
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 32; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%08x%s", kPrefix, static_cast<unsigned>(random()),
                      kSuffix);
        const fs::path candidate = folder / name;
        // "x": created here or not at all, so two transfers never share a temporary.
        if (std::FILE* file = std::fopen(candidate.c_str(), "wbx")) {
            std::fclose(file);
            return candidate;
        }
        // Only a name clash is worth another try; any other failure, such as a missing folder or
        // no permission, ends at once with the system's reason.
        if (errno != EEXIST) {
            why = std::strerror(errno);
            return {};
        }
    }
    why = "no free temporary name";
    return {};
}

namespace {

std::vector<StaleDownload> RemoveNamed(const fs::path& folder, const std::vector<std::string>& names,
                                       const fs::path& keep) {
    std::vector<StaleDownload> removed;
    for (const std::string& name : names) {
        if (!IsDownloadTemp(name)) continue;
        const fs::path path = folder / name;
        // The comparison is on paths as written, so keep matches only when it is given as this
        // folder joined with the bare name.
        if (path == keep) continue;
        std::error_code kind;
        if (!fs::is_regular_file(path, kind)) continue;
        std::uintmax_t bytes = fs::file_size(path, kind);
        // A size that cannot be read is reported as 0, and the file is still removed.
        if (kind) bytes = 0;
        if (fs::remove(path, kind)) removed.push_back({name, bytes});
    }
    return removed;
}

}  // namespace

std::vector<StaleDownload> RemoveStaleDownloads(const fs::path& folder, const fs::path& keep) {
    // Every leftover's name is hidden: the rest of a large ROM folder costs one read and
    // no path or stat per archive.
    std::vector<std::string> names;
    ForEachFolderName(folder.string(), [&](const char* name) {
        if (name[0] == '.') names.emplace_back(name);
    });
    return RemoveNamed(folder, names, keep);
}

std::vector<StaleDownload> RemoveStaleDownloadsAmong(const fs::path& folder,
                                                     const std::vector<std::string>& hiddenNames) {
    return RemoveNamed(folder, hiddenNames, {});
}

}  // namespace qv
