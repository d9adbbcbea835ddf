/*
 * Talks to a ROM download server: builds the index and archive addresses from the options, fetches
 * the index page through the downloader into logs/roms.log and reads it back, and rebuilds the
 * server branch of the game tree from that text. A fetched archive's DownloadOutcome is what
 * UndoDownload takes back; after a good download RecordDownloadedRom updates the record and the
 * tree branches. VerifyRomSet runs the emulator's check on one set and reads the verdict from its
 * output file.
 */
#include "net/RomServer.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/TextFile.h"
#include "catalogue/NodeLook.h"
#include "net/IndexPage.h"

namespace qv {
namespace fs = std::filesystem;
namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A password without a user name is never added: the address goes out unchanged.
std::string WithUser(const std::string& url, const Options& o) {
    if (o.RomsUserName.empty()) return url;
    return WithCredentials(url, o.RomsUserName, o.RomsPassword);
}

}  // namespace

std::string ServerName(const std::string& romsUrl) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = romsUrl.find('/', start);
        // On the last piece slash is npos, so the length wraps and substr takes the rest of the
        // address.
        pieces.push_back(romsUrl.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (UpperAscii(pieces[0]) != "HTTP:") return pieces[0];
    return pieces.size() >= 3 ? pieces[2] : romsUrl;
}

std::string IndexUrl(const Options& options) { return WithUser(options.RomsURL, options); }
std::string RomBaseUrl(const Options& options) { return WithUser(options.RomsURL, options); }

bool TakeConfirmedAddress(Options& options) {
    std::string& url = options.RomsURL;
    const std::string marker = kConfirmedMarker;
    // No marker at the end counts as a cancelled dialog, and RomsURL is left untouched.
    if (url.size() < marker.size() || url.compare(url.size() - marker.size(), marker.size(),
                                                  marker) != 0)
        return false;
    // Every copy goes, and the search restarts at the erase point because the text shifted:
    // "a***b***" becomes "ab***", then "ab".
    for (std::size_t at = url.find(marker); at != std::string::npos; at = url.find(marker, at))
        url.erase(at, marker.size());
    return true;
}

std::optional<std::string> FetchIndexPage(Downloader& downloader, const Options& options,
                                          const fs::path& appFolder, std::string* problem) {
    const fs::path copy = appFolder / "logs" / "roms.log";
    std::error_code error;
    fs::remove(copy, error);
    const DownloadOutcome got = downloader.Fetch(IndexUrl(options), "roms.log",
                                                 (appFolder / "logs").string() + "/", false,
                                                 FailedBody::Store);
    if (problem) *problem = got.problem;
    // Only a stored HTML answer is read back from the copy.
    if (got.kind != BodyKind::Html || got.stored.empty()) return std::nullopt;
    return ReadFile(copy);
}

int BuildServerBranch(GameTree& tree, std::string_view page, const std::string& serverName,
                      const LibraryEntries& library, const KeyedCollection& records,
                      const SnapshotIndex& snapshots) {
    // Removing the old branch first keeps a rebuild from adding a second root.
    if (const NodeId old = tree.Find(kServerRootKey); old != NoNode) tree.Remove(old);
    // Filled out of sight and shown whole.
    const NodeId root =
        tree.AddBranch(NoNode, kServerRootKey, "*** " + serverName + " ***", "fclosed", "fopen");
    if (root == NoNode) return 0;
    int listed = 0;
    for (const LibraryEntry* entry : ParseIndexPage(page, library)) {
        const NodeId node = tree.Add(root, kServerNodePrefix + entry->RomFile, entry->Title);
        // An archive whose node cannot be added is skipped and not counted.
        if (node == NoNode) continue;
        tree.SetTag(node, entry->RomFile);
        const GameItem* record = records.Item(entry->RomFile);
        // The look depends on whether a record exists, whether its file is present, a constant
        // true, and whether a snapshot exists under the lower-case archive name.
        ApplyLook(tree, node,
                  LookOf(GameListing::Server,
                         {record != nullptr, record && record->Present, true,
                          snapshots.Has(SnapshotIndex::PngName(LowerAscii(entry->RomFile)))}));
        ++listed;
    }
    tree.AttachBranch(root);
    return listed;
}

DownloadOutcome FetchRomArchive(Downloader& downloader, ActivityLog& log, const Options& options,
                                const std::string& fileName) {
    log.WriteLog("Downloading ROM: " + fileName + " (" + MaskPassword(options.RomsURL) + ")");
    return downloader.Fetch(RomBaseUrl(options), fileName, options.DefaultROMdir, true);
}

bool UndoDownload(const DownloadOutcome& outcome, std::string& why) {
    std::error_code error;
    // No backup means no earlier archive existed, so the new file is removed.
    if (outcome.backup.empty()) fs::remove(outcome.stored, error);
    else fs::rename(outcome.backup, outcome.stored, error);  // replaces the new file in one step
    if (error) why = error.message();
    return !error;
}

void RecordDownloadedRom(KeyedCollection& records, const LibraryEntries& library, GameTree& tree,
                         const SnapshotIndex& snapshots, const Options& options,
                         const std::string& fileName) {
    records.Add(fileName);
    GameItem* record = records.Item(fileName);
    // When no record can be had after Add, neither the record nor the tree changes.
    if (!record) return;
    const LibraryEntry* entry = library.Item(fileName);
    record->Present = true;
    record->Hidden = false;
    record->RomFile = fileName;
    record->Mouse = false;
    // Without a library entry the earlier title stays.
    if (entry) record->Title = entry->Title;
    std::error_code error;
    const auto size = fs::file_size(fs::path(options.DefaultROMdir) / fileName, error);
    record->FileSize = error ? 0 : static_cast<std::int64_t>(size);
    // The alphabetical branch always gets a node; the category branch only when the library knows
    // the file.
    AddGameNode(tree, snapshots, "alpha", record->RomFile, record->Title, record->Working,
                record->Present);
    if (entry)
        AddGameNode(tree, snapshots, entry->Category, record->RomFile, record->Title,
                    record->Working, record->Present);
}

RomCheck VerifyRomSet(ProcessLauncher& launcher, EventYield& yield, const std::string& program,
                      const std::string& fileName, const std::string& romDir,
                      const fs::path& outputFile, int maxWaitMs) {
    RomCheck check;
    std::string set = fileName;
    // A ".zip" ending in any case is cut: "game.ZIP" gives "game", while a bare ".zip" stays as it
    // is.
    if (set.size() > 4 && LowerAscii(set.substr(set.size() - 4)) == ".zip") set.resize(set.size() - 4);
    LaunchRequest request;
    request.program = program;
    request.arguments = {"-verifyroms", set, "-rompath", romDir};
    request.outputFile = outputFile.string();
    const ProcessId id = launcher.Start(request);
    // Id 0 means the process did not start, so ran stays false.
    if (id == 0) return check;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxWaitMs);
    while (launcher.IsRunning(id)) {
        // Past maxWaitMs it returns with ran false and no output read.
        if (std::chrono::steady_clock::now() > until) return check;
        // Yielding keeps the windows answering while the emulator runs; the 20 ms sleep keeps the
        // loop from spinning.
        yield.Yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    check.ran = true;
    std::istringstream lines(ReadFile(outputFile));
    // Each "romset " line overwrites the verdict, so the last one decides good.
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("romset ", 0) != 0) continue;
        check.verdict = line;
        check.good = line.size() >= 8 && (line.find(" is good") != std::string::npos ||
                                          line.find(" is best available") != std::string::npos);
    }
    if (check.verdict.empty()) check.verdict = "no verdict from the emulator";
    return check;
}

}  // namespace qv
