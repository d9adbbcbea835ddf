/*
 * Tests the window placement file and the fitting of a saved placement onto the screens. A round
 * trip must read back what was written, and any damaged value must make the read give nothing.
 * UsablePlacement is checked against two side-by-side screens with a 640x480 minimum. The selected
 * game is kept in the same file and is read on its own, even when the placement cannot be read.
 */
#include <gtest/gtest.h>

#include "app/WindowPlacement.h"
#include "support/TempDir.h"

namespace qv {
namespace {

TEST(WindowPlacement, RoundTripsThroughItsFileAndRejectsDamagedOnes) {
    test::TempDir home;
    const auto file = home / kWindowPlacementFile;
    EXPECT_FALSE(ReadWindowPlacement(file)) << "no file yet";
    const WindowPlacement saved{-40, 25, 1010, 700, false};
    // An empty string from WriteWindowPlacement means the write succeeded.
    ASSERT_EQ(WriteWindowPlacement(file, saved), "");
    EXPECT_EQ(ReadWindowPlacement(file), saved);

    // Each file is one fault away from a good one, and any single fault makes the whole read fail
    // rather than fill in a default.
    const struct { const char* name; const char* content; } damaged[] = {
        {"a value missing", "Left=1\r\nTop=2\r\nWidth=300\r\nMaximized=No\r\n"},
        {"not a number", "Left=1\r\nTop=2\r\nWidth=3x0\r\nHeight=200\r\nMaximized=No\r\n"},
        {"no size", "Left=1\r\nTop=2\r\nWidth=0\r\nHeight=200\r\nMaximized=No\r\n"},
        {"beyond any desktop", "Left=1\r\nTop=2\r\nWidth=99999999\r\nHeight=200\r\nMaximized=No\r\n"},
        {"flag neither Yes nor No", "Left=1\r\nTop=2\r\nWidth=300\r\nHeight=200\r\nMaximized=1\r\n"},
    };
    for (const auto& row : damaged) {
        home.Write(kWindowPlacementFile, row.content);
        EXPECT_FALSE(ReadWindowPlacement(file)) << row.name;
    }
    // Hand-edited, down to the smallest size (the screen check enlarges it to the minimum).
    home.Write(kWindowPlacementFile, "# hand-edited\nleft = 5\nTOP=6\nWidth=1\nHeight=1\nmaximized=yes\n");
    // Keys match in any letter case, spaces around "=" are dropped, "#" lines are skipped, and
    // "yes" is accepted in lower case; a 1x1 size is kept as read.
    EXPECT_EQ(ReadWindowPlacement(file), (WindowPlacement{5, 6, 1, 1, true}));
}

// Never left with its title bar or its far edge (the play button) off the screen.
TEST(WindowPlacement, MovedAndCutOntoTheScreenThatHoldsItsTitleElseTheFirst) {
    // The second screen starts at x 1024 and is shorter, 600 high, so the screens end at x 1824.
    const std::vector<ScreenArea> twoScreens{{0, 0, 1024, 768}, {1024, 0, 800, 600}};
    // Worked rows: on the second screen, 1000x900 is cut to 800x600 and moved to x 1024. Past the
    // right edge, width 600 rises to the 640 minimum and x becomes 1824-640=1184. With the bottom
    // off, 744+500 passes 768, so y becomes 768-500=268.
    const struct { const char* name; WindowPlacement saved; WindowPlacement used; } rows[] = {
        {"inside the first", {10, 20, 900, 700, false}, {10, 20, 900, 700, false}},
        {"on the second, cut and moved into it", {1100, 0, 1000, 900, true}, {1024, 0, 800, 600, true}},
        {"title above the screens", {10, -30, 700, 400, false}, {10, 0, 700, 480, false}},
        {"only a sliver on screen", {-650, 10, 700, 400, false}, {0, 10, 700, 480, false}},
        {"left part off the screen", {-600, 10, 700, 500, false}, {0, 10, 700, 500, false}},
        {"bottom off the screen", {10, 744, 700, 500, false}, {10, 268, 700, 500, false}},
        {"title strip a pixel short", {10, 745, 700, 400, false}, {10, 288, 700, 480, false}},
        {"right edge past the last screen", {1500, 50, 600, 500, false}, {1184, 50, 640, 500, false}},
        {"smaller than the minimum", {10, 10, 200, 100, false}, {10, 10, 640, 480, false}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(UsablePlacement(row.saved, twoScreens, 640, 480), row.used) << row.name;
    // A screen smaller than the window's minimum: its top-left corner stays on the screen.
    EXPECT_EQ(UsablePlacement({100, 100, 800, 600, false}, {{0, 0, 600, 400}}, 640, 480),
              (WindowPlacement{0, 0, 640, 480, false}));
    // With no screens there is no placement at all.
    EXPECT_FALSE(UsablePlacement({10, 10, 800, 600, false}, {}, 640, 480));
}

TEST(WindowPlacement, TheSelectedGameIsKeptBesideThePlaceAndStandsOnItsOwn) {
    test::TempDir home;
    const auto file = home / kWindowPlacementFile;
    EXPECT_EQ(ReadSelectedNode(file), "");
    // The CR LF in the selected text comes back as two spaces, so "Left=9" cannot become a
    // placement line: Left is still read as 1.
    ASSERT_EQ(WriteWindowPlacement(file, {1, 2, 800, 600, false}, "Shooter_galaga.zip\r\nLeft=9"), "");
    EXPECT_EQ(ReadSelectedNode(file), "Shooter_galaga.zip  Left=9");
    EXPECT_EQ(ReadWindowPlacement(file), (WindowPlacement{1, 2, 800, 600, false}));
    home.Write(kWindowPlacementFile, "Width=oops\r\nSelected = alpha_pong.zip \r\n");
    // An unreadable Width makes the placement fail, yet the Selected line is still read, trimmed
    // of its spaces.
    EXPECT_FALSE(ReadWindowPlacement(file));
    EXPECT_EQ(ReadSelectedNode(file), "alpha_pong.zip");
    // Writing without a selection leaves no selected game in the file.
    ASSERT_EQ(WriteWindowPlacement(file, {1, 2, 800, 600, false}), "");
    EXPECT_EQ(ReadSelectedNode(file), "");
}

}  // namespace
}  // namespace qv
