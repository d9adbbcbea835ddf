#include "ui/Application.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <cstdlib>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/ProgramArguments.h"
#include "app/SingleCopy.h"
#include "platform/HttpModuleClient.h"
#include "platform/PosixFolderLock.h"
#include "platform/PosixHostInfo.h"
#include "platform/PosixProcessLauncher.h"
#include "platform/SpeechModuleEngine.h"
#include "platform/StopSignalPipe.h"
#include "platform/qt/QtEventYield.h"
#include "platform/qt/QtPrompt.h"
#include "platform/qt/QtRegional.h"
#include "platform/MonotonicClock.h"
#include "platform/sdl/SdlGamepadSource.h"
#include "ui/AppFolder.h"
#include "ui/HelpPages.h"
#include "ui/MainWindow.h"
#include "ui/ReadyProbe.h"
#include "ui/SetupController.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/StartUp.h"
#include "ui/WaitWindow.h"

namespace qv {

int RunQuorvane(int argc, char** argv) {
#ifdef __GLIBC__
    // One malloc arena for all threads: the start's helpers (the ROM folder's listing, Qt's
    // event and bus threads) would each keep one of their own, about 1 MB resident in all.
    mallopt(M_ARENA_MAX, 1);
#endif
    // Answered before Qt starts: --help and --version need no display and touch no folder.
    const ArgumentsOutcome arguments = ReadProgramArguments({argv + 1, argv + argc});
    if (!arguments.run) {
        // stdio rather than iostreams: <iostream> would build the C++ locale at every start.
        std::fwrite(arguments.out.data(), 1, arguments.out.size(), stdout);
        std::fflush(stdout);
        std::fwrite(arguments.err.data(), 1, arguments.err.size(), stderr);
        return arguments.exitCode;
    }
    const std::string home = QDir::homePath().toStdString();
    const auto appFolder = ApplicationFolder(std::getenv("QUORVANE_HOME"), std::getenv("XDG_DATA_HOME"), home);
    StartReadingAhead(appFolder, HostConventions::Posix(), home);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    // The program ends when the user confirms the quit question, not when the main window
    // hides itself behind the help window or the about box.
    QApplication::setQuitOnLastWindowClosed(false);

    Program program;
    program.appFolder = appFolder;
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

    // The speech engine, the launchers and the client outlive the window that uses them.
    SpeechModuleEngine speech;             // its module loads when speech is first wanted
    PosixProcessLauncher gameLauncher;
    PosixProcessLauncher checkLauncher;    // the emulator's check of a downloaded set
    PosixProcessLauncher versionLauncher;  // version and settings runs
    HttpModuleClient http;                 // the window's downloads; its module loads on the first
    WaitWindow wait(program.yield.get());
    // The quit question's Yes and the wizard's "Exit" end the program at once. An end asked
    // for before the event loop runs (a stop signal during the start) is remembered: exit()
    // alone would be lost, and the program would go on running.
    bool ended = false;
    const auto endProgram = [&ended] {
        ended = true;
        QCoreApplication::exit(0);
    };
    // Without SDL the program goes on with no pad (and a log line). SDL waits for a device.
    SdlGamepadSource gamepads("/dev/input", [&](const std::string& problem) {
        program.log->WriteLog("Game controllers are not available: " + problem);
    });
    SteadyClock padClock;
    MainWindowServices services{program, speech, gameLauncher, checkLauncher, versionLauncher,
                                http, &wait, home, endProgram};
    services.gamepads = &gamepads;
    services.padClock = &padClock;
    services.cabinet = arguments.cabinet;
    const std::unique_ptr<MainWindow> window = BuildMainWindow(services);
    PlayForm& form = *window->form;
    WatchReady(form);
    if (stop_signal_pipe::Install()) {
        auto* stops = new QSocketNotifier(stop_signal_pipe::ReadFd(), QSocketNotifier::Read, &app);
        QObject::connect(stops, &QSocketNotifier::activated, &form, [&form] {
            if (const int number = stop_signal_pipe::Take())
                form.EndForSignal(stop_signal_pipe::Name(number));
        });
    }
    OpenFirstWindow(program, hostInfo, home, versionLauncher, wait, form,
                    [&] { ShowFirstRunWizard(window->setupServices, &wait, form, endProgram); });
    return ended ? 0 : app.exec();
}

}  // namespace qv
