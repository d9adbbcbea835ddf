/*
 * Converts intents and controls to and from the names used in the bindings file, with one array of
 * names per enumeration indexed by the enumeration's value.
 */
#include "input/PadIntent.h"

#include <array>

namespace qv {
namespace {

// The names must stay in the enumeration's order, because a value's index is its position here;
// for example, Play is index 7.
constexpr std::array<std::string_view, kPadIntentCount> kIntentNames = {
    "Up", "Down", "Left", "Right", "PageUp", "PageDown", "NextLetter", "Play", "Parent",
    "Favourite", "CycleView", "Menu"};
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "A", "B", "X", "Y", "LeftShoulder",
    "RightShoulder", "Back", "Start"};

// A linear, case-sensitive exact match that returns the first index whose name equals the given
// one, or nothing when no name matches.
template <typename Enum, std::size_t N>
std::optional<Enum> Named(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<Enum>(i);
    return std::nullopt;
}

}  // namespace

// The enumeration value is used directly as the array index, with no range check.
std::string_view IntentName(PadIntent intent) { return kIntentNames[static_cast<std::size_t>(intent)]; }
std::string_view ButtonName(PadButton button) { return kButtonNames[static_cast<std::size_t>(button)]; }
std::optional<PadIntent> IntentNamed(std::string_view name) { return Named<PadIntent>(kIntentNames, name); }
std::optional<PadButton> ButtonNamed(std::string_view name) { return Named<PadButton>(kButtonNames, name); }

}  // namespace qv
