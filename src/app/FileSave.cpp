// Saving a whole file: a temporary file beside the real one, synced, given the old file's mode,
// renamed over it, and the folder synced so that the new name survives a power cut.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "app/TextFile.h"

namespace fs = std::filesystem;

namespace qv {
namespace {

constexpr std::string_view kTempMarker = ".tmp";

// "." + name + ".tmp": every temporary of the file begins with it, then digits.
std::string TempPrefix(const fs::path& target) {
    return "." + target.filename().string() + std::string(kTempMarker);
}

// A temporary of ours is prefix + the writer's process id + "-" + digits; older versions of
// the program wrote prefix + digits. The writer's id, 0 for the older form, -1 for a name that
// is no temporary of the file.
long TemporaryWriter(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    const std::size_t dash = rest.find('-');
    const auto allDigits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dash == std::string_view::npos) return allDigits(rest) ? 0 : -1;
    const std::string_view pid = rest.substr(0, dash);
    if (!allDigits(pid) || !allDigits(rest.substr(dash + 1)) || pid.size() > 9) return -1;
    return std::stol(std::string(pid));
}

bool IsAlive(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Another program's save may be writing its temporary right now: only one whose writer has
// ended, or one untouched for an hour (its writer's id may have been given to a new process),
// is left over.
bool IsLeftOver(const fs::directory_entry& entry, long writer) {
    if (writer > 0 && !IsAlive(writer)) return true;
    std::error_code error;
    const auto modified = entry.last_write_time(error);
    return !error && fs::file_time_type::clock::now() - modified > std::chrono::hours(1);
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string ErrnoText() { return std::strerror(errno); }

// Creates a new temporary file beside the target; -1 when none can be created.
int CreateTemporary(const fs::path& target, fs::path& temp) {
    std::random_device seed;
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string digits = std::to_string(seed() % 1000000);
        digits.insert(0, 6 - digits.size(), '0');
        temp = FolderOf(target) /
               (TempPrefix(target) + std::to_string(::getpid()) + "-" + digits);
        // 0666 less the umask, as any new file; the old file's mode is set once it is written.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t wrote = ::write(fd, content.data(), content.size());
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// 0, or the error number of a real failure: some file systems cannot sync a folder at all.
int SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int failure = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP ? 0 : errno;
    ::close(fd);
    return failure;
}

}  // namespace

std::optional<fs::path> SaveTarget(const fs::path& path) {
    fs::path current = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(current, error)) return current;
        const fs::path next = fs::read_symlink(current, error);
        if (error) return std::nullopt;
        current = next.is_absolute() ? next : FolderOf(current) / next;
    }
    return std::nullopt;  // a loop of links
}

void RemoveStaleTemporaries(const fs::path& path) {
    const std::optional<fs::path> target = SaveTarget(path);
    if (!target || target->filename().empty()) return;
    const std::string prefix = TempPrefix(*target);
    std::error_code error;
    fs::directory_iterator it(FolderOf(*target), error);
    if (error) return;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) return;
        std::error_code typeError;
        const long writer = TemporaryWriter(it->path().filename().string(), prefix);
        if (writer >= 0 && it->is_regular_file(typeError) && IsLeftOver(*it, writer))
            fs::remove(it->path(), typeError);
    }
}

std::string WriteFileAtomically(const fs::path& path, std::string_view content) {
    // A link (records kept in a synced folder) stays a link: the file it points at is replaced.
    const std::optional<fs::path> target = SaveTarget(path);
    if (!target) return "Cannot follow the links of " + path.string();
    RemoveStaleTemporaries(*target);

    struct stat old {};
    const bool replacing = ::stat(target->c_str(), &old) == 0;
    fs::path temp;
    const int fd = CreateTemporary(*target, temp);
    if (fd < 0) return "Cannot create " + temp.string() + ": " + ErrnoText();

    std::string failure;
    if (!WriteAll(fd, content)) failure = "Cannot write " + temp.string() + ": " + ErrnoText();
    else if (replacing && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
        failure = "Cannot keep the permissions of " + target->string() + ": " + ErrnoText();
    else if (::fsync(fd) != 0) failure = "Cannot write " + temp.string() + ": " + ErrnoText();
    if (::close(fd) != 0 && failure.empty())
        failure = "Cannot write " + temp.string() + ": " + ErrnoText();
    if (failure.empty() && ::rename(temp.c_str(), target->c_str()) != 0)
        failure = "Cannot replace " + target->string() + ": " + ErrnoText();
    if (!failure.empty()) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return failure;
    }
    if (const int failure = SyncFolder(FolderOf(*target)); failure != 0)
        return "Saved " + target->string() + ", but its folder could not be synced: " +
               std::strerror(failure);
    return {};
}

}  // namespace qv
