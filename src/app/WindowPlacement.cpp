/*
 * Saves and restores the main window's position, size and selected tree node in a small key=value
 * file, and fits a saved placement onto the current screens. The two readers each scan the whole
 * file, matching trimmed keys case-insensitively. WriteWindowPlacement writes its own keys first
 * and then copies every other setting line from the old file. UsablePlacement works only on
 * numbers: it picks a screen, limits the size and moves the window inside.
 */
#include "app/WindowPlacement.h"

#include <algorithm>
#include <charconv>

#include "app/TextFile.h"

namespace qv {
namespace {

constexpr int kLimit = 1'000'000;  // beyond any desktop
constexpr int kStripHeight = 24;   // the part of the window's top that must be on a screen
constexpr int kStripWidth = 100;

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // A number that parses but lies beyond kLimit counts as absent, which rejects the whole
    // placement.
    if (value < -kLimit || value > kLimit) return std::nullopt;
    return value;
}

// The length shared by [start, start+length) and the area's span, computed in long long so the
// sums cannot overflow. Example: start 50, length 100 against area 0, 120 gives 120 − 50 = 70;
// disjoint spans give 0.
int Overlap(int start, int length, int areaStart, int areaLength) {
    const long long from = std::max<long long>(start, areaStart);
    const long long to = std::min<long long>(static_cast<long long>(start) + length,
                                             static_cast<long long>(areaStart) + areaLength);
    return to > from ? static_cast<int>(to - from) : 0;
}

}  // namespace

std::optional<WindowPlacement> ReadWindowPlacement(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    std::optional<int> left, top, width, height;
    std::optional<bool> maximized;
    ForEachLine(*bytes, [&](std::string_view line) {
        line = TrimSpaces(line);
        const std::size_t equals = line.find('=');
        // Blank lines, comments and lines without = are skipped, so " width = 800" still counts as
        // WIDTH.
        if (line.empty() || line[0] == '#' || equals == std::string_view::npos) return;
        const std::string key = UpperAscii(TrimSpaces(line.substr(0, equals)));
        const std::string_view value = TrimSpaces(line.substr(equals + 1));
        if (key == "LEFT") left = Number(value);
        else if (key == "TOP") top = Number(value);
        else if (key == "WIDTH") width = Number(value);
        else if (key == "HEIGHT") height = Number(value);
        else if (key == "MAXIMIZED") {
            const std::string flag = UpperAscii(value);
            // A word other than Yes or No, in any case, leaves Maximized as it was; a file with
            // only such a word has no placement.
            if (flag == "YES") maximized = true;
            else if (flag == "NO") maximized = false;
        }
    });
    if (!left || !top || !width || !height || !maximized || *width <= 0 || *height <= 0)
        return std::nullopt;
    return WindowPlacement{*left, *top, *width, *height, *maximized};
}

std::string ReadSelectedNode(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadFileBytes(file);
    std::string selected;
    if (!bytes) return selected;
    ForEachLine(*bytes, [&](std::string_view line) {
        line = TrimSpaces(line);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || line[0] == '#') return;
        if (UpperAscii(TrimSpaces(line.substr(0, equals))) == "SELECTED")
            selected = std::string(TrimSpaces(line.substr(equals + 1)));
    });
    return selected;
}

std::string WriteWindowPlacement(const std::filesystem::path& file, const WindowPlacement& place,
                                 const std::string& selectedNode) {
    // A key is one line; a stray line break in it must not make a second setting.
    std::string selected;
    // Example: a key "a\r\nb" becomes "a  b" and stays on the one Selected line.
    for (const char c : selectedNode) selected += (c == '\r' || c == '\n') ? ' ' : c;
    const std::string content = "# Quorvane's main window as it was when the program ended\r\n"
                                "Left=" + std::to_string(place.left) + "\r\n" +
                                "Top=" + std::to_string(place.top) + "\r\n" +
                                "Width=" + std::to_string(place.width) + "\r\n" +
                                "Height=" + std::to_string(place.height) + "\r\n" +
                                "Maximized=" + YesNo(place.maximized) + "\r\n" +
                                (selected.empty() ? std::string() : "Selected=" + selected + "\r\n");
    // The file also keeps the tree's view choices; lines this writer does not own stay.
    std::string others;
    if (const std::optional<std::string> old = ReadFileBytes(file))
        ForEachLine(*old, [&](std::string_view line) {
            const std::string_view trimmed = TrimSpaces(line);
            if (trimmed.empty() || trimmed[0] == '#') return;
            // A line without = gives the whole trimmed line as its key and is kept unless it
            // equals an owned name; comments are dropped, so the header is not repeated.
            const std::string key = UpperAscii(TrimSpaces(trimmed.substr(0, trimmed.find('='))));
            for (const char* own : {"LEFT", "TOP", "WIDTH", "HEIGHT", "MAXIMIZED", "SELECTED"})
                if (key == own) return;
            (others += trimmed) += "\r\n";
        });
    return WriteFileAtomically(file, content + others);
}

std::optional<WindowPlacement> UsablePlacement(const WindowPlacement& saved,
                                               const std::vector<ScreenArea>& screens,
                                               int minimumWidth, int minimumHeight) {
    if (saved.width <= 0 || saved.height <= 0) return std::nullopt;
    const ScreenArea* home = nullptr;
    for (const ScreenArea& screen : screens) {
        if (screen.width <= 0 || screen.height <= 0) continue;
        // The first usable screen stays as the fallback while later screens are still tested.
        if (!home) home = &screen;  // a window lost from every screen comes back to the first
        const int across = Overlap(saved.left, saved.width, screen.left, screen.width);
        const int down = Overlap(saved.top, kStripHeight, screen.top, screen.height);
        // Example: left 1900, width 800 on a screen spanning 0..1920 overlaps by only 20, less
        // than 100, so the next screen is tried.
        if (across < std::min(kStripWidth, saved.width) || down < kStripHeight) continue;
        home = &screen;
        break;
    }
    if (!home) return std::nullopt;
    const ScreenArea& screen = *home;
    WindowPlacement placed = saved;
    // The size is capped at the screen and then raised to the minimum, so the minimum wins. Width
    // 2500 on a 1920 screen with minimum 800 gives 1920; with minimum 2000 it gives 2000.
    placed.width = std::max(std::min(saved.width, screen.width), minimumWidth);
    placed.height = std::max(std::min(saved.height, screen.height), minimumHeight);
    // Moved inside the screen: the right edge first, so a window wider than the screen (its
    // minimum size) keeps its left edge, title and menu on it.
    const long long right = static_cast<long long>(screen.left) + screen.width;
    const long long bottom = static_cast<long long>(screen.top) + screen.height;
    if (placed.left + static_cast<long long>(placed.width) > right)
        placed.left = static_cast<int>(right - placed.width);
    if (placed.top + static_cast<long long>(placed.height) > bottom)
        placed.top = static_cast<int>(bottom - placed.height);
    // Clamping to the top-left after the right and bottom moves puts a window larger than the
    // screen at its corner, overflowing right and down.
    placed.left = std::max(placed.left, screen.left);
    placed.top = std::max(placed.top, screen.top);
    return placed;
}

}  // namespace qv
