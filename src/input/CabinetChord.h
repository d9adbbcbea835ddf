#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "input/PadIntent.h"
#include "platform/MonotonicClock.h"

namespace qv {

// The way out of the Cabinet view on a pad: Start and B held down together for a second. So
// that the chord never does something else on the way (people never press two buttons in the
// same millisecond), the press of Start or of B is passed on only when that button is let go
// with nothing else pressed meanwhile; together they are the chord's alone. A single press of
// either never leaves.
class CabinetChord {
public:
    static constexpr std::int64_t kHoldMs = 1000;

    explicit CabinetChord(const MonotonicClock& clock) : clock_(clock) {}

    // The control events to pass on in place of this one.
    std::vector<PadEvent> Filter(const PadEvent& event);
    // True once when Start and B have been held together long enough.
    bool Tick();
    // Forgets what is held (the controls were lent to a game or came back).
    void Reset();

private:
    struct Held {
        bool down = false;     // its press held back
        bool spoiled = false;  // something else went down meanwhile: its own press is dropped
    };
    static int Index(PadButton button);

    const MonotonicClock& clock_;
    std::array<Held, 2> held_{};  // Start, B
    bool fired_ = false;
    std::int64_t since_ = 0;      // when both were down
};

}  // namespace qv
