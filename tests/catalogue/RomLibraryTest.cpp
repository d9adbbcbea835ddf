#include <gtest/gtest.h>

#include <string>

#include "CatalogueTestSupport.h"
#include "catalogue/RomLibrary.h"

namespace qv::test {
namespace {

class RomLibraryTest : public ::testing::Test {
protected:
    void Load(const std::string& content) {
        LoadRomLibrary(library_, logged_.dir.Write("mame_rom_lib.inc", content).string(), logged_.log, status_);
    }

    LogFixture logged_;
    RecordingStatus status_;
    KeyedCollection library_;
};

// Every column of a line as one text, so a whole row is compared in one check.
std::string Columns(const GameItem* e) {
    if (e == nullptr) return "(missing)";
    const auto flag = [](bool b) { return b ? "Y" : "N"; };
    return e->RomFile + "|" + e->Title + "|" + e->Year + "|" + e->Company + "|" +
           flag(e->EmuWorking) + flag(e->EmuColors) + flag(e->EmuSound) + flag(e->EmuScreenFlip) +
           "|" + e->Category + "|" + e->MameVersion + "|" + e->Extra;
}

TEST_F(RomLibraryTest, ReadsColumnsQuotesFlagsAndOddLinesAndLaterLinesUpdate) {
    const std::string hugeTitle(2 * 1024 * 1024, 'x');
    Load("# Quorvane ROM library\r\n#\r\n# Revision: 0.37b16\r\n   # an indented comment\r\n      \r\n\r\n"
         "pacman\tPac-Man\t1980\t\"Namco\"\tYes\tyes\tNO\tYES\tMaze\t.30\r\n"
         // Quotes go from title, year and company only.
         "q\t\"The \"Real\" Game\"\t\"1982\"\tMaker \"X\"\tYes\tYes\tYes\tYes\t\"Cat\"\t\"v\"\t\"free\"\n"
         // A flag is true only for a leading "yes"; a leading space is part of the field.
         "a\tA\t1\tM\tyes, imperfect\tY\tNo\t\tC\n"
         "b\tB\t1\tM\tyEs\tYESTERDAY\t yes\tye\tC\n"
         // Short lines keep initial values and reading goes on.
         "solo\r\nhalf\tHalf Game\t1990\r\nfour\tFour\t1991\tMaker\r\neight\tEight\t1\tM\tNo\tNo\tNo\tYes\r\n"
         // Spaces around a line are trimmed, tabs are not: a lone tab is a game without a name.
         "  galaga\tGalaga\t1981\tNamco\tYes\tYes\tYes\tYes\tShooter\t  \r\n\t\r\n"
         // A later line updates the game; a column it lacks keeps the earlier line's value.
         "OLD\tOld Title\t1979\tOld\tNo\tNo\tNo\tNo\tOld\t.1\told extra\r\n"
         "old\tNew\t1980\tNamco\tYes\tYes\tYes\tYes\tMaze\t.30\r\n" +
         std::string("bytes\tCaf\xE9 \xFF\x01") + '\0' + "end\t1\tM\r\n" + "huge\t" + hugeTitle +
         "\t1\tM\r\n" + "last\tNo line end\t1\tM\tYes");
    const struct { const char* key; std::string columns; } rows[] = {
        {"pacman.zip", "pacman.zip|Pac-Man|1980|Namco|YYNY|Maze|.30|"},
        {"q.zip", "q.zip|The Real Game|1982|Maker X|YYYY|\"Cat\"|\"v\"|\"free\""},
        {"a.zip", "a.zip|A|1|M|YNNN|C||"},
        {"b.zip", "b.zip|B|1|M|YYNN|C||"},
        {"solo.zip", "solo.zip||||NNNN|||"},
        {"half.zip", "half.zip|Half Game|1990||NNNN|||"},
        {"four.zip", "four.zip|Four|1991|Maker|NNNN|||"},
        {"eight.zip", "eight.zip|Eight|1|M|NNNY|||"},
        {"galaga.zip", "galaga.zip|Galaga|1981|Namco|YYYY|Shooter||"},
        {".zip", ".zip||||NNNN|||"},
        {"Old.zip", "old.zip|New|1980|Namco|YYYY|Maze|.30|old extra"},
        {"bytes.zip", std::string("bytes.zip|Caf\xE9 \xFF\x01") + '\0' + "end|1|M|NNNN|||"},
        {"last.zip", "last.zip|No line end|1|M|YNNN|||"},
    };
    EXPECT_EQ(library_.Count(), 14);
    for (const auto& row : rows) EXPECT_EQ(Columns(library_.Item(row.key)), row.columns) << row.key;
    EXPECT_EQ(library_.Item("old.zip")->Key(), "OLD.zip");  // the first line's key stays
    EXPECT_EQ(library_.Item("huge.zip")->Title.size(), hugeTitle.size());
}

TEST_F(RomLibraryTest, LoadingAgainUpdatesTheLibraryAndAMissingFileLeavesItAsItWas) {
    Load("a\tFirst\r\nb\tB\r\n");
    Load("A\tSecond\r\nc\tC\r\n");
    const std::string missing = (logged_.dir / "nowhere.inc").string();
    LoadRomLibrary(library_, missing, logged_.log, status_);
    EXPECT_EQ(library_.Count(), 3);
    EXPECT_EQ(library_.Item("a.zip")->Title, "Second");
    EXPECT_TRUE(library_.exists("b.zip"));
    EXPECT_NE(logged_.LogText().find("Cannot find MAME ROMs Library: " + missing), std::string::npos);
    EXPECT_EQ(status_.texts, (std::vector<std::string>(3, "Loading MAME ROMs Library ...")));
}

TEST(SizeTextTest, KilobytesRoundUpAndMegabytesHaveOneDecimal) {
    const EnglishRegional regional;
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {-5, "0 KB"},           {0, "0 KB"},           {1, "0 KB"},
        {2, "1 KB"},            {1024, "1 KB"},        {1026, "2 KB"},
        {1023999, "1,000 KB"},  {1024000, "1.0 MB"},   {5242880, "5.0 MB"},
        {1293942784, "1,234.0 MB"},
        // Larger than a 32-bit count: a full ROM folder or a big CHD-sized archive.
        {3221225472LL, "3,072.0 MB"},
        {1099511627776LL, "1,048,576.0 MB"},
    };
    for (const auto& c : cases) EXPECT_EQ(SizeText(c.bytes, regional), c.text) << c.bytes;
}

}  // namespace
}  // namespace qv::test
