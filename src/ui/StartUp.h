#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "app/HostConventions.h"
#include "platform/HostInfo.h"
#include "platform/ProcessLauncher.h"
#include "ui/Program.h"

namespace qv {

class PlayForm;
class WaitWindow;

// The start-up sequence in two halves, so that the windows can be created in between.

// With config.inc in the application folder, starts reading the ROM library (at its default
// place) and listing the ROM folder config.inc names, on threads of their own, before Qt
// starts: the reads then overlap Qt's own start, which leaves a core idle. OpenFirstWindow
// and the records' scan take what they read, or read again when it does not fit.
void StartReadingAhead(const std::filesystem::path& appFolder, const HostConventions& host,
                       const std::string& homeFolder);

// Enables the log, writes the run header and sets the built-in defaults.
void BeginRun(Program& program, HostInfo& hostInfo, int screenWidth, int screenHeight,
              const std::string& homeFolder);

// With config.inc: the wait window, the settings, the emulator's version and the ROM library,
// then the main window's load, which closes the wait window. Without it: the built-in
// defaults again and showWizard, whose "Finish" opens the main window.
void OpenFirstWindow(Program& program, HostInfo& hostInfo, const std::string& homeFolder,
                     ProcessLauncher& launcher, WaitWindow& wait, PlayForm& form,
                     const std::function<void()>& showWizard);

// The emulator's own ROM folders (every rompath entry of its -showconfig) into
// program.romFolders, so they are scanned and passed on; none when it cannot tell.
void LearnRomFolders(Program& program, ProcessLauncher& launcher, const std::string& homeFolder);

}  // namespace qv
