#pragma once
#include <functional>

#include "ui/SetupServices.h"

namespace qv {

class InitWizard;
class PlayForm;
class WaitWindow;

// Start-up without config.inc: the wizard on its own; "Finish" loads the main window, "Exit"
// calls exitProgram. The wizard deletes itself when it closes.
InitWizard* ShowFirstRunWizard(SetupServices services, WaitWindow* wait, PlayForm& form,
                               std::function<void()> exitProgram);

// The main window's "Options ..." (then CheckVoice runs again) and "Initialize MAME" (the
// wizard over the window; "Exit" ends the program there too). Both open window-modal.
void AttachSetup(PlayForm& form, SetupServices services, WaitWindow* wait,
                 std::function<void()> checkVoice, std::function<void()> exitProgram);

}  // namespace qv
