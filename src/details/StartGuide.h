#pragma once
#include <string>
#include <vector>

namespace qv {

// What the details panel says while no game is shown, so that an empty start is never a
// dead end: build the library first, then where the archives go, then choose a game.
struct StartGuide {
    std::string text;
    bool offerBuild = false;  // show the button that builds the library
};

StartGuide GuideFor(bool libraryEmpty, int presentArchives,
                    const std::vector<std::string>& romFolders);

// The title line of the panel with nothing selected.
inline constexpr const char* kNothingSelected = "No game selected";

}  // namespace qv
