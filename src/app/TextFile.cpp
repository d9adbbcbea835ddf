/*
 * Low-level byte and text helpers shared by the loaders and savers: whole-file reads limited to
 * regular files, single-line appends ending in CR LF, ASCII case folding, space trimming, a
 * regular-file test and removal of a leading byte-order mark. The functions keep no state between
 * calls.
 */
#include "app/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    // Non-blocking open, so that a pipe in a file's place cannot hang the reader; only a
    // regular file is read (a folder or a device has no size worth reserving, or no end).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // The type is checked on the opened descriptor rather than the path, so the object tested is
    // the one read; a folder or a device gives nothing.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bool failed = false;
    try {
        if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            // A read interrupted by a signal is retried; 0 ends the file, and any other negative
            // count discards everything read so far.
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                failed = got < 0;
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
    } catch (const std::bad_alloc&) {
        failed = true;  // larger than memory: a failure to read, like any other
    }
    ::close(fd);
    if (failed) return std::nullopt;
    return bytes;
}

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    // Example: "  ab  " gives first 2 and last 3, so the result is "ab"; empty or all-space text
    // gives an empty view.
    return text.substr(first, last - first + 1);
}

bool AppendLine(const std::filesystem::path& path, std::string_view line) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return false;
    // Both writes are tried even when the first fails, and fclose counts too, since buffered bytes
    // may fail only there.
    bool ok = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    ok = std::fwrite("\r\n", 1, 2, file) == 2 && ok;
    return std::fclose(file) == 0 && ok;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string_view SkipUtf8Bom(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return bytes;
}

}  // namespace qv
