#include "ui/Application.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <iostream>

#include "app/ProgramArguments.h"
#include "app/SingleCopy.h"
#include "platform/PosixFolderLock.h"
#include "platform/PosixHostInfo.h"
#include "platform/PosixProcessLauncher.h"
#include "platform/qt/QtEventYield.h"
#include "platform/qt/QtHttpClient.h"
#include "platform/qt/QtPrompt.h"
#include "platform/qt/QtRegional.h"
#include "platform/qt/QtSpeechEngine.h"
#include "ui/AppFolder.h"
#include "ui/GameRoadController.h"
#include "ui/HelpPages.h"
#include "ui/LibraryController.h"
#include "ui/AuditController.h"
#include "ui/NetController.h"
#include "ui/ReadyProbe.h"
#include "ui/ReferenceController.h"
#include "ui/SetupController.h"
#include "ui/TreeViewController.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/StartUp.h"
#include "ui/WaitWindow.h"

namespace qv {

int RunQuorvane(int argc, char** argv) {
    // Answered before Qt starts: --help and --version need no display and touch no folder.
    const ArgumentsOutcome arguments = ReadProgramArguments({argv + 1, argv + argc});
    if (!arguments.run) {
        std::cout << arguments.out << std::flush;
        std::cerr << arguments.err;
        return arguments.exitCode;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    // The program ends when the user confirms the quit question, not when the main window
    // hides itself behind the help window or the about box.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::string home = QDir::homePath().toStdString();
    Program program;
    program.appFolder = ApplicationFolder(std::getenv("QUORVANE_HOME"),
                                          std::getenv("XDG_DATA_HOME"), home);
    program.prompt = std::make_unique<QtPrompt>();
    // Held until the program ends; a second copy on the same folder stops here.
    PosixFolderLock folderLock;
    const FolderClaim claim = ClaimApplicationFolder(program.appFolder, folderLock, *program.prompt);
    if (!claim.proceed) return 1;
    PrepareApplicationFolder(program.appFolder);
    EnsureHelpPages(program.appFolder);
    program.regional = std::make_unique<QtRegional>();
    program.clock = std::make_unique<SystemClock>();
    program.yield = std::make_unique<QtEventYield>();
    program.OpenLog();

    PosixHostInfo hostInfo(program.prompt.get());
    QSize screen(0, 0);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) screen = primary->size();
    BeginRun(program, hostInfo, screen.width(), screen.height(), home);

    // The speech engine and the game launcher outlive the window that uses them.
    QtSpeechEngine speech;
    PosixProcessLauncher gameLauncher;
    QtHttpClient http;  // the window's downloads go through it
    PosixProcessLauncher checkLauncher;  // the emulator's check of a downloaded set
    WaitWindow wait(program.yield.get());
    PlayForm form(program, &wait);
    WatchReady(form);
    auto* road = new GameRoadController(form, program, speech, gameLauncher);  // owned by the window
    ReferenceController* reference = AttachReference(form, program, *road);
    new NetController(form, program, *road, *reference, &wait, http, checkLauncher);  // owned by the window
    new LibraryController(form, program, &wait);  // owned by the window
    new AuditController(form, program, &wait);    // owned by the window
    new TreeViewController(form, program, *road);  // owned by the window
    QObject::connect(&form, &PlayForm::quitConfirmed, &app, [] { QCoreApplication::exit(0); });

    PosixProcessLauncher versionLauncher;
    const SetupServices setup{program, speech, versionLauncher, home};
    // The wizard's "Exit" ends the program at once, without the quit question.
    const auto exitProgram = [] { QCoreApplication::exit(0); };
    AttachSetup(form, setup, &wait, [road] { road->Voice().CheckVoice(); }, exitProgram);
    OpenFirstWindow(program, hostInfo, home, versionLauncher, wait, form,
                    [&] { ShowFirstRunWizard(setup, &wait, form, exitProgram); });
    return app.exec();
}

}  // namespace qv
