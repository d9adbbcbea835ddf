/*
 * Tests of the main window's game tree, driven through the fixture. `Open` builds the window from
 * the test home's files. Each test then triggers menu commands by name and reads the tree back
 * through the model. Nodes are found by an id made of a folder prefix such as "alpha_" plus the
 * archive name, so the same game can be checked under more than one folder.
 */
#include <functional>
#include <set>

#include "PlayFormFixture.h"
#include "catalogue/NodeContrast.h"

namespace qv::test {
namespace {

using PlayFormTreeTest = PlayFormFixture;

TEST_F(PlayFormTreeTest, OpensWithTheUsersGamesByTitleAndByCategoryAndCountsTheArchives) {
    Open();
    // pacman, digdug, galaga, dkong, missile, the unidentified mystery.zip; joust is hidden and
    // ^qbert removed.
    EXPECT_EQ(ChildTexts(), (QStringList{" Alphabetical (6)", "Maze (2)", "Platform (1)", "Shooter (2)"}));
    EXPECT_EQ(ChildTexts(NodeIndex("alpha_")),
              (QStringList{"Dig Dug", "Donkey Kong", "Galaga", "Missile Command", "mystery.zip", "Pac-Man"}));
    // 7 lines of games.inc + mystery.zip; six archives of 2 KB and the readme's 10 bytes.
    EXPECT_EQ(Text("Label15"), "8 ROMS (13 KB)");
}

TEST_F(PlayFormTreeTest, EveryNodeColourReadsWellOnTheBackgroundItIsDrawnOn) {
    Open();
    form->AddAllEmulatedGames();  // adds blue and grey library-only games
    std::set<QRgb> inks;
    // `std::function` is needed here because the lambda calls itself to walk each child's rows
    // depth-first.
    std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
        for (int row = 0; row < Model().rowCount(parent); ++row) {
            const QModelIndex index = Model().index(row, 0, parent);
            const QColor ink = index.data(Qt::ForegroundRole).value<QBrush>().color();
            const QColor back = index.data(Qt::BackgroundRole).value<QBrush>().color();
            // Each `QColor` channel lies in 0–255, so the cast to `uint8_t` keeps the exact value.
            const auto rgb = [](const QColor& c) {
                return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                           static_cast<std::uint8_t>(c.blue())};
            };
            // The streamed text names the node and both colours, so a failure shows which pair
            // fell below the minimum.
            EXPECT_GE(ContrastRatio(rgb(ink), rgb(back)), kMinimumContrast)
                << index.data().toString().toStdString() << " " << ink.name().toStdString()
                << " on " << back.name().toStdString();
            inks.insert(ink.rgb());
            visit(index);
        }
    };
    // An invalid `QModelIndex` is the model's root, so the walk starts at the top-level folders
    // and reaches every node.
    visit(QModelIndex());
    // Black, light blue, grey, red and blue all occur, as the tree builder gave them.
    EXPECT_EQ(inks, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(128, 128, 255), qRgb(128, 128, 128),
                                    qRgb(0, 0, 255), qRgb(255, 0, 0)}));
}

TEST_F(PlayFormTreeTest, OpenFoldersShowTheOpenFolderAndStayOpenWhenGamesAreAdded) {
    Open();
    QTreeView* view = Control<QTreeView>("TreeView1");
    view->expand(NodeIndex("Maze_"));
    EXPECT_EQ(PictureOf("Maze_"), "fopen");
    // `alpha_` is expanded before `mViewAll` rebuilds the tree, which checks that expansion
    // survives the added games. The new `MAME.ROMS` folder starts collapsed.
    view->expand(NodeIndex("alpha_"));
    Command("mViewAll")->trigger();
    EXPECT_TRUE(view->isExpanded(NodeIndex("alpha_")));
    EXPECT_EQ(PictureOf("alpha_"), "fopen");
    EXPECT_FALSE(view->isExpanded(NodeIndex("MAME.ROMS")));
}

TEST_F(PlayFormTreeTest, FilterCommandsFollowTheirCheckMarksAndRebuildTheTree) {
    program.options.ShowHidden = true;
    Open();
    // Each row pairs a menu command with the `Options` member it toggles, via a pointer-to-member,
    // and a leaf that should vanish after the toggle.
    const struct { const char* command; bool Options::*setting; const char* leaves; } rows[] = {
        {"mViewHidden", &Options::ShowHidden, "alpha_joust.zip"},    // hidden
        {"mViewWorking", &Options::ShowWorking, "alpha_dkong.zip"},  // not working
    };
    for (const auto& row : rows) {
        QAction* filter = Command(row.command);
        // `.*` reads the setting through the member pointer, so one loop checks both filters.
        const bool before = program.options.*row.setting;
        EXPECT_EQ(filter->isChecked(), before) << row.command;
        EXPECT_TRUE(NodeIndex(row.leaves).isValid()) << row.command;
        filter->trigger();
        EXPECT_EQ(filter->isChecked(), !before) << row.command;
        EXPECT_EQ(program.options.*row.setting, !before) << row.command;
        // The leaf is gone because triggering the filter rebuilt the tree with the flipped
        // setting.
        EXPECT_FALSE(NodeIndex(row.leaves).isValid()) << row.command;
    }
}

TEST_F(PlayFormTreeTest, AddAllEmulatedGamesAddsTheLibraryOnce) {
    Open();
    Command("mViewAll")->trigger();
    EXPECT_EQ(Model().rowCount(NodeIndex("MAME.ROMS")), 8);
    const int before = form->Tree().Count();
    // A second `mViewAll` must leave `Count` unchanged, so the library's games are added only
    // once.
    Command("mViewAll")->trigger();
    EXPECT_EQ(form->Tree().Count(), before);
}

TEST_F(PlayFormTreeTest, RefreshReadsRecordsAndFolderAgain) {
    PlayForm& window = Open();
    Command("mViewAll")->trigger();
    // Both files are written after `Open`, so only `mRefresh` can bring them into the tree and
    // counts.
    home.Write("roms/galaxian.zip", std::string(1024, 'g'));
    home.Write("games.inc", GamesInc() + "frogger.zip\tFrogger\r\n");

    Command("mRefresh")->trigger();
    EXPECT_FALSE(NodeIndex("MAME.ROMS").isValid());  // a rebuild drops the all-games folder
    EXPECT_TRUE(NodeIndex("alpha_galaxian.zip").isValid());
    EXPECT_EQ(ColourOf("alpha_frogger.zip"), QColor(128, 128, 128));
    EXPECT_EQ(TextOf("alpha_"), " Alphabetical (8)");
    EXPECT_EQ(window.Counts().RomCount, 10);  // 8 lines + mystery.zip + galaxian.zip
}

}  // namespace
}  // namespace qv::test
