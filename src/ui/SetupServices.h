#pragma once
#include <string>

#include "platform/ProcessLauncher.h"
#include "platform/SpeechEngine.h"
#include "ui/Program.h"

namespace qv {

class PadController;

// What the options dialog and the wizard work with: the live settings and services, the
// speech engine, a launcher for the emulator's version and settings runs, the user's home.
struct SetupServices {
    Program& program;
    SpeechEngine& speech;
    ProcessLauncher& launcher;
    std::string homeFolder;
    // The main window's pads, whose bindings the options change; none: no pad in this window.
    PadController* pad = nullptr;
};

}  // namespace qv
