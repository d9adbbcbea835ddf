#include "platform/PosixFolderFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace qv {
namespace {

// Every entry of the folder, with the folder's descriptor for lookups by name; false when the
// folder cannot be opened or its reading fails part way.
template <typename Visit>
bool ForEachEntry(const std::string& folder, Visit visit) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    const int fd = dirfd(dir);
    bool failed = false;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            failed = errno != 0;
            break;
        }
        visit(fd, *entry);
    }
    closedir(dir);
    return !failed;
}

}  // namespace

std::optional<std::vector<NamedSize>> ReadFolderFiles(const std::string& folder) {
    std::vector<NamedSize> files;
    const bool read = ForEachEntry(folder, [&](int fd, const dirent& entry) {
        // The listing knows most entries' types; a link or an unknown type needs the stat.
        if (entry.d_type != DT_REG && entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return;
        struct stat st {};
        if (fstatat(fd, entry.d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) return;
        files.push_back({entry.d_name, static_cast<std::int64_t>(st.st_size)});
    });
    if (!read) return std::nullopt;
    return files;
}

bool ForEachFolderName(const std::string& folder, const std::function<void(const char* name)>& visit) {
    return ForEachEntry(folder, [&](int, const dirent& entry) {
        if (std::strcmp(entry.d_name, ".") == 0 || std::strcmp(entry.d_name, "..") == 0) return;
        visit(entry.d_name);
    });
}

}  // namespace qv
