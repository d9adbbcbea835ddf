#pragma once
#include <string>
#include <unordered_set>

#include "app/Options.h"
#include "catalogue/GameTree.h"
#include "catalogue/KeyedCollection.h"
#include "catalogue/RomAudit.h"
#include "platform/EventYield.h"
#include "platform/StatusDisplay.h"

namespace qv {

// The names of the screenshots in the snapshot folder, listed once per tree build instead of
// asking the file system once per game.
class SnapshotIndex {
public:
    SnapshotIndex() = default;
    explicit SnapshotIndex(const std::string& snapDir);
    // True when snapDir holds this file name (exact case, as on the host's file system).
    bool Has(const std::string& fileName) const { return names_.count(fileName) != 0; }
    // Screenshot file name of a game key: ".zip" replaced by ".png".
    static std::string PngName(const std::string& romFile);

private:
    std::unordered_set<std::string> names_;
};

// Rebuilds the user's tree: " Alphabetical (N)" and one root per library category, with the
// hidden/working filters of options. Records whose archive is missing are marked not working.
// With an audit, a set whose ROMs are bad or missing gets the "romsbad" image, and
// options.ShowPlayableOnly leaves it out.
void BuildGameTree(GameTree& tree, KeyedCollection& records, const LibraryEntries& library,
                   const Options& options, const SnapshotIndex& snapshots,
                   const AuditBook* audit = nullptr);

// The image of a game node whose ROMs the emulator found bad or missing.
inline constexpr const char* kRomsBadImage = "romsbad";

// One game node under the group's root (created when needed); nothing for an empty group.
// romsBad: the emulator's verdict on the set. Returns the node, or NoNode when none was added.
NodeId AddGameNode(GameTree& tree, const SnapshotIndex& snapshots, const std::string& group,
                   const std::string& key, const std::string& title, bool working, bool present,
                   bool romsBad = false);

// The shown/hidden decision of one record under the hidden and working view filters.
bool IsShownRecord(const GameItem& record, const Options& options);

// Tag, colour and picture of a node for a library entry, as in the all-games folder.
void StyleLibraryNode(GameTree& tree, NodeId node, const LibraryEntry& entry,
                      const KeyedCollection& records, const SnapshotIndex& snapshots);

// Adds "All MAME ROMs" with one node per library entry. Every 100 entries the wait window shows
// "Adding all MAME ROMs ... N%" and the event loop runs. Returns false when it already exists.
bool AddAllEmulatedGames(GameTree& tree, const LibraryEntries& library, const KeyedCollection& records,
                         const SnapshotIndex& snapshots, StatusDisplay& status,
                         EventYield& yield);

}  // namespace qv
