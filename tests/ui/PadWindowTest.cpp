// The main window driven by a pad (SDL's virtual controller on the real SDL path) and by an
// arcade keyboard encoder's keys; the hand-over to a running game and back.
#include <SDL.h>

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "PlayFormFixture.h"
#include "app/WindowPlacement.h"
#include "platform/sdl/SdlGamepadSource.h"
#include "support/SetClock.h"
#include "ui/CabinetPicture.h"
#include "ui/CabinetView.h"
#include "ui/ConfigControlsTab.h"
#include "ui/ConfigDialog.h"
#include "ui/PadController.h"
#include "ui/ReferenceView.h"

namespace qv::test {
namespace {

// Wires a real SDL gamepad source and a hand-set clock into the window, and plugs in a virtual
// controller. Call order is SetUp, then OpenPadded, which plugs the pad; TearDown unplugs it only
// if a test left it plugged. The helpers share `sdl`, `clock` and `pad`.
class PadWindowTest : public PlayFormFixture {
protected:
    void SetUp() override {
        PlayFormFixture::SetUp();
        // Set before any Open call, so the window built later reads buttons from this SDL source.
        // Repeats and holds are then timed by `clock`, which the tests move by hand instead of
        // waiting.
        gamepads = &sdl;
        padClock = &clock;
    }
    // Key clicks and popup menus need the active window, so the window is shown and activated, and
    // the test waits for that before the pad is plugged.
    void OpenPadded() {
        ASSERT_TRUE(sdl.Available()) << sdl.Problem();
        OpenWithPanel();
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        Plug();
    }
    void Plug() {
        // Value-initialised, so every field not set below stays zero.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        // Declared a game controller with every standard axis and button, so the test can press
        // buttons by their SDL_CONTROLLER_BUTTON_* index.
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // The device index the attach returns is opened at once. If the attach or the open fails,
        // `pad` stays null and the assertion reports SDL's error.
        pad = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        // Polling lets the controller see the new device; afterwards it polls at kDevicePollMs
        // instead of kIdlePollMs.
        main->pad->Poll();
    }
    void Unplug() {
        // The instance ID is read before the handle is closed. Device indices can shift as devices
        // come and go, so the virtual device is found again by that ID before it is detached.
        const int instance = SDL_JoystickInstanceID(pad);
        SDL_JoystickClose(pad);
        // Cleared here so that TearDown does not detach a pad that a test has already unplugged.
        pad = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
        main->pad->Poll();
    }
    void TearDown() override {
        if (pad) Unplug();
    }
    // The button goes down (and, unless held, up again), `ms` later the pad is read.
    void Button(int button, bool hold = false, std::int64_t ms = 0) {
        // Each Poll reads the state at that moment, so a press and a release need a Poll each to
        // be seen as two events. With `hold`, the button stays down for the repeat and hand-over
        // tests.
        SDL_JoystickSetVirtualButton(pad, button, 1);
        main->pad->Poll();
        if (!hold) {
            SDL_JoystickSetVirtualButton(pad, button, 0);
            main->pad->Poll();
        }
        // With ms = 0 there is no extra Poll. Passing kFirstRepeatMs - 1 brings the clock just
        // short of the first repeat.
        clock.now += ms;
        if (ms) main->pad->Poll();
    }
    std::string Current() {
        const QModelIndex index = form->Pane().View()->currentIndex();
        // The view's current index is mapped through the model to a tree node and gives that
        // node's key. With no current index the result is "".
        return index.isValid() ? form->Tree().Node(Model().NodeOf(index)).Key : "";
    }

    SdlGamepadSource sdl;
    SetClock clock;
    SDL_Joystick* pad = nullptr;
};

TEST_F(PadWindowTest, ThePadMovesThroughTheTreePlaysMarksCyclesViewsAndDrivesTheMenus) {
    OpenPadded();
    // Right after Plug, the controller polls at the rate for an attached device.
    EXPECT_EQ(main->pad->PollInterval(), PadController::kDevicePollMs);
    Select("alpha_digdug.zip");
    // The rows chain: each press starts from the game the row before left selected. Back jumps to
    // the next initial letter (d to g). Left and right on a folder collapse and expand it without
    // moving the selection.
    const struct { const char* name; int button; std::string selected; } moves[] = {
        {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, "alpha_dkong.zip"},
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP, "alpha_digdug.zip"},
        {"back: the next letter", SDL_CONTROLLER_BUTTON_BACK, "alpha_galaga.zip"},
        {"B: up to the folder", SDL_CONTROLLER_BUTTON_B, "alpha_"},
        {"left closes the folder", SDL_CONTROLLER_BUTTON_DPAD_LEFT, "alpha_"},
        {"right opens it", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "alpha_"},
        {"right again: its first game", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "alpha_digdug.zip"},
    };
    for (const auto& row : moves) {
        Button(row.button);
        EXPECT_EQ(Current(), row.selected) << row.name;
    }
    EXPECT_TRUE(form->Pane().View()->isExpanded(NodeIndex("alpha_")));

    // Held down: one step, then repeats on the clock; let go, it stops.
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true, PadNavigator::kFirstRepeatMs - 1);
    EXPECT_EQ(Current(), "alpha_dkong.zip");
    // That millisecond reaches the repeat threshold, and the next Poll steps on to galaga.
    clock.now += 1;
    main->pad->Poll();
    EXPECT_EQ(Current(), "alpha_galaga.zip");
    Unplug();  // unplugged while held: no more repeats
    // With no device left, polling drops back to the idle rate. A whole second later, the vanished
    // held button still produces no repeat.
    EXPECT_EQ(main->pad->PollInterval(), PadController::kIdlePollMs);
    clock.now += 1000;
    main->pad->Poll();
    EXPECT_EQ(Current(), "alpha_galaga.zip");
    Plug();  // and plugged in again

    Button(SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(Command("mFavourite")->isChecked()) << "X marks a favourite";
    ReferenceView& views = main->reference->View();
    // Only History is checked by name; the other case is taken as Screen. Y is then judged by the
    // tab moving away from this one.
    const ViewTab before = views.TabSelected(ViewTab::History) ? ViewTab::History : ViewTab::Screen;
    Button(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_FALSE(views.TabSelected(before)) << "Y: the next view";
    Button(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].arguments.front(), "galaga.zip");
    // Ending the game here matters: while a game is watched the pad is suspended, so Start below
    // would be ignored.
    main->runs->WatchTick();  // the stand-in game has ended

    // Start opens the menus; the d-pad moves in them and B closes them.
    Button(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(form->MenuBarShown());
    // The popup appears only after events are processed, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QWidget* first = QApplication::activePopupWidget();
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // Right moves to the next menu, which shows as a different popup widget.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != first; }));
    Button(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    // Moving through the menus left the tree's selection where it was.
    EXPECT_EQ(Current(), "alpha_galaga.zip");
}

TEST_F(PadWindowTest, EncoderKeysDoWhatThePadDoesButNeverInATextField) {
    OpenPadded();
    QTreeView* tree = form->Pane().View();
    Select("alpha_galaga.zip");
    tree->setFocus();
    // Counts of started games are cumulative across rows. Ctrl alone plays, but Ctrl with a letter
    // does not. Alt alone goes up to the folder. A digit typed in the search box is text, not a
    // play, so the count stays at 2.
    const struct { const char* name; QWidget* to; std::function<void()> keys; std::size_t started; std::string selected; } rows[] = {
        {"up arrow", tree, [&] { QTest::keyClick(tree, Qt::Key_Up); }, 0, "alpha_dkong.zip"},
        {"down arrow", tree, [&] { QTest::keyClick(tree, Qt::Key_Down); }, 0, "alpha_galaga.zip"},
        {"1 plays", tree, [&] { QTest::keyClick(tree, Qt::Key_1); }, 1, "alpha_galaga.zip"},
        {"left Ctrl alone plays", tree, [&] { QTest::keyClick(tree, Qt::Key_Control); }, 2, "alpha_galaga.zip"},
        {"Ctrl+D does not", tree, [&] { QTest::keyClick(tree, Qt::Key_D, Qt::ControlModifier); }, 2, "alpha_galaga.zip"},
        {"left Alt alone: the folder", tree, [&] { QTest::keyClick(tree, Qt::Key_Alt); }, 2, "alpha_"},
        {"1 in the search box is typed", form->Pane().SearchBox(),
         [&] { QTest::keyClick(form->Pane().SearchBox(), Qt::Key_1); }, 2, "alpha_"},
    };
    for (const auto& row : rows) {
        row.to->setFocus();
        row.keys();
        // Each started game is ended at once, so the next row's keys are not ignored.
        main->runs->WatchTick();  // a started stand-in game ends at once
        EXPECT_EQ(launcher.started.size(), row.started) << row.name;
        EXPECT_EQ(Current(), row.selected) << row.name;
    }
    EXPECT_EQ(form->Pane().SearchBox()->text(), "1");
    ReferenceView& views = main->reference->View();
    tree->setFocus();
    const bool history = views.TabSelected(ViewTab::History);
    // With the tree focused, 5 moves to the next details tab, as Y does on the pad.
    QTest::keyClick(tree, Qt::Key_5);
    EXPECT_NE(views.TabSelected(ViewTab::History), history) << "5: the next view";
}

// Started with --cabinet: only the tree and one picture, full screen; the road to a game and
// back with the pad; out only by Start and B held a second, or Escape, to the window as it was.
TEST_F(PadWindowTest, TheCabinetViewShowsTreeAndPictureAndIsLeftOnlyByAHeldChordOrEscape) {
    program.options.MarqueeDir = (home / "marquee").string();
    std::filesystem::create_directories(home / "marquee");
    // The screenshot is red and the marquee green for galaga, and digdug has only a blue marquee.
    // This lets the picture shown be identified by its corner pixel.
    for (const auto& [file, colour] : {std::pair{"snap/galaga.png", Qt::red},
                                       {"marquee/galaga.png", Qt::green}, {"marquee/digdug.png", Qt::blue}}) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString((home / file).string())));
    }
    // Set before the window is opened, so it starts in the Cabinet view.
    cabinet = true;
    OpenPadded();
    const CabinetView& view = *main->cabinet;
    QTreeView* tree = form->Pane().View();
    // The menu bar, title strip, search box, filters, count, details, tree, cabinet picture.
    const auto parts = [&] {
        return std::vector<bool>{form->MenuBarShown(), Shown("TitleArea"), Shown("Text1"),
                                 Shown("FilterRow"), Shown("Label15"), Shown("DetailsScroller"),
                                 Shown("TreeView1"), Shown("CabinetPicture")};
    };
    // The order follows `parts`: only the tree and the cabinet picture remain.
    const std::vector<bool> inCabinet{false, false, false, false, false, false, true, true};
    EXPECT_TRUE(view.On());
    EXPECT_TRUE(form->isFullScreen());
    EXPECT_TRUE(Command("mCabinet")->isChecked());
    EXPECT_EQ(parts(), inCabinet);

    CabinetPicture& picture = form->CabinetPictureView();
    const struct { const char* key; QColor shown; } pictures[] = {
        {"alpha_galaga.zip", Qt::red},      // the screenshot before the marquee
        {"alpha_digdug.zip", Qt::blue},     // no screenshot: the marquee
        {"alpha_pacman.zip", QColor()},     // an unreadable screenshot and no marquee: nothing
    };
    for (const auto& row : pictures) {
        Select(row.key);
        // A null picture is compared as an invalid QColor, so the pacman row, where nothing is
        // shown, checks out the same way as the others.
        EXPECT_EQ(picture.Picture().isNull() ? QColor() : picture.Picture().pixelColor(0, 0), row.shown) << row.key;
        EXPECT_EQ(picture.TitleLabel()->text(), TextOf(row.key)) << row.key;
    }

    Select("alpha_galaga.zip");
    Button(SDL_CONTROLLER_BUTTON_START);
    // In the Cabinet view, Start opens the game's own menu without showing the menu bar.
    EXPECT_FALSE(form->MenuBarShown()) << "Start alone keeps the menus hidden";
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
        << "and opens the game's own menu";
    Button(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    Button(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(launcher.started.size(), 1u);
    main->runs->WatchTick();  // the stand-in game has ended
    // A finished game returns to the Cabinet view, not to the normal window.
    EXPECT_TRUE(view.On() && form->isFullScreen()) << "back from the game, still the cabinet";

    // Both buttons go down in the same Poll, which is what makes them count as the chord.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    main->pad->Poll();
    // One millisecond short of kHoldMs the view stays on; the next millisecond leaves it.
    clock.now += CabinetChord::kHoldMs - 1;
    main->pad->Poll();
    EXPECT_TRUE(view.On()) << "held not quite a second";
    clock.now += 1;
    main->pad->Poll();
    EXPECT_FALSE(view.On());
    // The release after leaving must not act: the chord's B goes up no folder and its Start opens
    // no menu.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
    main->pad->Poll();
    EXPECT_EQ(Current(), "alpha_galaga.zip") << "the chord's B went up no folder";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "nor did its Start open a menu";
    EXPECT_TRUE(form->isMaximized()) << "as the load left it";
    // The normal layout is everything except the hidden menu bar and the cabinet picture.
    EXPECT_EQ(parts(), (std::vector<bool>{false, true, true, true, true, true, true, false}));

    // From a placed window with the menus shown, Escape leaves to exactly that.
    form->showNormal();
    form->setGeometry(120, 90, 900, 700);
    form->ShowMenuBar(true);
    const QRect placed = form->geometry();
    const std::vector<bool> shown = parts();
    const QFont font = tree->font();
    Command("mCabinet")->trigger();
    // Entering the view scales the tree's font by kTypeScale. Leaving it must bring back the saved
    // font.
    EXPECT_DOUBLE_EQ(tree->font().pointSizeF(), font.pointSizeF() * CabinetView::kTypeScale);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_TRUE(view.On()) << "another key does not leave";
    // Only the press is sent: the view is left as the key goes down, and the release afterwards
    // changes nothing.
    QTest::keyPress(tree, Qt::Key_Escape);
    EXPECT_FALSE(view.On()) << "Escape does, as it goes down";
    QTest::keyRelease(tree, Qt::Key_Escape);
    EXPECT_FALSE(Command("mCabinet")->isChecked());
    EXPECT_EQ(form->geometry(), placed);
    EXPECT_EQ(parts(), shown);
    EXPECT_EQ(tree->font(), font);

    // A quit in the Cabinet view keeps the window's own place for the next start.
    Command("mCabinet")->trigger();
    // The queued Yes answers the question that closing the window asks.
    prompt->Answer(PromptAnswer::Yes);
    ASSERT_TRUE(form->close());
    // What gets saved is the placed normal geometry from before the cabinet was entered, not the
    // full-screen one.
    EXPECT_EQ(ReadWindowPlacement(home / kWindowPlacementFile),
              (WindowPlacement{placed.x(), placed.y(), placed.width(), placed.height(), false}));
}

// Options > Controls: a damaged file is left alone and logged; a press on the pad is taken into
// the tab, saved with Save Options and used by the window at once; a failed save changes
// nothing; Escape and Close without saving change nothing either.
TEST_F(PadWindowTest, TheControlsTabTakesAPressedButtonAndTheWindowUsesTheSavedBindingsAtOnce) {
    // A line with an unknown intent makes the whole file fall back to the standard buttons. The
    // file itself is not rewritten.
    const std::string damaged = "A\tJump\r\n";
    home.Write(kPadBindingsFile, damaged);
    OpenPadded();
    const std::string log = home.Read("quorvane.log");
    EXPECT_NE(log.find("controls.inc has lines that name no control or intent: the standard buttons are used"),
              std::string::npos);
    EXPECT_EQ(log.find("Game controllers are not available"), std::string::npos) << "SDL started";
    EXPECT_EQ(home.Read(kPadBindingsFile), damaged);
    Select("alpha_galaga.zip");
    const auto options = [&] {
        // A dialog closed earlier is only deleted once deferred deletes run. Running them here
        // means findChild can only find the new dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last one closed
        Command("mConfig")->trigger();
        auto* config = form->findChild<ConfigDialog*>(QStringLiteral("Config"));
        EXPECT_NE(config, nullptr);
        return config;
    };
    ConfigDialog* config = options();
    const auto shown = [&](const char* intent) {
        return Find<QLabel>(config, (std::string("lblButton") + intent).c_str())->text().toStdString();
    };
    const auto note = [&] { return Find<QLabel>(config, "lblControlsNote")->text().toStdString(); };
    // The click makes the tab wait for the next pad press, which becomes that intent's button.
    const auto change = [&](const char* intent) {
        Find<QPushButton>(config, (std::string("cmdChange") + intent).c_str())->click();
    };
    EXPECT_EQ(shown("Up"), "D-pad up");
    EXPECT_EQ(shown("Favourite"), "X");
    EXPECT_EQ(shown("CycleView"), "Y");

    change("Play");
    // Escape on the waiting button cancels only the wait, so the dialog stays open.
    QTest::keyClick(Find<QPushButton>(config, "cmdChangePlay"), Qt::Key_Escape);
    EXPECT_EQ(note(), "Cancelled: nothing changed.");
    EXPECT_TRUE(config->isVisible()) << "Escape cancelled the wait, not the dialog";
    ReferenceView& views = main->reference->View();
    const bool history = views.TabSelected(ViewTab::History);
    change("Favourite");
    // While the tab waits, it takes this press and the window does not act on it. Y leaves
    // CycleView for Favourite, so CycleView is left with no button.
    Button(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(views.TabSelected(ViewTab::History), history) << "the press went to the tab only";
    EXPECT_EQ(shown("Favourite"), "Y");
    EXPECT_EQ(shown("CycleView"), "(none)");
    EXPECT_EQ(note(), "Y was moved from \"Next details view\" to \"Favourite\"; \"Next details view\" has no button now.");
    Find<QPushButton>(config, "cmdSave")->click();
    // The saved file's text and the bindings parsed back from it must both equal the defaults with
    // this single move applied.
    PadBindings expected = PadBindings::Defaults();
    expected.Bind(PadButton::X, std::nullopt);
    expected.Bind(PadButton::Y, PadIntent::Favourite);
    EXPECT_EQ(home.Read(kPadBindingsFile), expected.Text());
    EXPECT_EQ(ReadPadBindings(home / kPadBindingsFile).bindings, expected);
    Find<QPushButton>(config, "cmdClose")->click();
    // No restart is needed: the window uses the saved bindings as soon as the dialog closes.
    Button(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_TRUE(Command("mFavourite")->isChecked()) << "Y marks a favourite now";

    // Restored but not saved: the save fails (a folder where the file belongs), Close drops it.
    std::filesystem::remove(home / kPadBindingsFile);
    home.Write(std::string(kPadBindingsFile) + "/keep", "old");
    config = options();
    Find<QPushButton>(config, "cmdRestoreControls")->click();
    EXPECT_EQ(shown("CycleView"), "Y");
    // The queued Ok answers the failure message the save shows.
    prompt->Answer(PromptAnswer::Ok);
    Find<QPushButton>(config, "cmdSave")->click();
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text.rfind("The controller buttons could not be saved; controls.inc is unchanged", 0), 0u);
    EXPECT_EQ(home.Read(std::string(kPadBindingsFile) + "/keep"), "old");
    // Answering No to the save question makes Close drop the restored defaults, so the window
    // keeps the bindings it had.
    prompt->Answer(PromptAnswer::No);  // "Do you want to save your changes?"
    Find<QPushButton>(config, "cmdClose")->click();
    EXPECT_FALSE(config->isVisible());
    Button(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_FALSE(Command("mFavourite")->isChecked()) << "Y still marks favourites";
}

// A dialog waiting for an answer (a failed start's message box) takes the pad, so a player with
// only a pad is never stranded; the tree behind it stays put.
TEST_F(PadWindowTest, ADialogWaitingForAnAnswerIsAnsweredWithThePad) {
    OpenPadded();
    Select("alpha_digdug.zip");
    // Each row gets a fresh box and presses its buttons in order. Y answers nothing, and B and
    // Start close the box as Cancel.
    const struct { const char* name; std::vector<int> buttons; QMessageBox::StandardButton answer; } rows[] = {
        {"A presses the button with the focus", {SDL_CONTROLLER_BUTTON_A}, QMessageBox::Ok},
        {"down moves to the next button", {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A}, QMessageBox::Cancel},
        {"down then up comes back", {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_A}, QMessageBox::Ok},
        {"B closes it as Escape does", {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_B}, QMessageBox::Cancel},
        {"so does Start", {SDL_CONTROLLER_BUTTON_START}, QMessageBox::Cancel},
    };
    for (const auto& row : rows) {
        QMessageBox box(QMessageBox::Warning, "Quorvane", "MAME could not run Dig Dug.",
                        QMessageBox::Ok | QMessageBox::Cancel, form);
        box.setDefaultButton(QMessageBox::Ok);
        // open() rather than exec() lets the test run on while the box waits, window-modal over
        // the form.
        box.open();
        // The pad only reaches the box once the box is the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box)) << row.name;
        for (int button : row.buttons) Button(button);
        EXPECT_FALSE(box.isVisible()) << row.name;
        EXPECT_EQ(box.standardButton(box.clickedButton()), row.answer) << row.name;
        EXPECT_EQ(Current(), "alpha_digdug.zip") << row.name;
        EXPECT_FALSE(form->MenuBarShown()) << row.name;
    }
}

// A real emulator process (the tests' own) gets the pad while it runs; A held as it ends starts
// nothing until it was let go.
TEST_F(PadWindowTest, WhileAGameRunsThePadIsIgnoredAndAButtonHeldAtItsEndNeedsARelease) {
    // The test's own program stands in as the emulator and runs for about a second, started
    // through real processes.
    AddEmulator(home, "bin/mame", "--current --seconds 1");
    program.options.MamePath = (home / "bin").string() + "/";
    program.options.MameExec = "mame";
    gameLauncher = &processes;
    OpenPadded();
    Select("alpha_digdug.zip");
    // The press starts the game and is kept down until after the game ends.
    Button(SDL_CONTROLLER_BUTTON_A, true);  // held through the whole game
    ASSERT_TRUE(main->runs->Watch().Watching());
    EXPECT_TRUE(main->pad->Navigator().Suspended());
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Button(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(Current(), "alpha_digdug.zip") << "input during the game is ignored";
    // Each WatchTick inside the wait lets the watch notice the process exit.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        main->runs->WatchTick();
        return !main->runs->Watch().Watching();
    }, 10000));
    EXPECT_FALSE(main->pad->Navigator().Suspended());
    EXPECT_EQ(QApplication::activeWindow(), form) << "raised and active again";
    // Releasing the A held since the start does nothing. Only a fresh press below plays.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    main->pad->Poll();
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // Two steps down from digdug: dkong, then galaga.
    EXPECT_EQ(Current(), "alpha_galaga.zip") << "the pad counts again";
    Button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(main->runs->Watch().Watching()) << "a new press plays";
    // The test waits for this second game to end too, so no process outlives the test.
    EXPECT_TRUE(QTest::qWaitFor([&] { main->runs->WatchTick(); return !main->runs->Watch().Watching(); }, 10000));
}

}  // namespace
}  // namespace qv::test
