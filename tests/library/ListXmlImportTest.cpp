#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library/CatverIni.h"
#include "library/LibraryImport.h"

namespace qv {
namespace {

std::string Document(const std::string& machines) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE mame [\n<!ELEMENT mame (machine+)>\n]>\n"
           "<mame build=\"0.251 (unknown)\" debug=\"no\" mameconfig=\"10\">\n" + machines + "</mame>\n";
}

constexpr const char* kGoodDriver = "<driver status=\"good\" emulation=\"good\"/>";
constexpr const char* kArcade = "<display type=\"raster\"/><input coins=\"1\"><control type=\"joy\"/></input>";

// A machine with the usual children; extra goes inside, after the texts, then the screen and
// controls.
std::string Machine(const std::string& attributes, const std::string& description,
                    const std::string& extra = kGoodDriver, const std::string& hardware = kArcade) {
    return "<machine " + attributes + " sourcefile=\"x.cpp\">\n\t<description>" + description +
           "</description>\n\t<year>1980</year>\n\t<manufacturer>Namco</manufacturer>\n"
           "\t<rom name=\"a.bin\" size=\"4096\" crc=\"0\"/>\n\t<chip type=\"cpu\" name=\"Z80\"/>\n"
           "\t" + extra + "\n\t" + hardware + "\n</machine>\n";
}

// Feeds the document in pieces, as a pipe delivers it: small ones by default, so that lines
// are cut.
struct Imported { bool ok; std::string error, lines; };
Imported Import(const std::string& document, const Catver& catver = {}, std::size_t piece = 7) {
    LibraryImport import(catver);
    bool ok = true;
    for (std::size_t at = 0; ok && at < document.size(); at += piece)
        ok = import.Feed(document.data() + at, std::min<std::size_t>(piece, document.size() - at));
    ok = import.Finish() && ok;
    std::string lines = import.Document("mame", "today");
    lines.erase(0, lines.find("Revision"));
    return {ok, import.Error(), lines};
}

TEST(ListXmlImport, EachMachineBecomesOneLineByTheRules) {
    const std::string tail = "\tYes\tYes\tYes\tYes\t\t\t\r\n";
    struct Row { std::string name, machine, line; };
    std::vector<Row> rows = {
        {"plain", Machine("name=\"puckman\"", "Puck Man"), "puckman\tPuck Man\t1980\tNamco" + tail},
        {"clone", Machine("name=\"pacman\" cloneof=\"puckman\" romof=\"puckman\"", "Pac-Man"),
         "pacman\tPac-Man\t1980\tNamco\tYes\tYes\tYes\tYes\t\t\tcloneof=puckman\r\n"},
        {"bios", Machine("name=\"neogeo\" isbios=\"yes\"", "Neo-Geo"), ""},
        {"device", Machine("name=\"z80\" isdevice=\"yes\" runnable=\"no\"", "Z80"), ""},
        {"not runnable", Machine("name=\"dummy\" runnable=\"no\"", "Dummy"), ""},
        {"entities", Machine("name=\"e\"", "Tom &amp; Jerry &lt;&#x3042;&gt; &quot;x&quot;"),
         "e\tTom & Jerry <\xE3\x81\x82> \"x\"\t1980\tNamco" + tail},
        {"tabs and line ends", Machine("name=\"w\"", "A&#9;B&#10;C&#13;D"), "w\tA B C D\t1980\tNamco" + tail},
        // Names a library line cannot give back as they are: the loader trims the line and
        // skips comments, and control characters would become spaces.
        {"comment name", Machine("name=\"#x\"", "X"), ""}, {"spaced name", Machine("name=\" x\"", "X"), ""},
        {"name with a tab", Machine("name=\"a&#9;b\"", "X"), ""},
        {"clone of a spaced name", Machine("name=\"c\" cloneof=\"p \"", "C"), "c\tC\t1980\tNamco" + tail},
        // The kind of machine and its players, beside the parent in the last column.
        {"players", Machine("name=\"p\" cloneof=\"q\"", "P", kGoodDriver, "<display/><input players=\"4\" coins=\"2\"/>"),
         "p\tP\t1980\tNamco\tYes\tYes\tYes\tYes\t\t\tcloneof=q players=4\r\n"},
        {"mechanical", Machine("name=\"m\" ismechanical=\"yes\"", "M", kGoodDriver, "<input coins=\"1\"/>"),
         "m\tM\t1980\tNamco\tYes\tYes\tYes\tYes\t\t\tkind=mechanical\r\n"},
        {"computer", Machine("name=\"k\"", "K", kGoodDriver, "<display/><input players=\"1\"><control type=\"keyboard\"/></input>"),
         "k\tK\t1980\tNamco\tYes\tYes\tYes\tYes\t\t\tkind=computer players=1\r\n"},
        {"console", Machine("name=\"s\"", "S", kGoodDriver, "<display/><input players=\"2\"/><device type=\"cartridge\"/>"),
         "s\tS\t1980\tNamco\tYes\tYes\tYes\tYes\t\t\tkind=system players=2\r\n"},
        {"fruit machine", Machine("name=\"r\"", "R", kGoodDriver, "<input coins=\"1\"/>"),
         "r\tR\t1980\tNamco\tYes\tYes\tYes\tYes\t\t\tkind=gambling\r\n"},
        // What matters still counts when it sits among the many lines that do not.
        {"keyboard in a DIP switch",
         Machine("name=\"k\"", "K", std::string(kGoodDriver) + "\n\t<dipswitch name=\"Mode\">\n\t\t<dipvalue name=\"A\"/>\n"
                 "\t\t<control type=\"keyboard\"/>\n\t</dipswitch>", "<display/><input players=\"1\"/>"),
         "k\tK\t1980\tNamco\tYes\tYes\tYes\tYes\t\t\tkind=computer players=1\r\n"},
        {"players on lines of their own", Machine("name=\"i\"", "I", kGoodDriver, "<display/>\n\t<input players=\"2\" coins=\"1\">\n\t</input>"),
         "i\tI\t1980\tNamco\tYes\tYes\tYes\tYes\t\t\tplayers=2\r\n"},
        {"roms in the description", Machine("name=\"d\"", "Puck\n\t<rom name=\"a\"/>\nMan"),
         "d\tPuck   Man\t1980\tNamco" + tail},
        {"a line longer than a pipe piece", Machine("name=\"l\"", std::string(5000, 'L')),
         "l\t" + std::string(5000, 'L') + "\t1980\tNamco" + tail},
    };
    // Status flags of a machine "f": its Working, Colours, Sound and Cocktail columns.
    const struct { const char* extra; const char* columns; } flags[] = {
        {"<driver status=\"preliminary\" emulation=\"preliminary\"/>", "No\tYes\tYes\tYes"},
        {"<driver status=\"imperfect\" emulation=\"good\"/>", "Yes, imperfect\tYes\tYes\tYes\t\t\tstatus=imperfect"},
        {"<feature type=\"palette\" status=\"imperfect\"/>", "Yes\tNo\tYes\tYes"},
        {"<feature type=\"graphics\" overall=\"unemulated\"/>", "Yes\tNo\tYes\tYes"},
        {"<feature type=\"sound\" status=\"unemulated\"/>", "Yes\tYes\tNo\tYes"},
        {"<feature type=\"sound\" status=\"imperfect\"/>", "Yes\tYes\tYes\tYes"},
        {"<driver status=\"good\" emulation=\"good\" cocktail=\"preliminary\"/>", "Yes\tYes\tYes\tNo"},
    };
    for (const auto& f : flags)
        rows.push_back({f.extra, Machine("name=\"f\"", "F", f.extra),
                        "f\tF\t1980\tNamco\t" + std::string(f.columns) +
                            (std::string(f.columns).find('=') == std::string::npos ? "\t\t\t" : "") + "\r\n"});
    std::string all;
    std::string expected = "Revision: 0.251\r\n";
    for (const auto& row : rows) {
        const Imported one = Import(Document(row.machine));
        EXPECT_TRUE(one.ok) << row.name << ": " << one.error;
        EXPECT_EQ(one.lines, "Revision: 0.251\r\n" + row.line) << row.name;
        all += row.machine + "<sample name=\"x\"><description>Not a machine</description></sample>\n";
        expected += row.line;
    }
    EXPECT_EQ(Import(Document(all), {}, 4096).lines, expected);  // and all of them in one document
}

TEST(ListXmlImport, CategoriesAndVersionsComeFromCatver) {
    const Catver catver = ParseCatver(
        "\xEF\xBB\xBF;; catver.ini\r\n[FOLDER_SETTINGS]\r\nRootFolderIcon mame\r\npuckman=Wrong\r\n"
        "[ Category ]\r\npuckman = Maze / Collect\r\nno equals here\r\n\r\n[ROOT_FOLDER]\r\n"
        "[VerAdded]\r\npuckman=.30\r\npacman=0.37b1\r\n[Category]\r\nreels=Slot Machine / Video Slot\r\n"
        "lcd=Handheld / Electronic Game\r\n");
    const Imported got = Import(Document(Machine("name=\"puckman\"", "Puck Man") +
                                         Machine("name=\"pacman\" cloneof=\"puckman\"", "Pac-Man") +
                                         Machine("name=\"reels\"", "Reels") +
                                         Machine("name=\"lcd\"", "LCD", kGoodDriver, "<input players=\"1\"/>")), catver);
    EXPECT_EQ(got.lines, "Revision: 0.251\r\n"
                         "puckman\tPuck Man\t1980\tNamco\tYes\tYes\tYes\tYes\tMaze / Collect\t.30\t\r\n"
                         "pacman\tPac-Man\t1980\tNamco\tYes\tYes\tYes\tYes\t\t0.37b1\tcloneof=puckman\r\n"
                         "reels\tReels\t1980\tNamco\tYes\tYes\tYes\tYes\tSlot Machine / Video Slot\t\tkind=gambling\r\n"
                         "lcd\tLCD\t1980\tNamco\tYes\tYes\tYes\tYes\tHandheld / Electronic Game\t\tplayers=1\r\n");
}

TEST(ListXmlImport, DocumentsThatAreNotWholeMachineListsAreErrors) {
    // A fault among the lines the library ignores, the line it is on, and expat's words for it.
    const auto bad = [](const std::string& lines) { return Document(Machine("name=\"b\"", "B", lines)); };
    const struct { const char* name; std::string bytes, at, error; } rows[] = {
        {"other root", "<?xml version=\"1.0\"?><softwarelists></softwarelists>", "", "starts with <softwarelists>"},
        {"empty", "", "", "empty"},
        {"attribute twice", bad("<rom name=\"a\" name=\"b\"/>"), "name=\"b\"", "duplicate attribute"},
        {"unknown entity", bad("<rom name=\"&bogus;\"/>"), "&bogus", "undefined entity"},
        {"attributes run together", bad("<rom name=\"a\"size=\"1\"/>"), "size=", "not well-formed"},
        {"not UTF-8", bad("<rom name=\"\xff\"/>"), "\xff", "not well-formed"},
        {"control byte", bad("<chip name=\"a\x01\"/>"), "\x01", "not well-formed"},
        {"dashes in a comment", bad("<!-- old\n\t<rom name=\"a--b\"/>\n\t-->"), "a--b", "not well-formed"},
        {"inside an open tag", bad("<chip type=\"cpu\"\n\t<rom name=\"a\"/>\n\t/>"), "<rom name=\"a\"/>", "not well-formed"},
        {"in a DIP switch", bad("<dipswitch name=\"x\">\n\t\t<dipvalue name=\"a\" name=\"b\"/>\n\t</dipswitch>"),
         "name=\"b\"", "duplicate attribute"},
        {"DIP switch closed by another tag", bad("<dipswitch name=\"x\">\n\t\t<dipvalue name=\"a\"/>\n\t</port>"),
         "</port>", "mismatched tag"},
        {"before the root", [] {
             std::string bytes = Document(Machine("name=\"b\"", "B"));
             return bytes.insert(bytes.find("<mame "), "<rom name=\"a\"/>\n");
         }(), "", "starts with <rom>"},
        {"after the root", Document(Machine("name=\"b\"", "B")) + "\t<rom name=\"a\"/>\n", "<rom name=\"a\"/>\n",
         "junk after document element"},
    };
    for (const auto& row : rows)
        for (const std::size_t piece : {std::size_t{7}, row.bytes.size() + 1}) {
            const Imported got = Import(row.bytes, {}, piece);
            EXPECT_FALSE(got.ok) << row.name;
            EXPECT_NE(got.error.find(row.error), std::string::npos) << row.name << ": " << got.error;
            if (row.at.empty()) continue;
            const auto at = row.bytes.rfind(row.at);
            const auto line = 1 + std::count(row.bytes.begin(), row.bytes.begin() + static_cast<long>(at), '\n');
            EXPECT_NE(got.error.find("at line " + std::to_string(line)), std::string::npos)
                << row.name << ": " << got.error;
        }
}

}  // namespace
}  // namespace qv
