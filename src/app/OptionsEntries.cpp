/*
 * Describes the options dialog's two lists as static tables whose entries carry a member pointer
 * into Options, and turns a location entry plus the current settings into the dialog's texts and
 * stored values. BrowseRequestFor decides how a browse asks, BrowsedLocation turns the chosen path
 * into field text (and, for the emulator folder entry, an executable name), and StoreLocation
 * writes a field's text back through the member pointer. Host conventions with case-insensitive
 * paths switch to the classic behaviour: uppercased paths, a file chooser on dir.txt for folders,
 * and executables recognised by their .EXE suffix.
 */
#include "app/OptionsEntries.h"

#include <filesystem>
#include <system_error>

#include "app/EmulatorLocations.h"
#include "app/SupportFileVersions.h"
#include "app/TextFile.h"

namespace qv {

namespace {

// VersionLine returns this when an entry has no version source; unlike the other results it has no
// "Version: " prefix.
constexpr const char* kNoVersion = "Version/Updated: Not available";

// The emulator folder entry is recognised by the member it edits, not by its caption or position,
// so reordering the table keeps its folder-and-executable handling.
bool IsEmulatorFolderEntry(const LocationEntry& entry) {
    return entry.setting == &Options::MamePath;
}

std::string RemoveAll(std::string text, const std::string& what) {
    // An empty pattern would be found at the same position on every pass and the loop would never
    // end, so an empty MamePath leaves the text unchanged.
    if (what.empty()) return text;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Folder and file name of a chosen path, split at the last separator.
std::pair<std::string, std::string> Split(const std::string& path, const HostConventions& host) {
    // Both the host separator and '/' count. With a backslash separator, "C:\MAME\MAME.EXE" gives
    // {"C:\MAME\", "MAME.EXE"}, and the folder keeps its trailing separator; a path without a
    // separator gives an empty folder and the whole path as name.
    const auto cut = path.find_last_of(std::string(1, host.separator) + "/");
    if (cut == std::string::npos) return {"", path};
    return {path.substr(0, cut + 1), path.substr(cut + 1)};
}

// True only for an existing regular file with the owner execute bit set. The error_code overload
// reports failures instead of throwing, so a missing path counts as not executable.
bool IsExecutableFile(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return !error && std::filesystem::is_regular_file(status) &&
           (status.permissions() & std::filesystem::perms::owner_exec) !=
               std::filesystem::perms::none;
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

const std::vector<LocationEntry>& LocationEntries() {
    using O = Options;
    using K = BrowseKind;
    using V = VersionSource;
    // Built once on the first call and shared by every caller; the order is the list order shown
    // in the dialog.
    static const std::vector<LocationEntry> entries{
        {"MAME Path", &O::MamePath, K::File, "Select MAME.EXE or MAMEPP.EXE",
         "https://www.mamedev.org/", true, V::Emulator},
        {"Default MAME Executable", &O::MameExec, K::File, "Select default MAME .exe file",
         "https://www.progettosnaps.net/", true, V::None},
        {"ROM Path", &O::DefaultROMdir, K::Path, "Select path of ROMs", nullptr, false, V::None},
        {"Cheats File", &O::CheatsFile, K::File, "Select CHEAT.DAT",
         "https://www.mamecheat.co.uk/", true, V::Cheats},
        {"Controller File", &O::CtrlrFile, K::File, "Select file to use for custom controls",
         nullptr, false, V::None},
        {"Controller Path", &O::CtrlrDir, K::Path, "Select Controller Path", nullptr, false,
         V::None},
        {"High Score Path", &O::HighDir, K::Path, "Select Hi Score Path",
         "https://docs.mamedev.org/plugins/hiscore.html", true, V::Hiscore},
        {"Artwork Path", &O::ArtworkDir, K::Path, "Select Artwork Path", nullptr, false, V::None},
        {"Snapshot Path", &O::SnapDir, K::Path, "Select Snapshot Path", nullptr, false, V::None},
        {"Marquee Path", &O::MarqueeDir, K::Path, "Select Marquee Path", nullptr, false, V::None},
        {"History File", &O::HistoryFile, K::File, "Select HISTORY.DAT File",
         "https://www.arcade-history.com/", true, V::History},
        {"MAME Info File", &O::MameInfoFile, K::File, "Select MAMEINFO.DAT File",
         "https://mameinfo.mameworld.info/", true, V::MameInfo},
        {"State Path", &O::StateDir, K::Path, "Select State Path", nullptr, false, V::None},
    };
    return entries;
}

const std::vector<TextEntry>& VoiceTextEntries() {
    static const std::vector<TextEntry> entries{
        {"Intro Voice", &Options::Intro}, {"No Rating", &Options::Rate0},
        {"1 Star", &Options::Rate1},      {"2 Stars", &Options::Rate2},
        {"3 Stars", &Options::Rate3},     {"4 Stars", &Options::Rate4},
        {"5 Stars", &Options::Rate5},
    };
    return entries;
}

std::string SourceLine(const LocationEntry& entry) {
    return std::string("Source: ") + (entry.source ? entry.source : "Not Available");
}

std::string VersionLine(const LocationEntry& entry, const Options& options,
                        const HostConventions& host, EmulatorVersionCheck& versionCheck) {
    switch (entry.version) {
        case VersionSource::Emulator:
            // The emulator entry's version comes from options.MameExec, not from the MamePath
            // setting the entry edits.
            return "Version: " + versionCheck.GetMAMEVer(options.MameExec, true);
        case VersionSource::Cheats: return "Version: " + GetCheatVer(options);
        case VersionSource::History: return "Version: " + GetHistoryVer(options);
        case VersionSource::MameInfo: return "Version: " + GetMAMEInfoVer(options);
        case VersionSource::Hiscore: return "Version: " + GetHiscoreVer(options, host);
        case VersionSource::None: break;
    }
    return kNoVersion;
}

BrowseRequest BrowseRequestFor(const LocationEntry& entry, const std::string& fieldText,
                               const HostConventions& host) {
    if (entry.kind == BrowseKind::File) return {false, entry.prompt, fieldText};
    // Under case-insensitive conventions a folder entry uses a file chooser that proposes
    // "dir.txt"; BrowsedLocation later drops that file name. Elsewhere a real folder chooser
    // starts at the field text.
    if (host.caseInsensitivePaths)
        return {false, std::string(entry.prompt) + " (Select dir.txt in the correct directory)",
                "dir.txt"};
    return {true, entry.prompt, fieldText};
}

BrowseOutcome BrowsedLocation(const LocationEntry& entry, const std::string& chosen,
                              const Options& options, const HostConventions& host) {
    // Under classic conventions the path is uppercased before any splitting or comparison, so
    // every field text it yields is upper case.
    const bool classic = host.caseInsensitivePaths;
    const std::string path = classic ? UpperAscii(chosen) : chosen;
    if (entry.kind == BrowseKind::Path) {
        if (!classic) {
            std::string folder = path;
            while (folder.size() > 1 && folder.back() == host.separator) folder.pop_back();
            return {folder, ""};
        }
        // The classic chooser picks a file inside the folder: drop its name and the backslash.
        std::string folder = Split(path, host).first;
        if (!folder.empty()) folder.pop_back();
        return {folder, ""};
    }
    // The folder, with its trailing separator, goes into the field and the file name becomes the
    // executable, whatever kind of file was chosen.
    if (IsEmulatorFolderEntry(entry)) {
        const auto [folder, name] = Split(path, host);
        return {folder, name};
    }
    // A choice that is not executable goes into the field unchanged (uppercased under classic
    // conventions). Elsewhere the check runs on the original chosen path, on disk.
    const bool executable = classic ? EndsWith(path, ".EXE") : IsExecutableFile(chosen);
    if (!executable) return {path, ""};
    // With MamePath "C:\MAME\" and chosen "c:\mame\mame64.exe", the uppercased
    // "C:\MAME\MAME64.EXE" becomes "MAME64.EXE"; the removal matches the stored MamePath
    // case-sensitively.
    if (classic) return {RemoveAll(path, options.MamePath), ""};
    // An executable inside the emulator folder is named by its bare name.
    const auto [folder, name] = Split(path, host);
    if (folder == EmulatorFolderOf(options.MamePath, "", host)) return {name, ""};
    // An executable in any other folder keeps its full path.
    return {path, ""};
}

void StoreLocation(Options& options, const LocationEntry& entry, const std::string& text,
                   const HostConventions& host) {
    // Every other entry stores the text unchanged through its member pointer.
    if (!IsEmulatorFolderEntry(entry)) {
        options.*entry.setting = text;
        return;
    }
    // A text naming an existing regular file is split: "/opt/emu/mame" sets MamePath "/opt/emu/"
    // and MameExec "mame". Anything else, including a folder or a path that does not exist, goes
    // through EmulatorFolderOf and leaves MameExec as it was.
    if (IsRegularFile(text)) {
        const auto [folder, name] = Split(text, host);
        options.MamePath = folder;
        options.MameExec = name;
        return;
    }
    options.MamePath = EmulatorFolderOf(text, "", host);
}

}  // namespace qv
