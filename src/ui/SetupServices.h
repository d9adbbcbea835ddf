#pragma once
#include <string>

#include "platform/ProcessLauncher.h"
#include "platform/SpeechEngine.h"
#include "ui/Program.h"

namespace qv {

// What the options dialog and the wizard work with: the live settings and services, the
// speech engine, a launcher for the emulator's version and settings runs, the user's home.
struct SetupServices {
    Program& program;
    SpeechEngine& speech;
    ProcessLauncher& launcher;
    std::string homeFolder;
};

}  // namespace qv
