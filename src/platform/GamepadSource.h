#pragma once
#include <string>
#include <vector>

#include "input/PadIntent.h"

namespace qv {

// Game controllers, arcade sticks and joysticks as a stream of control events. Polled by the
// window's timer on the user-interface thread.
class GamepadSource {
public:
    virtual ~GamepadSource() = default;
    // False when the system's controller support could not start (the program goes on
    // without pads); Problem() then says why.
    virtual bool Available() const = 0;
    virtual std::string Problem() const = 0;
    // Takes in plug and unplug events and returns the control changes since the last call.
    // Unplugging a device releases whatever it held.
    virtual std::vector<PadEvent> Poll() = 0;
    virtual int DeviceCount() const = 0;
};

}  // namespace qv
