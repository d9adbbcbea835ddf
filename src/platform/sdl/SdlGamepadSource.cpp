/*
 * Turns SDL2 joystick and game-controller events into PadEvent presses and releases. Poll drains
 * only the joystick-to-controller range of SDL's queue and hands each event to Take. Take opens or
 * closes devices, or maps buttons, stick and hat onto PadButtons. Each open Device keeps what it
 * last reported, so Set emits only changes, and Close can release whatever was still held. Each
 * device has three direction sources (stick, hat and d-pad buttons), which SetDirection merges
 * into one held state. Start runs either from the constructor or from the first Poll that sees a
 * device node in the watched folder.
 */
#include "platform/sdl/SdlGamepadSource.h"

#include <cstdlib>

#include "platform/sdl/SdlLibrary.h"

namespace qv {
namespace {

// A stick counts as pushed past this much of its travel, and as let go below the smaller
// value, so that a stick resting near the edge does not flutter.
constexpr int kAxisOn = 16000;
// For example, a stick at 12000 stays held if it was already pushed (12000 > 10000) but does not
// become pushed (12000 < 16000).
constexpr int kAxisOff = 10000;

// Indexed by direction number 0-3 (up, down, left, right), the same numbers ControllerDirection,
// the axis code and the hat code use.
constexpr PadButton kDirections[4] = {PadButton::DpadUp, PadButton::DpadDown,
                                      PadButton::DpadLeft, PadButton::DpadRight};

// Gives the direction index of a controller d-pad button, or -1 for any other button.
int ControllerDirection(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return 0;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 1;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 2;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 3;
    default: return -1;
    }
}

// Any controller button not listed has no PadButton and is ignored by Take.
bool ControllerButton(int button, PadButton& out) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
    default: return false;
    }
}

// Raw buttons 0-7 map in order onto the same eight PadButtons. For example, button 6 gives Back,
// and button 8 or higher is ignored.
bool RawButton(int button, PadButton& out) {
    static constexpr PadButton kRaw[] = {PadButton::A, PadButton::B, PadButton::X, PadButton::Y,
                                         PadButton::LeftShoulder, PadButton::RightShoulder,
                                         PadButton::Back, PadButton::Start};
    if (button < 0 || button >= 8) return false;
    out = kRaw[button];
    return true;
}

}  // namespace

// A failure here shows only through Available and Problem.
SdlGamepadSource::SdlGamepadSource() { Start(); }

SdlGamepadSource::SdlGamepadSource(const std::string& deviceFolder,
                                   std::function<void(const std::string&)> startFailed)
    : startFailed_(std::move(startFailed)) {
    // If the folder cannot be watched, SDL starts now rather than waiting.
    auto watch = std::make_unique<DeviceNodeWatch>(deviceFolder);
    if (!watch->Watching() || watch->DevicePresent()) {
        Start();
        return;
    }
    available_ = true;  // as far as anyone can tell until a device comes
    waitForDevice_ = std::move(watch);
}

bool SdlGamepadSource::Start() {
    // The watch is dropped before anything can fail, so a failed start is not retried by later
    // polls; they return nothing.
    waitForDevice_.reset();
    // Get fills problem_ when the library cannot be loaded.
    sdl_ = SdlLibrary::Get(problem_);
    if (!sdl_) {
        available_ = false;
        return false;
    }
    // No window of SDL's own ever has the focus: events must come without one.
    sdl_->SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Stops SDL from installing its own signal handlers in the program.
    sdl_->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl_->SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
        problem_ = sdl_->SDL_GetError();
        available_ = false;
        return false;
    }
    available_ = started_ = true;
    // Devices present at start arrive as "added" events at the first poll.
    return true;
}

SdlGamepadSource::~SdlGamepadSource() {
    // sdl_ is set only once started_ is true, so nothing is closed or quit otherwise.
    if (!started_) return;
    for (auto& [instance, device] : devices_) {
        if (device.controller) sdl_->SDL_GameControllerClose(device.controller);
        else sdl_->SDL_JoystickClose(device.joystick);
    }
    sdl_->SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

std::vector<PadEvent> SdlGamepadSource::Poll() {
    std::vector<PadEvent> out;
    // While waiting, each poll only checks the folder; the start happens in the poll that first
    // sees a device.
    if (waitForDevice_) {
        if (!waitForDevice_->DevicePresent()) return out;
        if (!Start()) {
            // Only a start from Poll is reported through startFailed_.
            if (startFailed_) startFailed_(problem_);
            return out;
        }
    }
    if (!started_) return out;
    sdl_->SDL_PumpEvents();
    // Events are taken 32 at a time until none are left in the range from SDL_JOYAXISMOTION to
    // SDL_CONTROLLERDEVICEREMAPPED.
    SDL_Event events[32];
    int count;
    while ((count = sdl_->SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_JOYAXISMOTION,
                                   SDL_CONTROLLERDEVICEREMAPPED)) > 0) {
        for (int i = 0; i < count; ++i) Take(events[i], out);
    }
    // Nothing else is read from SDL's queue: other kinds must not pile up in it.
    sdl_->SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return out;
}

void SdlGamepadSource::Open(int deviceIndex) {
    // Later events name the device by this instance id, not by the index, so devices_ is keyed by
    // it.
    const SDL_JoystickID instance = sdl_->SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A second "added" event for a device that is already open is ignored.
    if (instance < 0 || devices_.count(instance)) return;
    Device device;
    // A device that SDL knows as a controller is opened only as a controller, so Take later uses
    // only its controller events.
    if (sdl_->SDL_IsGameController(deviceIndex)) device.controller = sdl_->SDL_GameControllerOpen(deviceIndex);
    else device.joystick = sdl_->SDL_JoystickOpen(deviceIndex);
    // A device that fails to open is not tracked, and its events are dropped by Take.
    if (!device.controller && !device.joystick) return;
    devices_.emplace(instance, device);
}

void SdlGamepadSource::Close(int instance, std::vector<PadEvent>& out) {
    const auto found = devices_.find(instance);
    if (found == devices_.end()) return;
    Device& device = found->second;
    // A release is sent for every button still down, so nothing stays held after the device is
    // unplugged.
    for (int i = 0; i < kPadButtonCount; ++i)
        if (device.down[i]) out.push_back({static_cast<PadButton>(i), false});
    if (device.controller) sdl_->SDL_GameControllerClose(device.controller);
    else sdl_->SDL_JoystickClose(device.joystick);
    devices_.erase(found);
}

void SdlGamepadSource::Set(Device& device, PadButton button, bool pressed,
                           std::vector<PadEvent>& out) {
    // All PadEvents for buttons and directions are emitted here, so a repeated report of the same
    // state emits nothing.
    bool& down = device.down[static_cast<std::size_t>(button)];
    if (down == pressed) return;
    down = pressed;
    out.push_back({button, pressed});
}

// A direction is held while any of the stick, the hat or the d-pad holds it.
void SdlGamepadSource::SetDirection(Device& device, std::array<bool, 4>& source, int dir, bool on,
                                    std::vector<PadEvent>& out) {
    source[dir] = on;
    // For example, releasing d-pad up while the stick still holds up keeps DpadUp down and emits
    // nothing.
    Set(device, kDirections[dir], device.axisDir[dir] || device.hatDir[dir] || device.buttonDir[dir], out);
}

// An "added" event carries a device index and a "removed" event an instance id, so both are
// handled before the lookup by instance.
void SdlGamepadSource::Take(const SDL_Event& event, std::vector<PadEvent>& out) {
    switch (event.type) {
    case SDL_JOYDEVICEADDED:
        Open(event.jdevice.which);  // a device index
        return;
    case SDL_JOYDEVICEREMOVED:
        Close(event.jdevice.which, out);  // an instance id
        return;
    default:
        break;
    }
    // Controllers report through their controller events, raw joysticks through the joystick
    // events; SDL sends both kinds for a controller.
    int instance = -1;
    bool controllerEvent = false;
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP:
        instance = event.cbutton.which; controllerEvent = true; break;
    case SDL_CONTROLLERAXISMOTION:
        instance = event.caxis.which; controllerEvent = true; break;
    case SDL_JOYBUTTONDOWN: case SDL_JOYBUTTONUP: instance = event.jbutton.which; break;
    case SDL_JOYAXISMOTION: instance = event.jaxis.which; break;
    case SDL_JOYHATMOTION: instance = event.jhat.which; break;
    default: return;
    }
    const auto found = devices_.find(instance);
    if (found == devices_.end()) return;
    Device& device = found->second;
    // This drops the joystick events SDL also sends for a controller, and any controller event for
    // a raw joystick, so each input counts once.
    if (controllerEvent != (device.controller != nullptr)) return;

    PadButton button;
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP: {
        const bool pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
        if (const int dir = ControllerDirection(event.cbutton.button); dir >= 0)
            SetDirection(device, device.buttonDir, dir, pressed, out);
        else if (ControllerButton(event.cbutton.button, button))
            Set(device, button, pressed, out);
        return;
    }
    case SDL_JOYBUTTONDOWN: case SDL_JOYBUTTONUP:
        if (RawButton(event.jbutton.button, button))
            Set(device, button, event.type == SDL_JOYBUTTONDOWN, out);
        return;
    case SDL_CONTROLLERAXISMOTION: case SDL_JOYAXISMOTION: {
        const int axis = controllerEvent ? event.caxis.axis : event.jaxis.axis;
        const int value = controllerEvent ? event.caxis.value : event.jaxis.value;
        // The left stick (axes 0 and 1 of a raw joystick).
        const bool vertical = controllerEvent ? axis == SDL_CONTROLLER_AXIS_LEFTY : axis == 1;
        const bool horizontal = controllerEvent ? axis == SDL_CONTROLLER_AXIS_LEFTX : axis == 0;
        if (!vertical && !horizontal) return;
        // Directions pair as up/down (0, 1) and left/right (2, 3), with the negative end first.
        const int negative = vertical ? 0 : 2;  // up or left
        for (int dir : {negative, negative + 1}) {
            // The value is negated for the negative end, so pushing up (a negative Y) gives a
            // positive along.
            const int along = dir == negative ? -value : value;
            // For example, a value of -20000 on the vertical axis gives along 20000 for up (on)
            // and -20000 for down (off).
            const bool on = device.axisDir[dir] ? along > kAxisOff : along > kAxisOn;
            SetDirection(device, device.axisDir, dir, on, out);
        }
        return;
    }
    case SDL_JOYHATMOTION: {
        // Only the first hat is read.
        if (event.jhat.hat != 0) return;
        const int hat = event.jhat.value;
        // Each bit of the hat value drives one direction, so a diagonal holds two directions.
        SetDirection(device, device.hatDir, 0, hat & SDL_HAT_UP, out);
        SetDirection(device, device.hatDir, 1, hat & SDL_HAT_DOWN, out);
        SetDirection(device, device.hatDir, 2, hat & SDL_HAT_LEFT, out);
        SetDirection(device, device.hatDir, 3, hat & SDL_HAT_RIGHT, out);
        return;
    }
    default:
        return;
    }
}

}  // namespace qv
