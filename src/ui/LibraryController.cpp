#include "ui/LibraryController.h"

#include <QAction>

#include "app/AppVersion.h"
#include "catalogue/RomLibrary.h"
#include "library/CatverIni.h"
#include "library/RomLibraryBuild.h"
#include "platform/PosixProcessStream.h"
#include "ui/BusyCursor.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/WaitWindow.h"

namespace qv {

LibraryController::LibraryController(PlayForm& form, Program& program, WaitWindow* wait)
    : QObject(&form), form_(form), program_(program), wait_(wait) {
    QAction* command = form.Menus().mBuildLibrary;
    command->setEnabled(true);  // the window's load switches it off again when Edit is No
    connect(command, &QAction::triggered, this, [this] { BuildLibrary(); });
    // The window closing in the middle of a build stops the emulator as Cancel does; the
    // build's own loop keeps running the events until it sees that.
    connect(&form, &PlayForm::quitConfirmed, this, [this] { closing_ = true; });
}

bool LibraryController::BuildLibrary() {
    const Options& options = program_.options;
    LibraryBuildRequest request;
    request.emulator = program_.host.Join(options.MamePath, options.MameExec);
    request.catverFile = FindCatver(options.HistoryFile, program_.appFolder).string();
    request.outFile = options.RomLibraryFile;
    program_.log->WriteLog("Building the ROM library from " + request.emulator + " -listxml");

    BusyCursor busy;
    if (wait_) {
        wait_->AllowCancel(true);
        wait_->show();
        wait_->raise();
        wait_->SetStatus("Reading MAME machines ...");
    }
    PosixProcessStream process;
    const LibraryBuildResult result =
        BuildRomLibrary(request, process, [this](const LibraryBuildTick& tick) {
            if (wait_)
                wait_->SetStatus("Reading MAME machines ... " +
                                 program_.regional->FormatNumber(static_cast<double>(tick.machines), 0));
            program_.yield->Yield();
            return closing_ || (wait_ && wait_->CancelRequested());
        });
    program_.log->WriteLog(BuildSummary(result));
    if (result.ok && !closing_) {
        if (wait_) wait_->SetStatus("Loading MAME ROMs Library ...");
        // A fresh collection, so that games the emulator no longer lists disappear.
        program_.romLibrary.Clear();
        NoStatusDisplay quiet;
        LoadRomLibrary(program_.romLibrary, options.RomLibraryFile, *program_.log, quiet);
        // Archives found before there was a library are named now.
        form_.Refresh();
    }
    if (wait_) {
        wait_->AllowCancel(false);
        wait_->hide();
    }
    if (!result.ok && !result.cancelled && !closing_)
        program_.prompt->Inform("The ROM library could not be built.\n\n" + result.error,
                                PromptIcon::Critical, app_version::ProgramName);
    if (result.ok) emit form_.libraryBuilt();
    return result.ok;
}

}  // namespace qv
