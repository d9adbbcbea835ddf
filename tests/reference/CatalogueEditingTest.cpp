/*
 * Exercises catalogue editing against a small fixture of three game records, two library entries
 * and the game tree built from them. A ScriptedPrompt supplies answers in order and records each
 * question. A game rename must reach the record and every tree node that shows the game, and a
 * category rename must reach the records and the GameType option. Deleting must ask first and
 * removes an archive only when its name stays inside the ROM folder. Library details are copied
 * into one record or into all of them, and the list helpers are first checked for whole-item
 * matching.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "catalogue/GameTreeBuilder.h"
#include "reference/CatalogueEditing.h"
#include "reference/CategoryList.h"
#include "support/ScriptedPrompt.h"
#include "support/FixedLog.h"

namespace qv {
namespace {

// Whole items only; the plain removals and renames are walked by the editing cases below.
TEST(CategoryList, WholeItemsAreEditedAndLongerNamesStayIntact) {
    // Only whole items match. In the first row both Shoot entries go but Shooter stays, keeping
    // the separator that followed it: "Shoot,Shooter,Shoot" becomes "Shooter,".
    const struct { const char* name; std::string got, expected; } rows[] = {
        {"remove every copy", RemoveListItem("Shoot,Shooter,Shoot", ",", "Shoot"), "Shooter,"},
        {"remove a prefix only", RemoveListItem("Shooter, Maze", ", ", "Shoot"), "Shooter, Maze"},
        {"words are no count", CategoryNameOf("Maze (two)"), "Maze (two)"},
        {"a letter first is no count", CategoryNameOf("Maze (x1)"), "Maze (x1)"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.got, row.expected) << row.name;
}

// The fixture adds dir, log and yield from LogFixture. Because edit borrows every other member, it
// is declared last so that they are all built before it.
struct Editing : test::LogFixture {
    KeyedCollection records;
    LibraryEntries library;
    Options options;
    GameTree tree;
    test::ScriptedPrompt prompt;
    CatalogueEdit edit{records, library, options, tree, prompt, log};

    Editing() {
        options.DefaultROMdir = (dir / "roms").string();
        std::filesystem::create_directories(options.DefaultROMdir);
        options.SnapDir = (dir / "snap").string();
        // Shoot and Shooter sit side by side here so the rename and delete cases can show that one
        // name never matches inside the other.
        options.GameType = "Shooter, Shoot, Classic";
        AddRecord("pacman.zip", "Pac-Man", "Shooter,Classic");
        // galaga's title equals its file name, the state UpdateAllFromLibrary treats as a title
        // not yet chosen.
        AddRecord("galaga.zip", "galaga.zip", "Classic,Shooter");
        AddRecord("shoot.zip", "Shoot Game", "Shoot");
        AddEntry("pacman.zip", "Pac-Man (Midway)", "1980").Category = "Maze";
        AddEntry("galaga.zip", "Galaga", "1981");
        // The tree is built last, after records and entries exist; pacman's Maze folder comes from
        // its library entry's Category, not from its record.
        BuildGameTree(tree, records, library, options, SnapshotIndex(options.SnapDir));
    }
    LibraryEntry& AddEntry(const std::string& key, const std::string& title, const std::string& year) {
        LibraryEntry& entry = *library.Add(key);
        entry.RomFile = key;
        entry.Title = title;
        entry.Company = "Namco";
        entry.Year = year;
        entry.EmuWorking = true;
        return entry;
    }
    void AddRecord(const std::string& key, const std::string& title, const std::string& cats) {
        GameItem* record = records.Add(key);
        record->RomFile = key;
        record->Title = title;
        record->Categories = cats;
        record->Present = record->Working = true;
    }
    // Node keys are a folder prefix plus the file name, as in alpha_pacman.zip or Maze_pacman.zip.
    std::string Text(const char* key) { return tree.Node(tree.Find(key)).Text; }
    std::string Categories(const char* key) { return records.Item(key)->Categories; }
};

TEST(EditingLabels, GameRenameReachesRecordAndEveryNodeAndCategoryRenameWholeItems) {
    Editing e;
    // Category folders are renamed in place; the alphabetical root and no selection are not.
    EXPECT_TRUE(!CanEditLabel(e.tree, e.tree.Find("alpha_")) && CanEditLabel(e.tree, e.tree.Find("Maze_")));
    EXPECT_FALSE(CanEditLabel(e.tree, NoNode));
    // The returned label is checked here, and the next check shows it also reached the record and
    // both nodes that show pacman.
    EXPECT_EQ(RenameGame(e.edit, e.tree.Find("alpha_pacman.zip"), "pacman.zip", "Puck Man"), "Puck Man");
    EXPECT_EQ(e.records.Item("pacman.zip")->Title + "|" + e.Text("alpha_pacman.zip") + "|" +
                  e.Text("Maze_pacman.zip"),
              "Puck Man|Puck Man|Puck Man");

    // The count suffix is dropped before matching, so "Shoot (1)" renames only the item Shoot and
    // every Shooter stays.
    RenameCategory(e.edit, "Shoot (1)", "Blaster (1)");
    EXPECT_EQ(e.options.GameType + "|" + e.Categories("pacman.zip") + "|" + e.Categories("shoot.zip"),
              "Shooter, Blaster, Classic|Shooter,Classic|Blaster");
    // Renaming onto a name already present does not merge the two: GameType goes from "Shooter,
    // Blaster, Classic" to "Blaster, Blaster, Classic".
    RenameCategory(e.edit, "Shooter", "Blaster");
    EXPECT_EQ(e.options.GameType + "|" + e.Categories("galaga.zip"), "Blaster, Blaster, Classic|Classic,Blaster");
}

TEST(EditingDelete, GameIsAskedAboutAndItsArchiveOnlyInsideTheRomFolder) {
    Editing e;
    // Answers are used in order: No declines the first delete and Yes confirms the second.
    e.prompt.answers = {PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_EQ(DeleteSelected(e.edit, "pacman.zip", e.tree.Find("alpha_pacman.zip")), DeleteOutcome::Declined);
    EXPECT_TRUE(e.tree.NodeExists("alpha_pacman.zip"));
    EXPECT_EQ(DeleteSelected(e.edit, "pacman.zip", e.tree.Find("alpha_pacman.zip")), DeleteOutcome::GameDeleted);
    ASSERT_EQ(e.prompt.asked.size(), 2u);
    EXPECT_EQ(e.prompt.asked[1].text, "Are you sure you want to delete Pac-Man?");
    EXPECT_FALSE(e.records.exists("pacman.zip") || e.tree.NodeExists("Maze_pacman.zip"));

    // With the archive on disk: declining the game keeps it, declining the archive keeps it.
    const auto galaga = e.dir.Write("roms/galaga.zip", "PK");
    e.prompt.asked.clear();
    // Three answers cover two deletes: No to the first, then Yes to the game and No to the extra
    // archive question that appears because roms/galaga.zip exists.
    e.prompt.answers = {PromptAnswer::No, PromptAnswer::Yes, PromptAnswer::No};
    EXPECT_EQ(DeleteSelected(e.edit, "galaga.zip", NoNode), DeleteOutcome::Declined);
    EXPECT_EQ(DeleteSelected(e.edit, "galaga.zip", NoNode), DeleteOutcome::GameMarkedRemoved);
    ASSERT_EQ(e.prompt.asked.size(), 3u);
    EXPECT_EQ(e.prompt.asked[2].text, "Do you want to delete the ROM: galaga.zip?");
    EXPECT_TRUE(std::filesystem::exists(galaga) && !e.tree.NodeExists("alpha_galaga.zip"));
    // A game whose archive is kept stays as a record, with a caret put before its file name.
    EXPECT_EQ(e.records.Item("galaga.zip")->RomFile, "^galaga.zip");
    const auto shoot = e.dir.Write("roms/shoot.zip", "PK");
    e.prompt.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
    EXPECT_EQ(DeleteSelected(e.edit, "shoot.zip", NoNode), DeleteOutcome::GameMarkedRemoved);
    EXPECT_FALSE(std::filesystem::exists(shoot));

    // Names leading outside the folder are never offered for deletion.
    const auto outside = e.dir.Write("outside.zip", "keep me");
    std::filesystem::create_symlink(outside, e.dir / "roms" / "link.zip");
    // A parent path, an absolute path, a symlink leading out of the folder, the folder's parent
    // and the folder itself are all treated as outside.
    for (const std::string& name : {std::string("../outside.zip"), outside.string(), std::string("link.zip"),
                                    std::string(".."), std::string(".")}) {
        e.AddRecord(name, "Danger", "");
        e.prompt.answers = {PromptAnswer::Yes, PromptAnswer::Yes};
        EXPECT_EQ(DeleteSelected(e.edit, name, NoNode), DeleteOutcome::GameDeleted) << name;
        // Two answers were queued, so one left over shows that only the game question was asked.
        EXPECT_EQ(e.prompt.answers.size(), 1u) << name << ": asked about the archive";
    }
    EXPECT_TRUE(std::filesystem::exists(outside) && std::filesystem::is_symlink(e.dir / "roms" / "link.zip"));
}

TEST(EditingDelete, CategoryIsRemovedFromRecordsGameTypeAndTree) {
    Editing e;
    e.options.GameType = "Shooter, Classic, Shoot";
    e.prompt.answers = {PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_EQ(DeleteSelected(e.edit, "", e.tree.Find("Maze_")), DeleteOutcome::Declined);
    EXPECT_TRUE(e.tree.NodeExists("Maze_"));

    // A Shooter folder with one child is added by hand, so the deletion can be seen to take the
    // child node as well.
    const NodeId root = e.tree.Add(NoNode, "Shooter_", "Shooter (2)", "fclosed", "fopen");
    e.tree.Add(root, "Shooter_pacman.zip", "Pac-Man", "good");
    EXPECT_EQ(DeleteSelected(e.edit, "", root), DeleteOutcome::CategoryDeleted);
    // Shooter leaves every record and GameType while Shoot stays; galaga's "Classic,Shooter" keeps
    // its comma and becomes "Classic,".
    EXPECT_EQ(e.Categories("pacman.zip") + "|" + e.Categories("galaga.zip") + "|" + e.Categories("shoot.zip") + "|" +
                  e.options.GameType,
              "Classic|Classic,|Shoot|Classic, Shoot");
    EXPECT_FALSE(e.tree.NodeExists("Shooter_") || e.tree.NodeExists("Shooter_pacman.zip"));
    // Game nodes and the alphabetical root are not categories, and nothing selected is nothing.
    for (const NodeId node : {e.tree.Find("alpha_"), e.tree.Find("alpha_shoot.zip"), NoNode})
        EXPECT_EQ(DeleteSelected(e.edit, "", node), DeleteOutcome::Nothing) << node;
    EXPECT_EQ(e.prompt.unexpected, 0);
}

TEST(EditingLibraryInfo, InsertAndUpdateAllCopyTitleCompanyAndYear) {
    Editing e;
    const NodeId node = e.tree.Find("alpha_pacman.zip");
    // Copies title, company and year from the library entry and relabels the shown node; makerLine
    // is built as "(C) year, company".
    const LibraryInfoShown shown = InsertMameInformation(e.edit, "pacman.zip", node);
    EXPECT_TRUE(shown.copied);
    EXPECT_EQ(shown.makerLine, "(C) 1980, Namco");
    const GameItem& pacman = *e.records.Item("pacman.zip");
    EXPECT_EQ(pacman.Title + "|" + pacman.Company + "|" + pacman.Year, "Pac-Man (Midway)|Namco|1980");
    EXPECT_EQ(e.tree.Node(node).Text, "Pac-Man (Midway)");
    EXPECT_FALSE(InsertMameInformation(e.edit, "shoot.zip", NoNode).copied);  // no library entry

    // "No" updates only games still named after their file; library nodes without record stay.
    e.AddEntry("dkong.zip", "Donkey Kong", "1981");
    NoStatusDisplay status;
    // Library entries without a record, such as dkong.zip, get tree nodes only, which the final
    // check relies on.
    AddAllEmulatedGames(e.tree, e.library, e.records, SnapshotIndex(), status, e.yield);
    e.records.Item("pacman.zip")->Title = "Custom";
    e.records.Item("galaga.zip")->Working = false;
    // One answer per call below: No, then Cancel, then Yes.
    e.prompt.answers = {PromptAnswer::No, PromptAnswer::Cancel, PromptAnswer::Yes};
    // With No, pacman keeps its custom title while galaga, still named after its file, takes the
    // library title and the working flag.
    EXPECT_TRUE(UpdateAllFromLibrary(e.edit));
    EXPECT_EQ(e.prompt.asked[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(pacman.Title, "Custom");
    EXPECT_EQ(e.records.Item("galaga.zip")->Title + "|" + e.Text("alpha_galaga.zip"), "Galaga|Galaga");
    EXPECT_TRUE(e.records.Item("galaga.zip")->Working);
    // Cancel makes the call return false and changes nothing.
    EXPECT_FALSE(UpdateAllFromLibrary(e.edit));
    EXPECT_EQ(pacman.Title, "Custom");
    // Yes overwrites even a title the user chose.
    EXPECT_TRUE(UpdateAllFromLibrary(e.edit));
    EXPECT_EQ(pacman.Title, "Pac-Man (Midway)");
    EXPECT_FALSE(e.records.exists("dkong.zip"));
}

}  // namespace
}  // namespace qv
