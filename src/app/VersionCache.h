#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// What identifies an emulator executable between runs: its path, size and modification time.
struct ExecutableStamp {
    std::string path;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // nanoseconds of the file clock
};

// The stamp of the file the path names (links followed), or nothing when there is none.
std::optional<ExecutableStamp> StampOf(const std::string& path);

inline constexpr std::string_view kVersionCacheHeader =
    "# Emulator versions: path, size, modification time, first line of -help";

// A file in the application folder keeping one answer per emulator build under its stamp, so
// that a start need not run an emulator that has not changed: emulator_version.inc holds the
// first line of -help. After the header line, one line per build: path, size, modification
// time and the answer, tab-separated (the answer may hold tabs, not line breaks).
class VersionCache {
public:
    explicit VersionCache(std::filesystem::path file,
                          std::string_view header = kVersionCacheHeader)
        : file_(std::move(file)), header_(header) {}

    struct Lookup {
        std::optional<std::string> answer;  // stored for exactly this stamp
        bool damaged = false;  // another header or an unreadable line: nothing in it is trusted
    };
    Lookup Find(const ExecutableStamp& stamp) const;
    std::optional<std::string> FirstLine(const ExecutableStamp& stamp) const {
        return Find(stamp).answer;
    }
    // Stores the answer for the stamp's path (replacing an older one; a damaged file's lines
    // are dropped) through a temporary file, so an interrupted save leaves the previous file.
    // A text the format cannot hold is not stored; an error text is returned (empty on success).
    std::string Store(const ExecutableStamp& stamp, std::string_view answer) const;

    const std::filesystem::path& File() const { return file_; }

private:
    // Calls onEntry(stamp, answer) for every stored line; false when the file is damaged.
    template <typename OnEntry>
    bool ForEachEntry(std::string_view bytes, OnEntry&& onEntry) const;

    std::filesystem::path file_;
    std::string header_;
};

}  // namespace qv
