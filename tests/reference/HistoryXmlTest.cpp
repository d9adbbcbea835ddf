/*
 * Tests history in its XML form: each entry's text is shown for every system name the entry lists,
 * with entities and character references decoded, the text trimmed and its lines ending in CR LF.
 * A document that cannot be parsed is reported as a read error. The XmlViews fixture sets no files
 * itself; each test writes history.xml and points the options at it.
 */
#include <gtest/gtest.h>

#include "app/SupportFileVersions.h"
#include "reference/GameNotes.h"
#include "reference/HistoryXml.h"
#include "reference/ReferenceViews.h"
#include "support/FixedLog.h"

namespace qv {
namespace {

const char* kHistoryXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<history version=\"2.73\" date=\"2025-01-02\">\n"
    "\t<entry>\n\t\t<systems>\n\t\t\t<system name=\"pacman\" />\n\t\t\t<system name=\"puckman\" />\n"
    "\t\t</systems>\n\t\t<text>\n\n  Pac-Man &amp; friends &lt;1980&gt;  \n\n"
    "- TECHNICAL -\n\xE3\x83\x91\xE3\x83\x83\xE3\x82\xAF&#x2122;\n</text>\n\t</entry>\n"
    "\t<entry>\n\t\t<software>\n\t\t\t<item list=\"nes\" name=\"galaga\" />\n\t\t</software>\n"
    "\t\t<text>Galaga on a home system</text>\n\t</entry>\n"
    "\t<entry>\n\t\t<systems><system name=\"galaga\"/></systems>\n"
    "\t\t<text>Galaga &quot;the arcade&quot;</text>\n\t</entry>\n"
    "\t<entry><systems><system name=\"pacman\"/></systems><text>second pacman entry</text></entry>\n"
    "</history>\n";

struct XmlViews : test::LogFixture {
    Options options;
    KeyedCollection records;
    GameNotes notes{records, options};
    ReferenceViews views{options, notes, log};
    DetailsText area;
};

TEST(HistoryXml, EntriesShowForEverySystemTheyList) {
    // history.xml configured, and history.xml found beside a missing history.dat.
    for (const char* configured : {"history.xml", "history.dat"}) {
        XmlViews v;
        v.dir.Write("history.xml", kHistoryXml);
        // With history.dat configured, the view falls back to the history.xml in the same folder,
        // since no history.dat is ever written.
        v.options.HistoryFile = (v.dir / configured).string();
        // pacman's first entry wins over its later one. The leading blank lines and surrounding
        // spaces are trimmed, and the inner blank line is kept.
        const struct { const char* name; const char* text; } rows[] = {
            {"pacman.zip", "Pac-Man & friends <1980>\r\n\r\n- TECHNICAL -\r\n\xE3\x83\x91\xE3\x83\x83\xE3\x82\xAF\xE2\x84\xA2\r\n"},
            {"PUCKMAN.zip", "Pac-Man & friends <1980>\r\n\r\n- TECHNICAL -\r\n\xE3\x83\x91\xE3\x83\x83\xE3\x82\xAF\xE2\x84\xA2\r\n"},
            {"galaga.zip", "Galaga \"the arcade\"\r\n"},  // software items are not systems
            {"dkong.zip", "No history data found for dkong.zip."},
        };
        for (int pass = 0; pass < 2; ++pass)  // first the whole file, then one entry
            for (const auto& row : rows) {
                v.views.ShowHistory(v.area, row.name);
                EXPECT_EQ(v.area.Text, row.text) << configured << " " << row.name << " pass " << pass;
            }
        EXPECT_EQ(v.area.Marker, "Hist");
        // The version text joins the root element's version and date attributes.
        EXPECT_EQ(GetHistoryVer(v.options), "2.73 (Updated 2025-01-02)") << configured;
    }
}

TEST(HistoryXml, IndexIsBuiltOnceAndBadDocumentsAreReadErrors) {
    test::TempDir dir;
    const auto file = dir.Write("history.xml", kHistoryXml);
    HistoryXmlIndex index;
    EXPECT_TRUE(index.Find(file, "galaga")->closed);
    EXPECT_FALSE(index.Find(file, "nothere")->matched);
    EXPECT_EQ(index.Find(file, "pacman")->text.substr(0, 9), "Pac-Man &");
    // The three lookups above shared one build.
    EXPECT_EQ(index.Builds(), 1);
    // Cutting the document to its first 300 bytes leaves it unparsable, so Find returns no value.
    const auto cut = dir.Write("cut.xml", std::string(kHistoryXml).substr(0, 300));
    EXPECT_FALSE(index.Find(cut, "pacman").has_value());
    XmlViews v;
    v.options.HistoryFile = cut.string();
    v.views.ShowHistory(v.area, "pacman.zip");
    EXPECT_EQ(v.area.Text, "Cannot read " + cut.string());
    EXPECT_EQ(v.area.Colour, textcolours::Failure);
    // The failure is logged with the view's name and the path.
    EXPECT_EQ(v.Lines().back(), v.Time() + " *** ShowHistory Read " + cut.string() + " Error");
    v.options.HistoryFile = dir.Write("other.xml", "<notes version=\"1\"/>").string();
    // A document whose root element is not history yields "#N/A" as its version.
    EXPECT_EQ(GetHistoryVer(v.options), "#N/A");
}

}  // namespace
}  // namespace qv
