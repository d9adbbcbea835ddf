#include "reference/TreeSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// One search from the selected node and what it must select.
struct Step {
    NodeId from;
    std::string text;
    NodeId select;
    bool found;
};

void Walk(TreeSearch& search, const GameTree& tree, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        SCOPED_TRACE("from " + std::to_string(step.from) + " for '" + step.text + "'");
        const SearchOutcome outcome = search.Search(tree, step.from, step.text);
        EXPECT_EQ(outcome.select, step.select);
        EXPECT_EQ(outcome.found, step.found);
        EXPECT_EQ(outcome.message, step.found ? "" : "Could not find '" + step.text + "'");
    }
}

// Insertion order (the search order): alpha_ 0, Maze_ 1, then the games 2..5.
GameTree SixNodes() {
    GameTree tree;
    const NodeId alpha = tree.Add(NoNode, "alpha_", " Alphabetical (3)", "fclosed", "fopen");
    const NodeId maze = tree.Add(NoNode, "Maze_", "Maze (1)", "fclosed", "fopen");
    tree.Add(alpha, "alpha_galwars.zip", "Galaxy Wars");
    tree.Add(alpha, "alpha_pacman.zip", "Pac-Man");
    tree.Add(maze, "Maze_pacman.zip", "Pac-Man");
    tree.Add(alpha, "alpha_frogger.zip", "Frogger");
    return tree;
}

TEST(TreeSearchTest, SearchesStepThroughMatchesWithoutWrappingWithinAPassOnSmallAndLargeTrees) {
    const GameTree tree = SixNodes();
    const std::vector<std::vector<Step>> scenarios = {
        // Case-insensitive; after the last match: not found, the selection stays, then the top.
        {{NoNode, "galaxy", 2, true}, {2, "PAC", 3, true}, {3, "pac", 4, true},
         {4, "pac", 4, false}, {4, "pac", 3, true}},
        // A match on the last node sends the next search to the top.
        {{NoNode, "Frog", 5, true}, {5, "Frog", 5, true}, {5, "Galaxy", 2, true},
         // From just after the first Pac-Man "Galaxy" is missed although node 2 matches.
         {2, "Pac", 3, true}, {3, "Galaxy", 3, false}, {3, "Galaxy", 2, true}},
        // Folder texts are searched too.
        {{NoNode, "maze (1)", 1, true}, {1, "(3)", 1, false}, {1, "(3)", 0, true}},
        {{NoNode, "zzz", NoNode, false}},
        // An empty text selects every node in turn, then starts again.
        {{NoNode, "", 0, true}, {NoNode, "", 1, true}, {NoNode, "", 2, true}, {NoNode, "", 3, true},
         {NoNode, "", 4, true}, {NoNode, "", 5, true}, {NoNode, "", 0, true}},
    };
    for (const auto& steps : scenarios) {
        TreeSearch search;
        Walk(search, tree, steps);
    }
    TreeSearch search;
    Walk(search, tree, {{NoNode, "galaxy", 2, true}});
    Walk(search, GameTree(), {{3, "", NoNode, false}});  // the noted node went with its tree

    // Positions beyond sixteen bits, then a noted position beyond a smaller tree.
    GameTree large;
    const NodeId root = large.Add(NoNode, "MAME.ROMS", "All MAME ROMs", "fclosed", "fopen");
    for (int i = 1; i < 45010; ++i)
        large.Add(root, "MAME.ROMS_g" + std::to_string(i) + ".zip", i % 2 ? "Odd" : "Even");
    large.SetText(40000, "Target one");
    large.SetText(45005, "Target two");
    Walk(search, large, {{NoNode, "target", 40000, true}, {40000, "target", 45005, true},
                         {45005, "target", 45005, false}, {45005, "target", 40000, true}});
    Walk(search, SixNodes(), {{NoNode, "alphabetical", 0, true}});  // starts from its first node
}

}  // namespace
}  // namespace qv
