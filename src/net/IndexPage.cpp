#include "net/IndexPage.h"

#include <unordered_set>

#include "app/TextFile.h"

namespace qv {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Case-insensitive search for an upper-case needle, without copying the haystack.
std::size_t FindUpper(std::string_view hay, std::string_view needle) {
    if (needle.size() > hay.size()) return std::string_view::npos;
    for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i) {
        std::size_t j = 0;
        while (j < needle.size() && Upper(hay[i + j]) == needle[j]) ++j;
        if (j == needle.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace

std::string IndexLineArchive(std::string_view piece) {
    constexpr std::string_view kEnd = ".ZIP</A>";
    const std::size_t end = FindUpper(piece, kEnd);
    if (end == std::string_view::npos) return {};
    const std::size_t open = piece.substr(0, end).rfind('>');
    if (open == std::string_view::npos) return {};
    const std::string_view text = piece.substr(open + 1, end - open - 1);
    if (text.empty()) return {};
    return UpperAscii(text) + ".ZIP";
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

std::vector<const LibraryEntry*> ParseIndexPage(std::string_view page, const LibraryEntries& library) {
    std::vector<const LibraryEntry*> found;
    std::unordered_set<const LibraryEntry*> seen;
    while (!page.empty()) {
        const std::size_t lf = page.find('\n');
        // Spaces or a CR around the link need no trimming: the name is found between the last
        // '>' and ".zip</a>", whatever stands outside them.
        const std::string_view line = page.substr(0, lf);
        page = lf == std::string_view::npos ? std::string_view() : page.substr(lf + 1);
        // Cheap test first: most lines of a large index hold no archive link.
        if (line.size() < 8) continue;
        const std::string name = IndexLineArchive(line);
        if (name.empty() || !IsPlainFileName(name)) continue;
        const LibraryEntry* entry = library.Item(name);
        if (!entry || !IsPlainFileName(entry->RomFile)) continue;
        if (seen.insert(entry).second) found.push_back(entry);
    }
    return found;
}

}  // namespace qv
