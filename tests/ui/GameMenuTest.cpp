// A game's own menu and the favourites, driven by object names.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QToolButton>

#include "PlayFormFixture.h"
#include "ui/GameMenu.h"

namespace qv::test {
namespace {

using GameMenuTest = PlayFormFixture;

// Gathers the object names of enabled, non-separator actions in menu order, so a whole menu state
// compares against one expected list.
QStringList EnabledEntries(GameMenu* menu) {
    QStringList names;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isEnabled()) names << action->objectName();
    return names;
}

TEST_F(GameMenuTest, EntriesThatCannotActAreDisabledAndFavouritesGoToTheirFolderAndFile) {
    OpenWithPanel();
    // Each row pairs a tree node key with its enabled entries in menu order; the second row lacks
    // gmPlay and gmFolder.
    const struct { const char* node; QStringList enabled; } rows[] = {
        {"alpha_pacman.zip", {"gmPlay", "gmFavourite", "gmScreenshot", "gmMarquee", "gmHide", "gmFolder", "gmCopyName"}},
        // Its archive is missing: nothing to play or to show in a folder; pictures still come.
        {"alpha_missile.zip", {"gmFavourite", "gmScreenshot", "gmMarquee", "gmHide", "gmCopyName"}},
    };
    for (const auto& row : rows) {
        Select(row.node);
        main->view->OpenGameMenu({}, true);
        auto* menu = Find<GameMenu>(form, "GameMenu");
        ASSERT_TRUE(menu->isVisible()) << row.node;
        EXPECT_EQ(EnabledEntries(menu), row.enabled) << row.node;
        // Hiding it ensures the next row's visibility check comes from its own opening rather than
        // the previous menu.
        menu->hide();
    }
    Select("alpha_pacman.zip");
    main->view->OpenGameMenu({}, true);
    Find<QAction>(form, "gmCopyName")->trigger();
    // The copy entry copies the game's title, not its key.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Pac-Man");
    Find<QAction>(form, "gmFavourite")->trigger();
    // The file keeps its header and stores the game key, not the tree node key, one per line with
    // CRLF endings.
    EXPECT_EQ(home.Read("favourites.inc"), "# Quorvane's favourite games, one game key per line\r\npacman.zip\r\n");
    // Adding a favourite creates a folder listed first with its count, while the selection stays
    // on the same node.
    EXPECT_EQ(TopLevelTexts().first(), "Favourites (1)");
    EXPECT_EQ(form->Pane().View()->currentIndex().data(GameTreeModel::KeyRole).toString(), "alpha_pacman.zip");
    EXPECT_TRUE(Control<QToolButton>("IFavourite")->isChecked());
    Command("mFavourite")->trigger();  // Ctrl+D's command takes it off again
    EXPECT_EQ(home.Read("favourites.inc"), "# Quorvane's favourite games, one game key per line\r\n");
    EXPECT_NE(TopLevelTexts().first(), "Favourites (0)") << "no folder without favourites";
    EXPECT_FALSE(Control<QToolButton>("IFavourite")->isChecked());
}

TEST_F(GameMenuTest, FiltersAndSortAreRememberedInTheWindowFileOnly) {
    OpenWithPanel();
    Command("mHideClones")->trigger();
    Command("mSortYear")->trigger();
    // Index 1 of cboKind is expected to be stored as Machines=All.
    Find<QComboBox>(form, "cboKind")->setCurrentIndex(1);
    const std::string window = home.Read("window.inc");
    for (const char* line : {"HideClones=Yes", "SortBy=Year", "Machines=All"})
        EXPECT_NE(window.find(line), std::string::npos) << line;
    // Sort and filters go to window.inc; config.inc must not gain a SortBy line.
    EXPECT_EQ(home.Read("config.inc").find("SortBy"), std::string::npos);
    Type(form, "Text1", "dig");  // the search narrows the tree as it is typed
    // Folder captions recount to the matching games, and empty folders stay listed with zero.
    EXPECT_EQ(TopLevelTexts(), (QStringList{" Alphabetical (1)", "Maze (1)", "Platform (0)", "Shooter (0)"}));
    EXPECT_EQ(Find<QLabel>(form, "LabelShown")->text(), "1 of 6 shown");
}

}  // namespace
}  // namespace qv::test
