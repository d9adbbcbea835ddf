/*
 * Maps a game node's listing and facts to a colour and a picture name, and gives them to a tree
 * node.
 */
#include "catalogue/NodeLook.h"

namespace qv {

NodeLook LookOf(GameListing listing, const GameFacts& facts) {
    const Rgb owned = facts.hasSnapshot ? colours::Black : colours::LightBlue;
    if (listing == GameListing::Own) {
        // The archive test comes first, so an own game that is both missing and not working is
        // grey, not red.
        if (!facts.present) return {colours::Grey, "bad"};
        if (!facts.working) return {colours::Red, "bad"};
        return {owned, facts.romsBad ? "romsbad" : "good"};
    }
    // Outside the own tree, a recorded game that is present takes the own-game look.
    if (facts.hasRecord && facts.present) return {owned, "good"};
    const Rgb listed = facts.hasSnapshot ? colours::Blue : colours::Grey;
    if (listing == GameListing::AllGames && facts.hasRecord) return {listed, ""};
    return {listed, "bad"};
}

void ApplyLook(GameTree& tree, NodeId node, const NodeLook& look) {
    tree.SetColour(node, look.colour);
    tree.SetImage(node, look.image);
}

}  // namespace qv
