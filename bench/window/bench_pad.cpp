// From a pad's button to the selection moving in the main window: SDL's virtual controller on
// the real SDL path, the window built as the start-up builds it over 10,000 owned games.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <QTreeView>

#include "BenchData.h"
#include "BenchProgram.h"
#include "SilentPrompt.h"
#include "catalogue/GameTreeBuilder.h"
#include "platform/PosixProcessLauncher.h"
#include "platform/qt/QtEventYield.h"
#include "platform/qt/QtHttpClient.h"
#include "platform/sdl/SdlGamepadSource.h"
#include "ui/MainWindow.h"
#include "ui/PadController.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/TreePane.h"

namespace {

using namespace qv;

// No voice in a benchmark.
class NoSpeech final : public SpeechEngine {
public:
    bool Initialise() override { return false; }
    int VoiceCount() override { return 0; }
    bool SelectVoice(int) override { return false; }
    std::string VoiceName(int) override { return {}; }
    std::string VoiceDescription(int, int) override { return {}; }
    void Stop() override {}
    bool Say(const std::string&) override { return false; }
    std::string AboutEngine() override { return {}; }
};

// A virtual game controller with every axis and button, opened; SDL must be running.
SDL_Joystick* AttachVirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    return SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
}

void BM_PadToSelection(benchmark::State& run) {
    Program program;
    bench::PrepareProgram(program, "pad-home");
    program.options.Speak = false;
    bench::FillRomLibrary(program.romLibrary, 45000);
    bench::FillGameRecords(program.gameRecords, 10000, 45000);

    NoSpeech speech;
    PosixProcessLauncher launcher;
    QtHttpClient http;
    SdlGamepadSource gamepads;
    SteadyClock clock;
    if (!gamepads.Available()) {
        run.SkipWithError(("SDL: " + gamepads.Problem()).c_str());
        return;
    }
    MainWindowServices services{program, speech, launcher, launcher, launcher, http, nullptr, "", {}};
    services.gamepads = &gamepads;
    services.padClock = &clock;
    auto window = BuildMainWindow(services);
    PlayForm& form = *window->form;
    form.resize(1280, 900);
    form.show();
    form.RebuildTree();
    QTreeView* tree = form.Pane().View();
    const QModelIndex alpha = form.Pane().Model().IndexOf(form.Tree().Find("alpha_"));
    tree->expand(alpha);
    tree->setCurrentIndex(form.Pane().Model().index(0, 0, alpha));

    SDL_Joystick* pad = AttachVirtualPad();
    window->pad->Poll();

    int step = 0;
    for (auto _ : run) {
        // Down for a while, then up again, so every pass moves the selection.
        const int button = (step++ / 200) % 2 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        const QModelIndex before = tree->currentIndex();
        SDL_JoystickSetVirtualButton(pad, button, 1);
        window->pad->Poll();
        if (tree->currentIndex() == before) run.SkipWithError("the selection did not move");
        tree->viewport()->repaint();
        run.PauseTiming();
        SDL_JoystickSetVirtualButton(pad, button, 0);
        window->pad->Poll();
        run.ResumeTiming();
    }
    SDL_JoystickClose(pad);
}
BENCHMARK(BM_PadToSelection)->Unit(benchmark::kMillisecond);

// What the pad's polling costs with nothing happening: one poll of SDL with a device plugged in
// (the window polls 60 times a second while one is).
void BM_PadIdlePoll(benchmark::State& run) {
    SdlGamepadSource gamepads;
    SDL_Joystick* pad = AttachVirtualPad();
    gamepads.Poll();
    for (auto _ : run) benchmark::DoNotOptimize(gamepads.Poll());
    SDL_JoystickClose(pad);
}
BENCHMARK(BM_PadIdlePoll)->Unit(benchmark::kMicrosecond);

}  // namespace
