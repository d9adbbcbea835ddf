#pragma once
#include <optional>
#include <string_view>

namespace qv {

// What a press on a pad, a stick or an encoder key asks the main window to do. The core knows
// only these; which control sends which is the bindings' business.
enum class PadIntent {
    Up, Down, Left, Right, PageUp, PageDown, NextLetter, Play, Parent, Favourite, CycleView, Menu,
};
inline constexpr int kPadIntentCount = 12;

// The physical controls, named as on a game controller; raw joysticks are mapped onto them.
enum class PadButton {
    DpadUp, DpadDown, DpadLeft, DpadRight, A, B, X, Y, LeftShoulder, RightShoulder, Back, Start,
};
inline constexpr int kPadButtonCount = 12;

// A control went down or up.
struct PadEvent {
    PadButton button;
    bool pressed;
    bool operator==(const PadEvent&) const = default;
};

// The names used in the bindings file.
std::string_view IntentName(PadIntent intent);
std::string_view ButtonName(PadButton button);
std::optional<PadIntent> IntentNamed(std::string_view name);
std::optional<PadButton> ButtonNamed(std::string_view name);

}  // namespace qv
