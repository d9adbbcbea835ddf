// The details panel wired to the core: clicks reach the rules (tested in the launch tests) and
// the widgets show what they decided.
#include "PlayFormFixture.h"

namespace qv::test {
namespace {

class GameRoadTest : public PlayFormFixture {
protected:
    void OpenRoad() {
        program.options.Sound = true;
        program.options.Joystick = false;
        program.options.Rate4 = "It's Cool!";
        OpenWithPanel();
    }
};

// Sound follows the setting: off here; the keyboard test starts with it on and switches it off.
TEST_F(GameRoadTest, StartsWithOffSwitchesAndSoundAsSetAndSpeaksTheIntro) {
    program.options.Intro = "Hey you!";
    program.options.Speak = true;
    program.options.Sound = false;
    Open();

    EXPECT_EQ(speech.spoken, (std::vector<std::string>{"Hey you!"}));  // load steps stay quiet
    // One switch per group shows its off image until a game says otherwise.
    for (const char* off : {"IMouseN", "ICheatN", "IUSoundN", "IR0", "IPlayN"}) EXPECT_TRUE(Shown(off)) << off;
}

TEST_F(GameRoadTest, SelectingFillsThePanelAndClicksOnItsTextsSwitchesAndSearchBoxAct) {
    OpenRoad();
    Select("alpha_pacman.zip");
    EXPECT_EQ(Text("Label1") + "|" + Text("Label3") + "|" + Text("Label10") + "|" + Text("Label30"),
              "Pac-Man|(C) 1980, Namco|ROM: pacman.zip, 2 KB, .30|3 plays (1 min), Last Played: Never");
    EXPECT_TRUE(Shown("IR3") && !Shown("IR0"));
    EXPECT_EQ(speech.Last(), "PAC-MAN");

    Click("Label3");  // clicked texts speak
    EXPECT_EQ(speech.Last(), "Copyright 1980, NAMCO");

    Click("IMouseN");  // switch images and labels flip, store and speak
    EXPECT_TRUE(!Shown("IMouseN") && program.gameRecords.Item("pacman.zip")->Mouse);
    EXPECT_FALSE(Control<QLabel>("IMouseY")->pixmap().isNull());  // drawn once it shows
    EXPECT_EQ(speech.Last(), "Mouse enabled");

    Click("IWorkingY");  // the tree node and the play image follow
    EXPECT_TRUE(PictureOf("alpha_pacman.zip") == "bad" && Shown("IPlayX"));

    Click("IR3");  // rating images advance and speak
    EXPECT_TRUE(Shown("IR4") && speech.Last() == "It's Cool!");

    // The search box selects a match, and on none says so and keeps the selection.
    auto* box = Control<QLineEdit>("Text1");
    box->setText(QStringLiteral("dig"));
    QTest::keyClick(box, Qt::Key_Return);
    box->setText(QStringLiteral("zzz"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text, "Could not find 'zzz'");
    EXPECT_EQ(Text("Label1"), "Dig Dug");
}

TEST_F(GameRoadTest, DoubleClickOrEnterInTheTreeStartsOnlyAWorkingGameAndEnterOpensAFolder) {
    OpenRoad();
    QTreeView* view = form->Pane().View();
    view->setFocus();
    const struct { const char* name; const char* node; Qt::Key key; std::size_t started; } rows[] = {
        {"double-click on a working game", "alpha_galaga.zip", Qt::Key_unknown, 1},
        {"Return on a folder", "Shooter_", Qt::Key_Return, 1},
        {"keypad Enter on a working game", "Maze_pacman.zip", Qt::Key_Enter, 2},
    };
    for (const auto& row : rows) {
        Select(row.node);
        if (row.key == Qt::Key_unknown) emit view->doubleClicked(NodeIndex(row.node));
        else QTest::keyClick(view, row.key, row.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(launcher.started.size(), row.started) << row.name;
    }
    EXPECT_TRUE(view->isExpanded(NodeIndex("Shooter_")));
    EXPECT_EQ(launcher.started.back().arguments.front(), "pacman.zip");
}

// The bottom row of the panel and the menu switches that go with running a game.
TEST_F(GameRoadTest, PlayWatchResolutionExecutableSafeModeAndUseVoice) {
    program.options.Resolutions = "640 x 480, 800 x 600";
    OpenRoad();
    Select("alpha_pacman.zip");
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(Control("IPlayN"), &enter);
    ASSERT_TRUE(Shown("IPlayY"));
    launcher.running = true;
    Click("IPlayY");
    EXPECT_EQ(launcher.started.size(), 1u);

    main->runs->WatchTick();
    main->runs->WatchTick();
    EXPECT_EQ(Text("Label30"), "3 plays (1 min), Last Played: Never");  // still running
    launcher.running = false;
    main->runs->WatchTick();
    EXPECT_TRUE(Text("Label30").startsWith("4 plays (1 min), Last Played: "));
    // The play shows in the recently played folder at once; the game stays current.
    EXPECT_EQ(ChildTexts(NodeIndex("RECENT.ROMS_")), QStringList{"Pac-Man"});
    EXPECT_EQ(form->CurrentNode(), form->Tree().Find("alpha_pacman.zip"));

    // Clicks on the resolution label and its image step through the list and store it.
    Click("Label21");
    Click("Image9");
    EXPECT_EQ(Text("Label21").toStdString() + "|" + program.gameRecords.Item("pacman.zip")->Resolution,
              " 800 x 600| 800 x 600");

    Click("Label25");
    EXPECT_TRUE(Text("Label25") == "MAMEPP" && Shown("IPlayX"));  // no such build here

    // Use Voice switches speech off.
    speech.spoken.clear();
    Command("mVoice")->trigger();
    Select("alpha_galaga.zip");
    EXPECT_TRUE(!program.options.Speak && speech.spoken.empty());

    // Opened again: safe mode's mark follows the flag set at start, Use Voice is off without
    // voices once the voice is checked (when the window is shown and idle).
    program.options.Windows2000XP = false;
    speech.voiceCount = 0;
    OpenRoad();
    EXPECT_TRUE(main->runs->SafeMode() && Command("mSafeMode")->isChecked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Command("mVoice")->isChecked(); }));
}

}  // namespace
}  // namespace qv::test
