#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/HttpClient.h"
#include "platform/ProcessLauncher.h"
#include "platform/SpeechEngine.h"
#include "ui/SetupServices.h"

namespace qv {

class AuditController;
class CabinetView;
class DetailsController;
class GameRunController;
class LibraryController;
class NetController;
class GamepadSource;
class MonotonicClock;
class PadActions;
class PadController;
class PlayForm;
class ReferenceController;
class SearchController;
class SetupController;
class TreeViewController;
class VoiceController;
class WaitWindow;
struct Program;

// What the main window works with; all of it outlives the window.
struct MainWindowServices {
    Program& program;
    SpeechEngine& speech;
    ProcessLauncher& gameLauncher;   // games, and the panel's version runs
    ProcessLauncher& checkLauncher;  // the emulator's check of a downloaded set
    ProcessLauncher& setupLauncher;  // the dialogs' version and settings runs
    HttpClient& http;
    WaitWindow* wait = nullptr;      // none: no progress, no Cancel
    std::string homeFolder;
    // The user confirmed the quit question, or chose the wizard's "Exit".
    std::function<void()> endProgram;
    // Pads and sticks, and the clock of their auto-repeat; none: the window has no pad.
    GamepadSource* gamepads = nullptr;
    const MonotonicClock* padClock = nullptr;
    // Open in the Cabinet view once the window is loaded (--cabinet).
    bool cabinet = false;
};

// The main window and the controllers that decide what its clicks do. The controllers are
// children of the form and end with it.
struct MainWindow {
    std::unique_ptr<PlayForm> form;
    DetailsController* details = nullptr;
    VoiceController* voice = nullptr;
    GameRunController* runs = nullptr;
    SearchController* search = nullptr;
    ReferenceController* reference = nullptr;
    NetController* net = nullptr;
    LibraryController* library = nullptr;
    AuditController* audit = nullptr;
    SetupController* setup = nullptr;
    TreeViewController* view = nullptr;
    CabinetView* cabinet = nullptr;
    SetupServices setupServices;
    PadController* pad = nullptr;  // with MainWindowServices::gamepads only
    PadActions* padActions = nullptr;

    ~MainWindow();
};

// Builds the main window with its controllers and connects them: the one place where what the
// window reports meets what decides it. The start-up and every window test call it.
std::unique_ptr<MainWindow> BuildMainWindow(const MainWindowServices& services);

}  // namespace qv
