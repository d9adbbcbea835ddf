#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ActivityLog.h"
#include "app/EmulatorVersion.h"
#include "app/HostConventions.h"
#include "app/Options.h"
#include "platform/EventYield.h"
#include "platform/ProcessLauncher.h"

namespace qv {

// The emulator builds the first-run wizard accepts without asking, compared upper-cased:
// "MAMEPP.EXE", "MAME.EXE", "FASTMAME.EXE", "MAMEANALOG.EXE", or the bare names here.
bool IsAcceptedExecutable(const std::string& fileName, const HostConventions& host);

// The emulator folder a location text names: the executable name is removed when it is the
// last part of the text (only there: "mame" is also a common folder name), and the result
// always ends in the separator, because every user of MamePath joins names to it.
std::string EmulatorFolderOf(const std::string& location, const std::string& executable,
                             const HostConventions& host);

// The classic layout under MamePath: ROMS, CHEAT.DAT, SNAP, HI, ARTWORK, HISTORY.DAT,
// MAMEINFO.DAT, STA and MARQUEE beside the emulator, the controller folder = MamePath and the
// controller file DEFAULT.ZIP.
void DeriveClassicLocations(Options& options);

// What a current emulator's -showconfig names: the first entry of each search path, with
// $HOME expanded (relative entries are passed over). Settings it leaves out stay empty.
struct EmulatorPaths {
    std::string rompath, snapshot_directory, artpath, cheatpath, ctrlrpath, state_directory,
        samplepath;
    // Every absolute entry of rompath, in its order: the folders the emulator searches.
    std::vector<std::string> romFolders;
};
EmulatorPaths ParseShowConfig(std::string_view output, const std::string& homeFolder);

// Puts the named paths into the settings; what is not named keeps its value. The cheat file
// keeps its file name and moves into the cheat folder.
void ApplyEmulatorPaths(Options& options, const EmulatorPaths& paths,
                        const HostConventions& host);

// Runs an emulator build with "-showconfig" (argument list, no shell), its output going to
// logs/<name>-showconfig.log, and waits at most maxWait for it to end. Every answer is kept in
// emulator_settings.inc ($HOME in the emulator's inipath read as homeFolder).
class EmulatorSettingsQuery {
public:
    EmulatorSettingsQuery(std::filesystem::path appFolder, HostConventions host,
                          ActivityLog& log, ProcessLauncher& launcher, EventYield& yield,
                          std::chrono::milliseconds maxWait = std::chrono::seconds(10));

    // The output, or nothing when the emulator could not be run or did not end in time.
    std::optional<std::string> ShowConfig(const std::string& mamePath, const std::string& name,
                                          const std::string& homeFolder);
    // The start's query: the kept answer while the executable and its mame.ini files are
    // unchanged; otherwise a run.
    std::optional<std::string> CachedShowConfig(const std::string& mamePath,
                                                const std::string& name,
                                                const std::string& homeFolder);

private:
    std::filesystem::path appFolder_;
    HostConventions host_;
    ActivityLog& log_;
    ProcessLauncher& launcher_;
    EventYield& yield_;
    std::chrono::milliseconds maxWait_;
};

// "Test MAME" and the wizard's browse: MamePath and MameExec from the location text and the
// executable name, then the other locations: the classic layout for a classic emulator and
// under Windows conventions, the emulator's own settings for a current one. An emulator whose
// version cannot be read leaves the other locations as they are. Returns the version found.
EmulatorVersion DeriveLocations(Options& options, const std::string& location,
                                const std::string& executable, const HostConventions& host,
                                EmulatorVersionCheck& versionCheck,
                                EmulatorSettingsQuery& settingsQuery,
                                const std::string& homeFolder);

}  // namespace qv
