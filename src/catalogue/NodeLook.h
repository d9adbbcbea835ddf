#pragma once
#include "catalogue/GameTree.h"

namespace qv {

// Where a game node is listed: the user's own tree, "All MAME ROMs", a ROM server's list.
enum class GameListing { Own, AllGames, Server };

// What a game node's colour and picture follow from.
struct GameFacts {
    bool hasRecord = false;    // the user has a record of it
    bool present = false;      // ... and its archive is in a ROM folder
    bool working = true;       // the record says it works
    bool hasSnapshot = false;  // its screenshot is in the snapshot folder
    bool romsBad = false;      // the emulator found its ROMs bad or missing
};

struct NodeLook {
    Rgb colour;
    const char* image;  // "" for no picture
};

// The one rule for how a game node looks:
// - own games: red "bad" when not working, grey "bad" when the archive is missing, else "good"
//   ("romsbad" when the emulator found its ROMs bad), black with a screenshot and light blue
//   without;
// - listed games: an owned present one as an own working game; any other blue with a
//   screenshot and grey without, "bad" (in "All MAME ROMs" a record without its archive keeps
//   no picture).
NodeLook LookOf(GameListing listing, const GameFacts& facts);

// Gives the node that look.
void ApplyLook(GameTree& tree, NodeId node, const NodeLook& look);

}  // namespace qv
