// The emulator command and the selectors that feed it: classic texts under Windows conventions,
// the current argument list.
// The switch conditions (cheats need the file, artwork the folder) are shared by both layouts
// and checked once, on the classic text.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/OptionsFile.h"
#include "launch/CommandLine.h"
#include "launch/ExecutableCycle.h"
#include "launch/GameLog.h"
#include "launch/LaunchFixture.h"
#include "launch/ResolutionCycle.h"
#include "support/TempDir.h"

namespace qv {
namespace {

class ClassicCommandTest : public ::testing::Test {
protected:
    ClassicCommandTest() {
        SetDefaults(options, "C:\\APP", host, "");
        game.RomFile = "pacman.zip";
    }
    CommandInputs Inputs() {
        return CommandInputs{options, game, switches, resolution, safeMode, "C:\\MAME\\ROMS",
                             GameLogPath("C:\\APP", game.RomFile, host),
                             [this](const std::string& p) { return existing.count(p) > 0; }};
    }
    std::string Text() { return ClassicCommandText(Inputs(), host); }

    HostConventions host = HostConventions::Windows();
    Options options;
    GameItem game;
    RunSwitches switches;
    std::string resolution = "Auto";
    bool safeMode = false;
    std::set<std::string> existing{"C:\\MAME\\CHEAT.DAT"};
};

TEST_F(ClassicCommandTest, DefaultsEverySwitchOnSafeModeAndWhatEachPieceNeeds) {
    const std::string log = "-skip_disclaimer -skip_gameinfo  > \"C:\\APP\\logs\\pacman.log\"";
    EXPECT_EQ(Text(),
              "Cmd.exe /C C:\\MAME\\MAMEPP.EXE pacman.zip -rp C:\\MAME\\ROMS -joy "
              "-ctrlr_directory C:\\MAME -ctrlr DEFAULT.ZIP -hiscore_directory C:\\MAME\\HI "
              "-snapshot_directory C:\\MAME\\SNAP -noart -sp C:\\MAME\\SAMPLES "
              "-history_file C:\\MAME\\HISTORY.DAT -mameinfo_file C:\\MAME\\MAMEINFO.DAT "
              "-state_directory C:\\MAME\\STA " + log);
    game.Mouse = true;
    options.Sound = false;
    options.SteadyKey = true;
    options.Volume = -12;
    switches = {true, true, true, true};
    resolution = "640 x 480";
    EXPECT_EQ(Text(),
              "Cmd.exe /C C:\\MAME\\MAMEPP.EXE pacman.zip -rp C:\\MAME\\ROMS -mouse -nosound "
              "-cheat_file C:\\MAME\\CHEAT.DAT -c -r 640x480 -joy -ctrlr_directory C:\\MAME "
              "-ctrlr DEFAULT.ZIP -hiscore_directory C:\\MAME\\HI "
              "-snapshot_directory C:\\MAME\\SNAP -artwork_directory C:\\MAME\\ARTWORK -steady "
              "-vol -12 -sp C:\\MAME\\SAMPLES -history_file C:\\MAME\\HISTORY.DAT "
              "-mameinfo_file C:\\MAME\\MAMEINFO.DAT -state_directory C:\\MAME\\STA "
              "-high_priority -w " + log);
    // Safe mode keeps only the short subset.
    safeMode = true;
    switches.Artwork = false;
    EXPECT_EQ(Text(), "Cmd.exe /C C:\\MAME\\MAMEPP.EXE pacman.zip -rp C:\\MAME\\ROMS -mouse "
                      "-nosound -cheat_file C:\\MAME\\CHEAT.DAT -c -joy -noart -vol -12 " + log);

    // Cheats need the switch and the file.
    safeMode = false;
    existing.clear();
    EXPECT_EQ(Text().find("-cheat_file"), std::string::npos);
    // Artwork on with no folder: neither the folder nor "-noart".
    switches.Artwork = true;
    options.ArtworkDir.clear();
    EXPECT_EQ(Text().find("-artwork"), std::string::npos);
    EXPECT_EQ(Text().find("-noart"), std::string::npos);
    // Upper-case archive names keep their name in the log (the replacement is exact-case).
    game.RomFile = "PACMAN.ZIP";
    EXPECT_NE(Text().find("\"C:\\APP\\logs\\PACMAN.ZIP\""), std::string::npos);
}

class CurrentCommandTest : public ::testing::Test {
protected:
    CurrentCommandTest() {
        options.MamePath = "/usr/games/";
        options.MameExec = "mame";
        options.Joystick = false;
        game.RomFile = "pong.zip";
    }
    EmulatorCommand Command() {
        return CurrentCommand(CommandInputs{options, game, switches, resolution, safeMode,
                                            "/roms", "/app/logs/pong.log", nullptr},
                              HostConventions::Posix());
    }
    using Args = std::vector<std::string>;

    test::TempDir dir;
    Options options;
    GameItem game;
    RunSwitches switches;
    std::string resolution = "Auto";
    bool safeMode = false;
};

TEST_F(CurrentCommandTest, BareCommandAndEachSetOfSwitches) {
    EXPECT_EQ(Command().program, "/usr/games/mame");
    EXPECT_EQ(Command().arguments, (Args{"pong.zip", "-rompath", "/roms", "-skip_gameinfo"}));
    options.MamePath = "/opt/mame";  // a folder without its trailing separator still joins
    EXPECT_EQ(Command().program, "/opt/mame/mame");

    // Every switch on is run by the real emulator; safe mode keeps the short subset, and the
    // art folder alone brings no -artpath.
    test::SetEveryOption(options, dir);
    const std::string d = (dir / "mame").string();
    game.Mouse = true;
    switches = {true, false, true, true};  // all but artwork
    resolution = "640 x 480";
    safeMode = true;
    EXPECT_EQ(Command().arguments, (Args{"pong.zip", "-rompath", "/roms", "-mouse", "-sound", "none", "-cheat",
                                         "-cheatpath", d, "-joystick", "-volume", "-12", "-skip_gameinfo"}));

    // The controller file goes only with its .cfg; the folder stays.
    std::filesystem::remove(dir / "mame/ctrlr/pad.cfg");
    safeMode = false;
    const Args args = Command().arguments;
    EXPECT_EQ(std::count(args.begin(), args.end(), "-ctrlr"), 0);
    EXPECT_EQ(std::count(args.begin(), args.end(), "-ctrlrpath"), 1);
}

// The executable selector and the resolution cycle.
TEST(ExecutableCycleTest, CyclesThroughTheFourBuildsAndDescribesTheFileOnDisk) {
    const HostConventions posix = HostConventions::Posix();
    std::string name = "mamepp";
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) seen.push_back(name = NextExecutable(name, posix));
    EXPECT_EQ(seen, (std::vector<std::string>{"fastmame", "mameanalog", "mame", "mamepp"}));
    EXPECT_EQ(NextExecutable("MAME.EXE", HostConventions::Windows()), "MAMEPP.EXE");
    EXPECT_EQ(NextExecutable("Mame", posix), "Mame");  // exact case: outside the cycle

    test::TempDir dir;
    Options options;
    options.MamePath = dir.path().string() + "/";
    options.MameExec = "mameanalog";
    const ExecutableDisplay shown = DescribeExecutable(options, posix);
    EXPECT_EQ(shown.label + "|" + shown.spoken, "MAMEANALOG|Mame analog");
    EXPECT_FALSE(shown.present);
    dir.Write("mameanalog", "#!/bin/sh\n");
    EXPECT_TRUE(DescribeExecutable(options, posix).present);

    EXPECT_EQ(VersionLabelText("MAMEPP.EXE", "0.78"), "Using MAMEPP Version: 0.78");
}

TEST(ResolutionCycleTest, ListRunsRoundWithBlanksOnlyOnTheLabel) {
    const char* standard = "320 x 240, 640 x 480, 800 x 600, 1024 x 768";
    // An empty label counts as "Auto"; a resolution no longer offered goes back to it.
    const struct { const char* list; const char* label; const char* next; } rows[] = {
        {standard, "Auto", "320 x 240"}, {standard, " 640 x 480", " 800 x 600"}, {standard, "", "320 x 240"},
        {standard, " 1024 x 768", "Auto"}, {standard, "1280 x 1024", "Auto"},
        {"640 x 480,, 800 x 600,", "640 x 480", " 800 x 600"}, {"", "Auto", "Auto"},
    };
    for (const auto& r : rows) EXPECT_EQ(ResolutionCycle(r.list).Next(r.label), r.next) << r.list << " / " << r.label;
    ResolutionCycle rebuilt(standard);
    rebuilt.Build("");  // a new list replaces the old one
    EXPECT_EQ(rebuilt.Next("Auto"), "Auto");
    // The choice is stored in the selected record, "Auto" as nothing; with no game only the label moves.
    GameItem game;
    game.Resolution = "stale";
    EXPECT_EQ(ResolutionCycle(standard).Advance(" 1024 x 768", &game) + "|" + game.Resolution, "Auto|");
    EXPECT_EQ(ResolutionCycle(standard).Advance("Auto", nullptr), "320 x 240");
}

}  // namespace
}  // namespace qv
