/*
 * Start-up steps in order: StartReadingAhead before Qt starts, BeginRun, then OpenFirstWindow.
 * With config.inc, OpenFirstWindow loads the settings, the emulator's version, the ROM library and
 * the ROM folders before the main window's load; without it, it sets the defaults and hands over
 * to the wizard. LearnRomFolders is public and can also run on its own.
 */
#include "ui/StartUp.h"

#include "app/EmulatorLocations.h"
#include "app/EmulatorVersion.h"
#include "app/OptionsFile.h"
#include "app/RunHeader.h"
#include "app/TextFile.h"
#include "catalogue/RomFolderScan.h"
#include "catalogue/RomLibrary.h"
#include "ui/PlayForm.h"
#include "ui/WaitWindow.h"

namespace qv {

void StartReadingAhead(const std::filesystem::path& appFolder, const HostConventions& host,
                       const std::string& homeFolder) {
    const auto configFile = appFolder / "config.inc";
    // Without config.inc nothing is read ahead.
    if (!FileExists(configFile)) return;
    // Only the built-in defaults exist at this point, so the library is read from its default
    // file, and the peek at config.inc is given the default ROM folder as well.
    Options defaults;
    SetDefaults(defaults, appFolder, host, homeFolder);
    LoadRomLibraryAhead(defaults.RomLibraryFile);
    ListFolderFilesAhead(PeekDefaultRomFolder(configFile, defaults.DefaultROMdir));
}

void BeginRun(Program& program, HostInfo& hostInfo, int screenWidth, int screenHeight,
              const std::string& homeFolder) {
    program.log->SetEnabled(true);
    WriteRunHeader(*program.log, hostInfo, screenWidth, screenHeight, *program.regional,
                   *program.clock);
    SetDefaults(program.options, program.appFolder, program.host, homeFolder, &hostInfo);
}

void LearnRomFolders(Program& program, ProcessLauncher& launcher, const std::string& homeFolder) {
    EmulatorSettingsQuery query(program.appFolder, program.host, *program.log, launcher,
                                *program.yield);
    // Cleared first, so a failed query or output with no rompath leaves no folders from before.
    program.romFolders.clear();
    if (const auto output = query.CachedShowConfig(program.options.MamePath, program.options.MameExec,
                                                     homeFolder))
        program.romFolders = ParseShowConfig(*output, homeFolder).romFolders;
    if (!program.romFolders.empty()) {
        std::string joined;
        // Joined with semicolons for a single log line, e.g. folders a and b give "a;b".
        for (const std::string& folder : program.romFolders) joined += (joined.empty() ? "" : ";") + folder;
        program.log->WriteLog("MAME's ROM folders: " + joined);
    }
}

void OpenFirstWindow(Program& program, HostInfo& hostInfo, const std::string& homeFolder,
                     ProcessLauncher& launcher, WaitWindow& wait, PlayForm& form,
                     const std::function<void()>& showWizard) {
    Options& options = program.options;
    ActivityLog& log = *program.log;
    const auto configFile = program.appFolder / "config.inc";
    if (FileExists(configFile)) {
        wait.Begin("Initializing ...", false);
        LoadOptions(options, configFile, log, wait);
        EmulatorVersionCheck versionCheck(options, program.appFolder, program.host, log,
                                          launcher, *program.yield);
        // Only the text of the detected version is kept on program.
        program.mameVersion = versionCheck.DetectAtStart(options.MameExec).text;
        LoadRomLibrary(program.romLibrary, options.RomLibraryFile, log, wait);
        LearnRomFolders(program, launcher, homeFolder);
        form.Load();
        return;
    }
    // No settings yet: the wizard creates them and then opens the main window.
    SetDefaults(options, program.appFolder, program.host, homeFolder, &hostInfo);
    showWizard();
}

}  // namespace qv
