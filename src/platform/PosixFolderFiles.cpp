#include "platform/PosixFolderFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace qv {

std::optional<std::vector<NamedSize>> ReadFolderFiles(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return std::nullopt;
    const int fd = dirfd(dir);
    std::vector<NamedSize> files;
    bool failed = false;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            failed = errno != 0;
            break;
        }
        // The listing knows most entries' types; a link or an unknown type needs the stat.
        if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
        struct stat st {};
        if (fstatat(fd, entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        files.push_back({entry->d_name, static_cast<std::int64_t>(st.st_size)});
    }
    closedir(dir);
    if (failed) return std::nullopt;
    return files;
}

bool ForEachFolderName(const std::string& folder, const std::function<void(const char* name)>& visit) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    bool failed = false;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            failed = errno != 0;
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        visit(entry->d_name);
    }
    closedir(dir);
    return !failed;
}

}  // namespace qv
