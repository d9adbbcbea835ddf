#pragma once
#include <string>
#include <vector>

#include "app/EmulatorVersion.h"
#include "app/HostConventions.h"
#include "app/Options.h"

namespace qv {

// The options dialog's lists: the file locations and the voice texts, each bound to the
// setting it edits.

enum class BrowseKind { File, Path };
enum class VersionSource { None, Emulator, Cheats, History, MameInfo, Hiscore };

struct LocationEntry {
    const char* caption;
    std::string Options::*setting;
    BrowseKind kind;
    const char* prompt;
    const char* source;     // where the file can be had, or nullptr
    bool versionCheck;      // "Check Version ..." enabled
    VersionSource version;  // what "Check Version ..." reads
};

struct TextEntry {
    const char* caption;
    std::string Options::*setting;
};

// The 13 file locations and the 7 voice texts, in list order.
const std::vector<LocationEntry>& LocationEntries();
const std::vector<TextEntry>& VoiceTextEntries();

// "Source: " + address, or "Source: Not Available".
std::string SourceLine(const LocationEntry& entry);

// The version label after "Check Version ...": "Version: " + the reader's result, or
// "Version/Updated: Not available" for an entry without a reader.
std::string VersionLine(const LocationEntry& entry, const Options& options,
                        const HostConventions& host, EmulatorVersionCheck& versionCheck);

// How "Browse ..." asks. A folder entry uses a folder chooser here; under Windows conventions
// it keeps the classic file chooser on "dir.txt" with the hint appended to the title.
struct BrowseRequest {
    bool folder = false;
    std::string title;
    std::string proposed;
};
BrowseRequest BrowseRequestFor(const LocationEntry& entry, const std::string& fieldText,
                               const HostConventions& host);

// What a chosen path puts into the field. "MAME Path" stays a folder: choosing the emulator
// itself puts its folder into the field and its name into `executable`.
struct BrowseOutcome {
    std::string field;
    std::string executable;  // new MameExec, or empty
};
BrowseOutcome BrowsedLocation(const LocationEntry& entry, const std::string& chosen,
                              const Options& options, const HostConventions& host);

// Stores a location text into the entry's setting. "MAME Path" is kept a folder ending in the
// separator; a typed path of an existing file there is split into folder and MameExec.
void StoreLocation(Options& options, const LocationEntry& entry, const std::string& text,
                   const HostConventions& host);

}  // namespace qv
