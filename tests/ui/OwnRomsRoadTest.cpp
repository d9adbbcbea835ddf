// A new user's road with the real emulator: an empty application folder, the library built
// from /usr/games/mame, two archives copied into the emulator's ROM folder, the ROM check, a
// game that cannot run and one that does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "catalogue/RomLibrary.h"
#include "library/RomLibraryBuild.h"
#include "platform/PosixProcessLauncher.h"
#include "platform/PosixProcessStream.h"
#include "ui/AuditController.h"
#include "ui/FolderWatch.h"
#include "ui/LibraryController.h"
#include "ui/StartUp.h"
#include "ui/PlayFormFixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

const std::string kEmptyZip("PK\x05\x06" + std::string(18, '\0'));

// The emulator reads its mame.ini from HOME; the old HOME comes back afterwards.
struct ScopedHome {
    explicit ScopedHome(const fs::path& home)
        : had(std::getenv("HOME") != nullptr), old(had ? std::getenv("HOME") : "") {
        setenv("HOME", home.c_str(), 1);
    }
    ~ScopedHome() { had ? setenv("HOME", old.c_str(), 1) : unsetenv("HOME"); }
    bool had;
    std::string old;
};

class OwnRomsRoadTest : public PlayFormFixture {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/games/mame")) GTEST_SKIP() << "no emulator at /usr/games/mame";
        PrepareProgram(app.path(), user.path().string());
        program.options.MamePath = "/usr/games/";
        program.options.MameExec = "mame";
        program.options.Speak = false;
        program.options.LogGameOutput = true;
        user.Write(".mame/mame.ini", "video none\nsound none\nseconds_to_run 2\n");
    }
    std::string Guide() { return Control<QLabel>("LabelGuide")->text().toStdString(); }
    template <typename Done>
    bool WaitFor(Done done, int seconds) {
        return QTest::qWaitFor(done, seconds * 1000);
    }
    bool Asked(const std::string& start) {
        for (const auto& q : prompt->asked)
            if (q.text.rfind(start, 0) == 0) return true;
        return false;
    }

    TempDir app;   // the application folder, empty
    TempDir user;  // HOME: the emulator's own folders live under it
};

TEST_F(OwnRomsRoadTest, EmptyHomeToIdentifiedVerifiedAndPlayedGames) {
    ScopedHome home(user.path());
    // The emulator's rompath names $HOME/mame/roms first: the wizard's choice, made here.
    LearnRomFolders(program, processes, user.path().string());
    ASSERT_FALSE(program.romFolders.empty());
    EXPECT_EQ(program.romFolders.front(), (user / "mame/roms").string());
    program.options.DefaultROMdir = program.romFolders.front();
    fs::create_directories(program.options.DefaultROMdir);

    gameLauncher = &processes;
    Open();
    // Nothing selected, no library: the panel says what to do and offers the build.
    EXPECT_EQ(Text("Label1").toStdString(), "No game selected");
    EXPECT_NE(Guide().find("There is no ROM library yet"), std::string::npos) << Guide();
    EXPECT_TRUE(Shown("cmdBuildLibrary"));
    Control("cmdBuildLibrary")->setFocus(Qt::TabFocusReason);  // reached with Tab

    // The library from the real emulator's machine list, restricted to a few machines.
    PosixProcessStream listing;
    const LibraryBuildResult built = BuildRomLibrary(
        {"/usr/games/mame", {"pong", "galaxian", "pacman"}, "", program.options.RomLibraryFile},
        listing, [](const LibraryBuildTick&) { return false; });
    ASSERT_TRUE(built.ok) << built.error;
    NoStatusDisplay quiet;
    LoadRomLibrary(program.romLibrary, program.options.RomLibraryFile, *program.log, quiet);
    form->Refresh();
    EXPECT_FALSE(Shown("cmdBuildLibrary"));
    EXPECT_EQ(form->focusWidget(), Control("TreeView1")) << "the keyboard goes to the list";
    EXPECT_NE(Guide().find("No ROM archives were found"), std::string::npos) << Guide();
    EXPECT_NE(Guide().find("\n    " + program.options.DefaultROMdir + "\n"), std::string::npos) << Guide();

    // Two empty archives copied in: the watch notices them without Refresh, the scan names
    // them, and the check it offers runs (one -verifyroms over the ROM folders).
    prompt->Answer(PromptAnswer::Yes);  // "Let MAME check the ROM files now?"
    prompt->Answer(PromptAnswer::Ok);   // the summary
    user.Write("mame/roms/pong.zip", kEmptyZip);
    user.Write("mame/roms/galaxian.zip", kEmptyZip);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(app / "audit.inc"); }, 120)) << home.old;
    const GameItem* pong = program.gameRecords.Item("pong.zip");
    const GameItem* galaxian = program.gameRecords.Item("galaxian.zip");
    ASSERT_TRUE(pong && galaxian);
    EXPECT_EQ(pong->Title.rfind("Pong", 0), 0u) << pong->Title;
    EXPECT_EQ(galaxian->Title.rfind("Galaxian", 0), 0u) << galaxian->Title;
    EXPECT_EQ(galaxian->Company, "Namco");
    EXPECT_TRUE(pong->Working && galaxian->Working);
    const AuditBook audit = ReadAuditFile(app / "audit.inc");
    EXPECT_EQ(audit.StatusOf("pong"), AuditStatus::BestAvailable);
    EXPECT_EQ(audit.StatusOf("galaxian"), AuditStatus::NotFound);
    EXPECT_TRUE(Asked("ROM check: 2 sets, 1 good or best available, 0 bad, 1 not found."));
    EXPECT_EQ(PictureOf("alpha_galaxian.zip").toStdString(), "romsbad");
    Select("alpha_pong.zip");
    EXPECT_EQ(Text("LabelRoms").toStdString(), "ROMs: best available");
    EXPECT_EQ(Guide(), "");

    // View Playable Only leaves galaxian out.
    Command("mViewPlayable")->trigger();
    EXPECT_FALSE(NodeIndex("alpha_galaxian.zip").isValid());
    EXPECT_TRUE(NodeIndex("alpha_pong.zip").isValid());
    Command("mViewPlayable")->trigger();

    // galaxian cannot run: the emulator's reason in a message box, no play, no time, bad.
    Select("alpha_galaxian.zip");
    prompt->asked.clear();
    prompt->Answer(PromptAnswer::Ok);
    main->runs->RunSelectedGame();
    ASSERT_TRUE(WaitFor([&] { return !prompt->asked.empty(); }, 30));
    const std::string message = prompt->asked.front().text;
    EXPECT_EQ(message.rfind("MAME could not run Galaxian", 0), 0u) << message;
    EXPECT_NE(message.find("NOT FOUND (tried in galaxian)"), std::string::npos) << message;
    EXPECT_NE(message.find("Required files are missing"), std::string::npos) << message;
    EXPECT_EQ(galaxian->Plays, 0);
    EXPECT_EQ(galaxian->PlaySeconds, 0);
    EXPECT_EQ(ReadAuditFile(app / "audit.inc").StatusOf("galaxian"), AuditStatus::Bad);
    EXPECT_EQ(Text("LabelRoms").toStdString().rfind("ROMs: bad, ", 0), 0u);

    // pong runs for the two seconds mame.ini gives it and counts one play.
    Select("alpha_pong.zip");
    prompt->asked.clear();
    main->runs->RunSelectedGame();
    EXPECT_EQ(pong->Plays, 1);
    ASSERT_TRUE(WaitFor([&] { return !main->runs->Watch().Watching(); }, 30));
    EXPECT_EQ(pong->Plays, 1);
    EXPECT_GE(pong->PlaySeconds, 2);
    EXPECT_TRUE(prompt->asked.empty()) << prompt->asked.front().text;
    const std::string log = app.Read("quorvane.log");
    EXPECT_NE(log.find("-rompath " + (user / "mame/roms").string() + ";/usr/local/share/games/mame/roms"),
              std::string::npos) << log;
}

// A copy of many archives is one scan, after the folder went quiet.
TEST(FolderWatchTest, ABurstOfCopiesGivesOneChangeAfterTheFolderIsQuiet) {
    TempDir dir;
    fs::create_directories(dir / "roms");
    FolderWatch watch(nullptr, 300);
    watch.SetFolders({(dir / "roms").string(), (dir / "missing").string()});
    EXPECT_EQ(watch.Folders().size(), 1);
    QSignalSpy changes(&watch, &FolderWatch::changed);
    for (int i = 0; i < 20; ++i) {
        dir.Write("roms/game" + std::to_string(i) + ".zip", "x");
        QTest::qWait(20);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() > 0; }, 5000));
    QTest::qWait(500);
    EXPECT_EQ(changes.count(), 1);

    // An archive still being written when the folder went quiet comes back when it is closed.
    {
        std::ofstream big(dir / "roms/big.zip", std::ios::binary);
        big << "PK";
        big.flush();
        EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() == 2; }, 5000)) << "made";
        big << std::string(4096, 'x');
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() == 3; }, 5000)) << "closed";
}

}  // namespace
}  // namespace qv::test
