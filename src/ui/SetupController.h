#pragma once
#include <QObject>

#include "ui/SetupServices.h"

namespace qv {

class InitWizard;
class PlayForm;
class WaitWindow;

// Start-up without config.inc: the wizard on its own; "Finish" loads the main window, "Exit"
// calls exitProgram. The wizard deletes itself when it closes.
InitWizard* ShowFirstRunWizard(SetupServices services, WaitWindow* wait, PlayForm& form,
                               std::function<void()> exitProgram);

// The main window's "Options ..." and "Initialize MAME" (the wizard over the window). Both open
// window-modal.
class SetupController final : public QObject {
    Q_OBJECT
public:
    SetupController(PlayForm& form, SetupServices services, WaitWindow* wait);

    void OpenOptions();
    void OpenWizard();
    // The window's pads, made after this controller.
    void SetPad(PadController* pad) { services_.pad = pad; }

signals:
    // The options dialog closed (the voice is checked again).
    void optionsClosed();
    // The wizard's "Exit": the program ends.
    void exitRequested();

private:
    PlayForm& form_;
    SetupServices services_;
    WaitWindow* wait_;
};

}  // namespace qv
