#include "ui/LibraryController.h"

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
    : QObject(&form), form_(form), program_(program), wait_(wait) {}

bool LibraryController::BuildLibrary() {
    const Options& options = program_.options;
    LibraryBuildRequest request;
    request.emulator = program_.host.Join(options.MamePath, options.MameExec);
    request.catverFile = FindCatver(options.HistoryFile, program_.appFolder).string();
    request.outFile = options.RomLibraryFile;
    program_.log->WriteLog("Building the ROM library from " + request.emulator + " -listxml");

    BusyCursor busy;
    wait_.Begin("Reading MAME machines ...", true);
    PosixProcessStream process;
    const LibraryBuildResult result =
        BuildRomLibrary(request, process, [this](const LibraryBuildTick& tick) {
            wait_.Status().SetStatus("Reading MAME machines ... " +
                                         program_.regional->FormatNumber(
                                             static_cast<double>(tick.machines), 0));
            program_.yield->Yield();
            // The window closing stops the emulator as Cancel does; this loop keeps running
            // the events until it sees that.
            return closing_ || wait_.CancelRequested();
        });
    program_.log->WriteLog(BuildSummary(result));
    if (result.ok && !closing_) {
        wait_.Status().SetStatus("Loading MAME ROMs Library ...");
        // A fresh collection, so that games the emulator no longer lists disappear.
        program_.romLibrary.Clear();
        NoStatusDisplay quiet;
        LoadRomLibrary(program_.romLibrary, options.RomLibraryFile, *program_.log, quiet);
        // Archives found before there was a library are named now.
        form_.Refresh();
    }
    wait_.End();
    if (!result.ok && !result.cancelled && !closing_)
        program_.prompt->Inform("The ROM library could not be built.\n\n" + result.error,
                                PromptIcon::Critical, app_version::ProgramName);
    if (result.ok) emit libraryBuilt();
    return result.ok;
}

}  // namespace qv
