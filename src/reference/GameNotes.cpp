/*
 * Keeps a game's notes in its record in escaped form and shows them, unescaped, in the details
 * text area. ownerKey_ ties the area to the record whose notes it shows. ShowNotes first saves the
 * previous owner's text and then sets a new owner. SaveNotes clears the owner, so later stores do
 * nothing until notes are shown again.
 */
#include "reference/GameNotes.h"

namespace qv {
namespace {

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // The search resumes after each replacement, so inserted text is not searched again. For
    // example, replacing "ab" in "abab" with "x" gives "xx".
    for (std::size_t at = text.find(find); at != std::string_view::npos;
         at = text.find(find, start)) {
        out.append(text.substr(start, at - start));
        out.append(with);
        start = at + find.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace

std::string EscapeNotes(std::string_view text) {
    // Tabs are replaced first, then CR LF pairs. For example, "a\tb\r\n" is stored as
    // "a<tab>b<crlf>".
    return ReplaceAll(ReplaceAll(text, "\t", "<tab>"), "\r\n", "<crlf>");
}

std::string UnescapeNotes(std::string_view stored) {
    return ReplaceAll(ReplaceAll(stored, "<tab>", "\t"), "<crlf>", "\r\n");
}

void GameNotes::SaveNotes(const DetailsText& area) {
    StoreNotes(area);
    ownerKey_.clear();
}

void GameNotes::StoreNotes(const DetailsText& area) {
    // With no owner, the area is not showing a record's notes, so nothing is stored.
    if (ownerKey_.empty()) return;
    // The record may have been deleted while its notes were on screen: nothing to store then.
    if (GameItem* record = records_.Item(ownerKey_)) record->Notes = EscapeNotes(area.Text);
}

void GameNotes::ShowNotes(DetailsText& area, const std::string& name) {
    SaveNotes(area);
    area.View = TextView::Notes;
    // The placeholder stays when the name is empty or has no record. The owner then stays cleared,
    // so the placeholder is never stored into a record.
    area.Text = "No details ...";
    area.Colour = textcolours::NoNotesRecord;
    const GameItem* record = name.empty() ? nullptr : records_.Item(name);
    if (record == nullptr) return;
    area.Text = UnescapeNotes(record->Notes);
    // The notes can be edited only while the Edit option is on.
    area.ReadOnly = !options_.Edit;
    area.Colour = textcolours::Shown;
    ownerKey_ = name;
}

}  // namespace qv
