/*
 * Opens the set-up windows: the first-run wizard, the options dialog, and the wizard reopened from
 * the main window. Each window deletes itself when closed and reports back through signals relayed
 * by the controller.
 */
#include "ui/SetupController.h"

#include "ui/ConfigDialog.h"
#include "ui/InitWizard.h"
#include "ui/PlayForm.h"
#include "ui/StartUp.h"
#include "ui/WaitWindow.h"

namespace qv {

// The first-run wizard has no parent. When it finishes, the ROM folders are learned and then the
// form loads. The form is the connection's context, so the lambdas are dropped if the form goes
// away.
InitWizard* ShowFirstRunWizard(SetupServices services, WaitWindow* wait, PlayForm& form,
                               std::function<void()> exitProgram) {
    auto* wizard = new InitWizard(services, wait);
    wizard->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(wizard, &InitWizard::setupFinished, &form, [&form, services] {
        LearnRomFolders(services.program, services.launcher, services.homeFolder);
        form.Load();
    });
    QObject::connect(wizard, &InitWizard::exitRequested, &form,
                     [exitProgram = std::move(exitProgram)] { exitProgram(); });
    wizard->show();
    return wizard;
}

SetupController::SetupController(PlayForm& form, SetupServices services, WaitWindow* wait)
    : QObject(&form), form_(form), services_(services), wait_(wait) {}

void SetupController::OpenOptions() {
    auto* config = new ConfigDialog(services_, &form_);
    config->setAttribute(Qt::WA_DeleteOnClose);
    connect(config, &QDialog::finished, this, &SetupController::optionsClosed);
    // open() returns at once; the dialog's result code reaches optionsClosed when it finishes.
    config->open();
}

void SetupController::OpenWizard() {
    auto* wizard = new InitWizard(services_, wait_, &form_);
    wizard->setAttribute(Qt::WA_DeleteOnClose);
    // The main window stays as it is; only the wait window closes.
    connect(wizard, &InitWizard::setupFinished, this, [this] {
        Waiting(wait_).End();
    });
    // Exit is relayed as this controller's own signal.
    connect(wizard, &InitWizard::exitRequested, this, &SetupController::exitRequested);
    wizard->open();
}

}  // namespace qv
