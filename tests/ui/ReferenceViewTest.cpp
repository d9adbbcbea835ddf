#include <QAbstractItemModelTester>
#include <QImage>
#include <QMouseEvent>

#include "PlayFormFixture.h"
#include "ui/DetailsTextEdit.h"

namespace qv::test {
namespace {

const char* kHistory =
    "$info=pacman,puckman,\r\n$bio\r\n\r\nPac-Man history.\r\n\r\nSecond line.\r\n$end\r\n"
    "$info=galaga\r\n$bio\r\nGalaga history.\r\n$end\r\n";
const char* kInfo = "$info=pacman\r\n$mame\r\n0.36b1\r\n$end\r\n";

class ReferenceViewTest : public PlayFormFixture {
protected:
    void OpenWindow(bool withDatabases = true) {
        Options& o = program.options;
        o.HistoryFile = withDatabases ? home.Write("history.dat", kHistory).string() : "/nothere/history.dat";
        o.MameInfoFile = withDatabases ? home.Write("mameinfo.dat", kInfo).string() : "";
        OpenWithPanel();
        form->resize(1200, 800);
        QApplication::processEvents();
    }
    DetailsTextEdit* TextArea() { return Control<DetailsTextEdit>("Text2"); }
    QString ShownText() { return TextArea()->toPlainText(); }
};

TEST_F(ReferenceViewTest, HistoryInfoNotesAndLogViewsShowTheGameAndNotesAreStored) {
    OpenWindow();
    Select("alpha_pacman.zip");
    Click("IHistory");
    EXPECT_TRUE(Shown("IHistory2") && !Shown("IScreen2") && Shown("IScreen"));  // one tab lit at a time
    EXPECT_EQ(ShownText(), "Pac-Man history.\n\nSecond line.\n");
    EXPECT_TRUE(TextArea()->isReadOnly());
    Select("alpha_galaga.zip");  // the chosen view is repeated for the new game
    EXPECT_EQ(ShownText(), "Galaga history.\n");

    Select("alpha_pacman.zip");
    Click("IMAMEInfo");
    EXPECT_EQ(ShownText(), "MAME 0.36b1\n");

    QTest::mouseDClick(TextArea()->viewport(), Qt::LeftButton);
    EXPECT_EQ(speech.Last(), "MAME 0.36b1\r\n");

    // Notes are edited, stored escaped when the area changes content, and saved to games.inc.
    Click("INotes");
    EXPECT_FALSE(TextArea()->isReadOnly());
    TextArea()->setFocus();
    QTest::keyClicks(TextArea(), "Best: 3,333,360");
    QTest::keyClick(TextArea(), Qt::Key_Return);
    QTest::keyClick(TextArea(), Qt::Key_Tab, Qt::ControlModifier);  // plain Tab moves on
    QTest::keyClicks(TextArea(), "perfect");
    Select("alpha_galaga.zip");  // the area changes content: the notes are stored
    EXPECT_EQ(program.gameRecords.Item("pacman.zip")->Notes, "Best: 3,333,360<crlf><tab>perfect");

    Command("mSave")->trigger();  // writes the records without asking anything
    EXPECT_NE(home.Read("games.inc").find("Best: 3,333,360<crlf><tab>perfect"), std::string::npos);
    EXPECT_TRUE(prompt->asked.empty());

    // Notes still being typed go into a save, and typing on goes into the next one.
    Click("INotes");
    TextArea()->setFocus();
    QTest::keyClicks(TextArea(), "Stage 4");
    Command("mSave")->trigger();
    EXPECT_NE(home.Read("games.inc").find("\tStage 4\t"), std::string::npos);
    QTest::keyClicks(TextArea(), " reached");
    Select("alpha_pacman.zip");
    EXPECT_EQ(program.gameRecords.Item("galaga.zip")->Notes, "Stage 4 reached");
    Select("alpha_galaga.zip");

    // Double-clicking the notes tab shows the game log instead.
    home.Write("logs/galaga.log", "Average FPS: 60.0\n");
    QTest::mouseDClick(Control("INotes2"), Qt::LeftButton);
    EXPECT_EQ(TextArea()->Marker() + "|" + ShownText(), "Log|Average FPS: 60.0\n");
}

// Without editing every command that changes files is off (read-only notes are the core's).
TEST_F(ReferenceViewTest, MissingDatabasesAreOnlySpokenAndEditingOffDisablesCommands) {
    program.options.Edit = false;
    OpenWindow(false);
    Select("alpha_pacman.zip");
    Click("IHistory");
    EXPECT_EQ(speech.Last(), "Cannot find history file.");
    // No text view was opened (the text area is made when a view first shows it).
    const auto* area = form->findChild<DetailsTextEdit*>(QStringLiteral("Text2"));
    EXPECT_TRUE(area == nullptr || area->Marker().isEmpty());

    EXPECT_TRUE(!Command("mSave")->isEnabled() && Command("mRefresh")->isEnabled());
}

// The rules are the editing core's; here one command each reaches them and the tree follows.
TEST_F(ReferenceViewTest, RenameDeleteAndUpdateAllThroughTheEditMenu) {
    OpenWindow();
    // Edits reach the view as moved, changed and removed rows: open folders stay open.
    QAbstractItemModelTester tester(&Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto* view = Control<QTreeView>("TreeView1");
    view->expand(NodeIndex("alpha_"));
    Select("alpha_pacman.zip");  // renamed in place: title, nodes and speech follow
    Command("mRename")->trigger();
    auto* editor = Control<QLineEdit>("TreeLabelEdit");
    EXPECT_EQ(editor->text(), "Pac-Man");
    editor->setText("Ace & Co");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(TextOf("Maze_pacman.zip"), "Ace & Co");
    EXPECT_EQ(speech.Last(), "Ace & Co");
    EXPECT_EQ(ChildTexts(NodeIndex("alpha_")),
              (QStringList{"Ace & Co", "Dig Dug", "Donkey Kong", "Galaga", "Missile Command", "mystery.zip"}));
    EXPECT_EQ(view->currentIndex(), NodeIndex("alpha_pacman.zip"));  // the selection moved with it

    view->expand(NodeIndex("Platform_"));  // made after galaga's nodes: its id moves up
    Select("alpha_galaga.zip");
    prompt->Answer(PromptAnswer::Yes);
    prompt->Answer(PromptAnswer::No);  // keep the archive
    Command("mDelete")->trigger();
    EXPECT_FALSE(NodeIndex("Shooter_galaga.zip").isValid());
    EXPECT_TRUE(view->isExpanded(NodeIndex("alpha_")) && !NodeIndex("alpha_galaga.zip").isValid());
    EXPECT_FALSE(view->currentIndex().isValid()) << "no neighbour is chosen for the user";
    EXPECT_TRUE(view->isExpanded(NodeIndex("Platform_")));
    EXPECT_EQ(PictureOf("Platform_") + PictureOf("Maze_"), "fopenfclosed");

    // Own titles first; the library's come back by Insert MAME Information (a double-click on
    // the banner) for one game, and by Update All for a game still named after its file.
    program.gameRecords.Item("digdug.zip")->Title = "My Dig Dug";
    program.gameRecords.Item("dkong.zip")->Title = "dkong.zip";
    form->RebuildTree();
    Select("alpha_digdug.zip");
    QTest::mouseDClick(Control("Image1"), Qt::LeftButton);
    EXPECT_EQ(Text("Label1") + "|" + TextOf("alpha_digdug.zip"), "Dig Dug|Dig Dug");
    prompt->Answer(PromptAnswer::No);
    Command("mUpdateAll")->trigger();
    EXPECT_EQ(TextOf("alpha_dkong.zip"), "Donkey Kong");
    EXPECT_EQ(prompt->unexpected, 0);
}

QImage Picture(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void SendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), to->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

TEST_F(ReferenceViewTest, PicturesAreLaidOutDraggedAndPutBackAndAMalformedOneIsLogged) {
    program.options.MarqueeDir = (home / "marquee").string();
    std::filesystem::create_directories(program.options.MarqueeDir);
    ASSERT_TRUE(Picture(256, 224, Qt::blue).save(QString::fromStdString((home / "snap" / "pacman.png").string())));
    ASSERT_TRUE(Picture(300, 60, Qt::yellow).save(QString::fromStdString((home / "marquee" / "pacman.png").string())));
    OpenWindow();
    form->resize(1600, 1200);  // room for the panel at its own size
    Select("alpha_pacman.zip");
    Command("mScreenshot")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Shown("IScreen2"));
    auto* shot = Control("Picture2");
    EXPECT_EQ(shot->geometry(), QRect(112, 60, 256, 224));
    // Dragged with the left button (which buttons drag is the layout core's rule); a double-click
    // puts it back.
    SendMouse(shot, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(shot, QEvent::MouseMove, {30, 25}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(shot->pos(), QPoint(132, 75));
    SendMouse(shot, QEvent::MouseButtonRelease, {30, 25}, Qt::LeftButton, Qt::NoButton);
    QTest::mouseDClick(shot, Qt::LeftButton);
    EXPECT_EQ(shot->pos(), QPoint(112, 60));

    // dkong's screenshot is not a picture: logged, and the panel says there is none.
    Select("alpha_dkong.zip");
    EXPECT_TRUE(!shot->isVisibleTo(form) && Shown("LabelNoScreenshot"));
}

}  // namespace
}  // namespace qv::test
