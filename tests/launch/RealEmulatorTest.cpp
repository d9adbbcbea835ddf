// End to end with the installed emulator: pong needs no ROM files, so an empty archive is
// enough. The emulator reads video/sound/run time from the mame.ini in its own HOME.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/EmulatorVersion.h"
#include "launch/GameLog.h"
#include "launch/LaunchFixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// HOME for the emulator while the test runs; the earlier value comes back afterwards.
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

    EmulatorVersionCheck check(f.options, f.dir.path(), HostConventions::Posix(), f.log,
                               f.launcher, f.yield);
    const EmulatorVersion version = check.Detect(f.options.MameExec, true);
    EXPECT_EQ(version.text, "0.251");
    EXPECT_TRUE(version.current);

    // Every option of the current layout, so the emulator has to accept each of them.
    test::SetEveryOption(f.options, f.dir);
    GameItem& game = f.AddGame("pong.zip", "Pong");
    game.Mouse = true;
    RunRequest request;
    request.switches = {true, true, true, true};
    request.resolution = "640 x 480";
    request.selectedGameKey = "pong.zip";
    request.romFolder = (f.dir / "roms").string();
    request.currentEmulator = version.current;
    const RunResult result = RunGame(request, f.Services());
    ASSERT_EQ(result.outcome, RunOutcome::Started) << f.LogText();
    const std::string d = (f.dir / "mame").string();
    EXPECT_EQ(result.commandText,
              "/usr/games/mame pong.zip -rompath " + request.romFolder + " -mouse -sound none -cheat -cheatpath " + d +
                  " -resolution 640x480 -joystick -ctrlrpath " + d + "/ctrlr -ctrlr pad -snapshot_directory " + d +
                  "/snap -artpath " + d + "/artwork -volume -12 -samplepath " + d + "/samples -state_directory " + d +
                  "/sta -window -skip_gameinfo > \"" + (f.dir / "logs/pong.log").string() + "\"");
    EXPECT_EQ(game.Plays, 1);

    // The window's cadence: one tick a second.
    const GameWatch::TickResult end = f.TickUntilEnd("pong.zip", std::chrono::seconds(1));
    ASSERT_TRUE(end.ended) << "the emulator did not end within 30 s";
    EXPECT_GE(end.seconds, 2);
    EXPECT_EQ(game.PlaySeconds, end.seconds);

    const fs::path gameLog = f.dir / "logs" / "pong.log";
    const std::string output = test::ReadAll(gameLog);
    EXPECT_NE(output.find("Average speed: "), std::string::npos) << output;
    EXPECT_EQ(output.find("Error: unknown option"), std::string::npos) << output;
    const FrameRateReport rate = ReadFrameRate(gameLog, f.regional);
    EXPECT_EQ(rate.text.rfind("Speed: ", 0), 0u) << rate.text;
    EXPECT_EQ(rate.text.back(), '%');
    EXPECT_TRUE(rate.available);
}

}  // namespace
}  // namespace qv
