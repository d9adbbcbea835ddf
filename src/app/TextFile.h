#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Text files are bytes: lines end in CR LF or LF when read and CR LF when written, and every
// byte of a line is kept so that a load and a save give back the same file.

// The whole file, or nothing when it cannot be read or is not a regular file (a folder, a pipe
// or a device in the file's place).
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Calls onLine(line) for every line of bytes (without its CR LF / LF). A last line without a
// line end is still a line; an empty file has no lines.
template <typename OnLine>
void ForEachLine(std::string_view bytes, OnLine&& onLine) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = bytes.size();
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        onLine(bytes.substr(start, stop - start));
        if (last) break;
        start = end + 1;
    }
}

// Spaces (only the space character) removed at both ends.
std::string_view TrimSpaces(std::string_view text);

// Writes the content to a temporary file beside the target and renames it over the target, so
// a failed or interrupted save leaves the previous file as it was. A symbolic link is saved
// through: the file it points at is replaced and the link stays. The new file keeps the old
// one's permissions, and the folder is synced after the rename. Returns an error text, or an
// empty text on success.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

// The file a save of the path replaces: the end of its chain of symbolic links (relative links
// read from the link's folder), or the path itself; nothing for a loop of links.
std::optional<std::filesystem::path> SaveTarget(const std::filesystem::path& path);

// Removes the temporaries that interrupted saves of the file left beside it (".NAME.tmp", the
// writer's process id, "-" and digits): those whose writer has ended and those untouched for
// an hour, never one that another running program is still writing. Loaders of files this
// program saves call it; so does every save.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// Appends one line (plus CR LF); returns false when the file cannot be opened or written.
bool AppendLine(const std::filesystem::path& path, std::string_view line);

// ASCII upper / lower case; other bytes unchanged.
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);

// A file (not a folder) exists at the path.
bool FileExists(const std::filesystem::path& path);

// "Yes" or "No".
inline const char* YesNo(bool flag) { return flag ? "Yes" : "No"; }

// The bytes without a leading UTF-8 byte-order mark (EF BB BF), which editors put at the start
// of support files and which must not become part of their first line.
std::string_view SkipUtf8Bom(std::string_view bytes);

}  // namespace qv
