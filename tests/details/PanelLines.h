#pragma once
#include <optional>
#include <string>

#include "details/DetailsState.h"

namespace qv::test {

// A panel colour or text as words, so one check compares several lines of the panel.
inline std::string Ink(std::optional<Rgb> c) {
    if (!c) return "unset";
    return c == colours::Green ? "green" : c == colours::Red ? "red" : c == colours::Blue ? "blue"
         : c == colours::Black ? "black" : "?";
}
inline std::string Line(const PanelText& t) { return t.text + " [" + Ink(t.colour) + "]"; }

}  // namespace qv::test
