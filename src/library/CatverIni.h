#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qv {

// The two sections of a catver.ini the library uses: machine name -> category, and machine
// name -> the emulator version that added it. Other sections are ignored.
struct Catver {
    std::unordered_map<std::string, std::string> category;
    std::unordered_map<std::string, std::string> verAdded;
};

// "[Section]" headers and "name=value" lines, CR LF or LF, ";" comments, a leading byte-order
// mark skipped; names and values trimmed of spaces and tabs.
Catver ParseCatver(std::string_view bytes);

// Nothing when the file cannot be read.
std::optional<Catver> ReadCatver(const std::filesystem::path& file);

// catver.ini beside the history file, else in the application folder; empty when neither.
std::filesystem::path FindCatver(const std::string& historyFile,
                                 const std::filesystem::path& appFolder);

}  // namespace qv
