// The main window from the keyboard and on a small screen: the focus chain, keys on controls,
// the standard shortcuts, Escape in the help window over it, and a minimum size that fits 800x600.
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>

#include "PlayFormFixture.h"
#include "ui/DetailsTextEdit.h"
#include "ui/ClickLabel.h"
#include "ui/HelpPages.h"
#include "ui/HelpWindow.h"

namespace qv::test {
namespace {

class MainWindowKeysTest : public PlayFormFixture {
protected:
    void OpenWhole() {
        OpenWithPanel();
        Activate(form);
    }
    static void Activate(QWidget* window) {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The objectNames that Tab (or Shift+Tab) visits, starting from `first`.
    QStringList Chain(QWidget* first, int steps, bool back = false) {
        first->setFocus(Qt::TabFocusReason);
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            names << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab);
        }
        return names;
    }
};

TEST_F(MainWindowKeysTest, TabVisitsEveryControlInReadingOrderAndTheWindowFitsASmallScreen) {
    OpenWhole();
    Select("alpha_pacman.zip");
    Control<ClickLabel>("INotes")->clicked();  // the notes view: the text area joins the chain
    const QStringList order = {
        "Image3", "Image2", "Image4",                                        // title strip
        "Text1", "ImageSearch", "cboKind", "cboStatus", "spnYearFrom",       // left side
        "spnYearTo", "cboMaker", "cboPlayers", "cmdClearFilters", "TreeView1", "Label15",
        "IFavourite", "Label7", "Label8", "Label12", "Label17", "Label19", "Label16",       // switches
        "Label22", "Label38", "Label39",
        "Rating", "Label21", "Label25", "Play",                              // bottom row
        "IScreenSpot", "IHistorySpot", "IMAMEInfoSpot", "INotesSpot",
        "IDownMarquee", "IDownSnap", "Text2"};
    // One more step than controls: Tab in the notes goes round to the start.
    EXPECT_EQ(Chain(Control("Image3"), order.size() + 1), order + QStringList{"Image3"});
    EXPECT_EQ(Chain(Control("Text2"), 2, true), (QStringList{"Text2", "IDownSnap"}));  // and back out of them

    // With the menus shown too the window still fits an 800x600 screen.
    form->ShowMenuBar(true);
    const QSize minimum = form->minimumSizeHint().expandedTo(form->minimumSize());
    EXPECT_LE(minimum.width(), 800);
    EXPECT_LE(minimum.height(), 600);
}

TEST_F(MainWindowKeysTest, KeysOnAFocusedControlDoWhatItsClickDoes) {
    OpenWhole();
    Select("alpha_pacman.zip");  // three stars
    const auto stars = [&]() -> std::string { return program.gameRecords.Item("pacman.zip")->Rating; };
    const struct { const char* name; const char* control; Qt::Key key; std::function<bool()> done; } rows[] = {
        {"space flips a switch", "Label16", Qt::Key_Space, [&] { return Text("Label16") == "Sound Off"; }},
        {"right arrow adds a star", "Rating", Qt::Key_Right, [&] { return stars() == "****"; }},
        {"enter on a view tab shows it", "IHistorySpot", Qt::Key_Return, [&] { return Shown("IHistory2"); }},
        {"space on Play starts it", "Play", Qt::Key_Space, [&] { return launcher.started.size() == 1; }},
        {"enter on the logo shows the menus", "Image3", Qt::Key_Return, [&] { return form->MenuBarShown(); }},
    };
    for (const auto& row : rows) {
        QWidget* control = Control(row.control);
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, row.key);
        EXPECT_TRUE(row.done()) << row.name;
    }
    // A rebuilt tree (F5 here; a game's end, a rename or a download too) keeps the keyboard.
    Control("TreeView1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Control("TreeView1"), Qt::Key_F5);
    EXPECT_EQ(QApplication::focusWidget(), Control("TreeView1"));
}

TEST_F(MainWindowKeysTest, ShortcutsWorkWithTheMenusHiddenAndEscapeClosesHelp) {
    OpenWhole();
    ASSERT_FALSE(form->MenuBarShown());
    const struct { const char* action; QKeySequence keys; } rows[] = {
        {"mSave", QKeySequence(Qt::CTRL | Qt::Key_S)}, {"mHelp", QKeySequence(Qt::Key_F1)},
        {"mExit", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
    for (const auto& row : rows) {
        QSignalSpy triggered(Command(row.action), &QAction::triggered);
        Activate(form);
        QTest::keySequence(form, row.keys);
        EXPECT_EQ(triggered.count(), 1) << row.action;
        if (form->Help()) form->Help()->close();  // shows the main window again
    }
    EXPECT_EQ(prompt->asked.size(), 1u) << "Ctrl+Q asks the quit question";
    QTest::keySequence(form, QKeySequence::Find);
    EXPECT_EQ(QApplication::focusWidget(), Control("Text1"));

    // Help replaces the main window until Escape closes it.
    EnsureHelpPages(home.path());
    Command("mMAMEHelp")->trigger();
    ASSERT_NE(form->Help(), nullptr);
    EXPECT_TRUE(form->isHidden() && form->Help()->CurrentPage().endsWith("help/mame.html"));
    Activate(form->Help());
    QTest::keyClick(form->Help(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
}  // namespace qv::test
