/*
 * Tests that looking up a game in a line-based history or information file finds its entry by any
 * name the entry lists, trims and skips lines as the published layout needs, and reports missing
 * files, names and entries with set texts and colours. The Views fixture writes the same text as
 * both files into a temporary folder. ShowHistory and ShowMameInfo fill one shared DetailsText
 * area, so each check reads what the previous call left there. ReferenceIndex is also tested on
 * its own: it must rebuild when the file changes, and its answers must equal those of
 * ScanReference, a direct scan of the bytes, over generated files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "reference/GameNotes.h"
#include "reference/ReferenceIndex.h"
#include "reference/ReferenceScan.h"
#include "reference/ReferenceViews.h"
#include "support/FixedLog.h"

namespace qv {
namespace {

// Puts a CR before every LF, so "a\nb" becomes "a\r\nb"; the texts given here contain no CR of
// their own.
std::string Crlf(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A history file in the published layout: several names per entry, a section header, blank
// lines, comments, an upper-case directive and a trailing comma.
const char* kHistory =
    "# history.dat revision 1.00\n"
    "$info=pacman,puckman,\n"
    "$bio\n"
    "\n"
    "  Line one  \n"
    "# a comment inside the entry\n"
    "\n"
    "Line two\n"
    "$end\n"
    "$info=galaga, galagao\n"
    "$bio\n"
    "Galaga text\n"
    "$End\n"
    "still galaga\n"
    "$end\n"
    "$INFO=dkong\n"
    "$bio\n"
    "Hidden by upper case\n"
    "$end\n"
    "$info=mspacman\n"
    "$bio\n"
    "Ms. Pac-Man rises\n"
    "$end\n"
    "$info=empty\n"
    "$end\n"
    "$info=unclosed\n"
    "$bio\n"
    "\n"
    "Runs to the end\n";

// Members are constructed in declaration order, so records and options exist before notes refers
// to them, and notes exists before views does.
struct Views : test::LogFixture {
    Options options;
    KeyedCollection records;
    GameNotes notes{records, options};
    ReferenceViews views{options, notes, log};
    DetailsText area;

    // Both paths are set before any lookup. By default the history text also serves as the
    // information file, so the same entries answer both kinds.
    explicit Views(const std::string& history = kHistory, const std::string& info = kHistory) {
        options.HistoryFile = dir.Write("history.dat", history).string();
        options.MameInfoFile = dir.Write("mameinfo.dat", info).string();
    }
};

TEST(HistoryLookup, ShowsEntryTextForEveryListedNameWithSpecifiedTrimmingAndSkipping) {
    // Each case runs once with LF and once with CR LF line ends; the expected text ends its lines
    // with CR LF either way.
    for (const std::string& bytes : {std::string(kHistory), Crlf(kHistory)}) {
        Views v(bytes, bytes);
        // The blank line after $bio is dropped, the padded line is trimmed and the comment is
        // skipped, but the blank line between the two text lines stays.
        const std::string expected = "Line one\r\n\r\nLine two\r\n";
        // Matching drops the .zip and ignores case, and a name without .zip matches too.
        for (const char* name : {"pacman.zip", "puckman.zip", "PACMAN.zip", "PacMan.ZIP", "pacman"}) {
            v.views.ShowHistory(v.area, name);
            EXPECT_EQ(v.area.Text, expected) << name;
            EXPECT_EQ(v.area.Colour, textcolours::Shown);
            EXPECT_EQ(v.area.Marker, "Hist");
            EXPECT_TRUE(v.area.ReadOnly);
        }
        // Information keeps the blank after the section header after "MAME ".
        v.views.ShowMameInfo(v.area, "pacman.zip");
        EXPECT_EQ(v.area.Text, "MAME \r\nLine one\r\n\r\nLine two\r\n");
        EXPECT_EQ(v.area.Marker, "Info");
        v.views.ShowMameInfo(v.area, "mspacman.zip");
        // mspacman's entry has no blank line after $bio, so its text follows "MAME " directly.
        EXPECT_EQ(v.area.Text, "MAME Ms. Pac-Man rises\r\n");
    }
}

TEST(HistoryLookup, ByteOrderMarkIsNotPartOfTheFirstEntryLine) {
    // Both files start with a byte-order mark directly before $info, which must not hide the
    // directive.
    Views v("\xEF\xBB\xBF$info=first\nFirst text\n$end\n", "\xEF\xBB\xBF$info=first\n0.37\n$end\n");
    for (int pass = 0; pass < 2; ++pass) {  // the index's first build, then its positions
        v.views.ShowHistory(v.area, "first.zip");
        EXPECT_EQ(v.area.Text, "First text\r\n") << pass;
        v.views.ShowMameInfo(v.area, "first.zip");
        EXPECT_EQ(v.area.Text, "MAME 0.37\r\n") << pass;
    }
    // The plain scan also finds the first entry and its $end despite the mark.
    EXPECT_TRUE(ScanReference("\xEF\xBB\xBF$info=first\nx\n$end\n", "first", ReferenceKind::History).closed);
}

TEST(HistoryLookup, ItemsAndDirectivesAreComparedExactly) {
    Views v;
    // " galagao" keeps its leading space; "$End" closes nothing.
    v.views.ShowHistory(v.area, "galagao.zip");
    // A miss names the key exactly as it was given and is coloured as a failure.
    EXPECT_EQ(v.area.Text, "No history data found for galagao.zip.");
    EXPECT_EQ(v.area.Colour, textcolours::Failure);
    v.views.ShowHistory(v.area, "galaga.zip");
    // "$End" is case-sensitive, so the entry runs on to the lower-case $end and keeps the line
    // after it.
    EXPECT_EQ(v.area.Text, "Galaga text\r\nstill galaga\r\n");
    // "$INFO=" opens nothing.
    v.views.ShowHistory(v.area, "dkong.zip");
    EXPECT_EQ(v.area.Text, "No history data found for dkong.zip.");
    // The information view uses the same matching, with its own miss message.
    v.views.ShowMameInfo(v.area, "dkong.zip");
    EXPECT_EQ(v.area.Text, "No MAME info data found for dkong.zip.");
    EXPECT_EQ(v.area.Colour, textcolours::Failure);
    // The empty item after a trailing comma never matches, not even a name that is only ".zip".
    v.views.ShowHistory(v.area, ".zip");
    EXPECT_EQ(v.area.Text, "No history data found for .zip.");
}

TEST(HistoryLookup, EmptyClosedEntryAndUnclosedEntry) {
    Views v;
    v.views.ShowHistory(v.area, "empty.zip");
    // An entry closed right after $info shows empty text in the shown colour.
    EXPECT_EQ(v.area.Text, "");
    EXPECT_EQ(v.area.Colour, textcolours::Shown);
    v.views.ShowMameInfo(v.area, "empty.zip");
    // The information view shows only its "MAME " prefix for the same entry, coloured as still
    // searching.
    EXPECT_EQ(v.area.Text, "MAME ");
    EXPECT_EQ(v.area.Colour, textcolours::Searching);
    // Matched but never closed: what was collected is shown, not the searching message.
    v.views.ShowHistory(v.area, "unclosed.zip");
    EXPECT_EQ(v.area.Text, "Runs to the end\r\n");
    EXPECT_EQ(v.area.Colour, textcolours::Shown);
    v.views.ShowMameInfo(v.area, "unclosed.zip");
    // The information text of an unclosed entry keeps the blank line after $bio, as pacman's does.
    EXPECT_EQ(v.area.Text, "MAME \r\nRuns to the end\r\n");
}

TEST(HistoryLookup, MissingFileAndMissingNameMessages) {
    Views v;
    v.options.HistoryFile = (v.dir / "nothere.dat").string();
    // ReadOnly is cleared first, so the check below proves that a failure sets it again.
    v.area.ReadOnly = false;
    v.views.ShowHistory(v.area, "pacman.zip");
    // The message puts the configured path after a CR LF.
    EXPECT_EQ(v.area.Text, "History.dat not found:\r\n" + v.options.HistoryFile);
    EXPECT_EQ(v.area.Colour, textcolours::Failure);
    EXPECT_TRUE(v.area.ReadOnly);
    v.options.MameInfoFile = "";
    v.views.ShowMameInfo(v.area, "pacman.zip");
    // An empty configured path still gives the message, with nothing after the break.
    EXPECT_EQ(v.area.Text, "MAMEInfo.dat not found:\r\n");

    Views w;
    w.area.Text = "before";
    w.views.ShowHistory(w.area, "");
    w.views.ShowMameInfo(w.area, "");
    // An empty game name leaves the text alone, but the marker still switches to the last view
    // asked for, and each view logs its own notice.
    EXPECT_EQ(w.area.Text, "before");
    EXPECT_EQ(w.area.Marker, "Info");
    const std::string logText = w.LogText();
    EXPECT_NE(logText.find("History: No game specified."), std::string::npos);
    EXPECT_NE(logText.find("MAMEInfo: No game specified."), std::string::npos);
    w.views.ShowHistory(w.area, "pacman.zip");
    // A lookup with a name is logged with the kind in upper case and the name.
    EXPECT_NE(w.LogText().find("HISTORY: pacman.zip"), std::string::npos);
    // The wording depends only on whether a path is given: a non-empty one was not found, an empty
    // one was never set.
    EXPECT_EQ(UnavailableMessage(ReferenceKind::History, "x"), "Cannot find history file.");
    EXPECT_EQ(UnavailableMessage(ReferenceKind::Info, ""), "No MAME Info file identified.");
}

TEST(HistoryLookup, StoresPendingNotesBeforeOverwritingTheArea) {
    Views v;
    v.records.Add("pacman.zip")->RomFile = "pacman.zip";
    v.notes.ShowNotes(v.area, "pacman.zip");
    v.area.Text = "typed\tnote";
    v.views.ShowHistory(v.area, "pacman.zip");
    // The typed note is stored, tab escaped as <tab>, before the history replaces the area's text,
    // and afterwards no record owns the area.
    EXPECT_EQ(v.records.Item("pacman.zip")->Notes, "typed<tab>note");
    EXPECT_TRUE(v.notes.NotesOwnerKey().empty());
}

TEST(HistoryIndex, RebuildsWhenTheFileChangesAndReadsOnlyOnceOtherwise) {
    test::TempDir dir;
    const auto file = dir.Write("h.dat", "$info=a\nA1\n$end\n$info=b\nB1\n$end\n");
    ReferenceIndex index(ReferenceKind::History);
    EXPECT_EQ(index.Find(file, "a")->text, "A1\r\n");
    EXPECT_EQ(index.Find(file, "b")->text, "B1\r\n");
    EXPECT_EQ(index.Find(file, "c")->matched, false);
    // Builds counts how often the file was read into the index; three lookups on one unchanged
    // file need only one.
    EXPECT_EQ(index.Builds(), 1);
    // Same size, new content and time: the index must notice.
    dir.Write("h.dat", "$info=b\nB2\n$end\n$info=a\nA2\n$end\n");
    // The write time moves 5 seconds later, so it differs from the time seen at the first build.
    std::filesystem::last_write_time(
        file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    EXPECT_EQ(index.Find(file, "a")->text, "A2\r\n");
    EXPECT_EQ(index.Builds(), 2);
    // This rewrite changes the size, and the index rebuilds without any change of time here.
    dir.Write("h.dat", "$info=a\nA3 longer\n$end\n");
    EXPECT_EQ(index.Find(file, "a")->text, "A3 longer\r\n");
    std::filesystem::remove(file);
    // Once the file is gone, Find returns no value at all rather than a miss.
    EXPECT_FALSE(index.Find(file, "a").has_value());
}

// Random files built from the pieces that matter; the indexed answer must equal the scan.
std::string RandomDatabase(std::mt19937& random, int entries) {
    // The names overlap, so entries share names. The lines include every directive and case
    // variant, a padded $end, an empty directive, a tab, a lone CR and a section header.
    const char* names[] = {"pacman", "puckman", "galaga", "dkong", "a", "b", "mspacman", "x"};
    const char* lines[] = {"text", "  padded  ", "", "# comment", "$bio", "$end", "$End",
                           "$INFO=pacman", "   $end  ", "$info=", "tab\there", "\r", "$mame"};
    // Gives a number from 0 to n-1, so every choice, and the whole file, depends only on the
    // generator's state.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::string out;
    // One line end per file, chosen at random.
    const std::string eol = pick(2) ? "\r\n" : "\n";
    for (int e = 0; e < entries; ++e) {
        // One entry line in three is indented by two spaces.
        std::string line = std::string(pick(3) == 0 ? "  " : "") + "$info=";
        const int count = 1 + pick(3);
        for (int n = 0; n < count; ++n) {
            // Items are joined by a comma, followed by a space one time in four.
            if (n) line += pick(4) ? "," : ", ";
            line += names[pick(8)];
        }
        // One entry in four gets a trailing comma, and so an empty item.
        if (pick(4) == 0) line += ",";
        out += line + eol;
        const int body = pick(6);
        for (int l = 0; l < body; ++l) out += std::string(lines[pick(13)]) + eol;
        // Four entries in five are closed; the rest stay open into the next entry line.
        if (pick(5) != 0) out += "$end" + eol;
    }
    // Half the files end with a line that has no line end.
    if (pick(2)) out += "last line without end";
    return out;
}

TEST(HistoryIndex, IndexedAnswerEqualsTheScanOnVariedFiles) {
    test::TempDir dir;
    // A fixed seed makes every run generate the same sixty files.
    std::mt19937 random(20040317);
    const char* keys[] = {"pacman", "puckman", "galaga", "dkong", "a", "b", "mspacman", "x", "",
                          "nothere"};
    int matched = 0, unclosed = 0;
    // 1 + round % 12 gives each file from 1 to 12 entries.
    for (int round = 0; round < 60; ++round) {
        const std::string bytes = RandomDatabase(random, 1 + round % 12);
        const auto file = dir.Write("db" + std::to_string(round) + ".dat", bytes);
        for (ReferenceKind kind : {ReferenceKind::History, ReferenceKind::Info}) {
            ReferenceIndex index(kind);
            for (int pass = 0; pass < 2; ++pass) {  // fresh build, then from the positions
                for (const char* key : keys) {
                    const EntryText scanned = ScanReference(bytes, key, kind);
                    const std::optional<EntryText> indexed = index.Find(file, key);
                    // The file exists, so Find must return a value for every key, including the
                    // empty one and a name no entry lists.
                    ASSERT_TRUE(indexed.has_value());
                    EXPECT_EQ(indexed->text, scanned.text) << "round " << round << " key " << key;
                    EXPECT_EQ(indexed->matched, scanned.matched);
                    EXPECT_EQ(indexed->closed, scanned.closed);
                    matched += scanned.matched;
                    unclosed += scanned.matched && !scanned.closed;
                }
            }
            // Both passes over every key were served by one build.
            EXPECT_EQ(index.Builds(), 1);
        }
    }
    // The generated files really exercise found and unclosed entries.
    EXPECT_GT(matched, 200);
    EXPECT_GT(unclosed, 8);
}

TEST(HistoryIndex, EntryLongerThanOneReadChunkIsCollectedWhole) {
    test::TempDir dir;
    std::string body;
    // The 20000 lines make a body of over 200000 bytes.
    for (int i = 0; i < 20000; ++i) body += "line " + std::to_string(i) + "\r\n";
    const std::string bytes = "$info=first\r\nx\r\n$end\r\n$info=big\r\n" + body + "$end\r\n";
    const auto file = dir.Write("big.dat", bytes);
    ReferenceIndex index(ReferenceKind::History);
    // This lookup builds the index, so big is then read back from its stored position.
    index.Find(file, "first");
    // The text equals the body exactly, because the body's lines already end in CR LF.
    EXPECT_EQ(index.Find(file, "big")->text, body);
}

}  // namespace
}  // namespace qv
