// The games file and the ROM library read into keyed collections, and the games file saved.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "catalogue/GameRecords.h"
#include "catalogue/KeyedCollection.h"
#include "catalogue/RomFolderScan.h"
#include "catalogue/RomLibrary.h"
#include "support/FixedLog.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

class GameRecordsTest : public ::testing::Test {
protected:
    GameRecordsTest() {
        fs::create_directories(home_ / "roms");
        options_.GamesFile = (home_ / "games.inc").string();
        options_.DefaultROMdir = (home_ / "roms").string();
    }

    void WriteGames(const std::string& content) { home_.Write("games.inc", content); }
    void WriteRom(const std::string& name, std::size_t size) {
        home_.Write("roms/" + name, std::string(size, 'z'));
    }
    RecordCounts Load() {
        return LoadGameRecords(records_, options_, host_, logged_.log, status_);
    }
    std::string Save() {
        return SaveGameRecords(records_, options_, host_, logged_.regional, logged_.log);
    }
    std::string GamesFile() const { return home_.Read("games.inc"); }
    void LoadLibrary(const std::string& content) {
        LoadRomLibrary(library_, logged_.dir.Write("mame_rom_lib.inc", content).string(), logged_.log, status_);
    }

    TempDir home_;
    LogFixture logged_;
    RecordingStatus status_;
    Options options_;
    HostConventions host_ = HostConventions::Posix();
    KeyedCollection records_;
    LibraryEntries library_;
};

const char* const kFullLine =
    "pacman.zip\tPac-Man\tFirst<crlf><tab>note\tTrue\tFalse\t1980\tNamco\t***\tMaze\tFalse"
    "\t12\t3/17/2004 3:30:00 PM\t640x480\t3600";

// A record's stored columns as one text, so a whole line is compared in one check.
std::string Fields(const GameItem* r) {
    if (r == nullptr) return "(missing)";
    const auto flag = [](bool b) { return b ? "T" : "F"; };
    return r->RomFile + "|" + r->Title + "|" + r->Notes + "|" + flag(r->Working) + flag(r->Mouse) +
           flag(r->Hidden) + flag(r->Present) + "|" + r->Year + "|" + r->Company + "|" + r->Rating + "|" +
           r->Categories + "|" + std::to_string(r->Plays) + "|" + r->LastPlayed + "|" +
           r->Resolution + "|" + std::to_string(r->PlaySeconds);
}

TEST_F(GameRecordsTest, ReadsColumnsFillsSparseLinesSkipsBadNumbersAndReplacesTheRecords) {
    records_.Add("stale.zip");
    WriteGames("# my games\r\n" + std::string(kFullLine) + "\r\n" +
               "solo.zip\r\n"
               "quoted.zip\t\"Ms. \"Pac\" Man\"\t\t\t\t\t\"Midway\"\r\n"
               "blank.zip\t\t\t\t\t\t\t\t\t\t\t\t  800x600  \t0\r\n"
               // Found by fuzzing: a title of quotes only swapped with "\"" at every save.
               "\"\r\n" "q\"\"\t\"\"\r\n"
               // Booleans are true for any case of "True" only; a lone LF ends a line too.
               "a.zip\tA\t\ttrue\tTRUE\t\t\t\t\tTrue\n"
               "b.zip\tB\t\tyes\t True\t\t\t\t\t1\n"
               // A number that does not fit leaves its field; reading goes on.
               "big.zip\tB\t\t\t\t\t\t\t\t\t99999\tlast\t\t99999999999\r\n"
               "neg.zip\tN\t\t\t\t\t\t\t\t\t-3\t\t\t12x\r\n"
               "max.zip\tM\t\t\t\t\t\t\t\t\t32767\t\t\t2147483647\r\n"
               "plus.zip\tP\t\t\t\t\t\t\t\t\t+7\t\t\t +60 \r\n"
               // Blank lines count as games, comments do not; of two lines for one archive the first wins.
               "\r\n   \r\n  # indented comment\r\nPACMAN.ZIP\tSecond\r\n"
               "odd.zip\tB\xE9\xFF\x01\tx\tFalse\tTrue\r\n");
    const RecordCounts counts = Load();
    EXPECT_EQ(records_.Count(), 13);
    EXPECT_EQ(counts.RomCount, 16);  // and two blank lines and the twin
    const struct { const char* key; const char* fields; } rows[] = {
        {"pacman.zip", "pacman.zip|Pac-Man|First<crlf><tab>note|TFFF|1980|Namco|***|Maze|12|"
                       "3/17/2004 3:30:00 PM|640x480|3600"},
        {"solo.zip", "solo.zip|solo.zip||FFFF|||||0|Never||0"},
        {"quoted.zip", "quoted.zip|Ms. Pac Man||FFFF||Midway|||0|Never||0"},
        {"blank.zip", "blank.zip|blank.zip||FFFF|||||0|Never|800x600|0"},
        {"\"", "\"|\"||FFFF|||||0|Never||0"},
        {"q\"\"", "q\"\"|q\"\"||FFFF|||||0|Never||0"},
        {"a.zip", "a.zip|A||TTTF|||||0|Never||0"},
        {"b.zip", "b.zip|B||FFFF|||||0|Never||0"},
        {"big.zip", "big.zip|B||FFFF|||||0|last||0"},
        {"neg.zip", "neg.zip|N||FFFF|||||-3|Never||0"},
        {"max.zip", "max.zip|M||FFFF|||||32767|Never||2147483647"},
        {"plus.zip", "plus.zip|P||FFFF|||||7|Never||60"},
        {"odd.zip", "odd.zip|B\xE9\xFF\x01|x|FTFF|||||0|Never||0"},
    };
    for (const auto& row : rows) EXPECT_EQ(Fields(records_.Item(row.key)), row.fields) << row.key;
    // A text read as it stands is a place in the file's bytes, not a copy of them (10,000
    // records would otherwise cost their file's size again).
    const GameItem& pacman = *records_.Item("pacman.zip");
    const std::string& file = pacman.Buffer()->file;
    EXPECT_TRUE(pacman.Title.data() >= file.data() && pacman.Title.data() < file.data() + file.size());
}

TEST_F(GameRecordsTest, ScanMarksArchivesAndAddsNewOnesButNotRemovedGames) {
    WriteGames("pacman.zip\tPac-Man\r\ngone.zip\tGone\r\n^dkong.zip\tDonkey Kong\r\n");
    WriteRom("PACMAN.ZIP", 3000);
    WriteRom("galaga.zip", 2000);
    WriteRom("dkong.zip", 5000);  // removed by the user: neither added again nor counted
    WriteRom("readme.txt", 100);
    const std::int64_t big = 3LL * 1024 * 1024 * 1024 + 5;  // sparse: no disk space used
    fs::resize_file(home_.Write("roms/huge.zip", ""), static_cast<std::uintmax_t>(big));
    // A link counts as the file it names; a folder and a dangling link are no archives.
    fs::create_symlink(home_ / "roms/galaga.zip", home_ / "roms/link.zip");
    fs::create_symlink(home_ / "roms/none.zip", home_ / "roms/dangling.zip");
    fs::create_directories(home_ / "roms/folder.zip");
    const RecordCounts counts = Load();

    EXPECT_EQ(records_.Count(), 6);
    EXPECT_EQ(records_.Item("link.zip")->FileSize, 2000);
    EXPECT_EQ(records_.Item("folder.zip"), nullptr);
    EXPECT_EQ(records_.Item("dangling.zip"), nullptr);
    EXPECT_EQ(Fields(records_.Item("pacman.zip")), "pacman.zip|Pac-Man||FFFT|||||0|Never||0");
    EXPECT_EQ(records_.Item("pacman.zip")->FileSize, 3000);
    EXPECT_EQ(Fields(records_.Item("gone.zip")), "gone.zip|Gone||FFFF|||||0|Never||0");
    EXPECT_EQ(Fields(records_.Item("galaga.zip")), "galaga.zip|galaga.zip||FFFT|||||0|||0");
    EXPECT_EQ(records_.Item("huge.zip")->FileSize, big);
    EXPECT_EQ(counts.RomCount, 6);  // three lines plus galaga, huge and the link
    EXPECT_EQ(counts.RomBytes, 3000 + 2000 + 100 + big + 2000);
}

// A listing made ahead serves the next scan if it is of that folder; later scans read it.
TEST_F(GameRecordsTest, AFolderListedAheadServesOneScan) {
    WriteRom("pacman.zip", 3000);
    fs::create_directories(home_ / "other");
    home_.Write("other/galaga.zip", "x");
    const auto names = [](const std::string& folder) {
        std::vector<std::string> out;
        for (const FolderFile& file : ListFolderFiles(folder)) out.push_back(file.name);
        return out;
    };
    ListFolderFilesAhead(options_.DefaultROMdir);
    EXPECT_EQ(names(options_.DefaultROMdir), std::vector<std::string>{"pacman.zip"});
    WriteRom("dkong.zip", 10);
    EXPECT_EQ(names(options_.DefaultROMdir), (std::vector<std::string>{"dkong.zip", "pacman.zip"}));
    ListFolderFilesAhead(options_.DefaultROMdir);
    EXPECT_EQ(names((home_ / "other").string()), std::vector<std::string>{"galaga.zip"});
    WriteRom("mspacman.zip", 10);
    EXPECT_EQ(names(options_.DefaultROMdir), (std::vector<std::string>{"dkong.zip", "mspacman.zip", "pacman.zip"}))
        << "another folder's scan spent the listing made ahead";
}

// The hidden files the listing made ahead saw are handed once, after its scan, for its folder.
TEST_F(GameRecordsTest, TheListingMadeAheadHandsItsHiddenFilesOnce) {
    using Names = std::optional<std::vector<std::string>>;
    const std::string roms = options_.DefaultROMdir;
    WriteRom("pacman.zip", 1);
    WriteRom(".qvdl0123abcd.part", 1);
    fs::create_directories(home_ / "roms/.folder");
    ListFolderFilesAhead(roms);
    EXPECT_EQ(TakeHiddenNamesListedAhead(roms), Names{}) << "before the scan took the listing";
    ListFolderFiles(roms);
    EXPECT_EQ(TakeHiddenNamesListedAhead(roms), Names(std::vector<std::string>{".qvdl0123abcd.part"}));
    EXPECT_EQ(TakeHiddenNamesListedAhead(roms), Names{}) << "handed twice";
    ListFolderFiles(roms);
    EXPECT_EQ(TakeHiddenNamesListedAhead(roms), Names{}) << "a scan that read the folder itself";
    ListFolderFilesAhead(roms);
    ListFolderFiles((home_ / "roms/.folder").string());
    EXPECT_EQ(TakeHiddenNamesListedAhead(roms), Names{}) << "the listing went to another folder's scan";
}

TEST_F(GameRecordsTest, AMissingGamesFileKeepsTheRecordsAndRescansTheFolder) {
    GameItem* kept = records_.Add("kept.zip");
    kept->Title = "Kept";
    kept->Present = true;  // from an earlier scan; the archive is gone now
    WriteRom("new.zip", 10);
    const RecordCounts counts = Load();
    EXPECT_EQ(records_.Count(), 2);
    EXPECT_EQ(records_.Item("kept.zip")->Title, "Kept");
    EXPECT_FALSE(records_.Item("kept.zip")->Present);
    EXPECT_EQ(counts.RomCount + counts.RomBytes, 1 + 10);
}

// Lines the program has not changed come back byte for byte, even where it would write them
// differently; changed and new records are written from their fields.
TEST_F(GameRecordsTest, SaveKeepsUnchangedLinesRewritesChangedOnesAndForgetsRemovedGames) {
    const std::string unchanged =
        std::string(kFullLine) + "\r\n" +
        "b.zip\t\t\ttrue\tfalse\t\t\"Maker\"\t\t\t\tabc\t\t 640x480 \t99999999999\tkept\r\n"
        "c.zip\tCaf\xE9\t\xFF\xFE\tFalse\tFalse\t\t\t\t\tFalse\t0\tNever\t\t0\r\n"
        "^kept.zip\tKept\t\tFalse\tFalse\t\t\t\t\tFalse\t3\tNever\t\t60\r\n";  // its archive is there
    WriteGames(unchanged + "^gone.zip\tGone\r\ne.zip\tOld\t\ttrue\r\nmspacman.zip\tMs. Pac-Man\r\n");
    WriteRom("kept.zip", 1);
    WriteRom("mspacman.zip", 10);
    WriteRom("new.zip", 1);
    Load();
    records_.Item("mspacman.zip")->RomFile = "^mspacman.zip";  // removed, archive kept
    GameItem* e = records_.Item("e.zip");
    e->Plays = 1234;
    e->PlaySeconds = 1234567;
    e->LastPlayed = "3/17/2004 3:30:00 PM";
    e->Notes = "one\rtwo\nthree\r\nfour\tfive";
    e->Categories = "Maze\tShooter";
    ASSERT_EQ(Save(), "");
    EXPECT_EQ(GamesFile(),
              unchanged +
                  "e.zip\tOld\tone<crlf>two<crlf>three<crlf>four<tab>five\tTrue\tFalse\t\t\t\t"
                  "Maze Shooter\tFalse\t1234\t3/17/2004 3:30:00 PM\t\t1234567\r\n"
                  "^mspacman.zip\tMs. Pac-Man\t\tFalse\tFalse\t\t\t\t\tFalse\t0\tNever\t\t0\r\n"
                  "new.zip\tnew.zip\t\tFalse\tFalse\t\t\t\t\tFalse\t0\t\t\t0\r\n");

    // An edited text is the record's own: it outlives the collection it came from, and is
    // read back after a save.
    LoadLibrary("e\tFrom The Library\r\n");
    records_.Item("e.zip")->Company = library_.Item("e.zip")->Title;
    library_.Clear();
    ASSERT_EQ(Save(), "");
    Load();
    EXPECT_EQ(Fields(records_.Item("e.zip")),
              "e.zip|Old|one<crlf>two<crlf>three<crlf>four<tab>five|TFFF||From The Library||"
              "Maze Shooter|1234|3/17/2004 3:30:00 PM||1234567");
}

// A file of a full collection's size leaves fewer bits for each text's length: longer texts,
// anywhere in it, still read whole and save back byte for byte.
TEST_F(GameRecordsTest, ALongLineInALargeFileReadsAndSavesUnchanged) {
    const std::string longNotes(3000, 'n');
    std::string file;
    const auto line = [](int i, const std::string& notes) {
        return "g" + std::to_string(i) + ".zip\tGame " + std::to_string(i) + "\t" + notes +
               "\tFalse\tFalse\t1984\tMaker\t\t\tFalse\t1\tNever\t\t60\r\n";
    };
    for (int i = 0; i < 17000; ++i) file += line(i, i == 5 || i == 16999 ? longNotes : "");
    ASSERT_GT(file.size(), 1u << 20);
    WriteGames(file);
    Load();
    for (const int i : {5, 16999}) {
        const GameItem* r = records_.Item("g" + std::to_string(i) + ".zip");
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(r->Notes, longNotes) << i;
        EXPECT_EQ(r->Title + "|" + r->Company, "Game " + std::to_string(i) + "|Maker") << i;
    }
    ASSERT_EQ(Save(), "");
    EXPECT_TRUE(GamesFile() == file);
}

// Each way a save can fail keeps the previous games.inc and says why. A games.inc that cannot be
// read was never loaded, so what is in memory is not the user's. The save runs in a child
// process, as an ordinary user where the test runs as root: permissions do not bind root.
TEST_F(GameRecordsTest, AFailedSaveKeepsThePreviousFileAndReportsWhy) {
    for (int i = 0; i < 200; ++i) {
        GameItem* r = records_.Add("game" + std::to_string(i) + ".zip");
        r->RomFile = r->Key();
        r->Title = "A title long enough to pass the file size limit " + std::to_string(i);
    }
    const std::string previous = "old.zip\tOld\r\n";
    const struct { const char* name; fs::perms games, folder; bool sizeLimit; const char* error; } rows[] = {
        {"write cut short by a size limit", fs::perms::all, fs::perms::all, true, "Cannot write "},
        {"games.inc unreadable", fs::perms::none, fs::perms::all, false, "Cannot read "},
        {"folder cannot be searched", fs::perms::all, fs::perms::owner_all, false, "Cannot read "},
    };
    fs::permissions(logged_.dir.path(), fs::perms::all);
    for (const auto& row : rows) {
        fs::permissions(home_.path(), fs::perms::all);
        WriteGames(previous);
        fs::permissions(home_ / "games.inc", row.games);
        fs::permissions(home_.path(), row.folder);
        const std::size_t logged = logged_.LogText().size();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit small{4096, 4096};
            if (row.sizeLimit && (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &small) != 0))
                ::_exit(2);
            const bool ordinaryUser = ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
            ::_exit(ordinaryUser && !Save().empty() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        fs::permissions(home_.path(), fs::perms::all);
        fs::permissions(home_ / "games.inc", fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << row.name;
        EXPECT_EQ(GamesFile(), previous) << row.name;
        EXPECT_NE(logged_.LogText().find(std::string("SaveGameRecords Error 75: ") + row.error, logged),
                  std::string::npos)
            << row.name;
        // Nothing is left behind beside games.inc and roms.
        EXPECT_EQ(std::distance(fs::directory_iterator(home_.path()), {}), 2) << row.name;
    }
}

// The scan names an archive the library knows at once; what the user wrote stays theirs.
TEST_F(GameRecordsTest, TheScanIdentifiesKnownArchivesAndLeavesEditedRecordsAlone) {
    LoadLibrary("pong\tPong (Rev E)\t1972\tAtari\tYes\tYes\tYes\tYes\tSports\r\n"
                "galaxian\tGalaxian (Namco set 1)\t1979\tNamco\tYes\tYes\tYes\tYes\tShooter\r\n"
                "broken\tBroken Game\t1990\tNobody\tNo\tNo\tNo\tNo\tMisc\r\n"
                "mine\tLibrary Title\t1981\tMaker\tYes\tYes\tYes\tYes\tMisc\r\n"
                "raw\tRaw Title\t1982\tRawCo\tYes\tYes\tYes\tYes\tMisc\r\n"
                "fixed\tFixed Title\t1983\tFixCo\tYes\tYes\tYes\tYes\tMisc\r\n");
    WriteGames("mine.zip\tMy Own Name\t\tFalse\r\n"
               "raw.zip\traw.zip\t\tFalse\r\n"
               "fixed.zip\tfixed.zip\t\tFalse\t\t\tMy Maker\r\n");
    for (const char* name : {"pong.zip", "GALAXIAN.ZIP", "broken.zip", "mine.zip", "raw.zip",
                             "fixed.zip", "unknown.zip"})
        WriteRom(name, 3);
    LoadGameRecords(records_, options_, host_, logged_.log, status_, &library_);
    const struct { const char* key; const char* fields; } rows[] = {
        {"pong.zip", "pong.zip|Pong (Rev E)||TFFT|1972|Atari|||0|||0"},
        {"galaxian.zip", "GALAXIAN.ZIP|Galaxian (Namco set 1)||TFFT|1979|Namco|||0|||0"},
        {"broken.zip", "broken.zip|Broken Game||FFFT|1990|Nobody|||0|||0"},
        // Renamed by the user: kept.
        {"mine.zip", "mine.zip|My Own Name||FFFT|||||0|Never||0"},
        // Saved before it was ever identified: named now, its working flag left as saved.
        {"raw.zip", "raw.zip|Raw Title||FFFT|1982|RawCo|||0|Never||0"},
        // A maker typed in by the user marks the record as edited.
        {"fixed.zip", "fixed.zip|fixed.zip||FFFT||My Maker|||0|Never||0"},
        {"unknown.zip", "unknown.zip|unknown.zip||FFFT|||||0|||0"},
    };
    for (const auto& row : rows) EXPECT_EQ(Fields(records_.Item(row.key)), row.fields) << row.key;
}

// Every ROM folder the emulator searches is scanned; an archive in two of them counts once.
TEST_F(GameRecordsTest, AllRomFoldersAreScannedAndAnArchiveInTwoCountsOnce) {
    fs::create_directories(home_ / "more");
    WriteRom("a.zip", 10);
    home_.Write("more/a.zip", std::string(99, 'y'));
    home_.Write("more/b.zip", std::string(20, 'y'));
    const std::string more = (home_ / "more").string();
    const RecordCounts counts = LoadGameRecords(records_, options_, host_, logged_.log, status_,
                                                nullptr, {more, options_.DefaultROMdir, more,
                                                          (home_ / "missing").string()});
    EXPECT_EQ(counts.RomCount, 2);
    EXPECT_EQ(counts.RomBytes, 30);
    ASSERT_NE(records_.Item("a.zip"), nullptr);
    EXPECT_EQ(records_.Item("a.zip")->FileSize, 10);  // the first folder wins
    EXPECT_TRUE(records_.Item("b.zip") && records_.Item("b.zip")->Present);
}

using RomLibraryTest = GameRecordsTest;

// Every column of a line as one text, so a whole row is compared in one check.
std::string Columns(const LibraryEntry* e) {
    if (e == nullptr) return "(missing)";
    const auto flag = [](bool b) { return b ? "Y" : "N"; };
    return e->RomFile + "|" + e->Title + "|" + e->Year + "|" + e->Company + "|" +
           flag(e->EmuWorking) + flag(e->EmuColors) + flag(e->EmuSound) + flag(e->EmuScreenFlip) +
           "|" + e->Category + "|" + e->MameVersion + "|" + e->Extra;
}

TEST_F(RomLibraryTest, ReadsColumnsQuotesFlagsAndOddLinesAndLaterLinesUpdate) {
    LoadLibrary("# Quorvane ROM library\r\n#\r\n# Revision: 0.37b16\r\n   # an indented comment\r\n      \r\n\r\n"
         "pacman\tPac-Man\t1980\t\"Namco\"\tYes\tyes\tNO\tYES\tMaze\t.30\r\n"
         // Quotes go from title, year and company only.
         "q\t\"The \"Real\" Game\"\t\"1982\"\tMaker \"X\"\tYes\tYes\tYes\tYes\t\"Cat\"\t\"v\"\t\"free\"\n"
         // A flag is true only for a leading "yes"; a leading space is part of the field. Makers
         // alike but for their last byte stay apart.
         "a\tA\t1\tMidway Mfg\tyes, imperfect\tY\tNo\t\tC\n"
         "b\tB\t1\tMidway Mfx\tyEs\tYESTERDAY\t yes\tye\tC\n"
         // Short lines keep initial values and reading goes on, wherever a line ends.
         "solo\r\nfour\tFour\t1991\tMaker\r\n"
         "c2\tTwo\r\nc3\tThree\t1983\r\nc6\tSix\t1986\tM6\tYes\tYes\r\n"
         "c7\tSeven\t1987\tM7\tYes\tYes\tYes\r\nc8\tEight\t1988\tM8\tNo\tNo\tNo\tYes\r\n"
         "c9\tNine\t1989\tM9\tYes\tYes\tYes\tYes\tSports\r\n"
         // Spaces around a line are trimmed.
         "  galaga\tGalaga\t1981\tNamco\tYes\tYes\tYes\tYes\tShooter\t  \r\n"
         // A later line updates the game; a column it lacks keeps the earlier line's value.
         "OLD\tOld Title\t1979\tOld\tNo\tNo\tNo\tNo\tOld\t.1\told extra\r\n"
         "same\tSame\t1979\tOld\tNo\tNo\tNo\tNo\tOld\t.1\told extra\r\n"
         "old\tNew\t1980\tNamco\tYes\tYes\tYes\tYes\tMaze\t.30\r\n"
         "last\tNo line end\t1\tM\tYes");
    const struct { const char* key; const char* columns; } rows[] = {
        {"pacman.zip", "pacman.zip|Pac-Man|1980|Namco|YYNY|Maze|.30|"},
        {"q.zip", "q.zip|The Real Game|1982|Maker X|YYYY|\"Cat\"|\"v\"|\"free\""},
        {"a.zip", "a.zip|A|1|Midway Mfg|YNNN|C||"},
        {"b.zip", "b.zip|B|1|Midway Mfx|YYNN|C||"},
        {"solo.zip", "solo.zip||||NNNN|||"},
        {"four.zip", "four.zip|Four|1991|Maker|NNNN|||"},
        {"c2.zip", "c2.zip|Two|||NNNN|||"},
        {"c3.zip", "c3.zip|Three|1983||NNNN|||"},
        {"c6.zip", "c6.zip|Six|1986|M6|YYNN|||"},
        {"c7.zip", "c7.zip|Seven|1987|M7|YYYN|||"},
        {"c8.zip", "c8.zip|Eight|1988|M8|NNNY|||"},
        {"c9.zip", "c9.zip|Nine|1989|M9|YYYY|Sports||"},
        {"galaga.zip", "galaga.zip|Galaga|1981|Namco|YYYY|Shooter||"},
        {"Old.zip", "old.zip|New|1980|Namco|YYYY|Maze|.30|old extra"},
        {"last.zip", "last.zip|No line end|1|M|YNNN|||"},
        // Texts alike in many entries: neither an update of one nor an edit changes another.
        {"same.zip", "same.zip|Same|1979|Old|NNNN|Old|.1|old extra"},
    };
    EXPECT_EQ(library_.Count(), 16);
    for (const auto& row : rows) EXPECT_EQ(Columns(library_.Item(row.key)), row.columns) << row.key;
    library_.Item("galaga.zip")->Company = "Edited";
    library_.Item("pacman.zip")->Category = "";
    EXPECT_EQ(Columns(library_.Item("galaga.zip")), "galaga.zip|Galaga|1981|Edited|YYYY|Shooter||");
    EXPECT_EQ(Columns(library_.Item("pacman.zip")), "pacman.zip|Pac-Man|1980|Namco|YYNY||.30|");
    EXPECT_EQ(Columns(library_.Item("old.zip")), rows[13].columns);
    EXPECT_EQ(library_.Item("old.zip")->Key(), "OLD.zip");  // the first line's key stays
}

// Tens of thousands of distinct short texts (the lookup of texts kept once grows and its slots
// collide; more of them than two bytes can number, and more than are kept once) each stay
// their own entry's; a text alike in many entries is kept once.
TEST_F(RomLibraryTest, DistinctTextsStayApartAndAlikeOnesAreKeptOnce) {
    // Year, maker, category, version: 1 to 12 bytes, many alike in their first eight.
    const auto texts = [](int i, const std::string& between, const std::string& flags) {
        const std::string n = std::to_string(i);
        return n + between + "Company " + n + between + flags + between + "C" + std::to_string(i * 7) +
               between + "Revision" + static_cast<char>('!' + i % 90);
    };
    const std::string yes = "Yes\tYes\tYes\tYes";
    std::string content;
    constexpr int kGames = 23000;
    for (int i = 0; i < kGames; ++i) content += "g" + std::to_string(i) + "\tG\t" + texts(i, "\t", yes) + "\r\n";
    LoadLibrary(content + "same\tG\t" + texts(7, "\t", yes) + "\r\n");
    int wrong = 0;
    for (int i = 0; i < kGames; ++i) {
        const std::string key = "g" + std::to_string(i) + ".zip";
        wrong += Columns(library_.Item(key)) != key + "|G|" + texts(i, "|", "YYYY") + "|";
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(library_.Item("same.zip")->Company.data(), library_.Item("g7.zip")->Company.data());
}

TEST_F(RomLibraryTest, LoadingAgainUpdatesTheLibraryAndAMissingFileLeavesItAsItWas) {
    LoadLibrary("a\tFirst\r\nb\tB\r\n");
    LoadLibrary("A\tSecond\r\nc\tC\r\n");
    const std::string missing = (logged_.dir / "nowhere.inc").string();
    LoadRomLibrary(library_, missing, logged_.log, status_);
    EXPECT_EQ(library_.Count(), 3);
    EXPECT_EQ(library_.Item("a.zip")->Title, "Second");
    EXPECT_NE(logged_.LogText().find("Cannot find MAME ROMs Library: " + missing), std::string::npos);
}

// A read made ahead stands for the load only while the file is the one read and the collection
// is empty; the log is the same either way.
TEST_F(RomLibraryTest, AReadMadeAheadGivesWhatTheLoadWouldRead) {
    const std::string file = logged_.dir.Write("mame_rom_lib.inc", "a\tFirst\r\nb\tB\r\n").string();
    const struct { const char* name; std::function<void()> meanwhile; bool emptyFirst; std::string titles; } rows[] = {
        {"unchanged", [] {}, true, "First|B|"},
        {"rewritten meanwhile", [&] { logged_.dir.Write("mame_rom_lib.inc", "a\tSecond one\r\n"); }, true, "Second one||"},
        {"added to what is there", [] {}, false, "Second one|B|"},
    };
    for (const auto& row : rows) {
        LibraryEntries library;
        if (!row.emptyFirst) LoadRomLibrary(library, logged_.dir.Write("old.inc", "b\tB\r\n").string(), logged_.log, status_);
        LoadRomLibraryAhead(file);
        row.meanwhile();
        LoadRomLibrary(library, file, logged_.log, status_);
        std::string titles;
        for (const char* key : {"a.zip", "b.zip"})
            titles += (library.Item(key) ? library.Item(key)->Title.str() : std::string()) + "|";
        EXPECT_EQ(titles, row.titles) << row.name;
    }
    EXPECT_EQ(logged_.LogText().find("Cannot"), std::string::npos) << logged_.LogText();
}

TEST(SizeTextTest, KilobytesRoundUpAndMegabytesHaveOneDecimal) {
    const EnglishRegional regional;
    // The last is larger than a 32-bit count: a full ROM folder.
    const struct { std::int64_t bytes; const char* text; } cases[] = {
        {-5, "0 KB"}, {1, "0 KB"}, {2, "1 KB"}, {1024, "1 KB"}, {1026, "2 KB"}, {1023999, "1,000 KB"},
        {1024000, "1.0 MB"}, {1293942784, "1,234.0 MB"}, {1099511627776LL, "1,048,576.0 MB"},
    };
    for (const auto& c : cases) EXPECT_EQ(SizeText(c.bytes, regional), c.text) << c.bytes;
}

TEST(KeyedCollectionTest, KeysIgnoreLetterCaseAndDeletesGoByKeyOrOneBasedPosition) {
    KeyedCollection games;
    GameItem* first = games.Add("a.zip");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(games.Add("A.ZIP"), nullptr);
    EXPECT_EQ(games.Item("A.Zip"), first);
    // A key read out of a longer line is found by exactly its own bytes.
    GameItem* pac = games.Add("pac");
    EXPECT_EQ(games.Item(std::string_view("pacman\t1").substr(0, 3)), pac);
    EXPECT_EQ(games.Item(std::string_view("PACMAN.zip").substr(0, 6)), nullptr);
    games.Add("c.zip");
    EXPECT_EQ(games.Item(0), nullptr);  // positions count from one
    EXPECT_THROW(games.Delete(4), std::out_of_range);
    EXPECT_THROW(games.Delete("never.zip"), std::out_of_range);
    games.Delete("A.ZIP");
    EXPECT_EQ(games.Item("PAC"), pac);  // found at its new position
    games.Delete(1);  // pac
    EXPECT_EQ(games.Item("C.ZIP"), games.Item(1));
    EXPECT_NE(games.Add("PAC"), nullptr);  // a deleted key can be added again
    games.Add("a");
    EXPECT_EQ(games.Item(2)->Key() + "|" + games.Item(3)->Key(), "PAC|a");  // insertion order
    // Emptied, or only reserved: a key is simply not there.
    games.Clear();
    EXPECT_THROW(games.Delete("a"), std::out_of_range);
    KeyedCollection reserved;
    reserved.Reserve(4);
    EXPECT_THROW(reserved.Delete("a"), std::out_of_range);
}

// Callers keep item pointers while the collection grows, so growth must never move an item.
TEST(KeyedCollectionTest, ItemsKeepTheirAddressThroughGrowthDeleteAndReuse) {
    KeyedCollection games;
    games.Reserve(10);  // far too little: growth has to add storage and regrow the index
    std::vector<GameItem*> added;
    for (int i = 0; i < 5000; ++i) added.push_back(games.Add("Game" + std::to_string(i) + ".ZIP"));
    added[4999]->Title = "Title 4999";
    EXPECT_EQ(games.Add("game4999.zip"), nullptr);
    games.Delete("GAME10.zip");
    games.Delete(1);  // Game0
    EXPECT_EQ(games.Count(), 4998);
    EXPECT_EQ(games.Item(10), added[11]);
    for (int i = 1; i < 5000; i += 7) EXPECT_EQ(games.Item("GAME" + std::to_string(i) + ".zip"), added[i]) << i;
    // Storage freed by a delete may serve a new item, which starts empty.
    GameItem* again = games.Add("game0.zip");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Title, "");
    EXPECT_EQ(games.Item(games.Count()), again);
    EXPECT_EQ(added[4999]->Title, "Title 4999");
}

}  // namespace
}  // namespace qv::test
