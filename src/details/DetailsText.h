#pragma once
#include <string>

#include "catalogue/GameTree.h"

namespace qv {

// The views the details text area holds.
enum class TextView { None, Notes, History, Info, Log };

// A view's short name as the window marks the text area with it: "Notes", "Hist", "Info",
// "Log", "" for none.
constexpr const char* TextViewName(TextView view) {
    switch (view) {
        case TextView::Notes: return "Notes";
        case TextView::History: return "Hist";
        case TextView::Info: return "Info";
        case TextView::Log: return "Log";
        case TextView::None: break;
    }
    return "";
}

// The details text area as plain data: what it shows, in which colour, which view it holds
// and whether the user may type in it. Text lines end in CR LF. The window renders this and
// feeds the user's typing back into Text.
struct DetailsText {
    std::string Text;
    Rgb Colour = colours::LightBlue;
    TextView View = TextView::None;
    bool ReadOnly = true;
};

namespace textcolours {
inline constexpr Rgb Searching{128, 255, 128};
inline constexpr Rgb Shown{128, 128, 255};
inline constexpr Rgb Failure{255, 0, 0};
inline constexpr Rgb NoNotesRecord{0, 255, 0};
}  // namespace textcolours

}  // namespace qv
