/*
 * Reads and rewrites the emulator version cache, where each line after the header pairs an
 * executable's stamp with the first line of its -help. Find parses the whole file through
 * ForEachEntry and keeps the first line whose path, size and time all match. Store rebuilds the
 * file from the header, every other path's line and the new line, then saves it through
 * WriteFileAtomically. A damaged file gives no answer to Find and loses its old lines in Store.
 */
#include "app/VersionCache.h"

#include <charconv>
#include <system_error>
#include <utility>

#include "app/TextFile.h"

namespace qv {
namespace {

// By default this forbids the format's separators: a tab in the path would shift the columns, and
// a CR or LF would start a new line.
bool Holds(std::string_view text, std::string_view forbidden = "\t\r\n") {
    return text.find_first_of(forbidden) == std::string_view::npos;
}

template <typename T>
bool Number(std::string_view text, T& out) {
    // The whole text must be the number: "12x" stops at x and is refused, an empty column is
    // refused, and a value outside T's range fails.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The stamp and first line of one cache line, or nothing for a damaged line.
bool ReadLine(std::string_view line, ExecutableStamp& stamp, std::string_view& firstLine) {
    std::string_view columns[3];
    for (std::string_view& column : columns) {
        const std::size_t tab = line.find('\t');
        // Three tabs must be present; everything after the third, tabs included, is the answer.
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

template <typename OnEntry>
bool VersionCache::ForEachEntry(std::string_view bytes, OnEntry&& onEntry) const {
    bool first = true, intact = true;
    ForEachLine(bytes, [&](std::string_view line) {
        if (!intact) return;
        // The first line, whatever it holds, must equal the header. An empty file leaves first set
        // and so also counts as damaged.
        if (std::exchange(first, false)) {
            intact = line == header_;
            return;
        }
        ExecutableStamp stored;
        std::string_view answer;
        if (line.empty() || line.starts_with('#')) return;
        if (!ReadLine(line, stored, answer)) intact = false;
        else onEntry(stored, answer);
    });
    // A file cut short ends inside a line, which could still look whole.
    return intact && !first && bytes.ends_with('\n');
}

VersionCache::Lookup VersionCache::Find(const ExecutableStamp& stamp) const {
    RemoveStaleTemporaries(file_);
    const auto bytes = ReadFileBytes(file_);
    Lookup lookup;
    if (!bytes) return lookup;
    lookup.damaged = !ForEachEntry(*bytes, [&](const ExecutableStamp& stored, std::string_view answer) {
        if (!lookup.answer && stored.path == stamp.path && stored.size == stamp.size &&
            stored.modified == stamp.modified)
            lookup.answer = std::string(answer);
    });
    // A match found before a damaged line is dropped, so Find answers only from a whole file.
    if (lookup.damaged) lookup.answer.reset();
    return lookup;
}

std::string VersionCache::Store(const ExecutableStamp& stamp, std::string_view answer) const {
    if (stamp.path.empty() || !Holds(stamp.path) || !Holds(answer, "\r\n"))
        return "Cannot keep this answer in " + file_.string();
    std::string content = header_ + "\r\n";
    std::string others;
    if (const auto bytes = ReadFileBytes(file_)) {
        // A damaged file's lines are not carried forward. A missing or unreadable file just gives
        // a cache holding the new line.
        const bool intact = ForEachEntry(*bytes, [&](const ExecutableStamp& stored, std::string_view other) {
            if (stored.path != stamp.path) others += LineOf(stored, other);
        });
        if (intact) content += others;
    }
    content += LineOf(stamp, answer);
    return WriteFileAtomically(file_, content);
}

}  // namespace qv
