/*
 * Keeps the user's favourite game keys as a sorted, duplicate-free list of lower-case keys, loads
 * and saves it as one key per line, and builds the Favourites and Recently Played folders of the
 * game tree. Parse and Toggle both keep the list sorted, which the binary search in Has relies on.
 */
#include "catalogue/Favourites.h"

#include <algorithm>

#include "app/TextFile.h"
#include "catalogue/TreeArrangement.h"

namespace qv {

bool FavouriteSet::Has(std::string_view gameKey) const {
    // The key is lowered but not trimmed, unlike in Toggle, so surrounding spaces make a stored
    // key not found.
    return std::binary_search(keys_.begin(), keys_.end(), LowerAscii(gameKey));
}

bool FavouriteSet::Toggle(std::string_view gameKey) {
    const std::string key = LowerAscii(TrimSpaces(gameKey));
    if (key.empty()) return false;
    // lower_bound gives the key's place in the sorted list, so erasing or inserting there keeps
    // the order. The result is true when a key is added and false when it is removed or empty.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (at != keys_.end() && *at == key) {
        keys_.erase(at);
        return false;
    }
    keys_.insert(at, key);
    return true;
}

FavouriteSet FavouriteSet::Parse(std::string_view bytes) {
    FavouriteSet set;
    ForEachLine(SkipUtf8Bom(bytes), [&](std::string_view line) {
        line = TrimSpaces(line);
        if (line.empty() || line.front() == '#') return;
        // Lines starting with # are skipped, so the header written by Text is not read back as a
        // key. The list is sorted and deduplicated once all lines are in.
        set.keys_.push_back(LowerAscii(line));
    });
    std::sort(set.keys_.begin(), set.keys_.end());
    set.keys_.erase(std::unique(set.keys_.begin(), set.keys_.end()), set.keys_.end());
    return set;
}

std::string FavouriteSet::Text() const {
    std::string text = "# Quorvane's favourite games, one game key per line\r\n";
    for (const std::string& key : keys_) text += key + "\r\n";
    return text;
}

std::optional<FavouriteSet> ReadFavourites(const std::filesystem::path& file) {
    RemoveStaleTemporaries(file);
    // A missing file is an empty set, but an existing file that cannot be read gives nothing, so
    // callers can tell the two apart.
    if (!FileExists(file)) return FavouriteSet{};
    const auto bytes = ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    return FavouriteSet::Parse(*bytes);
}

std::string WriteFavourites(const std::filesystem::path& file, const FavouriteSet& favourites) {
    return WriteFileAtomically(file, favourites.Text());
}

namespace {

// A record's node under a personal folder, coloured as in the user's tree.
void AddRecordNode(GameTree& tree, const SnapshotIndex& snapshots, const std::string& group,
                   const GameItem& record) {
    AddGameNode(tree, snapshots, group, record.RomFile, record.Title, record.Working,
                record.Present);
}

}  // namespace

NodeId AddFavouritesFolder(GameTree& tree, const KeyedCollection& records,
                           const LibraryEntries& library, const Options& options,
                           const FavouriteSet& favourites, const SnapshotIndex& snapshots) {
    if (favourites.Count() == 0) return NoNode;
    const std::string group(kFavouritesFolder, std::string_view(kFavouritesFolder).size() - 1);
    // The folder stays when every favourite is filtered away, so that its count shows.
    const NodeId root = tree.Add(NoNode, kFavouritesFolder, "Favourites", "fclosed", "fopen");
    if (root == NoNode) return NoNode;
    for (const std::string& key : favourites.Keys()) {
        // Records are searched first and the library only after them. A record rejected by
        // IsShownRecord adds nothing, and a key found in neither is skipped.
        if (const GameItem* record = records.Item(key)) {
            if (IsShownRecord(*record, options)) AddRecordNode(tree, snapshots, group, *record);
        } else if (const LibraryEntry* entry = library.Item(key)) {
            const NodeId node = tree.Add(root, std::string(kFavouritesFolder) + entry->RomFile, entry->Title);
            if (node != NoNode) StyleLibraryNode(tree, node, *entry, records, snapshots);
        }
    }
    return root;
}

void AddRecentFolder(GameTree& tree, const KeyedCollection& records, const Options& options,
                     const SnapshotIndex& snapshots, const LastPlayedReader& readDate) {
    // Without a date reader the folder is not built at all; a date the reader cannot read leaves
    // that record out.
    if (!readDate) return;
    std::vector<std::pair<std::int64_t, const GameItem*>> played;
    for (const GameItem& record : records) {
        if (!IsShownRecord(record, options) || record.LastPlayed.empty()) continue;
        if (const auto when = readDate(record.LastPlayed)) played.emplace_back(*when, &record);
    }
    if (played.empty()) return;
    // Only the newest kRecentGames are sorted to the front, newest first; partial_sort leaves the
    // rest unordered.
    const std::size_t keep = std::min(played.size(), kRecentGames);
    std::partial_sort(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(keep), played.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::string group(kRecentFolder, std::string_view(kRecentFolder).size() - 1);
    for (std::size_t i = 0; i < keep; ++i) AddRecordNode(tree, snapshots, group, *played[i].second);
    if (const NodeId folder = tree.Find(kRecentFolder); folder != NoNode)
        tree.SetText(folder, "Recently Played");
}

}  // namespace qv
