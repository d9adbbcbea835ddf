// The executable selector and the resolution cycle.
#include <gtest/gtest.h>

#include "launch/ExecutableCycle.h"
#include "launch/ResolutionCycle.h"
#include "support/TempDir.h"

namespace qv {
namespace {

TEST(ExecutableCycleTest, CyclesThroughTheFourBuildsAndDescribesTheFileOnDisk) {
    const HostConventions posix = HostConventions::Posix();
    std::string name = "mamepp";
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) seen.push_back(name = NextExecutable(name, posix));
    EXPECT_EQ(seen, (std::vector<std::string>{"fastmame", "mameanalog", "mame", "mamepp"}));
    EXPECT_EQ(NextExecutable("MAME.EXE", HostConventions::Windows()), "MAMEPP.EXE");
    EXPECT_EQ(NextExecutable("MAME.EXE", posix), "MAME.EXE");  // outside the cycle here
    EXPECT_EQ(NextExecutable("Mame", posix), "Mame");          // exact case
    EXPECT_EQ(FindExecutableBuild("FASTMAME.EXE", HostConventions::Windows())->spoken, "Fast Mame");

    test::TempDir dir;
    Options options;
    options.MamePath = dir.path().string() + "/";
    options.MameExec = "mameanalog";
    ExecutableDisplay shown = DescribeExecutable(options, posix);
    EXPECT_EQ(shown.label + "|" + shown.spoken, "MAMEANALOG|Mame analog");
    EXPECT_FALSE(shown.present);
    dir.Write("mameanalog", "#!/bin/sh\n");
    EXPECT_TRUE(DescribeExecutable(options, posix).present);
    options.MameExec = "mame64";
    shown = DescribeExecutable(options, posix);
    EXPECT_EQ(shown.label + "|" + shown.spoken, "|");

    EXPECT_EQ(VersionLabelText("MAMEPP.EXE", "0.78"), "Using MAMEPP Version: 0.78");
    EXPECT_EQ(VersionLabelText("mame.exe", "#N/A"), "Using mame.exe Version: #N/A");  // exact case
}

TEST(ResolutionCycleTest, ListRunsRoundWithBlanksOnlyOnTheLabel) {
    const char* standard = "320 x 240, 640 x 480, 800 x 600, 1024 x 768";
    const struct { const char* list; const char* label; const char* next; } rows[] = {
        {standard, "Auto", "320 x 240"},   {standard, " 640 x 480", " 800 x 600"},
        {standard, " 1024 x 768", "Auto"},
        {standard, "", "320 x 240"},            // an empty label counts as "Auto"
        {standard, "1280 x 1024", "Auto"},      // a resolution no longer offered
        {"800 x 600", "800 x 600", "Auto"},
        {"640 x 480,, 800 x 600,", "640 x 480", " 800 x 600"},
        {"640 x 480,, 800 x 600,", "800 x 600", "Auto"},
        {"", "Auto", "Auto"},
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
