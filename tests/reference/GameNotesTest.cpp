/*
 * Checks how game notes are stored and shown. Tabs and CR LF pairs are turned into word markers
 * for storage and restored for display. GameNotes remembers which record owns the text area and
 * saves edits back to it when another game is shown. The edge cases are a read-only area, an owner
 * deleted meanwhile, and unknown or empty keys.
 */
#include <gtest/gtest.h>

#include "reference/GameNotes.h"

namespace qv {
namespace {

TEST(NotesEscaping, TabsAndLineBreaksRoundTripAndLoneBreaksStay) {
    // Only the pair CR LF becomes <crlf>; a lone CR or LF is stored unchanged, as the second row
    // shows both ways.
    const struct { const char* typed; const char* stored; } rows[] = {
        {"first line\r\n\tindented rest", "first line<crlf><tab>indented rest"},
        {"a\rb\nc", "a\rb\nc"},
        {"\t\r\n", "<tab><crlf>"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(EscapeNotes(row.typed), row.stored) << row.typed;
        EXPECT_EQ(UnescapeNotes(row.stored), row.typed) << row.typed;
    }
    // The escape words typed literally come back as the characters they stand for.
    EXPECT_EQ(UnescapeNotes(EscapeNotes("x<tab>y<crlf>z")), "x\ty\r\nz");
    // Markers are matched case-sensitively, so <TAB> stays text.
    EXPECT_EQ(UnescapeNotes("<TAB>"), "<TAB>");
}

TEST(NotesView, EditableNotesAreStoredWhenTheNextGameIsShownReadOnlyOnesUnchanged) {
    Options options;
    KeyedCollection records;
    GameNotes notes{records, options};
    DetailsText area;
    records.Add("pacman.zip")->Notes = "High score<crlf><tab>3,333,360";
    records.Add("galaga.zip")->Notes = "";
    // The key is matched regardless of case, so PACMAN.ZIP finds the record stored as pacman.zip.
    notes.ShowNotes(area, "PACMAN.ZIP");
    EXPECT_EQ(area.Text, "High score\r\n\t3,333,360");
    EXPECT_EQ(area.Marker, "Notes");
    EXPECT_EQ(area.Colour, textcolours::Shown);
    EXPECT_FALSE(area.ReadOnly);
    area.Text = "Edited\r\n\tagain";
    notes.ShowNotes(area, "galaga.zip");
    EXPECT_EQ(records.Item("pacman.zip")->Notes, "Edited<crlf><tab>again");
    EXPECT_EQ(notes.NotesOwnerKey(), "galaga.zip");
    // The shown record deleted meanwhile: saving drops the text quietly.
    records.Delete("galaga.zip");
    notes.SaveNotes(area);
    EXPECT_TRUE(notes.NotesOwnerKey().empty());

    options.Edit = false;
    notes.ShowNotes(area, "pacman.zip");
    EXPECT_TRUE(area.ReadOnly);
    // In read-only mode saving leaves the record as it was and releases the area.
    notes.SaveNotes(area);
    EXPECT_EQ(records.Item("pacman.zip")->Notes, "Edited<crlf><tab>again");
    // Text changed after that point has no owner to go to, so the stored notes stay the same.
    area.Text = "changed after saving";
    notes.SaveNotes(area);
    notes.SaveNotes(area);  // nothing owns the area any more
    EXPECT_EQ(records.Item("pacman.zip")->Notes, "Edited<crlf><tab>again");

    // An unknown key and an empty key both show the placeholder text and leave no owner for later
    // saves.
    for (const char* key : {"dkong.zip", ""}) {
        notes.ShowNotes(area, key);
        EXPECT_EQ(area.Text, "No details ...") << key;
        EXPECT_EQ(area.Colour, textcolours::NoNotesRecord) << key;
        EXPECT_TRUE(notes.NotesOwnerKey().empty()) << key;
    }
}

}  // namespace
}  // namespace qv
