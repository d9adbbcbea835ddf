#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "input/PadIntent.h"

namespace qv {

// Which intent each control sends (a control may send none). Kept in controls.inc in the
// application folder, one "Button<TAB>Intent" line per bound control.
class PadBindings {
public:
    // d-pad (and left stick) move, shoulders page, Back jumps to the next letter, A plays, B goes up a
    // folder, X marks a favourite, Y cycles the views, Start opens the menus.
    static PadBindings Defaults();

    std::optional<PadIntent> IntentOf(PadButton button) const {
        return intents_[static_cast<std::size_t>(button)];
    }
    void Bind(PadButton button, std::optional<PadIntent> intent) {
        intents_[static_cast<std::size_t>(button)] = intent;
    }

    // "#" comments and empty lines are skipped; nothing when a line names no known control or
    // intent, so that a damaged file is never taken for the user's choice.
    static std::optional<PadBindings> Parse(std::string_view bytes);
    std::string Text() const;

    bool operator==(const PadBindings&) const = default;

private:
    std::array<std::optional<PadIntent>, kPadButtonCount> intents_{};
};

inline constexpr const char* kPadBindingsFile = "controls.inc";

struct PadBindingsLoad {
    PadBindings bindings;
    // Empty when the file was read or is missing; else why the defaults are used (for the log).
    // The file is left as it is: only a save the user asks for replaces it.
    std::string problem;
};
PadBindingsLoad ReadPadBindings(const std::filesystem::path& file);
// Through a temporary file and a rename; an error text, empty on success.
std::string WritePadBindings(const std::filesystem::path& file, const PadBindings& bindings);

}  // namespace qv
