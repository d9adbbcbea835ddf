/*
 * Checks the main window's menu bar on the fixture's home. It covers each menu's captions in
 * order, with disabled commands marked. It also covers the logo click that toggles the bar, full
 * screen and minimize, and the speech asked for by the logo's double-click and the count label's
 * click. Last, the count label's right button swaps the tree for the ROM folder's file list.
 * MenuNamed finds a top-level menu by its caption, and Captions flattens it into text that
 * compares with an expected list. Each test opens the window through the fixture's Open, which
 * loads the ROM library first.
 */
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include "PlayFormFixture.h"

namespace qv::test {
namespace {

using PlayFormMenuTest = PlayFormFixture;

// Captions of a menu in order; "-" for a separator, "(off)" after a command that cannot be
// chosen.
QStringList Captions(const QMenu* menu) {
    QStringList captions;
    // menu->actions() lists the items in display order, so the result compares position by
    // position with the expected captions.
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) captions << "-";
        else captions << action->text() + (action->isEnabled() ? "" : " (off)");
    }
    return captions;
}

// Matches the exact caption with its ampersand in place (for example "&File"), and returns nullptr
// when no caption matches.
const QMenu* MenuNamed(const PlayForm& window, const QString& title) {
    for (const QAction* action : window.menuBar()->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

TEST_F(PlayFormMenuTest, MenusHaveTheirCommandsInOrderAndUnbuiltOnesAreOff) {
    PlayForm& window = Open();
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions()) titles << action->text();
    // The ampersands mark each menu's keyboard mnemonic, so the titles compare with them included.
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));

    // Commands the window does not make available here are disabled and show as "(off)";
    // separators split each menu into groups.
    EXPECT_EQ(Captions(MenuNamed(window, "&File")),
              (QStringList{"&Save ROM Information", "Use Voice (off)", "Options ...",
                           "Internet Update ... (off)", "Download Screenshots (off)",
                           "Initialize MAME", "Safe Mode (off)", "-",
                           "Build ROM Library from MAME (off)", "-", "Exit"}));
    EXPECT_EQ(Captions(MenuNamed(window, "&Edit")),
              (QStringList{"Refresh", "Rename (off)", "Delete (off)", "-",
                           "Edit Game Notes (off)", "View Game History (off)",
                           "View Game Log File (off)", "View Game Screenshot (off)", "-",
                           "Insert MAME Information (off)",
                           "Update MAME Info for All ROMs (off)", "-",
                           "Download ROMs ... (off)"}));
    EXPECT_EQ(Captions(MenuNamed(window, "&View")),
              (QStringList{"View My Hidden ROMs", "View My Working ROMs Only", "-",
                           "Add All Emulated Games", "-", "Full Screen", "Normal",
                           "Minimize"}));
    EXPECT_EQ(Captions(MenuNamed(window, "&Help")),
              (QStringList{"Quorvane Help", "MAME Tips", "-", "About Quorvane"}));

}

TEST_F(PlayFormMenuTest, LogoClicksAndFullScreenShowAndHideTheMenuBarAndDoubleClicksSpeak) {
    PlayForm& window = Open();
    // The menu bar starts hidden, and each click on the logo image toggles it.
    EXPECT_TRUE(window.menuBar()->isHidden());
    Click("Image3");
    EXPECT_FALSE(window.menuBar()->isHidden());
    Click("Image3");
    EXPECT_TRUE(window.menuBar()->isHidden());
    // Shown again directly, so the next step proves that full screen hides it.
    window.ShowMenuBar(true);
    Command("mFullScreen")->trigger();
    EXPECT_TRUE(window.menuBar()->isHidden());
    Command("mMinimize")->trigger();
    // windowState is a set of flags, so only the minimized bit is tested.
    EXPECT_TRUE(window.windowState() & Qt::WindowMinimized);

    std::vector<std::string> spoken;
    // Speech requests are caught from the signal, so the check does not depend on the voice
    // option, which the fixture leaves off.
    QObject::connect(&window, &PlayForm::speakRequested,
                     [&](const std::string& text) { spoken.push_back(text); });
    QTest::mouseDClick(Control("Image3"), Qt::LeftButton);
    Click("Label15");
    // There is one request per action: the logo's double-click says the version, and the count
    // label's click says its own text.
    EXPECT_EQ(spoken, (std::vector<std::string>{"Quorvane! Version 2.25", "8 ROMS (13 KB)"}));
}

TEST_F(PlayFormMenuTest, RightButtonOnTheCountLabelSwapsTreeAndFileList) {
    Open();
    auto* tree = Control<QTreeView>("TreeView1");
    auto* files = Control<QListWidget>("File1");
    EXPECT_FALSE(tree->isHidden());
    EXPECT_TRUE(files->isHidden());

    // A right-button press on the count label makes the swap, and a second press swaps back.
    QTest::mousePress(Control("Label15"), Qt::RightButton);
    EXPECT_TRUE(tree->isHidden());
    EXPECT_FALSE(files->isHidden());
    QStringList names;
    // The list holds every file of the ROM folder sorted by name, readme.txt included, and
    // missile.zip is absent because it exists only in the records.
    for (int row = 0; row < files->count(); ++row) names << files->item(row)->text();
    EXPECT_EQ(names, (QStringList{"digdug.zip", "dkong.zip", "galaga.zip", "joust.zip",
                                  "mystery.zip", "pacman.zip", "qbert.zip", "readme.txt"}));

    QTest::mousePress(Control("Label15"), Qt::RightButton);
    EXPECT_FALSE(tree->isHidden());
    EXPECT_TRUE(files->isHidden());
}

}  // namespace
}  // namespace qv::test
