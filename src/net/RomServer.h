#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/ActivityLog.h"
#include "app/Options.h"
#include "catalogue/GameTree.h"
#include "catalogue/GameTreeBuilder.h"
#include "catalogue/KeyedCollection.h"
#include "net/DownloadEngine.h"
#include "platform/EventYield.h"
#include "platform/ProcessLauncher.h"

namespace qv {

inline constexpr const char* kServerRootKey = "Download.ROMS";
inline constexpr const char* kServerNodePrefix = "Download.ROMS_";
// The ROM URL dialog's OK button leaves this after the address.
inline constexpr const char* kConfirmedMarker = "***";

// The server's name for the root node: the first "/" piece of the address, or the host
// when the address starts with "http:".
std::string ServerName(const std::string& romsUrl);
// The index request: RomsURL, with "user:password@" in front when a user name is set.
std::string IndexUrl(const Options& options);
// The archive base address of getROM, built the same way.
std::string RomBaseUrl(const Options& options);

// Takes the dialog's confirmation: false when it was cancelled (no marker at the end);
// otherwise removes every marker from RomsURL.
bool TakeConfirmedAddress(Options& options);

// Fetches the index page into appFolder/logs/roms.log (the previous copy deleted first) and
// returns its text, or nothing when the answer was not an HTML page. problem (may be null)
// gets why, when the server answered with an error status or the transfer failed.
std::optional<std::string> FetchIndexPage(Downloader& downloader, const Options& options,
                                          const std::filesystem::path& appFolder,
                                          std::string* problem = nullptr);

// Replaces the server branch with one node per archive of the page that the library knows.
// Returns the number of archives listed.
int BuildServerBranch(GameTree& tree, std::string_view page, const std::string& serverName,
                      const LibraryEntries& library, const KeyedCollection& records,
                      const SnapshotIndex& snapshots);

// getROM's fetch: logs "Downloading ROM: ", fetches the archive into the ROM folder. An
// archive that was there before stays unless a whole new one arrived.
DownloadOutcome FetchRomArchive(Downloader& downloader, ActivityLog& log, const Options& options,
                                const std::string& fileName);

// Takes a stored download back: the earlier archive returns under its name, or, when there
// was none, the new one goes. False with why when the file system refused.
bool UndoDownload(const DownloadOutcome& outcome, std::string& why);

// After a good download: the record (added or updated: present, not hidden, mouse off, the
// library's title, the new size) and its nodes in the alphabetical and category branches.
void RecordDownloadedRom(KeyedCollection& records, const LibraryEntries& library, GameTree& tree,
                         const SnapshotIndex& snapshots, const Options& options,
                         const std::string& fileName);

// The emulator's own check of one set: `mame -verifyroms NAME -rompath DIR`, output to
// outputFile, at most maxWaitMs. verdict is the emulator's "romset ..." line.
struct RomCheck {
    bool ran = false;
    bool good = false;
    std::string verdict;
};
RomCheck VerifyRomSet(ProcessLauncher& launcher, EventYield& yield, const std::string& program,
                      const std::string& fileName, const std::string& romDir,
                      const std::filesystem::path& outputFile, int maxWaitMs = 20000);

}  // namespace qv
