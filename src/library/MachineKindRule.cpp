/*
 * Decides a listed machine's kind in two stages. A catver.ini category, when there is one, is
 * lowered, cut at its first slash and trimmed, and its head is compared exactly with a fixed
 * table; any other non-empty head counts as a game. Only when the category gives no kind do the
 * machine list's flags decide.
 */
#include "library/MachineKindRule.h"

#include <optional>

#include "app/TextFile.h"

namespace qv {

namespace {

// The kind a catver.ini category names by its first part; nothing without a category.
std::optional<MachineKind> KindOfCategory(std::string_view category) {
    const std::string text = LowerAscii(category);
    // Example: "Slot Machine / Reels" gives the head "slot machine" and so Gambling. Text without
    // a slash is taken whole, because find returns npos and substr then keeps everything.
    const std::string_view head = TrimSpaces(std::string_view(text).substr(0, text.find('/')));
    static const struct { std::string_view head; MachineKind kind; } rules[] = {
        {"slot machine", MachineKind::Gambling}, {"casino", MachineKind::Gambling},
        {"medal game", MachineKind::Gambling},   {"electromechanical", MachineKind::Mechanical},
        {"computer", MachineKind::Computer},     {"calculator", MachineKind::Calculator},
        {"game console", MachineKind::System},   {"system", MachineKind::System},
        {"utilities", MachineKind::System},      {"music", MachineKind::System},
        {"printer", MachineKind::System},        {"telephone", MachineKind::System},
        {"radio", MachineKind::System},          {"watch", MachineKind::System},
        {"digital camera", MachineKind::System}, {"device", MachineKind::System},
        {"player", MachineKind::System},
    };
    // An empty or blank category, or one that starts with a slash, gives no kind, so DecideKind
    // falls back to the machine's flags.
    if (head.empty()) return std::nullopt;
    for (const auto& rule : rules)
        if (head == rule.head) return rule.kind;
    return MachineKind::Game;  // a genre, or a handheld or tabletop game
}

}  // namespace

MachineKind DecideKind(const ListedMachine& m, std::string_view category) {
    if (const auto kind = KindOfCategory(category)) return *kind;
    if (m.mechanical) return MachineKind::Mechanical;
    // A negative coin count means no coin slot. The keyboard is tested first, so a keyboard
    // machine that also takes media is still a computer.
    if (m.coins < 0) {
        if (m.keyboard) return MachineKind::Computer;
        if (m.media || !m.display) return MachineKind::System;
    } else if (!m.display) {
        return MachineKind::Gambling;
    }
    return MachineKind::Game;
}

}  // namespace qv
