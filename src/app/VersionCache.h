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

// emulator_version.inc in the application folder: the first line each emulator build printed
// for -help, under its stamp, so that a start need not run an emulator that has not changed.
// One line per build: path, size, modification time and that first line, tab-separated.
class VersionCache {
public:
    explicit VersionCache(std::filesystem::path file) : file_(std::move(file)) {}

    // The first line stored for exactly this stamp, or nothing.
    std::optional<std::string> FirstLine(const ExecutableStamp& stamp) const;
    // Stores the line for the stamp's path (replacing an older one) through a temporary file,
    // so an interrupted save leaves the previous file. A text the format cannot hold is not
    // stored; an error text is returned (empty on success).
    std::string Store(const ExecutableStamp& stamp, std::string_view firstLine) const;

private:
    std::filesystem::path file_;
};

}  // namespace qv
