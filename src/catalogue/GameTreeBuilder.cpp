#include "catalogue/GameTreeBuilder.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "app/TextFile.h"
#include "catalogue/NodeLook.h"

namespace qv {

namespace {

constexpr const char* kClosedFolder = "fclosed";
constexpr const char* kOpenFolder = "fopen";
constexpr const char* kAlphaGroup = "alpha";
constexpr const char* kAlphaText = " Alphabetical";
constexpr const char* kAllGamesKey = "MAME.ROMS";
constexpr const char* kAllGamesText = "All MAME ROMs";

// Every occurrence of `from` replaced, left to right, case-sensitively.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        at = text.find(from, at + to.size());
    }
    return text;
}

bool EndsWith(std::string_view text, char c) { return !text.empty() && text.back() == c; }

}  // namespace

bool IsShownRecord(const GameItem& record, const Options& options) {
    bool shown = true;
    if (record.Hidden && !options.ShowHidden) shown = false;
    if (!record.Working && options.ShowWorking) shown = false;
    // An archive still named by its file is never filtered away, so the user can identify it.
    if (!shown && record.Title == record.RomFile) shown = true;
    if (!record.RomFile.empty() && record.RomFile.front() == '^') shown = false;
    return shown;
}

SnapshotIndex::SnapshotIndex(const std::string& snapDir) {
    if (snapDir.empty()) return;
    std::error_code error;
    std::filesystem::directory_iterator it(snapDir, error);
    if (error) return;  // a missing or unreadable folder simply has no screenshots
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names_.insert(it->path().filename().string());
        // The emulator's own snapshots of a game go into a folder of the game's name.
        else if (it->is_directory(typeError)) names_.insert(it->path().filename().string() + ".png");
    }
}

std::string SnapshotIndex::PngName(const std::string& romFile) {
    return ReplaceAll(romFile, ".zip", ".png");
}

namespace {

// The game's node under the group's root, which is made when needed. like: the same game's
// node in another folder, whose title and tag the new node shares (NoNode: none).
NodeId AddGame(GameTree& tree, NodeId& root, const std::string& group, const std::string& key,
               const std::string& title, const GameFacts& facts, NodeId like = NoNode) {
    if (group.empty()) return NoNode;
    std::string rootKey = group + "_";
    if (root == NoNode) root = tree.Find(rootKey);
    if (root == NoNode) {
        root = tree.Add(NoNode, rootKey, group, kClosedFolder, kOpenFolder);
        if (root == NoNode) return NoNode;
    }
    // Add refuses a key that is taken, which is exactly "the game is already there".
    rootKey += key;
    const NodeId node = like != NoNode ? tree.AddLike(root, rootKey, like) : tree.Add(root, rootKey, title);
    if (node == NoNode) return NoNode;
    if (like == NoNode) tree.SetTag(node, key);
    ApplyLook(tree, node, LookOf(GameListing::Own, facts));
    return node;
}

}  // namespace

NodeId AddGameNode(GameTree& tree, const SnapshotIndex& snapshots, const std::string& group,
                   const std::string& key, const std::string& title, bool working, bool present,
                   bool romsBad) {
    NodeId root = NoNode;
    return AddGame(tree, root, group, key, title,
                   {true, present, working, snapshots.Has(SnapshotIndex::PngName(key)), romsBad});
}

void BuildGameTree(GameTree& tree, KeyedCollection& records, const LibraryEntries& library,
                   const Options& options, const SnapshotIndex& snapshots,
                   const AuditBook* audit) {
    const GameTree::Rebuild rebuild(tree);
    tree.Clear();
    // Each shown record gives at most two nodes (alphabetical and category).
    tree.Reserve(2 * static_cast<std::size_t>(records.Count()) + 1);
    NodeId alphaRoot =
        tree.Add(NoNode, std::string(kAlphaGroup) + "_", kAlphaText, kClosedFolder, kOpenFolder);
    // The category roots met so far, by the library's category text.
    std::unordered_map<std::string_view, NodeId> categoryRoots;
    const std::string alphaGroup = kAlphaGroup;
    std::string romFile, title, category;

    for (GameItem& record : records) {
        if (!IsShownRecord(record, options)) continue;
        const AuditStatus romStatus =
            audit ? audit->StatusOf(SetNameOfKey(record.Key())) : AuditStatus::Unknown;
        if (options.ShowPlayableOnly && !IsPlayable(romStatus)) continue;
        // The emulator's verdict shows on a game that would otherwise look ready to play.
        const bool romsBad = !IsPlayable(romStatus);
        romFile.assign(record.RomFile.view());
        title.assign(record.Title.view());
        const bool snapshot = snapshots.Has(SnapshotIndex::PngName(romFile));
        const NodeId alphaNode = AddGame(tree, alphaRoot, alphaGroup, romFile, title,
                                         {true, record.Present, record.Working, snapshot, romsBad});
        // A game whose archive is missing is recorded as not working (saved with the records).
        if (!record.Present) record.Working = false;
        const LibraryEntry* entry = library.Item(record.Key());
        if (entry != nullptr && !entry->Category.empty()) {
            const std::string_view group = entry->Category.view();
            const auto [found, added] = categoryRoots.try_emplace(group, NoNode);
            category.assign(group);
            AddGame(tree, found->second, category, romFile, title,
                    {true, record.Present, record.Working, snapshot, romsBad}, alphaNode);
        }
    }

    // Only the roots carry the child count; a game whose file name ends in "_" is not a root.
    const std::vector<NodeId> roots = tree.Children(NoNode);
    for (const NodeId root : roots) {
        const TreeNode& node = tree.Node(root);
        if (!EndsWith(node.Key, '_')) continue;
        tree.SetText(root, node.Text + " (" + std::to_string(tree.ChildCount(root)) + ")");
        tree.Edit(root).Counted = true;
    }
}

void StyleLibraryNode(GameTree& tree, NodeId node, const LibraryEntry& entry,
                      const KeyedCollection& records, const SnapshotIndex& snapshots) {
    tree.SetTag(node, entry.RomFile);
    const GameItem* record = records.Item(entry.RomFile);
    ApplyLook(tree, node,
              LookOf(GameListing::AllGames,
                     {record != nullptr, record && record->Present, true,
                      snapshots.Has(SnapshotIndex::PngName(LowerAscii(entry.RomFile)))}));
}

bool AddAllEmulatedGames(GameTree& tree, const LibraryEntries& library, const KeyedCollection& records,
                         const SnapshotIndex& snapshots, StatusDisplay& status,
                         EventYield& yield) {
    if (tree.Find(kAllGamesKey) != NoNode) return false;
    // Built out of sight and shown whole at the end: one new row instead of 45,000.
    NodeId root = tree.AddBranch(NoNode, kAllGamesKey, kAllGamesText, kClosedFolder, kOpenFolder);
    if (root == NoNode) return false;

    tree.Reserve(static_cast<std::size_t>(tree.Count()) + static_cast<std::size_t>(library.Count()));
    const std::string prefix = std::string(kAllGamesKey) + "_";
    // Walk by position and re-check the count: window events run during the yields below and
    // may reload the library or rebuild the tree.
    for (std::int32_t position = 1; position <= library.Count(); ++position) {
        const LibraryEntry* entry = library.Item(position);
        if (entry == nullptr) break;
        const NodeId node = tree.Add(root, prefix + entry->RomFile, entry->Title);
        if (node != NoNode) StyleLibraryNode(tree, node, *entry, records, snapshots);
        if (position % 100 == 0) {
            const auto percent = static_cast<long long>(position) * 100 / library.Count();
            status.ShowStatusIfVisible("Adding all MAME ROMs ... " + std::to_string(percent) + "%");
            yield.Yield();
            // A rebuild during the yield removed the root (or moved it): follow it or stop.
            root = tree.Find(kAllGamesKey);
            if (root == NoNode) break;
        }
    }
    if (root != NoNode) tree.AttachBranch(root);
    return true;
}

}  // namespace qv
