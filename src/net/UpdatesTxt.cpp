/*
 * Fills in latest versions on an update list from updates.txt text: ApplyUpdatesTxt cuts the text
 * at CR LF, counts lines that start with "<html>", splits the rest at bare line feeds and hands
 * each piece to ApplyPiece.
 */
#include "net/UpdatesTxt.h"

#include "app/TextFile.h"

namespace qv {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

void ApplyPiece(std::string_view piece, KeyedCollection& list, UpdatesTxtResult& result) {
    const std::size_t comma = piece.find(',');
    // A piece with two commas, such as "a,b,c", is ignored.
    if (comma == std::string_view::npos || piece.find(',', comma + 1) != std::string_view::npos)
        return;
    // Only the name is lower-cased; it is not trimmed, so "a.zip ,1" looks up the key "a.zip ".
    GameItem* item = list.Item(LowerAscii(piece.substr(0, comma)));
    if (!item) return;
    item->MameVersion = std::string(Trim(piece.substr(comma + 1)));
    ++result.applied;
}

}  // namespace

UpdatesTxtResult ApplyUpdatesTxt(std::string_view content, KeyedCollection& updateList) {
    UpdatesTxtResult result;
    while (!content.empty()) {
        const std::size_t end = content.find("\r\n");
        std::string_view line = content.substr(0, end);
        // A last line without CR LF is taken whole and ends the loop.
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 2);
        if (LowerAscii(line.substr(0, 6)) == "<html>") {
            ++result.htmlLines;
            continue;
        }
        while (true) {
            const std::size_t lf = line.find('\n');
            ApplyPiece(line.substr(0, lf), updateList, result);
            if (lf == std::string_view::npos) break;
            line.remove_prefix(lf + 1);
        }
    }
    return result;
}

}  // namespace qv
