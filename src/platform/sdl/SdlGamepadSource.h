#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceNodeWatch.h"
#include "platform/GamepadSource.h"

typedef struct _SDL_GameController SDL_GameController;
struct _SDL_Joystick;
typedef struct _SDL_Joystick SDL_Joystick;
union SDL_Event;

namespace qv {

struct SdlLibrary;

// SDL2's game-controller API (with its controller database) for the devices SDL knows, and the
// raw joystick for the others: axes 0/1 and the first hat are the directions, buttons 0-3
// A/B/X/Y, 4/5 the shoulders, 6 Back and 7 Start. Only SDL's joystick and controller
// subsystems are started: no video, no audio. SDL itself is loaded when it is started.
class SdlGamepadSource final : public GamepadSource {
public:
    // SDL starts at once.
    SdlGamepadSource();
    // SDL (its threads, udev and a few megabytes) starts only once a device node the user may
    // read is in deviceFolder: at once when there is one or when the folder cannot be watched,
    // otherwise at the poll that finds one. A start that fails after construction is told to
    // startFailed (a failure during construction shows in Available and Problem, as usual).
    SdlGamepadSource(const std::string& deviceFolder,
                     std::function<void(const std::string& problem)> startFailed);
    ~SdlGamepadSource() override;
    SdlGamepadSource(const SdlGamepadSource&) = delete;
    SdlGamepadSource& operator=(const SdlGamepadSource&) = delete;

    bool Available() const override { return available_; }
    std::string Problem() const override { return problem_; }
    std::vector<PadEvent> Poll() override;
    int DeviceCount() const override { return static_cast<int>(devices_.size()); }
    bool Started() const { return started_; }

private:
    struct Device {
        SDL_GameController* controller = nullptr;  // or, for a raw joystick:
        SDL_Joystick* joystick = nullptr;
        std::array<bool, kPadButtonCount> down{};  // as reported, so releases can be sent
        std::array<bool, 4> axisDir{};             // directions held by the stick (up, down, left, right)
        std::array<bool, 4> hatDir{};
        std::array<bool, 4> buttonDir{};           // the controller's d-pad buttons
    };
    bool Start();
    void Open(int deviceIndex);
    void Close(int instance, std::vector<PadEvent>& out);
    void Take(const SDL_Event& event, std::vector<PadEvent>& out);
    void Set(Device& device, PadButton button, bool pressed, std::vector<PadEvent>& out);
    void SetDirection(Device& device, std::array<bool, 4>& source, int dir, bool on,
                      std::vector<PadEvent>& out);

    bool available_ = false;  // until a start fails, when SDL waits for a device
    bool started_ = false;
    std::string problem_;
    const SdlLibrary* sdl_ = nullptr;  // once started
    std::unique_ptr<DeviceNodeWatch> waitForDevice_;  // until SDL is started
    std::function<void(const std::string&)> startFailed_;
    std::map<int, Device> devices_;  // by SDL instance id
};

}  // namespace qv
