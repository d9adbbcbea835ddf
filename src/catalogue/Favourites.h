#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.h"
#include "catalogue/GameTree.h"
#include "catalogue/GameTreeBuilder.h"
#include "catalogue/KeyedCollection.h"

namespace qv {

// The user's favourite games by game key (any letter case), kept in favourites.inc in the
// application folder, one key per line, so that games.inc keeps the layout other readers know.
class FavouriteSet {
public:
    bool Has(std::string_view gameKey) const;
    // Adds or removes the game; returns whether it is a favourite now.
    bool Toggle(std::string_view gameKey);
    std::size_t Count() const { return keys_.size(); }
    // Sorted, in lower case.
    const std::vector<std::string>& Keys() const { return keys_; }

    // "#" comment lines and empty lines are skipped; a key is one trimmed line.
    static FavouriteSet Parse(std::string_view bytes);
    std::string Text() const;

private:
    std::vector<std::string> keys_;
};

inline constexpr const char* kFavouritesFile = "favourites.inc";

// A missing file is an empty set; an unreadable one is nothing (the caller must not overwrite it).
std::optional<FavouriteSet> ReadFavourites(const std::filesystem::path& file);
// Through a temporary file and a rename; an error text, empty on success.
std::string WriteFavourites(const std::filesystem::path& file, const FavouriteSet& favourites);

using LastPlayedReader = std::function<std::optional<std::int64_t>(const std::string&)>;

// "Favourites": the favourite games the records show or the library knows (no folder
// without favourites). Returns the folder, or NoNode.
NodeId AddFavouritesFolder(GameTree& tree, const KeyedCollection& records,
                           const LibraryEntries& library, const Options& options,
                           const FavouriteSet& favourites, const SnapshotIndex& snapshots);
// "Recently Played": the 20 shown records played last; readDate reads a LastPlayed text.
void AddRecentFolder(GameTree& tree, const KeyedCollection& records, const Options& options,
                     const SnapshotIndex& snapshots, const LastPlayedReader& readDate);

inline constexpr std::size_t kRecentGames = 20;

}  // namespace qv
