/*
 * Tests picture handling: turning a game key into a picture file name, scaling and placing
 * pictures in the panel, which pictures ShowPictures makes visible, moving a picture by dragging
 * it, and FindScreenshot's choice between a game's picture and the emulator's snapshots.
 * SizeFileReader reads a size written as text, so the layouts can be checked without real images.
 * ShowPictures takes the folders from Options, reads through the given reader and logs unreadable
 * files to the fixture's log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>
#include <optional>
#include <string>
#include <tuple>

#include "app/TextFile.h"
#include "reference/PictureLayout.h"
#include "support/FixedLog.h"
#include "support/TempDir.h"

namespace qv {
namespace {

// Reads picture files written as "<width>x<height>"; anything else cannot be read.
class SizeFileReader final : public PictureReader {
public:
    // Returns no size when the file can't be read or doesn't start with two integers joined by x.
    // A size such as 0x80 is still returned, and the caller must reject it.
    std::optional<PixelSize> ReadPicture(const std::filesystem::path& file, PictureSlot) override {
        const auto bytes = ReadFileBytes(file);
        PixelSize size;
        if (!bytes || std::sscanf(bytes->c_str(), "%dx%d", &size.width, &size.height) != 2)
            return std::nullopt;
        return size;
    }
};

TEST(PictureLayoutRules, NamesScaleAndPlacement) {
    // Keys are lower-cased, each .zip becomes .png and each / becomes _, so a key cannot point
    // outside the folder. A key of only ".." gets a leading underscore instead.
    for (const auto& [key, file] : {std::pair{"pacman.zip", "pacman.png"}, {"PacMan.ZIP", "pacman.png"},
                                    {"a.zip.zip", "a.png.png"}, {"../../Etc/Secret.zip", ".._.._etc_secret.png"},
                                    {"..", "_.."}})
        EXPECT_EQ(PictureFileName(key), file) << key;

    // Shrinks to its space keeping its aspect, never grows, never vanishes.
    const struct { const char* name; PixelSize room, panel; double scale; } scales[] = {
        {"roomy", {1000, 900}, {480, 360}, 1.0},  {"exact", {480, 360}, {480, 360}, 1.0},
        {"narrow", {240, 900}, {480, 360}, 0.5},  {"low", {1000, 90}, {480, 360}, 0.25},
        {"collapsed", {0, 0}, {480, 360}, 0.05}, {"panel without width", {100, 100}, {0, 360}, 1.0},
        {"one pixel wide, no room across", {0, 100}, {1, 10}, 0.05},
        {"one pixel high, no room down", {100, 0}, {10, 1}, 0.05},
    };
    // Each case is the smaller of room over panel across and down, never above 1 and never below
    // 0.05. For example, narrow gives 240/480 = 0.5 and low gives 90/360 = 0.25, while a panel
    // with no width is left at 1.
    for (const auto& row : scales) EXPECT_DOUBLE_EQ(PanelScale(row.room, row.panel), row.scale) << row.name;

    const PixelSize panel{400, 300};
    // Where the marquee is centred is checked on the shown panel below.
    const PictureBox none, marquee = PlaceMarquee(panel, {200, 50}), tall = PlaceMarquee(panel, {100, 350});
    // Without a marquee the shot is centred, with half pixels rounded to even: (400-255)/2 = 72.5
    // gives 72, and (400-253)/2 = 73.5 gives 74. A shot larger than the panel is pinned at 0.
    // Under the 50-high marquee the shot sits at top 50. The 350-high marquee is taller than the
    // panel, so the shot stays centred at (300-100)/2 = 100.
    const struct { const char* name; PixelSize shot; const PictureBox& marquee; int left, top; } shots[] = {
        {"below the marquee", {256, 224}, marquee, 72, 50},
        {"halves round down to even", {255, 223}, none, 72, 38},
        {"halves round up to even", {253, 221}, none, 74, 40},
        {"larger than the panel", {640, 480}, none, 0, 0},
        {"marquee taller than the panel", {100, 100}, tall, 150, 100},
    };
    for (const auto& row : shots) {
        const PictureBox shot = PlaceScreenshot(panel, row.shot, row.marquee);
        EXPECT_EQ(shot.Left, row.left) << row.name;
        EXPECT_EQ(shot.Top, row.top) << row.name;
        // Placement never changes the picture's height.
        EXPECT_EQ(shot.Height, row.shot.height) << row.name;
    }
}

TEST(PictureDisplay, FilesDecideWhatIsShownAndUnreadableOnesAreLogged) {
    test::LogFixture f;
    Options options;
    options.SnapDir = (f.dir / "snap").string();
    const std::string marquees = (f.dir / "marquee").string();
    SizeFileReader reader;
    ImagePanel panel;
    panel.Size = {400, 300};
    f.dir.Write("snap/pacman.png", "256x224");
    f.dir.Write("marquee/pacman.png", "300x80");
    f.dir.Write("marquee/galaga.png", "300x80");
    f.dir.Write("snap/bad.png", "not a picture");
    // A marquee 0 pixels wide is read but counts as unreadable.
    f.dir.Write("marquee/bad.png", "0x80");
    const struct {
        const char* name; std::string marqueeDir; const char* key;
        bool marquee, shot, label; int shotTop;
    } rows[] = {
        {"screenshot only", "", "PacMan.ZIP", false, true, false, 38},
        {"both", marquees, "pacman.zip", true, true, false, 80},
        {"marquee only", marquees, "galaga.zip", true, false, true, -1},
        {"unreadable", marquees, "bad.zip", false, false, true, -1},
        {"other picture folder", (f.dir / "snap").string(), "../marquee/pacman.zip", false, false, true, -1},
    };
    // The key ../marquee/pacman.zip becomes .._marquee_pacman.png inside the configured folder, so
    // it finds nothing even though a marquee exists one level up.
    for (const auto& row : rows) {
        options.MarqueeDir = row.marqueeDir;
        // The panel is reused across rows, so each call must set every visibility flag again.
        ShowPictures(panel, options, HostConventions::Posix(), row.key, reader, f.log);
        EXPECT_EQ(std::tuple(panel.Marquee.Visible, panel.Screenshot.Visible, panel.NoScreenshotLabel),
                  std::tuple(row.marquee, row.shot, row.label)) << row.name;
        // The shot's top is (300-224)/2 = 38 when it is alone, and 80, just below the 80-high
        // marquee, when both show.
        EXPECT_EQ(row.shot ? panel.Screenshot.Top : -1, row.shotTop) << row.name;
        // The marquee is centred across: (400-300)/2 = 50.
        EXPECT_EQ(row.marquee ? panel.Marquee.Left : -1, row.marquee ? 50 : -1) << row.name;
    }
    // Only the unreadable files were errors; the log line carries no error number.
    EXPECT_EQ(f.Lines(), (std::vector<std::string>{f.Time() + " *** PlayForm ShowPNGMarquee Error",
                                                   f.Time() + " *** PlayForm ShowPNG Error"}));
}

TEST(PictureDragging, OnlyExactlyTheLeftButtonDrags) {
    PictureBox box{.Left = 10, .Top = 20};
    DragAnchor anchor;
    // The press point is rounded to whole pixels, 5.4 to 5 and 6.6 to 7, so moving to (15, 4)
    // shifts the box by 10 and -3.
    PressPicture(anchor, mousebuttons::Left, 5.4, 6.6);
    EXPECT_TRUE(DragPicture(anchor, mousebuttons::Left, 15, 4, box));
    EXPECT_EQ(std::to_string(box.Left) + "," + std::to_string(box.Top), "20,17");
    EXPECT_FALSE(DragPicture(anchor, mousebuttons::Right, 100, 100, box));
    // Dragging needs the left button alone; with another button also held, nothing moves.
    EXPECT_FALSE(DragPicture(anchor, mousebuttons::Left | mousebuttons::Right, 100, 100, box));
    // A right press moves neither the box nor the anchor.
    PressPicture(anchor, mousebuttons::Right, 50, 50);
    EXPECT_EQ(box.Left, 20);
    EXPECT_EQ(anchor.x, 5);
    PressPicture(anchor, mousebuttons::Left, 1e9, -1e9);  // clamped, never overflows
    // Each coordinate is clamped to the 16-bit signed range.
    EXPECT_EQ(std::to_string(anchor.x) + "," + std::to_string(anchor.y), "32767,-32768");
}

// The emulator keeps its own snapshots as snap/<game>/NNNN.png: the newest picture is shown.
TEST(FindScreenshotTest, TheNewestOfTheGamesPictureAndTheEmulatorsSnapshotsIsShown) {
    namespace fs = std::filesystem;
    // Sets the file's write time the given number of seconds before now, which decides which
    // picture is newest.
    const auto age = [](const fs::path& file, int secondsAgo) {
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
    };
    const struct {
        const char* name;
        std::vector<std::pair<const char*, int>> files;  // path under snap/, seconds old
        const char* shown;                               // "" for none
    } rows[] = {
        {"only the game's picture", {{"pong.png", 50}}, "pong.png"},
        {"only snapshots", {{"pong/0000.png", 30}, {"pong/0001.png", 10}, {"pong/0002.txt", 1}},
         "pong/0001.png"},
        {"a newer snapshot", {{"pong.png", 50}, {"pong/0000.png", 5}}, "pong/0000.png"},
        {"an older snapshot", {{"pong.png", 5}, {"pong/0000.png", 50}}, "pong.png"},
        {"another game's", {{"galaxian/0000.png", 5}, {"pongx.png", 1}}, ""},
        {"nothing", {}, ""},
    };
    for (const auto& row : rows) {
        // Each row gets a fresh folder, so files from one row never reach the next.
        test::TempDir dir;
        fs::create_directories(dir / "snap");
        for (const auto& [file, secondsAgo] : row.files)
            age(dir.Write(std::string("snap/") + file, "png"), secondsAgo);
        // The key's case and .zip are dropped, so only pong.png and .png files under pong/ count.
        // The .txt file, other games' snapshots and pongx.png never match.
        const auto found = FindScreenshot((dir / "snap").string(), "Pong.zip", HostConventions::Posix());
        // The result is compared as a path relative to snap; no result compares as an empty
        // string.
        EXPECT_EQ(found ? fs::relative(*found, dir / "snap").string() : std::string(), row.shown) << row.name;
    }
}

}  // namespace
}  // namespace qv
