/*
 * Finds the marquee and screenshot files of a game, loads them and lays them out in the image
 * panel, and handles dragging a picture box. ShowPictures runs the marquee step first because
 * PlaceScreenshot puts the screenshot under a visible marquee; each step names the file with
 * PictureFileName, loads it through Load, which logs pictures that cannot be read or have no size,
 * and then writes a PictureBox or hides it and sets the label. RoundHalfEven gives the centring
 * formulas halves-to-even rounding whatever the current rounding mode is. PressPicture stores a
 * DragAnchor that DragPicture later measures the pointer against.
 */
#include "reference/PictureLayout.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

#include "app/FileNames.h"
#include "app/TextFile.h"

namespace qv {
namespace {

std::int16_t ToInt16(double value) {
    // Rounds in the current floating-point mode, then clamps to the int16 range before the cast,
    // so 40000.4 gives 32767 rather than wrapping.
    const double rounded = std::nearbyint(value);
    return static_cast<std::int16_t>(std::clamp<double>(
        rounded, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// Box of the picture's own size with the picture centred in it.
PictureBox SizedBox(PixelSize picture) {
    PictureBox box;
    box.Width = picture.width;
    box.Height = picture.height;
    // With the box exactly the picture's size, both draw offsets come out as (w - w) / 2 = 0.
    box.DrawX = std::max(0, RoundHalfEven((box.Width - picture.width) / 2.0));
    box.DrawY = std::max(0, RoundHalfEven((box.Height - picture.height) / 2.0));
    box.Visible = true;
    return box;
}

std::optional<PixelSize> Load(const std::filesystem::path& file, PictureSlot slot,
                              PictureReader& reader, ActivityLog& log, const char* procedure) {
    std::optional<PixelSize> size = reader.ReadPicture(file, slot);
    // A picture with no size, or a zero or negative side, counts as unreadable: it is logged under
    // the caller's procedure name and nothing is returned, so the caller hides the box.
    if (!size || size->width <= 0 || size->height <= 0) {
        log.LogError("PlayForm", procedure,
                     {0, "Cannot read picture " + file.string(), "Quorvane"});
        return std::nullopt;
    }
    return size;
}

}  // namespace

std::string PictureFileName(std::string_view key) {
    std::string name = LowerAscii(key);
    // Every ".zip" is replaced, not only a final one, and the search resumes after the four
    // replaced characters; lower-casing first lets "Pacman.ZIP" become "pacman.png".
    for (std::size_t at = name.find(".zip"); at != std::string::npos; at = name.find(".zip", at + 4))
        name.replace(at, 4, ".png");
    return ConfinedFileName(std::move(name));
}

std::optional<std::filesystem::path> FindScreenshot(const std::string& snapDir,
                                                    std::string_view key,
                                                    const HostConventions& host) {
    namespace fs = std::filesystem;
    if (snapDir.empty()) return std::nullopt;
    const std::string file = PictureFileName(key);
    std::optional<fs::path> best;
    fs::file_time_type bestTime{};
    const auto consider = [&](const fs::path& path) {
        std::error_code error;
        if (!fs::is_regular_file(path, error)) return;
        const fs::file_time_type time = fs::last_write_time(path, error);
        if (error) return;
        // Keeps the newest regular file seen; on equal times the earlier candidate stays, so the
        // flat file wins a tie with a snapshot.
        if (!best || time > bestTime) {
            best = path;
            bestTime = time;
        }
    };
    consider(host.Join(snapDir, file));
    // The emulator saves its snapshots as <game>/0000.png, 0001.png, ...
    const std::string game = file.size() > 4 ? file.substr(0, file.size() - 4) : std::string();
    if (game.empty()) return best;
    std::error_code error;
    fs::directory_iterator it(host.Join(snapDir, game), error);
    // A missing or unreadable folder leaves the flat file's result.
    if (error) return best;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        // Incrementing with an error code throws no exception; an error ends the scan with what
        // was found so far.
        if (error) break;
        const std::string name = it->path().filename().string();
        // Any file ending in ".png" in any case counts, whatever its name.
        if (name.size() > 4 && LowerAscii(name.substr(name.size() - 4)) == ".png")
            consider(it->path());
    }
    return best;
}

std::optional<PictureSlot> CabinetPictureSlot(const ImagePanel& panel) {
    if (panel.Screenshot.Visible) return PictureSlot::Screenshot;
    if (panel.Marquee.Visible) return PictureSlot::Marquee;
    return std::nullopt;
}

int RoundHalfEven(double value) {
    // The caller's rounding mode is restored afterwards; in round-to-nearest mode nearbyint sends
    // halves to even, so 2.5 gives 2 and 3.5 gives 4.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    return static_cast<int>(rounded);
}

PictureBox PlaceMarquee(PixelSize panel, PixelSize picture) {
    PictureBox box = SizedBox(picture);
    // Centred across the panel at the top; a picture wider than the panel is pinned to the left
    // edge. Panel 640 wide, picture 300 gives Left 170.
    box.Left = std::max(0, RoundHalfEven((panel.width - box.Width) / 2.0));
    box.Top = 0;
    return box;
}

PictureBox PlaceScreenshot(PixelSize panel, PixelSize picture, const PictureBox& marquee) {
    PictureBox box = SizedBox(picture);
    box.Left = std::max(0, RoundHalfEven((panel.width - box.Width) / 2.0));
    // Below a visible marquee the top is the marquee's height, placed at Top 0; otherwise the
    // screenshot is centred, so panel 480 high and picture 240 give 120.
    int top = marquee.Visible ? marquee.Height : RoundHalfEven((panel.height - box.Height) / 2.0);
    top = std::max(0, top);
    // When the marquee is taller than the panel, the screenshot is centred in the panel instead:
    // panel 200, marquee 250 and picture 100 give top 50.
    if (panel.height < top) top = RoundHalfEven((panel.height - box.Height) / 2.0);
    box.Top = top;
    return box;
}

void ShowPNGMarquee(ImagePanel& panel, const Options& options, const HostConventions& host,
                    const std::string& name, PictureReader& reader, ActivityLog& log) {
    const std::filesystem::path file = host.Join(options.MarqueeDir, PictureFileName(name));
    // A missing file is not logged; only one that exists but cannot be read is.
    if (!FileExists(file)) {
        panel.Marquee.Visible = false;
        panel.NoScreenshotLabel = true;
        return;
    }
    const std::optional<PixelSize> size =
        Load(file, PictureSlot::Marquee, reader, log, "ShowPNGMarquee");
    if (!size) {
        panel.Marquee.Visible = false;
        panel.NoScreenshotLabel = true;
        return;
    }
    panel.Marquee = PlaceMarquee(panel.Size, *size);
}

void ShowPNG(ImagePanel& panel, const Options& options, const HostConventions& host,
             const std::string& name, PictureReader& reader, ActivityLog& log) {
    const std::optional<std::filesystem::path> found = FindScreenshot(options.SnapDir, name, host);
    if (!found) {
        panel.Screenshot.Visible = false;
        panel.NoScreenshotLabel = true;
        return;
    }
    const std::filesystem::path& file = *found;
    // The label is cleared as soon as a file is found and set again only when loading fails.
    panel.NoScreenshotLabel = false;
    const std::optional<PixelSize> size =
        Load(file, PictureSlot::Screenshot, reader, log, "ShowPNG");
    if (!size) {
        panel.Screenshot.Visible = false;
        panel.NoScreenshotLabel = true;
        return;
    }
    // This uses the marquee box just placed, so the marquee step must run first.
    panel.Screenshot = PlaceScreenshot(panel.Size, *size, panel.Marquee);
}

void ShowPictures(ImagePanel& panel, const Options& options, const HostConventions& host,
                  const std::string& name, PictureReader& reader, ActivityLog& log) {
    if (!options.MarqueeDir.empty())
        ShowPNGMarquee(panel, options, host, name, reader, log);
    else
        panel.Marquee.Visible = false;
    ShowPNG(panel, options, host, name, reader, log);
}

void PressPicture(DragAnchor& anchor, int buttons, double x, double y) {
    // Only the left button on its own counts; left and right together (3) are ignored.
    if (buttons != mousebuttons::Left) return;
    anchor.x = ToInt16(x);
    anchor.y = ToInt16(y);
}

bool DragPicture(const DragAnchor& anchor, int buttons, double x, double y, PictureBox& box) {
    if (buttons != mousebuttons::Left) return false;
    // The box moves by the pointer's offset from the anchor: anchor (10, 10) and pointer (25.4,
    // 8.6) move Left by 15 and Top by -1.
    box.Left += static_cast<int>(std::lround(x)) - anchor.x;
    box.Top += static_cast<int>(std::lround(y)) - anchor.y;
    return true;
}

double PanelScale(PixelSize available, PixelSize panel) {
    constexpr double kSmallest = 0.05;
    if (panel.width <= 0 || panel.height <= 0) return 1.0;
    const double across = static_cast<double>(available.width) / panel.width;
    const double down = static_cast<double>(available.height) / panel.height;
    // The smaller ratio fits both sides. Available 800x300 and panel 400x600 give across 2.0 and
    // down 0.5, so 0.5.
    double scale = across < down ? across : down;
    if (scale > 1.0) scale = 1.0;
    // An available width or height of 0 gives a ratio of 0, raised to 0.05.
    if (!(scale >= kSmallest)) scale = kSmallest;  // also catches NaN
    return scale;
}

}  // namespace qv
