/*
 * Keeps the update window's list of eight known files and fills it in two steps: ReadLocalVersions
 * puts each installed version into Company, and CheckForUpdates fetches updates.txt into logs/ and
 * lets ApplyUpdatesTxt set the latest versions. Download then fetches the chosen keys from the
 * live update address into the folder DownloadFolder picks, skipping keys that have no folder
 * here. Both fetches go through the shared Downloader, and keys match known files without regard
 * to case.
 */
#include "net/LiveUpdate.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "app/SupportFileVersions.h"
#include "app/TextFile.h"
#include "net/UpdatesTxt.h"

namespace qv {
namespace fs = std::filesystem;
namespace {

// A linear, case-blind search of the known files; null for a key not among them.
const KnownUpdateFile* Known(const std::string& key) {
    for (const KnownUpdateFile& file : KnownUpdateFiles())
        if (LowerAscii(file.name) == LowerAscii(key)) return &file;
    return nullptr;
}

// The folder of a file setting, whatever the case of its file name.
std::string ParentOf(const std::string& file) {
    const std::string parent = fs::path(file).parent_path().string();
    // A bare setting such as "Cheat.dat" has no parent, so "." is returned instead of the empty
    // text that Download would read as a skipped key.
    return parent.empty() ? "." : parent;
}

std::string Joined(const std::vector<std::string>& keys) {
    std::string text;
    // For example {"a", "b"} gives "a, b"; an empty list gives the empty text.
    for (const std::string& key : keys) text += (text.empty() ? "" : ", ") + key;
    return text;
}

}  // namespace

const std::vector<KnownUpdateFile>& KnownUpdateFiles() {
    static const std::vector<KnownUpdateFile> files = {
        {"MAMEPP.Exe", "MAME executable", "http://www.mamedev.org/", UpdateTarget::Emulator},
        {"FASTMAME.Exe", "FASTMAME executable", "http://www.fastmame.org/",
         UpdateTarget::Emulator},
        {"MAMEANALOG.Exe", "MAME Analog+ executable", "http://www.mameanalog.org/",
         UpdateTarget::Emulator},
        {"Cheat.Dat", "MAME cheat file", "http://www.mamecheat.co.uk/", UpdateTarget::Cheats},
        {"HiScore.Dat", "MAME high score table information", "http://highscore.mameworld.info/",
         UpdateTarget::HiScore},
        {"History.Dat", "MAME ROM history", "http://www.arcade-history.com/",
         UpdateTarget::History},
        {"MAMEInfo.Dat", "MAME ROM information", "http://www.mameworld.info/mameinfo/",
         UpdateTarget::MameInfo},
        {"MAME_ROM_Lib.inc", "Quorvane ROM information file",
         "http://downloads.quorvane.org/quorvane/", UpdateTarget::AppFolder},
    };
    return files;
}

std::string UpdateDownloads::Status() const {
    if (failed.empty()) return "Downloads complete.";
    return "Not downloaded: " + Joined(failed) + " (see the activity log)";
}

std::string UpdateDownloads::Reason() const {
    std::string text;
    for (const std::string& problem : problems) text += (text.empty() ? "" : "; ") + problem;
    if (skipped.empty()) return text;
    // For example problems {"p1"} and skipped {"x"} give "p1; x: installed by the system's package
    // manager here, not downloaded."; with no problems the skipped part stands alone.
    return text + (text.empty() ? "" : "; ") + Joined(skipped) +
           ": installed by the system's package manager here, not downloaded.";
}

LiveUpdate::LiveUpdate(const Options& options, fs::path appFolder, HostConventions host,
                       Downloader& downloader, Prompt& prompt, EmulatorVersionCheck& versions)
    : options_(options),
      appFolder_(std::move(appFolder)),
      host_(host),
      downloader_(downloader),
      prompt_(prompt),
      versions_(versions) {
    for (const KnownUpdateFile& file : KnownUpdateFiles()) {
        // Keyed by lower-case name so any spelling finds the row; both versions read "Unknown"
        // until ReadLocalVersions and CheckForUpdates replace them.
        GameItem* item = list_.Add(LowerAscii(file.name));
        item->Category = file.name;
        item->Notes = file.description;
        item->RomFile = file.source;
        item->Company = "Unknown";
        item->MameVersion = "Unknown";
    }
}

std::string LiveUpdate::LocalVersion(const std::string& key) {
    const std::string lower = LowerAscii(key);
    const KnownUpdateFile* file = Known(lower);
    // "mame.exe" is no list key but is still answered through the emulator version check.
    if (lower == "mame.exe" || (file && file->target == UpdateTarget::Emulator)) {
        std::string name = lower;
        // The emulator builds carry no extension on this host.
        if (!host_.executablesHaveExtension) name.resize(name.size() - 4);
        return versions_.GetMAMEVer(name, false);
    }
    if (!file) return {};
    switch (file->target) {
        case UpdateTarget::Cheats: return GetCheatVer(options_);
        case UpdateTarget::HiScore: return GetHiscoreVer(options_, host_);
        case UpdateTarget::History: return GetHistoryVer(options_);
        case UpdateTarget::MameInfo: return GetMAMEInfoVer(options_);
        case UpdateTarget::AppFolder: return GetROMLibVer(options_);
        case UpdateTarget::Emulator: break;
    }
    return {};
}

void LiveUpdate::ReadLocalVersions() {
    for (GameItem& item : list_) item.Company = LocalVersion(item.Key());
}

std::string LiveUpdate::DownloadFolder(const std::string& key) const {
    const KnownUpdateFile* file = Known(key);
    if (!file) return {};
    switch (file->target) {
        case UpdateTarget::Cheats: return ParentOf(options_.CheatsFile);
        case UpdateTarget::History: return ParentOf(options_.HistoryFile);
        case UpdateTarget::MameInfo: return ParentOf(options_.MameInfoFile);
        case UpdateTarget::AppFolder: return appFolder_.string();
        // MamePath belongs to the package manager: nothing is written there.
        case UpdateTarget::Emulator:
        // An empty folder makes Download put the key in skipped rather than fetch it.
        case UpdateTarget::HiScore: return {};
    }
    return {};
}

bool LiveUpdate::CheckForUpdates() {
    const fs::path logs = appFolder_ / "logs";
    const fs::path copy = logs / "updates.txt";
    std::error_code error;
    // The old copy goes first so that the existence test below proves this fetch stored the file;
    // Store keeps even an HTML body, whose lines ApplyUpdatesTxt counts.
    fs::remove(copy, error);
    const DownloadOutcome got = downloader_.Fetch(options_.LiveUpdateURL, "updates.txt",
                                                  logs.string(), true, FailedBody::Store);
    // An empty list, a failed transfer and an error status all leave nothing to read; the
    // status or the failure goes into the message. An unresolved host had its own message.
    if (got.kind == BodyKind::Empty || (got.kind != BodyKind::None && got.stored.empty())) {
        prompt_.Inform("Error: Could not retrieve update information" +
                           (got.problem.empty() ? std::string() : "\r\n" + got.problem),
                       PromptIcon::Information);
        return false;
    }
    // A kept body whose copy is not found also ends here without a message of its own.
    if (got.kind == BodyKind::None || !fs::exists(copy)) return false;
    std::ifstream in(copy, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const UpdatesTxtResult result = ApplyUpdatesTxt(text.str(), list_);
    // One box for each HTML line found in the list, yet the run still counts as read.
    for (int i = 0; i < result.htmlLines; ++i)
        prompt_.Inform("Error, bad url or something ...", PromptIcon::Critical);
    return true;
}

UpdateDownloads LiveUpdate::Download(const std::vector<std::string>& keys,
                                     const std::function<void(const std::string&)>& status) {
    UpdateDownloads done;
    // This base already ends in "/", so Fetch adds only the key, asking for the live update
    // address + "/" + key.
    const std::string base = options_.LiveUpdateURL + "/";
    for (const std::string& key : keys) {
        const std::string folder = DownloadFolder(key);
        if (folder.empty()) {
            done.skipped.push_back(key);
            continue;
        }
        if (status) status("Downloading " + key + " ... ");
        const DownloadOutcome got = downloader_.Fetch(base, key, folder, true);
        if (got.kind != BodyKind::Binary) {
            done.failed.push_back(key);
            // A failure without a reason adds the key alone, so problems can hold fewer entries
            // than failed.
            if (!got.problem.empty()) done.problems.push_back(got.problem);
        }
    }
    return done;
}

}  // namespace qv
