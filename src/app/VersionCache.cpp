#include "app/VersionCache.h"

#include <charconv>
#include <system_error>

#include "app/TextFile.h"

namespace qv {
namespace {

bool Holds(std::string_view text) { return text.find_first_of("\t\r\n") == std::string_view::npos; }

template <typename T>
bool Number(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The stamp and first line of one cache line, or nothing for a damaged line.
bool ReadLine(std::string_view line, ExecutableStamp& stamp, std::string_view& firstLine) {
    std::string_view columns[3];
    for (std::string_view& column : columns) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return false;
        column = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    if (columns[0].empty()) return false;
    stamp.path.assign(columns[0]);
    firstLine = line;
    return Number(columns[1], stamp.size) && Number(columns[2], stamp.modified);
}

std::string LineOf(const ExecutableStamp& stamp, std::string_view firstLine) {
    return stamp.path + "\t" + std::to_string(stamp.size) + "\t" + std::to_string(stamp.modified) +
           "\t" + std::string(firstLine) + "\r\n";
}

}  // namespace

std::optional<ExecutableStamp> StampOf(const std::string& path) {
    std::error_code error;
    ExecutableStamp stamp;
    stamp.path = path;
    stamp.size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    stamp.modified = std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    return stamp;
}

std::optional<std::string> VersionCache::FirstLine(const ExecutableStamp& stamp) const {
    RemoveStaleTemporaries(file_);
    const auto bytes = ReadFileBytes(file_);
    if (!bytes) return std::nullopt;
    std::optional<std::string> found;
    ForEachLine(*bytes, [&](std::string_view line) {
        ExecutableStamp stored;
        std::string_view firstLine;
        if (found || line.starts_with('#') || !ReadLine(line, stored, firstLine)) return;
        if (stored.path == stamp.path && stored.size == stamp.size && stored.modified == stamp.modified)
            found = std::string(firstLine);
    });
    return found;
}

std::string VersionCache::Store(const ExecutableStamp& stamp, std::string_view firstLine) const {
    if (stamp.path.empty() || !Holds(stamp.path) || !Holds(firstLine))
        return "Cannot keep this version in " + file_.string();
    std::string content = "# Emulator versions: path, size, modification time, first line of -help\r\n";
    if (const auto bytes = ReadFileBytes(file_)) {
        ForEachLine(*bytes, [&](std::string_view line) {
            ExecutableStamp stored;
            std::string_view other;
            if (!line.starts_with('#') && ReadLine(line, stored, other) && stored.path != stamp.path)
                content += LineOf(stored, other);
        });
    }
    content += LineOf(stamp, firstLine);
    return WriteFileAtomically(file_, content);
}

}  // namespace qv
