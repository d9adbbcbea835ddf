#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CatalogueTestSupport.h"
#include "catalogue/GameRecords.h"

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

    TempDir home_;
    LogFixture logged_;
    RecordingStatus status_;
    Options options_;
    HostConventions host_ = HostConventions::Posix();
    KeyedCollection records_;
};

const char* const kFullLine =
    "pacman.zip\tPac-Man\tFirst<crlf><tab>note\tTrue\tFalse\t1980\tNamco\t***\tMaze\tFalse"
    "\t12\t3/17/2004 3:30:00 PM\t640x480\t3600";

// A record's stored columns as one text, so a whole line is compared in one check.
std::string Fields(const GameItem* r) {
    if (r == nullptr) return "(missing)";
    const auto flag = [](bool b) { return b ? "T" : "F"; };
    return r->RomFile + "|" + r->Title + "|" + r->Notes + "|" + flag(r->Working) + flag(r->Mouse) +
           flag(r->Hidden) + "|" + r->Year + "|" + r->Company + "|" + r->Rating + "|" +
           r->Categories + "|" + std::to_string(r->Plays) + "|" + r->LastPlayed + "|" +
           r->Resolution + "|" + std::to_string(r->PlaySeconds);
}

TEST_F(GameRecordsTest, ReadsColumnsFillsSparseLinesSkipsBadNumbersAndReplacesTheRecords) {
    records_.Add("stale.zip");
    const std::string notes(1024 * 1024, 'n');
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
               "abc.zip\tA\t\t\t\t\t\t\t\t\tabc\tlast\t\t7\r\n"
               "big.zip\tB\t\t\t\t\t\t\t\t\t99999\tlast\t\t99999999999\r\n"
               "neg.zip\tN\t\t\t\t\t\t\t\t\t-3\t\t\t12x\r\n"
               "max.zip\tM\t\t\t\t\t\t\t\t\t32767\t\t\t2147483647\r\n"
               "plus.zip\tP\t\t\t\t\t\t\t\t\t+7\t\t\t +60 \r\n"
               // Blank lines count as games, comments do not; of two lines for one archive the first wins.
               "\r\n   \r\n  # indented comment\r\nPACMAN.ZIP\tSecond\r\n"
               "odd.zip\tB\xE9\xFF\x01\tx\tFalse\tTrue\r\n"
               "huge.zip\tH\t" + notes + "\r\n"
               "last.zip\tNo line end");
    const RecordCounts counts = Load();
    EXPECT_EQ(records_.Count(), 16);
    EXPECT_EQ(counts.RomCount, 19);  // and two blank lines and the twin
    EXPECT_EQ(status_.texts, std::vector<std::string>{"Loading information for local ROMs ..."});
    GameItem* huge = records_.Item("huge.zip");
    ASSERT_NE(huge, nullptr);
    EXPECT_TRUE(huge->Notes == notes);  // compared quietly: a megabyte
    huge->Notes.clear();
    const struct { const char* key; const char* fields; } rows[] = {
        {"pacman.zip", "pacman.zip|Pac-Man|First<crlf><tab>note|TFF|1980|Namco|***|Maze|12|"
                       "3/17/2004 3:30:00 PM|640x480|3600"},
        {"solo.zip", "solo.zip|solo.zip||FFF|||||0|Never||0"},
        {"quoted.zip", "quoted.zip|Ms. Pac Man||FFF||Midway|||0|Never||0"},
        {"blank.zip", "blank.zip|blank.zip||FFF|||||0|Never|800x600|0"},
        {"\"", "\"|\"||FFF|||||0|Never||0"},
        {"q\"\"", "q\"\"|q\"\"||FFF|||||0|Never||0"},
        {"a.zip", "a.zip|A||TTT|||||0|Never||0"},
        {"b.zip", "b.zip|B||FFF|||||0|Never||0"},
        {"abc.zip", "abc.zip|A||FFF|||||0|last||7"},
        {"big.zip", "big.zip|B||FFF|||||0|last||0"},
        {"neg.zip", "neg.zip|N||FFF|||||-3|Never||0"},
        {"max.zip", "max.zip|M||FFF|||||32767|Never||2147483647"},
        {"plus.zip", "plus.zip|P||FFF|||||7|Never||60"},
        {"odd.zip", "odd.zip|B\xE9\xFF\x01|x|FTF|||||0|Never||0"},
        {"huge.zip", "huge.zip|H||FFF|||||0|Never||0"},
        {"last.zip", "last.zip|No line end||FFF|||||0|Never||0"},
    };
    for (const auto& row : rows) EXPECT_EQ(Fields(records_.Item(row.key)), row.fields) << row.key;
    EXPECT_FALSE(records_.Item("pacman.zip")->Present);  // no archive in the folder
}

TEST_F(GameRecordsTest, ScanMarksArchivesAndAddsNewOnesButNotRemovedGames) {
    WriteGames("pacman.zip\tPac-Man\r\ngone.zip\tGone\r\n^dkong.zip\tDonkey Kong\r\n");
    WriteRom("PACMAN.ZIP", 3000);
    WriteRom("galaga.zip", 2000);
    WriteRom("dkong.zip", 5000);  // removed by the user: neither added again nor counted
    WriteRom("readme.txt", 100);
    fs::create_directories(home_ / "roms" / "sub.zip");
    const std::int64_t big = 3LL * 1024 * 1024 * 1024 + 5;  // sparse: no disk space used
    fs::resize_file(home_.Write("roms/huge.zip", ""), static_cast<std::uintmax_t>(big));
    const RecordCounts counts = Load();

    EXPECT_EQ(records_.Count(), 5);
    const GameItem* pacman = records_.Item("pacman.zip");
    EXPECT_EQ(Fields(pacman), "pacman.zip|Pac-Man||FFF|||||0|Never||0");
    EXPECT_TRUE(pacman->Present);
    EXPECT_EQ(pacman->FileSize, 3000);
    EXPECT_FALSE(records_.Item("gone.zip")->Present);
    EXPECT_EQ(Fields(records_.Item("galaga.zip")), "galaga.zip|galaga.zip||FFF|||||0|||0");
    EXPECT_TRUE(records_.Item("galaga.zip")->Present);
    EXPECT_EQ(records_.Item("huge.zip")->FileSize, big);
    EXPECT_FALSE(records_.exists("readme.txt"));
    EXPECT_FALSE(records_.exists("dkong.zip"));
    EXPECT_EQ(counts.RomCount, 5);  // three lines plus galaga and huge
    EXPECT_EQ(counts.RomBytes, 3000 + 2000 + 100 + big);
}

TEST_F(GameRecordsTest, AMissingGamesFileKeepsTheRecordsAndAnUnlistedFolderAddsNothing) {
    GameItem* kept = records_.Add("kept.zip");
    kept->Title = "Kept";
    kept->Present = true;  // from an earlier scan; the archive is gone now
    WriteRom("new.zip", 10);
    RecordCounts counts = Load();
    EXPECT_EQ(records_.Count(), 2);
    EXPECT_EQ(records_.Item("kept.zip")->Title, "Kept");
    EXPECT_FALSE(records_.Item("kept.zip")->Present);
    EXPECT_TRUE(records_.Item("new.zip")->Present);
    EXPECT_EQ(counts.RomCount + counts.RomBytes, 1 + 10);
    EXPECT_TRUE(status_.texts.empty());

    WriteGames("a.zip\tA\r\n");
    options_.DefaultROMdir = (home_ / "no such folder").string();
    counts = Load();
    EXPECT_EQ(records_.Count(), 1);
    EXPECT_EQ(counts.RomCount, 1);
    EXPECT_EQ(counts.RomBytes, 0);
}

// Lines the program has not changed come back byte for byte, even where it would write them
// differently; changed and new records are written from their fields.
TEST_F(GameRecordsTest, SaveKeepsUnchangedLinesRewritesChangedOnesAndForgetsRemovedGames) {
    const std::string unchanged =
        std::string(kFullLine) + "\r\n" +
        "b.zip\t\t\ttrue\tfalse\t\t\"Maker\"\t\t\t\tabc\t\t 640x480 \t99999999999\tkept\r\n"
        "c.zip\tCaf\xE9\t\xFF\xFE\tFalse\tFalse\t\t\t\t\tFalse\t0\tNever\t\t0\r\n"
        "d.zip\r\n"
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

}  // namespace
}  // namespace qv::test
