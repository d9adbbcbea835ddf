// RunGame and the watch with real processes: the project's stand-in emulator, started through
// the POSIX launcher, writes the game log the reader then reports from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "launch/GameLog.h"
#include "launch/LaunchFixture.h"
#include "support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

struct LauncherRig : test::LaunchFixture {
    LauncherRig() {
        UseEmulator(TEST_EMULATOR_PATH);
        request.romFolder = (dir / "roms").string();
        request.currentEmulator = true;
    }
    fs::path GameLog(const std::string& key) const {
        return GameLogPath(dir.path().string(), key, HostConventions::Posix());
    }
    // A stand-in emulator that runs for a while and reports its speed, as "mame" in its own
    // folder: the launcher still starts it directly and watches its own process id.
    void UseSlowEmulator(const std::string& flags) {
        UseEmulator(dir.WriteScript("bin/mame", "exec '" + std::string(TEST_EMULATOR_PATH) + "' " + flags + " \"$@\""));
    }

    RunRequest request;
};

class GameLauncherTest : public ::testing::Test, protected LauncherRig {};

TEST_F(GameLauncherTest, StartsTheGameCountsItsSecondsAndReadsItsLog) {
    UseSlowEmulator("--current --seconds 1.2 --speed 99.99");
    GameItem& game = AddGame("pacman.zip", "Pac-Man");
    game.Plays = 4;
    game.PlaySeconds = 100;

    request.selectedGameKey = "pacman.zip";
    const RunResult result = RunGame(request, Services());
    ASSERT_EQ(result.outcome, RunOutcome::Started);
    EXPECT_GT(result.processId, 0);
    EXPECT_EQ(game.Plays, 5);
    EXPECT_EQ(game.LastPlayed, regional.GeneralDate(clock.Now()));

    const std::string activity = LogText();
    EXPECT_NE(activity.find("     Play: Pac-Man\r\n"), std::string::npos);
    EXPECT_NE(activity.find(options.MamePath + "mame pacman.zip -rompath " + request.romFolder +
                            " -skip_gameinfo > \"" + GameLog("pacman.zip").string() + "\""),
              std::string::npos);

    // Ticks every 200 ms: a run of 1.2 s is seen for at least 6 ticks plus the one after it.
    const GameWatch::TickResult end = TickUntilEnd("pacman.zip", std::chrono::milliseconds(200));
    ASSERT_TRUE(end.ended);
    EXPECT_TRUE(end.credited);
    EXPECT_GE(end.seconds, 6);
    EXPECT_LE(end.seconds, 60);
    EXPECT_EQ(game.PlaySeconds, 100 + end.seconds);

    const std::string output = test::ReadAll(GameLog("pacman.zip"));
    EXPECT_EQ(output.rfind("MAME v0.251 (unknown)\n", 0), 0u);
    EXPECT_NE(output.find("[pacman.zip] [-rompath] [" + request.romFolder + "] [-skip_gameinfo]"),
              std::string::npos);
    const FrameRateReport rate = ReadFrameRate(GameLog("pacman.zip"), regional);
    EXPECT_EQ(rate.text, "Speed: 99.99%");
    EXPECT_TRUE(rate.available);
}

TEST_F(GameLauncherTest, ClassicEmulatorGetsTheClassicLayoutAndReportsFps) {
    UseSlowEmulator("--classic --fps 59.923664");
    AddGame("galaga.zip", "Galaga");
    request.selectedGameKey = "galaga.zip";
    request.currentEmulator = false;
    ASSERT_EQ(RunGame(request, Services()).outcome, RunOutcome::Started);
    ASSERT_TRUE(TickUntilEnd("galaga.zip", std::chrono::milliseconds(50)).ended);

    const std::string output = test::ReadAll(GameLog("galaga.zip"));
    EXPECT_NE(output.find("[galaga.zip] [-rp] [" + request.romFolder +
                          "] [-noart] [-skip_disclaimer] [-skip_gameinfo]"),
              std::string::npos);
    EXPECT_EQ(ReadFrameRate(GameLog("galaga.zip"), regional).text, "FPS: 59.924");
    // The log names the classic command text without a shell prefix on this host.
    EXPECT_NE(LogText().find("mame galaga.zip -rp " + request.romFolder +
                             " -noart -skip_disclaimer -skip_gameinfo  > \""),
              std::string::npos);
}

TEST_F(GameLauncherTest, UnsafeArchiveNameArrivesAsOneArgumentAndPlaysAtTheirLargestStay) {
    const std::string key = "a;b $(touch pwned).zip";
    AddGame(key, "Unsafe").Plays = 32767;
    request.selectedGameKey = key;
    ASSERT_EQ(RunGame(request, Services()).outcome, RunOutcome::Started);
    EXPECT_EQ(records.Item(key)->Plays, 32767);
    EXPECT_EQ(records.Item(key)->LastPlayed, regional.GeneralDate(clock.Now()));
    ASSERT_TRUE(TickUntilEnd(key, std::chrono::milliseconds(50)).ended);

    const fs::path gameLog = dir / "logs" / "a;b $(touch pwned).log";
    ASSERT_TRUE(fs::exists(gameLog));
    EXPECT_NE(test::ReadAll(gameLog).find("arguments: [" + key + "] [-rompath]"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(fs::path(options.MamePath) / "pwned"));
}

TEST(GameLauncherFailures, NothingStartsTheWatchIsDroppedAndTheUserHearsWhy) {
    const std::string safeMode =
        "If you are running Windows 98, you should turn on \"Safe Mode\" from the file menu.";
    const std::string outside = "../" + fs::path(TEST_EMULATOR_PATH).parent_path().filename().string() +
                                "/" + fs::path(TEST_EMULATOR_PATH).filename().string();
    const struct {
        const char* name;
        const char* key;
        std::function<void(LauncherRig&)> setUp;
        RunOutcome outcome;
        const char* logged;
        std::vector<std::string> spoken, asked;
    } rows[] = {
        {"nothing selected", "", [](LauncherRig& r) { r.AddGame("pong.zip", "Pong").Working = false; },
         RunOutcome::NothingSelected, "", {}, {}},
        {"not working, key in another case", "PONG.ZIP",
         [](LauncherRig& r) { r.AddGame("pong.zip", "Pong").Working = false; }, RunOutcome::NotWorking,
         "", {}, {}},
        {"archive missing", "dkong.zip",
         [](LauncherRig& r) { r.AddGame("dkong.zip", "Donkey Kong").Present = false; },
         RunOutcome::NotPresent, "     Failed: dkong.zip does not exist.\r\n",
         {"Cannot find required ROM file"}, {}},
        {"emulator missing", "pong.zip",
         [](LauncherRig& r) { r.AddGame("pong.zip", "Pong"); r.options.MameExec = "no-such-emulator"; },
         RunOutcome::StartFailed, " *** PlayForm RunGame: Result code = 0, game did not start Error",
         {}, {"Error!  Cannot start the game: Pong"}},
        // Refused even though the file exists: the name leads out of the emulator's folder.
        {"emulator outside its folder", "pong.zip",
         [&](LauncherRig& r) { r.AddGame("pong.zip", "Pong"); r.options.MameExec = outside; },
         RunOutcome::StartFailed, " *** PlayForm RunGame: Result code = 0, game did not start Error",
         {}, {"Error!  Cannot start the game: Pong"}},
        {"key without record", "ghost.zip", [](LauncherRig&) {}, RunOutcome::Failed,
         " *** PlayForm RunGame Error", {}, {safeMode}},
    };
    ASSERT_TRUE(fs::exists(fs::path(TEST_EMULATOR_PATH).parent_path() / outside));
    for (const auto& r : rows) {
        LauncherRig rig;
        r.setUp(rig);
        rig.watch.Watch(999999);
        rig.request.selectedGameKey = r.key;
        EXPECT_EQ(RunGame(rig.request, rig.Services()).outcome, r.outcome) << r.name;
        EXPECT_FALSE(rig.watch.Watching()) << r.name;
        for (const GameItem& game : rig.records) EXPECT_EQ(game.Plays, 0) << r.name;
        const std::string logged = rig.LogText();
        if (*r.logged) { EXPECT_NE(logged.find(r.logged), std::string::npos) << r.name << ": " << logged; }
        EXPECT_EQ(logged.find("Play:") != std::string::npos, r.outcome == RunOutcome::StartFailed) << r.name;
        EXPECT_EQ(rig.engine.spoken, r.spoken) << r.name;
        std::vector<std::string> asked;
        for (const auto& question : rig.prompt.asked) asked.push_back(question.text);
        EXPECT_EQ(asked, r.asked) << r.name;
        EXPECT_EQ(fs::exists(rig.dir / "logs"), r.outcome == RunOutcome::StartFailed) << r.name;
    }
}

// The watch against a launcher whose processes end when the test says so.
class ScriptedLauncher final : public ProcessLauncher {
public:
    ProcessId Start(const LaunchRequest&) override { return 70000; }
    bool IsRunning(ProcessId id) override {
        asked.push_back(id);
        return running;
    }
    bool running = true;
    std::vector<ProcessId> asked;
};

TEST(GameWatchTest, CreditsTheGameSelectedWhenTheEndIsNoticed) {
    ScriptedLauncher launcher;
    GameWatch watch(launcher);
    KeyedCollection records;
    records.Add("a.zip")->PlaySeconds = 10;
    records.Add("b.zip")->PlaySeconds = 2147483645;

    EXPECT_FALSE(watch.Tick(records, "a.zip").ended);  // idle: nothing asked
    EXPECT_TRUE(launcher.asked.empty());

    watch.Watch(70000);  // above 16 bits, compared in full
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(watch.Tick(records, "a.zip").ended);
    EXPECT_EQ(watch.PlaySecondsCounter(), 3);
    launcher.running = false;
    const GameWatch::TickResult end = watch.Tick(records, "b.zip");
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.seconds, 4);
    EXPECT_EQ(records.Item("a.zip")->PlaySeconds, 10);
    EXPECT_EQ(records.Item("b.zip")->PlaySeconds, 2147483647);  // stays at the largest count
    EXPECT_EQ(launcher.asked, std::vector<ProcessId>(4, 70000));

    // An end with no selected record still ends the watch and asks for a refresh.
    watch.Watch(70000);
    const GameWatch::TickResult orphan = watch.Tick(records, "");
    EXPECT_TRUE(orphan.ended);
    EXPECT_FALSE(orphan.credited);
    EXPECT_FALSE(watch.Watching());
}

// The logs-folder paths themselves are checked on the launches and the classic command text.
TEST(GameLogTest, LogFileNamesStayInTheLogsFolder) {
    EXPECT_EQ(GameLogName("a.zip.zip"), "a.log.log");
    EXPECT_EQ(GameLogName("../../etc/x.zip"), ".._.._etc_x.log");
}

// The rounded rate and the speed line as the stand-in emulator writes them are read on the launches.
TEST(GameLogTest, FrameRateLabelFromTheSummaryLines) {
    const struct {
        const char* log;
        const char* label;
    } rows[] = {
        {"Average FPS: 30.0 (1 frames)\nAverage FPS: 1234.5\nother line\n", "FPS: 1,234.500"},
        {"Average speed: 50.00% (1 seconds)\nAverage FPS: 60\n", "FPS: 60.000"},
        {"Average FPS: 60\nAverage FPS: x\n", "FPS: 60.000"},  // a bad later line keeps it
        {"average FPS: 59.9\n", "FPS: Not available"},
        {"Average FPS:  59.9\n", "FPS: Not available"},  // third piece empty
        {"Average FPS:\n", "FPS: Not available"},
        {"  Average speed: 50.00%\n", "FPS: Not available"},
    };
    test::TempDir dir;
    EnglishRegional regional;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.log);
        const FrameRateReport report = ReadFrameRate(dir.Write("logs/g.log", row.log), regional);
        EXPECT_EQ(report.text, row.label);
        EXPECT_EQ(report.available, std::string(row.label) != "FPS: Not available");
    }
    EXPECT_EQ(ReadFrameRate(dir / "logs/none.log", regional).text, "FPS: Not available");
    EXPECT_EQ(SpokenFrameRate("Speed: 99.99%"), "Speed: 99.99%");
}

TEST(GameLogTest, LogViewEndsEveryLineWithCrLfOrSaysThereIsNone) {
    test::TempDir dir;
    const LogView view = ReadLogView(dir.Write("logs/g.log", "one\ntwo\r\nthree"));
    EXPECT_TRUE(view.found);
    EXPECT_EQ(view.text, "one\r\ntwo\r\nthree\r\n");
    const LogView none = ReadLogView(dir / "logs/none.log");
    EXPECT_EQ(none.text, "No log available...");
    EXPECT_FALSE(none.found);
}

}  // namespace
}  // namespace qv
