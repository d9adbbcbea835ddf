#include "input/PadNavigator.h"

#include <algorithm>

namespace qv {

bool PadNavigator::Repeats(PadIntent intent) {
    switch (intent) {
    case PadIntent::Up: case PadIntent::Down: case PadIntent::PageUp: case PadIntent::PageDown:
    case PadIntent::NextLetter:
        return true;
    default:
        return false;
    }
}

std::vector<PadIntent> PadNavigator::Handle(const PadEvent& event) {
    Held& held = held_[static_cast<std::size_t>(event.button)];
    const std::int64_t now = clock_.NowMs();
    if (!event.pressed) {
        held = Held{};
        return {};
    }
    if (held.down) return {};  // a second press report of a held control
    held.down = true;
    held.since = now;
    held.nextDue = now + kFirstRepeatMs;
    held.waitRelease = suspended_;
    if (suspended_) return {};
    const auto intent = bindings_.IntentOf(event.button);
    if (!intent) return {};
    return {*intent};
}

std::vector<PadIntent> PadNavigator::Tick() {
    std::vector<PadIntent> due;
    if (suspended_) return due;
    const std::int64_t now = clock_.NowMs();
    for (int i = 0; i < kPadButtonCount; ++i) {
        Held& held = held_[static_cast<std::size_t>(i)];
        if (!held.down || held.waitRelease) continue;
        const auto intent = bindings_.IntentOf(static_cast<PadButton>(i));
        if (!intent || !Repeats(*intent)) continue;
        // A late tick sends one repeat, not a burst that would overshoot the selection.
        if (now >= held.nextDue) {
            due.push_back(*intent);
            const std::int64_t step = now - held.since >= kFastAfterMs ? kFastRepeatMs : kRepeatMs;
            held.nextDue = std::max(held.nextDue + step, now + 1);
        }
    }
    return due;
}

std::int64_t PadNavigator::NextDueMs() const {
    if (suspended_) return -1;
    std::int64_t next = -1;
    for (int i = 0; i < kPadButtonCount; ++i) {
        const Held& held = held_[static_cast<std::size_t>(i)];
        const auto intent = bindings_.IntentOf(static_cast<PadButton>(i));
        if (!held.down || held.waitRelease || !intent || !Repeats(*intent)) continue;
        if (next < 0 || held.nextDue < next) next = held.nextDue;
    }
    return next;
}

void PadNavigator::SetSuspended(bool suspended) {
    suspended_ = suspended;
    // Whatever is held now was pressed for the game (or is still held from the choice that
    // started it): it must be let go before it counts again.
    for (Held& held : held_)
        if (held.down) held.waitRelease = true;
}

}  // namespace qv
