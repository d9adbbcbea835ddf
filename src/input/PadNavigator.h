#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "input/PadBindings.h"
#include "input/PadIntent.h"
#include "platform/MonotonicClock.h"

namespace qv {

// Turns control events into intents: one on the press, and for the moving intents repeats
// while the control is held (a first delay, then a steady rate, then faster). While the window
// has lent the controls to a game nothing comes out, and a control still held when they come
// back sends nothing until it was released.
class PadNavigator {
public:
    static constexpr std::int64_t kFirstRepeatMs = 400;
    static constexpr std::int64_t kRepeatMs = 120;
    static constexpr std::int64_t kFastAfterMs = 1500;  // held this long: the fast rate
    static constexpr std::int64_t kFastRepeatMs = 40;

    PadNavigator(const MonotonicClock& clock, PadBindings bindings)
        : clock_(clock), bindings_(bindings) {}

    void SetBindings(const PadBindings& bindings) { bindings_ = bindings; }
    const PadBindings& Bindings() const { return bindings_; }

    std::vector<PadIntent> Handle(const PadEvent& event);
    // The repeats due now.
    std::vector<PadIntent> Tick();
    // The time of the next repeat, or -1 when nothing repeats.
    std::int64_t NextDueMs() const;

    // Lent to a game (true) or taken back (false).
    void SetSuspended(bool suspended);
    bool Suspended() const { return suspended_; }

private:
    struct Held {
        bool down = false;
        bool waitRelease = false;  // held across a hand-over: ignored until released
        std::int64_t since = 0;
        std::int64_t nextDue = 0;
    };
    static bool Repeats(PadIntent intent);

    const MonotonicClock& clock_;
    PadBindings bindings_;
    std::array<Held, kPadButtonCount> held_{};
    bool suspended_ = false;
};

}  // namespace qv
