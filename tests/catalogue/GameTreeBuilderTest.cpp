#include "catalogue/GameTreeBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "support/FixedLog.h"
#include "catalogue/GameTree.h"
#include "catalogue/NodeContrast.h"

namespace qv::test {
namespace {

class GameTreeBuilderTest : public ::testing::Test {
protected:
    GameItem& Record(const std::string& romFile, const std::string& title, bool working = true,
                    bool present = true) {
        GameItem& record = *records.Add(romFile);
        record.RomFile = romFile;
        record.Title = title;
        record.Working = working;
        record.Present = present;
        return record;
    }
    LibraryEntry& Entry(const std::string& romFile, const std::string& title, const std::string& category) {
        LibraryEntry& entry = *library.Add(romFile);
        entry.RomFile = romFile;
        entry.Title = title;
        entry.Category = category;
        return entry;
    }
    void Build() { BuildGameTree(tree, records, library, options, SnapshotIndex(snap.path().string())); }
    const TreeNode& NodeOf(const std::string& key) const {
        const NodeId id = tree.Find(key);
        EXPECT_NE(id, NoNode) << key;
        static const TreeNode missing{};
        return id == NoNode ? missing : tree.Node(id);
    }

    TempDir snap;
    KeyedCollection records;
    LibraryEntries library;
    Options options;
    GameTree tree;
};

// The user's games by title and category, then every library game under "All MAME ROMs":
// each node's text, colour, picture, open picture and tag in one text.
// Screenshots count by exact name in the folder itself: frogger's is one level down, mystery's
// is a folder.
TEST_F(GameTreeBuilderTest, EachNodeGetsItsTextColourPicturesAndTag) {
    for (const char* name : {"pacman.png", "digdug.png", "galaga.png", "sub/frogger.png"})
        snap.Write(name, "png");
    std::filesystem::create_directories(snap / "mystery.png");
    for (const char* key : {"PACMAN.zip", "digdug.zip", "dkong.zip", "mspacman.zip", "frogger.zip"})
        Entry(key, std::string("Title of ") + key, "Maze");
    Entry("galaga.zip", "Galaga", "Shooter");  // no record of it: no "Shooter" root
    Entry("mystery.zip", "Mystery", "");        // no category: alphabetical only
    Record("PACMAN.zip", "Pac-Man");
    Record("digdug.zip", "Dig Dug");
    Record("dkong.zip", "Donkey Kong", /*working=*/false);
    Record("mspacman.zip", "Ms. Pac-Man", true, /*present=*/false);
    Record("mystery.zip", "Mystery");
    Build();
    EXPECT_EQ(tree.Count(), 2 + 5 + 4);
    EXPECT_FALSE(records.Item("mspacman.zip")->Working);  // a missing archive is not working
    RecordingStatus status;
    NoEventYield yield;
    ASSERT_TRUE(AddAllEmulatedGames(tree, library, records, SnapshotIndex(snap.path().string()), status, yield));
    EXPECT_FALSE(AddAllEmulatedGames(tree, library, records, SnapshotIndex(), status, yield));  // once
    const struct { const char* key; const char* look; } rows[] = {
        {"alpha_", " Alphabetical (5)|0,0,0|fclosed|fopen|"},
        {"Maze_", "Maze (4)|0,0,0|fclosed|fopen|"},
        {"alpha_digdug.zip", "Dig Dug|0,0,0|good||digdug.zip"},
        {"alpha_PACMAN.zip", "Pac-Man|128,128,255|good||PACMAN.zip"},  // the name keeps the record's case
        {"alpha_dkong.zip", "Donkey Kong|255,0,0|bad||dkong.zip"},
        {"alpha_mspacman.zip", "Ms. Pac-Man|128,128,128|bad||mspacman.zip"},
        {"Maze_dkong.zip", "Donkey Kong|255,0,0|bad||dkong.zip"},
        {"MAME.ROMS", "All MAME ROMs|0,0,0|fclosed|fopen|"},
        {"MAME.ROMS_PACMAN.zip", "Title of PACMAN.zip|0,0,0|good||PACMAN.zip"},  // lower-cased here
        {"MAME.ROMS_dkong.zip", "Title of dkong.zip|128,128,255|good||dkong.zip"},
        {"MAME.ROMS_mspacman.zip", "Title of mspacman.zip|128,128,128|||mspacman.zip"},
        {"MAME.ROMS_galaga.zip", "Galaga|0,0,255|bad||galaga.zip"},
        {"MAME.ROMS_frogger.zip", "Title of frogger.zip|128,128,128|bad||frogger.zip"},
        {"MAME.ROMS_mystery.zip", "Mystery|128,128,255|good||mystery.zip"},
    };
    for (const auto& row : rows) {
        const TreeNode& node = NodeOf(row.key);
        const std::string colour = std::to_string(node.Colour.r) + "," + std::to_string(node.Colour.g) + "," +
                                   std::to_string(node.Colour.b);
        EXPECT_EQ(node.Text + "|" + colour + "|" + node.Image + "|" + node.ExpandedImage + "|" + node.Tag, row.look)
            << row.key;
    }
    EXPECT_EQ(tree.ChildCount(tree.Find("MAME.ROMS")), 7);
    // A game's two folder nodes share their title and tag: setting one node's keeps the other's.
    tree.SetText(tree.Find("alpha_dkong.zip"), "Donkey Kong II");
    tree.SetTag(tree.Find("Maze_dkong.zip"), "dkong2.zip");
    EXPECT_EQ(NodeOf("Maze_dkong.zip").Text + "|" + NodeOf("alpha_dkong.zip").Tag, "Donkey Kong|dkong.zip");
}

// The alphabetical root, the tags of its games in shown order, and the "Maze" root.
TEST_F(GameTreeBuilderTest, HiddenAndWorkingFiltersSpareUnidentifiedAndDropRemoved) {
    for (const char* key : {"pacman.zip", "hidden.zip", "broken.zip", "gone.zip"})
        Entry(key, key, "Maze");
    Record("pacman.zip", "Pac-Man");
    Record("hidden.zip", "Hidden Game").Hidden = true;
    Record("broken.zip", "Broken Game", /*working=*/false);
    // Still named by its file: no category, survives both filters.
    Record("unknown.zip", "unknown.zip", /*working=*/false).Hidden = true;
    Record("gone.zip", "Gone").RomFile = "^gone.zip";  // removed in an earlier run
    Record("odd_", "Odd Game");  // a name ending in "_" is a game, not a root
    const struct { const char* name; bool showHidden, showWorking; const char* shown; } rows[] = {
        {"no filter options", false, false,
         " Alphabetical (4): broken.zip odd_ pacman.zip unknown.zip | Maze (2)"},
        {"hidden shown", true, false,
         " Alphabetical (5): broken.zip hidden.zip odd_ pacman.zip unknown.zip | Maze (3)"},
        {"working only", false, true, " Alphabetical (3): odd_ pacman.zip unknown.zip | Maze (1)"},
    };
    for (const auto& row : rows) {
        options.ShowHidden = row.showHidden;
        options.ShowWorking = row.showWorking;
        Build();
        std::string shown = NodeOf("alpha_").Text + ":";
        for (const NodeId id : tree.Children(tree.Find("alpha_"))) shown += " " + tree.Node(id).Tag;
        shown += " | " + NodeOf("Maze_").Text;
        EXPECT_EQ(shown, row.shown) << row.name;
    }
}

// A window event during the yield rebuilds the tree; the fill must stop rather than add
// nodes under whatever node now has the old root's id.
struct RebuildingYield final : EventYield {
    explicit RebuildingYield(std::function<void()> onYield) : onYield(std::move(onYield)) {}
    void Yield() override { onYield(); }
    std::function<void()> onYield;
};

TEST_F(GameTreeBuilderTest, AllGamesReportsProgressWhileShownAndSurvivesARebuildOrEmptiedLibrary) {
    for (int i = 0; i < 250; ++i) Entry("g" + std::to_string(i) + ".zip", "Game", "Maze");
    const struct { const char* name; bool visible; std::vector<std::string> texts; } rows[] = {
        {"shown", true, {"Adding all MAME ROMs ... 40%", "Adding all MAME ROMs ... 80%"}},
        {"closed: the events still run", false, {}},
    };
    for (const auto& row : rows) {
        GameTree fresh;
        RecordingStatus status;
        status.visible = row.visible;
        NoEventYield yield;
        AddAllEmulatedGames(fresh, library, records, SnapshotIndex(), status, yield);
        EXPECT_EQ(status.texts, row.texts) << row.name;
        EXPECT_EQ(yield.yields, 2) << row.name;
        EXPECT_EQ(fresh.ChildCount(fresh.Find("MAME.ROMS")), 250) << row.name;
    }

    Record("g1.zip", "Game");
    NoStatusDisplay status;
    RebuildingYield rebuild([&] { Build(); });
    AddAllEmulatedGames(tree, library, records, SnapshotIndex(), status, rebuild);
    EXPECT_EQ(tree.Find("MAME.ROMS"), NoNode);
    EXPECT_EQ(tree.Count(), 4);  // the two roots and g1 under each
    tree.Clear();
    RebuildingYield empty([&] { library.Clear(); });
    EXPECT_TRUE(AddAllEmulatedGames(tree, library, records, SnapshotIndex(), status, empty));
    EXPECT_EQ(tree.ChildCount(tree.Find("MAME.ROMS")), 100);
}

// The window checks every node colour against its background with this measure, so the
// measure itself is pinned here: either order gives the same ratio.
TEST(NodeContrast, KnownRatios) {
    EXPECT_NEAR(ContrastRatio(colours::TreeWhite, colours::Black), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(colours::Red, colours::TreeWhite), 4.0, 0.01);
}

// Faint node colours are drawn darker on the tree's white: the same colour (channels in the
// same proportion), just dark enough to read, and no darker than needed.
TEST(NodeContrast, FaintInksBecomeTheLightestReadableShadeOfThemselves) {
    const struct { const char* name; Rgb ink; bool kept; } rows[] = {
        {"black", colours::Black, true},      {"blue", colours::Blue, true},
        {"red", colours::Red, false},         {"green", colours::Green, false},
        {"grey", colours::Grey, false},       {"light blue", colours::LightBlue, false},
        {"white", colours::TreeWhite, false},
    };
    for (const auto& row : rows) {
        const Rgb shown = ReadableInk(row.ink, colours::TreeWhite);
        EXPECT_GE(ContrastRatio(shown, colours::TreeWhite), kMinimumContrast) << row.name;
        EXPECT_EQ(shown == row.ink, row.kept) << row.name;
        if (row.kept) continue;
        // Same hue: each channel shrank by the same factor (to within rounding).
        const int top = std::max({row.ink.r, row.ink.g, row.ink.b});
        const double factor = std::max({shown.r, shown.g, shown.b}) / double(top);
        for (const auto& [from, to] : {std::pair{row.ink.r, shown.r}, {row.ink.g, shown.g}, {row.ink.b, shown.b}})
            EXPECT_NEAR(to, from * factor, 1.0) << row.name;
        // No darker than needed: two steps lighter no longer reads.
        const auto lighter = [](std::uint8_t c, std::uint8_t was) {
            return static_cast<std::uint8_t>(was == 0 ? 0 : std::min(255, c + 2));
        };
        const Rgb brighter{lighter(shown.r, row.ink.r), lighter(shown.g, row.ink.g), lighter(shown.b, row.ink.b)};
        EXPECT_LT(ContrastRatio(brighter, colours::TreeWhite), kMinimumContrast) << row.name;
    }
    EXPECT_EQ(ReadableInk(colours::Green, colours::TreeWhite).g, 0x8A) << "green reads as #008a00";
}

std::vector<std::string> ChildTexts(const GameTree& tree, NodeId parent) {
    std::vector<std::string> texts;
    for (const NodeId id : tree.Children(parent)) texts.push_back(tree.Node(id).Text);
    return texts;
}

TEST(GameTreeTest, KeysIgnoreCaseAndDuplicatesAreRefused) {
    GameTree tree;
    const NodeId root = tree.Add(NoNode, "Maze_", "Maze", "fclosed", "fopen");
    EXPECT_EQ(tree.Add(root, "Maze_pacman.zip", "Pac-Man"), 1);
    EXPECT_EQ(tree.Add(root, "maze_PACMAN.ZIP", "Other"), NoNode);
    EXPECT_EQ(tree.Find("mAzE_PacMan.Zip"), 1);
    // A parent that does not exist, even the id the next node will get, is refused and takes no key.
    EXPECT_EQ(tree.Add(2, "x", "X"), NoNode);
    EXPECT_EQ(tree.Add(NoNode, "x", "X"), 2);
    // A node only "exists" for the window with a non-empty text.
    tree.Add(NoNode, "blank_", "");
    EXPECT_TRUE(tree.NodeExists("maze_"));
    EXPECT_FALSE(tree.NodeExists("blank_"));
}

TEST(GameTreeTest, ChildrenSortedByTextIgnoringCaseAndStableForTies) {
    GameTree tree;
    const NodeId root = tree.Add(NoNode, "r", "Root");
    tree.Add(root, "a", "galaga");
    tree.Add(root, "b", "Donkey Kong");
    tree.Add(root, "c", "Frogger");
    tree.Add(root, "d", "frogger");
    tree.Add(root, "e", "Donkey");
    EXPECT_EQ(ChildTexts(tree, root),
              (std::vector<std::string>{"Donkey", "Donkey Kong", "Frogger", "frogger", "galaga"}));
    // A new text or a new node resorts; insertion order (the ids) does not change.
    tree.SetText(tree.Find("a"), "Asteroids");
    EXPECT_EQ(tree.RowOf(tree.Find("a")), 0);
    EXPECT_EQ(tree.Find("a"), 1);
    tree.Add(root, "f", "Centipede");
    EXPECT_EQ(tree.RowOf(tree.Find("b")), 3);  // after Asteroids, Centipede and Donkey
    // The leading space of " Alphabetical" puts it first at the top level.
    tree.Add(NoNode, "Ace_", "Ace");
    tree.Add(NoNode, "alpha_", " Alphabetical");
    EXPECT_EQ(ChildTexts(tree, NoNode), (std::vector<std::string>{" Alphabetical", "Ace", "Root"}));
}

// Pictures read back as set, the usual ones and any other name.
TEST(GameTreeTest, PicturesReadBackAsSet) {
    GameTree tree;
    const NodeId folder = tree.Add(NoNode, "Maze_", "Maze", "fclosed", "fopen");
    for (const char* name : {"romsbad", "cabinet", "marquee", "cabinet", ""}) {
        tree.SetImage(folder, name);
        EXPECT_EQ(tree.Node(folder).Image + "|" + tree.Node(folder).ExpandedImage, std::string(name) + "|fopen");
    }
}

// Deleting from the window and browsing a server again remove whole branches.
TEST(GameTreeTest, RemoveTakesDescendantsAndRenumbersTheRest) {
    GameTree tree;
    const NodeId alpha = tree.Add(NoNode, "alpha_", " Alphabetical");  // 0
    tree.Add(alpha, "alpha_pacman.zip", "Pac-Man");                    // 1
    const NodeId maze = tree.Add(NoNode, "Maze_", "Maze");             // 2
    tree.Add(maze, "Maze_pacman.zip", "Pac-Man");                      // 3
    const NodeId shooter = tree.Add(NoNode, "Shooter_", "Shooter");    // 4
    tree.Add(shooter, "Shooter_xevious.zip", "Xevious");               // 5
    tree.Add(shooter, "Shooter_galaga.zip", "Galaga");                 // 6
    tree.Remove(maze);
    ASSERT_EQ(tree.Count(), 5);
    EXPECT_EQ(tree.Find("maze_pacman.zip"), NoNode);
    // Earlier nodes keep their children; later ones move up, keep their order, keys and parents;
    // the removed keys are free again.
    EXPECT_EQ(ChildTexts(tree, 0), (std::vector<std::string>{"Pac-Man"}));
    EXPECT_EQ(tree.Find("shooter_galaga.zip"), 4);
    EXPECT_EQ(tree.Node(4).Parent, 2);
    EXPECT_EQ(tree.RowOf(3), 1);
    EXPECT_EQ(ChildTexts(tree, 2), (std::vector<std::string>{"Galaga", "Xevious"}));
    EXPECT_EQ(tree.Add(NoNode, "maze_", "Maze"), 5);
}

}  // namespace
}  // namespace qv::test
