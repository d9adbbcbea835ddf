#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/EmulatorVersion.h"
#include "app/HostConventions.h"
#include "app/Options.h"
#include "catalogue/KeyedCollection.h"
#include "net/DownloadEngine.h"

namespace qv {

// The eight files the update window knows, in list order: name as spelled, description,
// the makers' own address (informative), and where a download goes.
enum class UpdateTarget { Emulator, Cheats, HiScore, History, MameInfo, AppFolder };
struct KnownUpdateFile {
    const char* name;
    const char* description;
    const char* source;
    UpdateTarget target;
};
const std::vector<KnownUpdateFile>& KnownUpdateFiles();

// What "Download Selected Files" did.
struct UpdateDownloads {
    std::vector<std::string> failed;   // keys whose download did not bring a whole file
    std::vector<std::string> problems; // why each failed one failed, as the engine said it
    std::vector<std::string> skipped;  // keys that are never downloaded here, with the reason
    std::string Status() const;        // "Downloads complete." or which files failed
    std::string Reason() const;        // why failed and skipped rows brought nothing, or empty
};

// The live update's state: the update list (key: lower-case name, Category: name as spelled,
// Notes: description, RomFile: source, Company: local version, MameVersion: latest version).
class LiveUpdate {
public:
    LiveUpdate(const Options& options, std::filesystem::path appFolder, HostConventions host,
               Downloader& downloader, Prompt& prompt, EmulatorVersionCheck& versions);

    const KeyedCollection& List() const { return list_; }
    // Reads every local version anew.
    void ReadLocalVersions();
    std::string LocalVersion(const std::string& key);
    // The folder a file downloads into; empty for files that the package manager owns here
    // (the emulator builds, and whatever lives in MamePath).
    std::string DownloadFolder(const std::string& key) const;

    // Fetches updates.txt into logs/ and reads the latest versions. Returns false when
    // nothing could be read (its message was shown).
    bool CheckForUpdates();
    // Downloads the ticked keys, top to bottom; status gets "Downloading key ... ".
    UpdateDownloads Download(const std::vector<std::string>& keys,
                             const std::function<void(const std::string&)>& status);

private:
    const Options& options_;
    std::filesystem::path appFolder_;
    HostConventions host_;
    Downloader& downloader_;
    Prompt& prompt_;
    EmulatorVersionCheck& versions_;
    KeyedCollection list_;
};

}  // namespace qv
