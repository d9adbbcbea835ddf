/*
 * Turns game names into lookup keys and scans a whole reference file in one pass for one key.
 * Lines starting with '#' are skipped, an "$info=" line whose comma-separated items include the
 * key starts collecting, and the first "$end" after a match closes the entry; ReferenceIndex's
 * collector applies the same line rules.
 */
#include "reference/ReferenceScan.h"

#include "app/TextFile.h"

namespace qv {

std::string ReferenceKey(std::string_view name) {
    std::string key = LowerAscii(name);
    // The search restarts at the same place because the erase shifts the rest left, so
    // "Game.Zip.ZIP" becomes "game".
    for (std::size_t at = key.find(".zip"); at != std::string::npos; at = key.find(".zip", at))
        key.erase(at, 4);
    return key;
}

std::string_view CollectedStart(ReferenceKind kind) {
    return kind == ReferenceKind::Info ? std::string_view("MAME ") : std::string_view();
}

bool InfoLineNames(std::string_view itemList, std::string_view key) {
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = itemList.find(',', start);
        const std::string_view item = itemList.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // Items are compared exactly; an empty item never matches, not even an empty key.
        if (!item.empty() && item == key) return true;
        if (comma == std::string_view::npos) return false;
        start = comma + 1;
    }
}

EntryText ScanReference(std::string_view bytes, std::string_view key, ReferenceKind kind) {
    EntryText result;
    result.text = std::string(CollectedStart(kind));
    bool done = false;
    ForEachLine(SkipUtf8Bom(bytes), [&](std::string_view raw) {
        if (done) return;
        const std::string_view line = TrimSpaces(raw);
        if (!line.empty() && line.front() == '#') return;
        if (!line.empty() && line.front() == '$') {
            // An "$end" before any match is ignored, and a later $info line leaves an existing
            // match in place.
            if (line == "$end" && result.matched) {
                result.closed = true;
                done = true;
            } else if (line.starts_with("$info=")) {
                if (InfoLineNames(line.substr(6), key)) result.matched = true;
            }
            return;
        }
        if (!result.matched) return;
        // For history, empty lines are dropped until some text has been collected.
        if (kind == ReferenceKind::History && line.empty() && result.text.empty()) return;
        result.text.append(line);
        result.text.append("\r\n");
    });
    return result;
}

}  // namespace qv
