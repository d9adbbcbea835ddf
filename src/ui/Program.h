#pragma once
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ActivityLog.h"
#include "app/HostConventions.h"
#include "app/Options.h"
#include "catalogue/KeyedCollection.h"
#include "catalogue/RomAudit.h"
#include "platform/Clock.h"
#include "platform/EventYield.h"
#include "platform/Prompt.h"
#include "platform/Regional.h"

namespace qv {

// What lives for the whole run: the settings, the two game collections, the activity log and
// the services every window needs. Start-up creates one and passes it by reference; tests build
// one with fixed formats and a scripted prompt.
struct Program {
    std::filesystem::path appFolder;
    HostConventions host = HostConventions::Posix();
    std::unique_ptr<Regional> regional;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<EventYield> yield;
    std::unique_ptr<Prompt> prompt;
    std::unique_ptr<ActivityLog> log;  // quorvane.log in appFolder

    Options options;
    LibraryEntries romLibrary;    // mame_rom_lib.inc
    KeyedCollection gameRecords;  // games.inc merged with the ROM folder
    // The emulator's own ROM folders (its rompath) beside DefaultROMdir, scanned and passed on.
    std::vector<std::string> romFolders;
    AuditBook audit;  // audit.inc: the emulator's verdict on every owned set
    std::string mameVersion;  // of the default emulator, "#N/A" when unknown

    // Every folder the archives are looked for in: DefaultROMdir first, then romFolders.
    std::vector<std::string> RomFolders() const {
        std::vector<std::string> folders{options.DefaultROMdir};
        for (const std::string& folder : romFolders)
            if (std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(folder);
        return folders;
    }

    // Creates the log once the services are set.
    void OpenLog() {
        log = std::make_unique<ActivityLog>(appFolder / "quorvane.log", *regional, *clock, *yield);
    }
};

}  // namespace qv
