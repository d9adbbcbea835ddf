/*
 * Tests the history, information and notes views, together with the index behind the lookups.
 * Entries in the line-based files are found by any listed name and shown with fixed texts, colours
 * and view kinds. The index rebuilds when its file changes and answers as ScanReference does on
 * generated files. The XML history gives the same answers on its first, whole read and on later
 * single-entry reads, across encodings, a DTD and damaged documents. Notes are escaped, stored
 * when the next game is shown, and left alone when read-only. The Views fixture writes kHistory as
 * both history.dat and mameinfo.dat and shares one DetailsText area among all the views.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <tuple>

#include "app/SupportFileVersions.h"
#include "reference/GameNotes.h"
#include "reference/ReferenceIndex.h"
#include "reference/ReferenceScan.h"
#include "reference/ReferenceViews.h"
#include "support/FixedLog.h"

namespace qv {
namespace {

// A history file in the published layout, one entry a line: a byte-order mark before the first
// entry, several names per entry, a section header, blank lines, comments, an upper-case
// directive and a trailing comma.
const char* kHistory =
    "\xEF\xBB\xBF$info=first\nFirst text\n$end\n# history.dat revision 1.00\n"
    "$info=pacman,puckman,\n$bio\n\n  Line one  \n# a comment inside the entry\n\nLine two\n$end\n"
    "$info=galaga, galagao\n$bio\nGalaga text\n$End\nstill galaga\n$end\n"
    "$INFO=dkong\n$bio\nHidden by upper case\n$end\n$info=empty\n$end\n"
    "$info=unclosed\n$bio\n\nRuns to the end\n";

// pacman is listed by two entries, and galaga is listed under software as well as under systems,
// so a lookup must take the first entry and look only at system names.
const char* kHistoryXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<history version=\"2.73\" date=\"2025-01-02\">\n"
    "\t<entry>\n\t\t<systems>\n\t\t\t<system name=\"pacman\" />\n\t\t\t<system name=\"puckman\" />\n"
    "\t\t</systems>\n\t\t<text>\n\n  Pac-Man &amp; friends &lt;1980&gt;  \n\n"
    "- TECHNICAL -\n\xE3\x83\x91\xE3\x83\x83\xE3\x82\xAF&#x2122;\n</text>\n\t</entry>\n"
    "\t<entry>\n\t\t<software>\n\t\t\t<item list=\"nes\" name=\"galaga\" />\n\t\t</software>\n"
    "\t\t<text>Galaga on a home system</text>\n\t</entry>\n"
    "\t<entry>\n\t\t<systems><system name=\"galaga\"/></systems>\n"
    "\t\t<text>Galaga &quot;the arcade&quot;</text>\n\t</entry>\n"
    "\t<entry><systems><system name=\"pacman\"/></systems><text>second pacman entry</text></entry>\n"
    "</history>\n";

struct Views : test::LogFixture {
    Options options;
    KeyedCollection records;
    GameNotes notes{records, options};
    ReferenceViews views{options, notes, log};
    DetailsText area;

    // Both paths are set before any lookup. By default the history text also serves as the
    // information file.
    explicit Views(const std::string& history = kHistory, const std::string& info = kHistory) {
        options.HistoryFile = dir.Write("history.dat", history).string();
        options.MameInfoFile = dir.Write("mameinfo.dat", info).string();
    }
    // Picks the view by a flag, so one table row can describe either lookup.
    void Show(bool history, const std::string& name) {
        history ? views.ShowHistory(area, name) : views.ShowMameInfo(area, name);
    }
};

// The rows run in order against one area and one index, so the first row is served by the first
// build and the last reads from the stored positions.
TEST(HistoryLookup, EntriesAreFoundByEveryListedNameTrimmedAndComparedExactly) {
    const std::string pacman = "Line one\r\n\r\nLine two\r\n";
    const Rgb shown = textcolours::Shown, failed = textcolours::Failure;
    const struct { const char* name; bool history; const char* key; std::string text; Rgb colour; } rows[] = {
        // The byte-order mark is not part of the first line: on the index's first build, then
        // read again from its positions (the history row last).
        {"marked first line", true, "first.zip", "First text\r\n", shown},
        {"first name", true, "pacman.zip", pacman, shown},
        {"second name", true, "puckman.zip", pacman, shown},
        {"case folded", true, "PacMan.ZIP", pacman, shown},
        // Information keeps the blank after the section header after "MAME ".
        {"info", false, "pacman.zip", "MAME \r\n" + pacman, shown},
        {"name keeps its space", true, "galagao.zip", "No history data found for galagao.zip.", failed},
        {"$End closes nothing", true, "galaga.zip", "Galaga text\r\nstill galaga\r\n", shown},
        {"$INFO opens nothing", true, "dkong.zip", "No history data found for dkong.zip.", failed},
        {"empty item never matches", true, ".zip", "No history data found for .zip.", failed},
        {"empty closed entry", true, "empty.zip", "", shown},
        {"empty closed info", false, "empty.zip", "MAME ", textcolours::Searching},
        // Matched but never closed: what was collected is shown, not the searching message.
        {"unclosed", true, "unclosed.zip", "Runs to the end\r\n", shown},
        {"marked first line again", true, "first.zip", "First text\r\n", shown},
    };
    // The mark does not hide the first directive from the plain scan either.
    EXPECT_TRUE(ScanReference("\xEF\xBB\xBF$info=first\nx\n$end\n", "first", ReferenceKind::History).closed);
    // The second pass replaces every LF with CR LF; the expected texts stay the same.
    for (const std::string& bytes : {std::string(kHistory), std::regex_replace(kHistory, std::regex("\n"), "\r\n")}) {
        Views v(bytes, bytes);
        for (const auto& row : rows) {
            // ReadOnly is cleared before each row, so every row proves that the view sets it.
            v.area.ReadOnly = false;
            v.Show(row.history, row.key);
            EXPECT_EQ(v.area.Text, row.text) << row.name;
            EXPECT_EQ(v.area.Colour, row.colour) << row.name;
            EXPECT_EQ(v.area.View, row.history ? TextView::History : TextView::Info) << row.name;
            EXPECT_TRUE(v.area.ReadOnly) << row.name;
        }
    }
}

TEST(HistoryLookup, MissingFilesNamesAndPendingNotes) {
    Views v;
    v.records.Add("pacman.zip");
    v.notes.ShowNotes(v.area, "pacman.zip");
    v.area.Text = "typed\tnote";
    // Even with no game named, the pending note is stored, escaped, before anything else happens.
    v.Show(true, "");
    EXPECT_EQ(v.records.Item("pacman.zip")->Notes, "typed<tab>note");  // stored before overwriting
    v.Show(false, "");
    EXPECT_EQ(v.area.Text, "typed\tnote");  // no game: nothing is looked up
    v.options.HistoryFile = (v.dir / "nothere.dat").string();
    v.Show(true, "pacman.zip");
    // The message puts the configured path after a CR LF.
    EXPECT_EQ(v.area.Text, "History.dat not found:\r\n" + v.options.HistoryFile);
    EXPECT_EQ(v.area.Colour, textcolours::Failure);
    v.options.MameInfoFile = "";
    v.Show(false, "pacman.zip");
    // An empty path still gives the message, with nothing after the break.
    EXPECT_EQ(v.area.Text, "MAMEInfo.dat not found:\r\n");
    EXPECT_EQ(UnavailableMessage(ReferenceKind::History, "x"), "Cannot find history file.");
    // An empty path switches the wording to "not identified".
    EXPECT_EQ(UnavailableMessage(ReferenceKind::History, ""), "No history file identified.");
}

TEST(HistoryIndex, RebuildsWhenTheFileChangesReadsOnceOtherwiseAndCollectsLongEntries) {
    test::TempDir dir;
    const auto file = dir.Write("h.dat", "$info=a\nA1\n$end\n$info=b\nB1\n$end\n");
    ReferenceIndex index(ReferenceKind::History);
    // Answers from one build are checked on the random files below; here only when it rebuilds.
    EXPECT_EQ(index.Find(file, "a")->text, "A1\r\n");
    // Same size, new content and time: the index must notice.
    dir.Write("h.dat", "$info=b\nB2\n$end\n$info=a\nA2\n$end\n");
    // The write time moves 5 seconds later, so it differs from the time seen at the first build.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    EXPECT_EQ(index.Find(file, "a")->text, "A2\r\n");
    EXPECT_EQ(index.Builds(), 2);
    std::filesystem::remove(file);
    // Once the file is gone, Find returns no value at all rather than a miss.
    EXPECT_FALSE(index.Find(file, "a").has_value());
    // An entry longer than one read chunk is collected whole.
    std::string body;
    // The 20000 lines make a body of over 200000 bytes.
    for (int i = 0; i < 20000; ++i) body += "line " + std::to_string(i) + "\r\n";
    const auto big = dir.Write("big.dat", "$info=first\r\nx\r\n$end\r\n$info=big\r\n" + body + "$end\r\n");
    // The same index now reads another file. This lookup builds it, so big is read back from its
    // stored position, and its text equals the body because the body's lines already end in CR LF.
    index.Find(big, "first");
    EXPECT_EQ(index.Find(big, "big")->text, body);
}

// Random files built from the pieces that matter; the indexed answer must equal the scan.
const char* kNames[] = {"pacman", "puckman", "galaga", "dkong", "a", "b", "mspacman", "x"};

std::string RandomDatabase(std::mt19937& random, int entries) {
    // The lines include every directive and case variant, a padded $end, an empty directive, a
    // tab, a lone CR and a section header.
    const char* lines[] = {"text", "  padded  ", "", "# comment", "$bio", "$end", "$End",
                           "$INFO=pacman", "   $end  ", "$info=", "tab\there", "\r", "$mame"};
    // Gives a number from 0 to n-1, so every file depends only on the generator's state.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::string eol = pick(2) ? "\r\n" : "\n";
    std::string out;
    for (int e = 0; e < entries; ++e) {
        // One entry line in three is indented. Items are joined by a comma, with a space one time
        // in four, and one entry in four gets a trailing comma.
        out += std::string(pick(3) == 0 ? "  " : "") + "$info=";
        for (int n = 0, count = 1 + pick(3); n < count; ++n) {
            if (n) out += pick(4) ? "," : ", ";
            out += kNames[pick(8)];
        }
        out += std::string(pick(4) == 0 ? "," : "") + eol;
        for (int l = 0, body = pick(6); l < body; ++l) out += lines[pick(13)] + eol;
        // Four entries in five are closed; the rest stay open into the next entry line.
        if (pick(5) != 0) out += "$end" + eol;
    }
    // Half the files get a final line with no line end, which becomes text when the last entry is
    // still open.
    return pick(2) ? out + "last line without end" : out;
}

TEST(HistoryIndex, IndexedAnswerEqualsTheScanOnVariedFiles) {
    test::TempDir dir;
    // A fixed seed makes every run generate the same sixty files.
    std::mt19937 random(20040317);
    for (int round = 0; round < 60; ++round) {
        const std::string bytes = RandomDatabase(random, 1 + round % 12);
        const auto file = dir.Write("db" + std::to_string(round) + ".dat", bytes);
        for (ReferenceKind kind : {ReferenceKind::History, ReferenceKind::Info}) {
            ReferenceIndex index(kind);
            for (int pass = 0; pass < 2; ++pass)  // fresh build, then from the positions
                for (const char* key : {"pacman", "puckman", "galaga", "dkong", "a", "b", "mspacman", "x", "", "no"}) {
                    const EntryText scanned = ScanReference(bytes, key, kind);
                    const std::optional<EntryText> indexed = index.Find(file, key);
                    // The file exists, so Find must return a value for every key, including the
                    // empty one and the name no entry lists.
                    ASSERT_TRUE(indexed.has_value());
                    // Text, matched and closed are compared as one tuple, so a failure shows all
                    // three side by side.
                    EXPECT_EQ(std::tie(indexed->text, indexed->matched, indexed->closed),
                              std::tie(scanned.text, scanned.matched, scanned.closed))
                        << "round " << round << " key " << key;
                }
            // Both passes over every key were served by one build.
            EXPECT_EQ(index.Builds(), 1);
        }
    }
}

TEST(HistoryXml, EntriesShowForEverySystemTheyList) {
    // history.xml configured, and history.xml found beside a missing history.dat.
    for (const char* configured : {"history.xml", "history.dat"}) {
        Views v;
        // The fixture's history.dat is removed, so when history.dat is configured only the XML
        // file beside it can answer.
        std::filesystem::remove(v.options.HistoryFile);
        v.dir.Write("history.xml", kHistoryXml);
        v.options.HistoryFile = (v.dir / configured).string();
        const char* pac =
            "Pac-Man & friends <1980>\r\n\r\n- TECHNICAL -\r\n\xE3\x83\x91\xE3\x83\x83\xE3\x82\xAF\xE2\x84\xA2\r\n";
        // pacman's first entry wins over its later one, and its leading blank lines and padding
        // are trimmed.
        const struct { const char* name; const char* text; } rows[] = {
            {"pacman.zip", pac}, {"PUCKMAN.zip", pac},
            {"galaga.zip", "Galaga \"the arcade\"\r\n"},  // software items are not systems
            {"dkong.zip", "No history data found for dkong.zip."},
        };
        for (int pass = 0; pass < 2; ++pass)  // first the whole file, then one entry
            for (const auto& row : rows) {
                v.views.ShowHistory(v.area, row.name);
                EXPECT_EQ(v.area.Text, row.text) << configured << " " << row.name << " pass " << pass;
            }
        // The version text joins the root element's version and date attributes.
        EXPECT_EQ(GetHistoryVer(v.options), "2.73 (Updated 2025-01-02)") << configured;
    }
}

// Every lookup, the first (the whole file) and the later ones (one entry), finds what the whole
// read finds: in the file's own encoding, with the entities its DTD declares, and in a file
// damaged after some entries, those entries.
TEST(HistoryXml, LookupsFindWhatTheWholeReadFindsInAnyEncodingDtdOrDamage) {
    const std::string entries =
        "<entry><systems><system name=\"pacman\"/></systems><text>Pac\xE9 &maker;</text></entry>\n"
        "<entry><systems><system name=\"galaga\"/></systems><text>Galaga</text></entry>\n";
    // maker is declared only in the internal DTD, and the expected text shows it expanded.
    const std::string dtd = "<!DOCTYPE history [<!ENTITY maker \"Namco\">]>\n";
    const std::string utf8 = "<?xml version=\"1.0\"?>\n" + dtd + "<history version=\"2\">\n";
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + dtd + "<history>\n";
    std::string utf8Entries = entries;
    // The UTF-8 copy swaps the single byte for a two-byte sequence, so both documents expect the
    // same text.
    utf8Entries.replace(utf8Entries.find('\xE9'), 1, "\xC3\xA9");
    const std::string pac = "Pac\xC3\xA9 Namco\r\n", gal = "Galaga\r\n", none = "No history data found for ";
    const struct { const char* name; std::string document; std::string pacman, galaga; } rows[] = {
        {"ISO-8859-1 with a DTD", latin1 + entries + "</history>\n", pac, gal},
        {"UTF-8 with a DTD", utf8 + utf8Entries + "</history>\n", pac, gal},
        {"cut off in the second entry", utf8 + utf8Entries.substr(0, utf8Entries.size() - 20), pac, none},
        {"damaged after the first entry", utf8 + utf8Entries.substr(0, utf8Entries.find('\n') + 1) + "<entry></bad>", pac, none},
        {"cut off before any entry", utf8 + "<entry><systems>", "Cannot read ", "Cannot read "},
        // Only the end tag that matches the entry's own closes it.
        {"an entry inside a text", utf8 + "<entry><systems><system name=\"pacman\"/></systems><text>Pac<entry>"
         "x</entry>man</text></entry>\n<entry>\t<systems><system name=\"galaga\"/></systems>\t<text>Galaga</text></entry>"
         "</history>", "Pacxman\r\n", gal},
        {"not XML", "$info=pacman\nPac-Man\n$end\n", "Cannot read ", "Cannot read "},
    };
    for (const auto& row : rows) {
        Views v;
        v.options.HistoryFile = v.dir.Write("history.xml", row.document).string();
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& [name, text] : {std::pair{"pacman.zip", row.pacman}, std::pair{"galaga.zip", row.galaga}}) {
                v.views.ShowHistory(v.area, name);
                // Only a prefix is compared, because the messages go on with the name or the path.
                EXPECT_EQ(v.area.Text.substr(0, text.size()), text) << row.name << " " << name << " pass " << pass;
                // Found text must be shown in the shown colour, while misses and read errors are
                // failures.
                EXPECT_EQ(v.area.Colour, text.find("Pac") == 0 || text == gal ? textcolours::Shown : textcolours::Failure)
                    << row.name << " " << name;
            }
    }
    Views v;
    // A document that ends right after <entry> cannot be read; both the area and the log name the
    // path.
    const auto cut = v.dir.Write("cut.xml", utf8 + "<entry>");
    v.options.HistoryFile = cut.string();
    v.views.ShowHistory(v.area, "pacman.zip");
    EXPECT_EQ(v.area.Text, "Cannot read " + cut.string());
    EXPECT_EQ(v.Lines().back(), v.Time() + " *** ShowHistory Read " + cut.string() + " Error");
}

// Tab and CR LF are escaped and restored through the window's notes view.
TEST(NotesEscaping, LoneBreaksStayAndTypedEscapeWordsComeBackAsTheirCharacters) {
    // Lone CR and LF stay as they are; only the CR LF pair and tab are escaped.
    EXPECT_EQ(EscapeNotes("a\rb\nc"), "a\rb\nc");
    // The typed escape words come back as the characters they stand for.
    EXPECT_EQ(UnescapeNotes(EscapeNotes("x<tab>y<crlf>z")), "x\ty\r\nz");
    // Escape words match in lower case only.
    EXPECT_EQ(UnescapeNotes("<TAB>"), "<TAB>");
}

TEST(NotesView, EditableNotesAreStoredWhenTheNextGameIsShownReadOnlyOnesUnchanged) {
    Views v;
    v.records.Add("pacman.zip")->Notes = "High score<crlf><tab>3,333,360";
    v.records.Add("galaga.zip")->Notes = "";
    // The record is found regardless of the key's case; its note is unescaped and, with editing
    // on, editable.
    v.notes.ShowNotes(v.area, "PACMAN.ZIP");
    EXPECT_EQ(v.area.Text + "|" + TextViewName(v.area.View), "High score\r\n\t3,333,360|Notes");
    EXPECT_TRUE(v.area.Colour == textcolours::Shown && !v.area.ReadOnly);
    v.area.Text = "Edited\r\n\tagain";  // stored on the next game, through the window's notes view
    v.notes.ShowNotes(v.area, "galaga.zip");
    // Showing galaga stored pacman's edit and made galaga the owner of the area.
    EXPECT_EQ(v.notes.NotesOwnerKey(), "galaga.zip");
    // The shown record deleted meanwhile: saving drops the text quietly.
    v.records.Delete("galaga.zip");
    v.notes.SaveNotes(v.area);
    EXPECT_TRUE(v.notes.NotesOwnerKey().empty());

    // With editing off, notes are shown read-only and saving doesn't store them.
    v.options.Edit = false;
    v.notes.ShowNotes(v.area, "pacman.zip");
    EXPECT_TRUE(v.area.ReadOnly);
    v.notes.SaveNotes(v.area);
    v.area.Text = "changed after saving";
    v.notes.SaveNotes(v.area);  // nothing owns the area any more
    // pacman still holds the edit stored when galaga was shown, escaped again.
    EXPECT_EQ(v.records.Item("pacman.zip")->Notes, "Edited<crlf><tab>again");

    // A key with no record, or no key at all, shows the placeholder and leaves no owner.
    for (const char* key : {"dkong.zip", ""}) {
        v.notes.ShowNotes(v.area, key);
        EXPECT_EQ(v.area.Text, "No details ...") << key;
        EXPECT_EQ(v.area.Colour, textcolours::NoNotesRecord) << key;
        EXPECT_TRUE(v.notes.NotesOwnerKey().empty()) << key;
    }
}

}  // namespace
}  // namespace qv
