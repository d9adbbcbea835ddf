// The SDL path with SDL's own virtual devices: a known controller and an unknown stick,
// plugged in and out while in use.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/sdl/SdlGamepadSource.h"
#include "support/TempDir.h"

namespace qv::test {
namespace {

using B = PadButton;
using Events = std::vector<PadEvent>;

// A virtual device plugged in for the test; SDL's handle moves its controls.
struct VirtualPad {
    // The zeroed descriptor leaves every unset field, callbacks included, at zero; a controller
    // gets SDL's full axis and button counts so SDL maps it as a game controller, while the stick
    // gets two axes, eight buttons and one hat.
    explicit VirtualPad(bool controller) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_ARCADE_STICK;
        desc.naxes = controller ? SDL_CONTROLLER_AXIS_MAX : 2;
        desc.nbuttons = controller ? SDL_CONTROLLER_BUTTON_MAX : 8;
        desc.nhats = controller ? 0 : 1;
        desc.name = controller ? "Virtual pad" : "Virtual stick";
        // SDL returns -1 when attaching fails, which the tests check through `index`.
        index = SDL_JoystickAttachVirtualEx(&desc);
        handle = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { Unplug(); }
    // The null check makes a second call, as from the destructor after an explicit unplug, do
    // nothing.
    void Unplug() {
        if (!handle) return;
        const int instance = SDL_JoystickInstanceID(handle);
        SDL_JoystickClose(handle);
        handle = nullptr;
        // The device is detached by its current index, found from its instance id, since indexes
        // can move as devices come and go.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
    }
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(handle, button, down); }
    void Axis(int axis, int value) { SDL_JoystickSetVirtualAxis(handle, axis, static_cast<Sint16>(value)); }
    void Hat(Uint8 value) { SDL_JoystickSetVirtualHat(handle, 0, value); }
    int index = -1;
    SDL_Joystick* handle = nullptr;
};

// A Poll is needed after each plug or unplug before DeviceCount reflects it.
TEST(GamepadSourceTest, ControllerAndUnknownStickReportControlsAndUnpluggingReleasesThem) {
    SdlGamepadSource source;
    ASSERT_TRUE(source.Available()) << source.Problem();
    // With nothing plugged in, polling gives no events and no devices.
    EXPECT_EQ(source.Poll(), Events{});
    EXPECT_EQ(source.DeviceCount(), 0);

    auto pad = std::make_unique<VirtualPad>(true);
    ASSERT_GE(pad->index, 0) << SDL_GetError();
    source.Poll();
    ASSERT_EQ(source.DeviceCount(), 1);
    const struct { const char* name; std::function<void()> act; Events seen; } padRows[] = {
        {"A down", [&] { pad->Button(SDL_CONTROLLER_BUTTON_A, true); }, {{B::A, true}}},
        {"A up", [&] { pad->Button(SDL_CONTROLLER_BUTTON_A, false); }, {{B::A, false}}},
        {"start", [&] { pad->Button(SDL_CONTROLLER_BUTTON_START, true); }, {{B::Start, true}}},
        {"right shoulder", [&] { pad->Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true); }, {{B::RightShoulder, true}}},
        {"d-pad up", [&] { pad->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true); }, {{B::DpadUp, true}}},
        {"stick up too: still one up", [&] { pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000); }, {}},
        {"d-pad let go, stick holds", [&] { pad->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, false); }, {}},
        {"stick near centre", [&] { pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -12000); }, {}},
        {"stick centred", [&] { pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0); }, {{B::DpadUp, false}}},
        {"stick right, short of the mark", [&] { pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 12000); }, {}},
        {"stick right", [&] { pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 20000); }, {{B::DpadRight, true}}},
        {"unplugged while held", [&] { pad.reset(); },
         {{B::Start, false}, {B::RightShoulder, false}, {B::DpadRight, false}}},
    };
    // Each row acts and then polls once; the events are sorted by button, highest first, so the
    // order in which the source reports a release on unplugging does not matter.
    for (const auto& row : padRows) {
        row.act();
        Events seen = source.Poll();
        std::sort(seen.begin(), seen.end(), [](auto a, auto b) { return a.button > b.button; });
        EXPECT_EQ(seen, row.seen) << row.name;
    }
    EXPECT_EQ(source.DeviceCount(), 0);

    VirtualPad stick(false);  // not in the controller database: the raw joystick rules
    ASSERT_GE(stick.index, 0) << SDL_GetError();
    source.Poll();
    // This confirms SDL has no mapping for the stick, so the raw joystick rules are what is
    // tested.
    ASSERT_FALSE(SDL_IsGameController(stick.index));
    ASSERT_EQ(source.DeviceCount(), 1);
    const struct { const char* name; std::function<void()> act; Events seen; } stickRows[] = {
        {"button 0 is A", [&] { stick.Button(0, true); }, {{B::A, true}}},
        {"button 3 is Y", [&] { stick.Button(3, true); }, {{B::Y, true}}},
        {"button 7 is Start", [&] { stick.Button(7, true); }, {{B::Start, true}}},
        {"axis 1 down", [&] { stick.Axis(1, 32767); }, {{B::DpadDown, true}}},
        {"axis 1 back", [&] { stick.Axis(1, 0); }, {{B::DpadDown, false}}},
        {"hat left", [&] { stick.Hat(SDL_HAT_LEFT); }, {{B::DpadLeft, true}}},
        {"hat centred", [&] { stick.Hat(SDL_HAT_CENTERED); }, {{B::DpadLeft, false}}},
        {"axis 0 left", [&] { stick.Axis(0, -32768); }, {{B::DpadLeft, true}}},
    };
    // No sorting here: each stick action yields at most one event.
    for (const auto& row : stickRows) {
        row.act();
        EXPECT_EQ(source.Poll(), row.seen) << row.name;
    }
}

// SDL waits for a readable joystick or event node in the device folder, which may not exist
// yet; once started, devices plug in as before.
TEST(GamepadSourceTest, SdlStartsOnlyOnceADeviceNodeAppears) {
    namespace fs = std::filesystem;
    // The first loop varies the folder's contents before the source is built; the second changes
    // it while the source polls.
    TempDir dir;
    const fs::path folder = dir / "input";
    std::vector<std::string> failures;
    const auto failed = [&](const std::string& problem) { failures.push_back(problem); };

    const struct { const char* name; std::function<void()> before; bool startsAtOnce; } openRows[] = {
        {"no folder yet", [] {}, false},
        {"only a mouse node", [&] { dir.Write("input/mice", ""); }, false},
        {"an event node", [&] { dir.Write("input/event3", ""); }, true},
    };
    for (const auto& row : openRows) {
        // The folder is removed each time so a row never sees an earlier row's nodes.
        fs::remove_all(folder);
        row.before();
        SdlGamepadSource source(folder.string(), failed);
        EXPECT_EQ(source.Started(), row.startsAtOnce) << row.name;
        // The source counts as available even when SDL has not started yet.
        EXPECT_TRUE(source.Available()) << row.name;
    }
    // The folder's parent does not exist either.
    SdlGamepadSource unwatchable((dir / "none" / "input").string(), failed);
    EXPECT_TRUE(unwatchable.Started()) << "nothing would tell of a device: SDL starts at once";

    fs::remove_all(folder);
    SdlGamepadSource source(folder.string(), failed);
    const struct { const char* name; std::function<void()> act; bool started; } plugRows[] = {
        {"nothing yet", [] {}, false},
        {"the folder appears", [&] { fs::create_directory(folder); }, false},
        {"a folder of links", [&] { fs::create_directory(folder / "by-id"); }, false},
        {"a joystick node", [&] { dir.Write("input/js0", ""); }, true},
    };
    for (const auto& row : plugRows) {
        row.act();
        // Polling drives the check for device nodes; a bare folder or a subfolder of links is not
        // enough, while a joystick node starts SDL.
        EXPECT_EQ(source.Poll(), Events{}) << row.name;
        EXPECT_EQ(source.Started(), row.started) << row.name;
    }
    VirtualPad pad(true);
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    source.Poll();
    EXPECT_EQ(source.DeviceCount(), 1);
    // The failure callback was never called by any of the sources.
    EXPECT_EQ(failures, std::vector<std::string>{});
}

}  // namespace
}  // namespace qv::test
