/*
 * Holds back presses of Start and B until their release, so that neither acts alone when the two
 * are meant as a chord. Filter decides what passes on, and Tick, polled by the caller, reports a
 * chord held for kHoldMs.
 */
#include "input/CabinetChord.h"

namespace qv {

int CabinetChord::Index(PadButton button) {
    return button == PadButton::Start ? 0 : button == PadButton::B ? 1 : -1;
}

std::vector<PadEvent> CabinetChord::Filter(const PadEvent& event) {
    const int index = Index(event.button);
    if (index < 0) {
        if (event.pressed)
            for (Held& held : held_)
                if (held.down) held.spoiled = true;
        return {event};
    }
    Held& held = held_[index];
    Held& partner = held_[1 - index];
    if (event.pressed) {
        if (held.down) return {};  // a repeated report
        // Pressing the second chord button spoils both, and the hold timer starts from now.
        held = {true, partner.down};
        if (partner.down) {
            partner.spoiled = true;
            fired_ = false;
            since_ = clock_.NowMs();
        }
        return {};
    }
    // A button pressed before Reset was not held back, so only its release goes on.
    if (!held.down) return {event};  // held from before: only its release goes on
    const bool spoiled = held.spoiled;
    held = {};
    if (spoiled) return {};
    // A clean tap is replayed at release as a press followed at once by a release.
    return {{event.button, true}, {event.button, false}};
}

void CabinetChord::Reset() {
    held_ = {};
    fired_ = false;
}

bool CabinetChord::Tick() {
    // fired_ is cleared only when a new chord starts or on Reset, so one hold fires once.
    if (!held_[0].down || !held_[1].down || fired_ || clock_.NowMs() - since_ < kHoldMs) return false;
    fired_ = true;
    return true;
}

}  // namespace qv
