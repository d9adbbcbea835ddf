#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/GameTree.h"
#include "catalogue/KeyedCollection.h"
#include "catalogue/RomAudit.h"

namespace qv {

enum class SortKey : std::uint8_t { Title, Year, Maker, Plays, Rating, LastPlayed };

// How the tree is shown: clone grouping, the filters of the filter row, the search text and
// the sort. The defaults show every game with clones under their parents, by title.
struct ViewChoices {
    bool groupClones = true;
    bool hideClones = false;
    SortKey sort = SortKey::Title;
    bool allMachines = false;  // false: games only (no mechanical, gambling, computers ...)
    std::optional<EmulationStatus> status;  // nothing: any
    int yearFrom = 0, yearTo = 0;           // 0: open end
    std::string maker;                      // empty: any
    int players = 0;                        // at least this many; 0: any
    bool playableOnly = false;              // the ROM audit found nothing wrong
    std::string search;                     // in the title, ignoring letter case
    bool operator==(const ViewChoices&) const = default;
};

// window.inc lines ("GroupClones=Yes" ...; CR LF) for the remembered choices (the search is not
// remembered) and back; unknown or bad values keep the defaults.
std::string ViewChoicesText(const ViewChoices& choices);
ViewChoices ReadViewChoices(std::string_view windowFile);
// Writes the choices into the window file (through a temporary file), keeping its other lines;
// an error text, empty on success.
std::string WriteViewChoices(const std::filesystem::path& windowFile, const ViewChoices& choices);

// Sets the facts of every game node from its record (year, maker, plays, rating, last played)
// and its library entry (kind, status, players, parent set), and links each clone to its
// parent's node in the same folder. Run after the nodes were added. readDate turns a
// LastPlayed text into seconds (nothing for "Never").
using DateReader = std::function<std::optional<std::int64_t>(const std::string&)>;
void SetGameFacts(GameTree& tree, const KeyedCollection& records, const LibraryEntries& library,
                  const AuditBook* audit, const DateReader& readDate);

// Games shown and in all, in the largest folder (every game the tree knows of).
struct ArrangeCounts {
    std::int32_t shown = 0;
    std::int32_t total = 0;
};

// Applies the choices to every top-level folder: filtered games are hidden, clones go under
// their parent (or are hidden), siblings are ranked by the sort, and each folder's caption
// ends in the number of games it shows ("All MAME ROMs (39372)").
ArrangeCounts ArrangeTree(GameTree& tree, const ViewChoices& choices);

// Whether a game node passes the filters (grouping and clone hiding aside).
bool PassesFilters(const TreeNode& node, const ViewChoices& choices);

// A game's caption in the view: its title, and "(1 clone)" / "(N clones)" when clones are
// grouped under it.
std::string NodeCaption(const GameTree& tree, NodeId node);

// The makers of the games in the largest folder with their counts, by name.
struct MakerCount {
    std::string maker;
    std::int32_t games = 0;
};
std::vector<MakerCount> MakerCounts(const GameTree& tree);

// Keys of the two personal folders.
inline constexpr const char* kFavouritesFolder = "FAV.ROMS_";
inline constexpr const char* kRecentFolder = "RECENT.ROMS_";

}  // namespace qv
