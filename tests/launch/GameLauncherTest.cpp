// RunGame and the watch with real processes: the project's stand-in emulator, started through
// the POSIX launcher, writes the game log the reader then reports from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
    RunRequest request;
};

// Each run starts the stand-in through a script named "mame" in its own folder: the launcher
// still starts it directly and watches its own process id. A title that is one argument with
// shell characters must reach the emulator as is and run nothing.
TEST(GameLauncherTest, StartsTheGameCountsItsPlaysAndSecondsAndReadsItsLog) {
    const struct {
        const char *flags, *key;
        bool current;
        int plays, playSeconds, playsAfter, intervalMs, minSeconds;
        const char* logged;  // the command text after the emulator's folder
        const char *arguments, *rate;  // what the emulator was given, the rate read from its log
    } rows[] = {
        {"--current --seconds 1.2 --speed 99.99", "pacman.zip", true, 4, 100, 5, 200, 6,
         "mame pacman.zip -rompath ROMS -skip_gameinfo > \"",
         "[pacman.zip] [-rompath] [ROMS] [-skip_gameinfo]", "Speed: 99.99%"},
        // The classic text carries no shell prefix on this host.
        {"--classic --fps 59.923664", "galaga.zip", false, 0, 0, 1, 50, 1,
         "mame galaga.zip -rp ROMS -noart -skip_disclaimer -skip_gameinfo  > \"",
         "[galaga.zip] [-rp] [ROMS] [-noart] [-skip_disclaimer] [-skip_gameinfo]", "FPS: 59.924"},
        // Counts stay at their largest values.
        {"", "a;b $(touch pwned).zip", true, 32767, 2147483647, 32767, 50, 1,
         "mame \"a;b $(touch pwned).zip\" -rompath ROMS -skip_gameinfo > \"",
         "[a;b $(touch pwned).zip] [-rompath] [ROMS] [-skip_gameinfo]", "FPS: Not available"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        LauncherRig rig;
        rig.UseEmulator(rig.dir.WriteScript("bin/mame", "exec '" + std::string(TEST_EMULATOR_PATH) + "' " +
                                                            row.flags + " \"$@\""));
        GameItem& game = rig.AddGame(row.key, "Title");
        game.Plays = static_cast<std::int16_t>(row.plays);
        game.PlaySeconds = row.playSeconds;
        rig.request.selectedGameKey = row.key;
        rig.request.currentEmulator = row.current;
        const auto withRoms = [&](std::string text) {
            return text.replace(text.find("ROMS"), 4, rig.request.romFolder);
        };
        const RunResult result = RunGame(rig.request, rig.Services());
        ASSERT_EQ(result.outcome, RunOutcome::Started);
        EXPECT_EQ(game.Plays, row.playsAfter);
        EXPECT_EQ(game.LastPlayed, rig.regional.GeneralDate(rig.clock.Now()));
        const std::string log = GameLogPath(rig.dir.path().string(), row.key, HostConventions::Posix());
        EXPECT_NE(rig.LogText().find("     Play: Title\r\n" + rig.Time() + "     " + rig.options.MamePath +
                                     withRoms(row.logged) + log + "\"\r\n"),
                  std::string::npos)
            << rig.LogText();

        const GameWatch::TickResult end = rig.TickUntilEnd(row.key, std::chrono::milliseconds(row.intervalMs));
        ASSERT_TRUE(end.ended);
        EXPECT_GE(end.seconds, row.minSeconds);
        EXPECT_EQ(game.PlaySeconds, std::min<std::int64_t>(std::int64_t{row.playSeconds} + end.seconds, 2147483647));

        const std::string output = test::ReadAll(log);
        EXPECT_NE(output.find(withRoms(row.arguments)), std::string::npos) << output;
        EXPECT_EQ(ReadFrameRate(log, rig.regional).text, row.rate);
        EXPECT_FALSE(fs::exists(rig.dir / "pwned") || fs::exists(fs::path(rig.options.MamePath) / "pwned"));
    }
}

TEST(GameLauncherFailures, NothingStartsTheWatchIsDroppedAndTheUserHearsWhy) {
    // On this host the advice names what Safe Mode does; Windows 98 is no concern here.
    const std::string safeMode =
        "If the game does not start, turn on \"Safe Mode\" from the File menu: it leaves out "
        "the resolution, controller and folder options.";
    const std::string outside = "../" + fs::path(TEST_EMULATOR_PATH).parent_path().filename().string() +
                                "/" + fs::path(TEST_EMULATOR_PATH).filename().string();
    const struct {
        const char *name, *key;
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
        EXPECT_EQ(rig.prompt.Texts(), r.asked) << r.name;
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
    records.Add("b.zip");

    watch.Watch(70000);  // above 16 bits, compared in full
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(watch.Tick(records, "a.zip").ended);
    launcher.running = false;
    EXPECT_EQ(watch.Tick(records, "b.zip").seconds, 4);  // set when the end is noticed
    EXPECT_EQ(records.Item("a.zip")->PlaySeconds, 10);
    EXPECT_EQ(records.Item("b.zip")->PlaySeconds, 4);  // the cap at the largest count: the launch test
    EXPECT_EQ(launcher.asked, std::vector<ProcessId>(4, 70000));

    // An end with no selected record still ends the watch and asks for a refresh.
    watch.Watch(70000);
    const GameWatch::TickResult orphan = watch.Tick(records, "");
    EXPECT_TRUE(orphan.ended);
    EXPECT_FALSE(orphan.credited);
    EXPECT_FALSE(watch.Watching());
}

// The logs-folder paths themselves, the rounded rate and the speed line as the stand-in emulator
// writes them are checked on the launches and the classic command text.
TEST(GameLogTest, LogNamesFrameRateLabelsAndTheLogView) {
    EXPECT_EQ(GameLogName("a.zip.zip"), "a.log.log");
    EXPECT_EQ(GameLogName("../../etc/x.zip"), ".._.._etc_x.log");
    const struct { const char *log, *label; } rows[] = {
        {"Average FPS: 30.0 (1 frames)\nAverage FPS: 1234.5\nother line\n", "FPS: 1,234.500"},
        {"Average speed: 50.00% (1 seconds)\nAverage FPS: 60\n", "FPS: 60.000"},
        {"Average FPS: 60\nAverage FPS: x\n", "FPS: 60.000"},  // a bad later line keeps it
        {"Average FPS:  59.9\n", "FPS: Not available"},  // third piece empty
    };
    test::TempDir dir;
    EnglishRegional regional;
    for (const auto& row : rows) {
        const FrameRateReport report = ReadFrameRate(dir.Write("logs/g.log", row.log), regional);
        EXPECT_EQ(report.text, row.label) << row.log;
        EXPECT_EQ(report.available, std::string(row.label) != "FPS: Not available") << row.log;
    }

    const LogView view = ReadLogView(dir.Write("logs/g.log", "one\ntwo\r\nthree"));
    EXPECT_EQ(std::string(view.found ? "found|" : "none|") + view.text, "found|one\r\ntwo\r\nthree\r\n");
    const LogView none = ReadLogView(dir / "logs/none.log");
    EXPECT_EQ(std::string(none.found ? "found|" : "none|") + none.text, "none|No log available...");
}

// End to end with the installed emulator: pong needs no ROM files, so an empty archive is
// enough. The emulator reads video/sound/run time from the mame.ini in its own HOME.
// HOME for the emulator's settings; an unset HOME is unset again afterwards, not left empty.
struct ScopedHome {
    explicit ScopedHome(const fs::path& home) : had(std::getenv("HOME") != nullptr), old(had ? std::getenv("HOME") : "") {
        setenv("HOME", home.c_str(), 1);
    }
    ~ScopedHome() { had ? setenv("HOME", old.c_str(), 1) : unsetenv("HOME"); }
    bool had;
    std::string old;
};

// A valid zip archive with no entries: just the end-of-central-directory record.
const std::string kEmptyZip("PK\x05\x06" + std::string(18, '\0'));

TEST(RealEmulatorTest, PongRunsThroughRunGameAndIsCountedAndReported) {
    if (!fs::exists("/usr/games/mame")) GTEST_SKIP() << "no emulator at /usr/games/mame";

    test::LaunchFixture f;
    f.dir.Write("roms/pong.zip", kEmptyZip);
    f.dir.Write("home/.mame/mame.ini", "video none\nsound none\nseconds_to_run 2\n");
    ScopedHome home(f.dir / "home");
    f.UseEmulator("/usr/games/mame");

    // Every option of the current layout, so the emulator has to accept each of them.
    test::SetEveryOption(f.options, f.dir);
    GameItem& game = f.AddGame("pong.zip", "Pong");
    game.Mouse = true;
    RunRequest request;
    request.switches = {true, true, true, true};
    request.resolution = "640 x 480";
    request.selectedGameKey = "pong.zip";
    request.romFolder = (f.dir / "roms").string();
    request.currentEmulator = true;  // 0.251: its version is detected in the setup tests
    const RunResult result = RunGame(request, f.Services());
    ASSERT_EQ(result.outcome, RunOutcome::Started) << f.LogText();
    const std::string d = (f.dir / "mame").string();
    EXPECT_EQ(result.commandText,
              "/usr/games/mame pong.zip -rompath " + request.romFolder + " -mouse -sound none -cheat -cheatpath " + d +
                  " -resolution 640x480 -joystick -ctrlrpath " + d + "/ctrlr -ctrlr pad -snapshot_directory " + d +
                  "/snap -artpath " + d + "/artwork -volume -12 -samplepath " + d + "/samples -state_directory " + d +
                  "/sta -window -skip_gameinfo > \"" + (f.dir / "logs/pong.log").string() + "\"");

    // The window's cadence: one tick a second.
    const GameWatch::TickResult end = f.TickUntilEnd("pong.zip", std::chrono::seconds(1));
    ASSERT_TRUE(end.ended) << "the emulator did not end within 30 s";
    EXPECT_GE(end.seconds, 2);

    const fs::path gameLog = f.dir / "logs" / "pong.log";
    const std::string output = test::ReadAll(gameLog);
    EXPECT_NE(output.find("Average speed: "), std::string::npos) << output;  // it ran: every option accepted
    const FrameRateReport rate = ReadFrameRate(gameLog, f.regional);
    EXPECT_EQ(rate.text.rfind("Speed: ", 0), 0u) << rate.text;
    EXPECT_TRUE(rate.available);
}

}  // namespace
}  // namespace qv
