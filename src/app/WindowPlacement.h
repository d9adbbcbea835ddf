#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// Where the main window was when the program ended, kept in a small file of its own in the
// application folder (config.inc keeps its fixed layout, which other tools read).
inline constexpr const char* kWindowPlacementFile = "window.inc";

struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
    bool operator==(const WindowPlacement&) const = default;
};

// A screen's available area (without panels and docks), in desktop coordinates.
struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The saved placement, or nothing when the file is missing or any value is absent or not a
// sensible number.
std::optional<WindowPlacement> ReadWindowPlacement(const std::filesystem::path& file);
// Writes through a temporary file, with the tree node that was selected (its key; empty: none);
// returns an error text, empty on success.
std::string WriteWindowPlacement(const std::filesystem::path& file, const WindowPlacement& place,
                                 const std::string& selectedNode = {});
// The tree node key saved as selected; empty when there is none (the placement itself may be
// missing or bad and the selection still stands).
std::string ReadSelectedNode(const std::filesystem::path& file);

// The placement to restore on these screens: on the screen that holds the window's top strip
// (else the first screen), cut to its size (but kept at least minimum) and moved inside it, so
// the title bar and the far edge with the play button are on the screen; nothing when there is
// no screen.
std::optional<WindowPlacement> UsablePlacement(const WindowPlacement& saved,
                                               const std::vector<ScreenArea>& screens,
                                               int minimumWidth, int minimumHeight);

}  // namespace qv
