/*
 * Reads catver.ini into the two maps of Catver, a machine's category and the emulator version that
 * added it, and finds the file beside the history file or in the application folder.
 */
#include "library/CatverIni.h"

#include "app/TextFile.h"

namespace qv {
namespace {

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    // An all-blank line returns empty here, since npos would break the length arithmetic below.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

Catver ParseCatver(std::string_view bytes) {
    Catver catver;
    std::unordered_map<std::string, std::string>* section = nullptr;
    ForEachLine(SkipUtf8Bom(bytes), [&](std::string_view raw) {
        const std::string_view line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';') return;
        if (line.front() == '[') {
            // With no ']' the find gives npos and substr takes the rest of the line. The name is
            // lower-cased so "[Category]" matches. An unknown section sets nullptr, which drops
            // its lines until the next known header.
            const std::string name = LowerAscii(TrimBlanks(line.substr(1, line.find(']') - 1)));
            section = name == "category" ? &catver.category
                      : name == "veradded" ? &catver.verAdded
                                           : nullptr;
            return;
        }
        const auto equals = line.find('=');
        if (!section || equals == std::string_view::npos) return;
        const std::string_view name = TrimBlanks(line.substr(0, equals));
        if (!name.empty())
            (*section)[std::string(name)] = std::string(TrimBlanks(line.substr(equals + 1)));
    });
    return catver;
}

std::optional<Catver> ReadCatver(const std::filesystem::path& file) {
    const auto bytes = ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    return ParseCatver(*bytes);
}

std::filesystem::path FindCatver(const std::string& historyFile,
                                 const std::filesystem::path& appFolder) {
    if (!historyFile.empty()) {
        // The file beside the history file is tried before the one in the application folder.
        const auto beside = std::filesystem::path(historyFile).parent_path() / "catver.ini";
        if (FileExists(beside)) return beside;
    }
    const auto inHome = appFolder / "catver.ini";
    if (!appFolder.empty() && FileExists(inHome)) return inHome;
    return {};
}

}  // namespace qv
