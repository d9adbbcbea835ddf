#include "ui/SetupController.h"

#include <QAction>

#include "ui/ConfigDialog.h"
#include "ui/InitWizard.h"
#include "ui/PlayForm.h"
#include "ui/StartUp.h"
#include "ui/WaitWindow.h"

namespace qv {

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

void AttachSetup(PlayForm& form, SetupServices services, WaitWindow* wait,
                 std::function<void()> checkVoice, std::function<void()> exitProgram) {
    const MainMenus& menus = form.Menus();
    QObject::connect(menus.mConfig, &QAction::triggered, &form, [&form, services, checkVoice] {
        auto* config = new ConfigDialog(services, &form);
        config->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(config, &QDialog::finished, &form, [checkVoice] {
            if (checkVoice) checkVoice();
        });
        config->open();
    });
    QObject::connect(menus.mMAMEConf, &QAction::triggered, &form,
                     [&form, services, wait, exitProgram] {
                         auto* wizard = new InitWizard(services, wait, &form);
                         wizard->setAttribute(Qt::WA_DeleteOnClose);
                         // The main window stays as it is; only the wait window closes.
                         QObject::connect(wizard, &InitWizard::setupFinished, &form, [wait] {
                             if (wait) wait->hide();
                         });
                         QObject::connect(wizard, &InitWizard::exitRequested, &form,
                                          [exitProgram] { exitProgram(); });
                         wizard->open();
                     });
}

}  // namespace qv
