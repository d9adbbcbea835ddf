// The main window on the fixture's home: its tree, menus, quit question, saves and library build.
#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <fstream>
#include <filesystem>
#include <set>

#include "PlayFormFixture.h"
#include "catalogue/NodeContrast.h"
#include "ui/LibraryController.h"
#include "ui/WaitWindow.h"
#include "platform/qt/QtEventYield.h"

namespace qv::test {
namespace {

using PlayFormTest = PlayFormFixture;

TEST_F(PlayFormTest, TreeShowsTheUsersGamesThenAllGamesInReadableColoursAndRefreshRebuildsIt) {
    Open();
    // Qt's model tester watches the tree model through every change below, the rebuilds too.
    QAbstractItemModelTester tester(&Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // pacman, digdug, galaga, dkong, missile, the unidentified mystery.zip; joust is hidden and
    // ^qbert removed.
    EXPECT_EQ(ChildTexts(), (QStringList{" Alphabetical (6)", "Maze (2)", "Platform (1)", "Shooter (2)"}));
    EXPECT_EQ(ChildTexts(NodeIndex("alpha_")),
              (QStringList{"Dig Dug", "Donkey Kong", "Galaga", "Missile Command", "mystery.zip", "Pac-Man"}));
    // 7 lines of games.inc + mystery.zip; six archives of 2 KB and the readme's 10 bytes.
    EXPECT_EQ(Text("Label15"), "8 ROMS (13 KB)");

    // All emulated games keep open folders open with the open-folder picture.
    QTreeView* view = Control<QTreeView>("TreeView1");
    view->expand(NodeIndex("alpha_"));
    Command("mViewAll")->trigger();
    EXPECT_TRUE(view->isExpanded(NodeIndex("alpha_")) && !view->isExpanded(NodeIndex("MAME.ROMS")));
    EXPECT_EQ(PictureOf("alpha_") + PictureOf("MAME.ROMS"), "fopenfclosed");
    view->collapse(NodeIndex("alpha_"));  // games never get the open picture, folders lose it
    Model().SetExpanded(NodeIndex("alpha_pacman.zip"), true);
    EXPECT_EQ(PictureOf("alpha_") + PictureOf("alpha_pacman.zip"), "fclosedgood");

    // Every node colour, the library-only blue and grey too, reads well on the tree's white,
    // which no row paints over.
    std::set<QRgb> inks;
    const auto rgb = [](const QColor& c) {
        return Rgb{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
    };
    for (NodeId id = 0; id < form->Tree().Count(); ++id) {
        const QModelIndex index = Model().IndexOf(id);
        const QColor ink = index.data(Qt::ForegroundRole).value<QBrush>().color();
        EXPECT_GE(ContrastRatio(rgb(ink), colours::TreeWhite), kMinimumContrast)
            << index.data().toString().toStdString() << " " << ink.name().toStdString();
        EXPECT_FALSE(index.data(Qt::BackgroundRole).isValid()) << index.data().toString().toStdString();
        inks.insert(ink.rgb());
    }
    // Black, light blue, grey, red and blue all occur (which game gets which is the builder's).
    EXPECT_EQ(inks.size(), 5u);

    // Refresh reads the records and the folder again; the rebuild drops the all-games folder.
    home.Write("roms/galaxian.zip", std::string(1024, 'g'));
    home.Write("games.inc", GamesInc() + "frogger.zip\tFr\xF6gger\r\n");
    Command("mRefresh")->trigger();
    EXPECT_FALSE(NodeIndex("MAME.ROMS").isValid());
    EXPECT_EQ(ColourOf("alpha_frogger.zip"), QColor(128, 128, 128));  // in the records only: grey
    EXPECT_EQ(TextOf("alpha_frogger.zip"), QString::fromUtf8("Fr\u00f6gger"));  // a Windows-1252 byte, kept
    EXPECT_EQ(form->Counts().RomCount, 10);  // 8 lines + mystery.zip + the new galaxian.zip
}

TEST_F(PlayFormTest, FilterCommandsFollowTheirCheckMarksAndRebuildTheTree) {
    program.options.ShowHidden = true;
    Open();
    const struct { const char* command; bool Options::*setting; const char* leaves; } rows[] = {
        {"mViewHidden", &Options::ShowHidden, "alpha_joust.zip"},    // hidden
        {"mViewWorking", &Options::ShowWorking, "alpha_dkong.zip"},  // not working
    };
    for (const auto& row : rows) {
        const bool before = program.options.*row.setting;
        EXPECT_TRUE(NodeIndex(row.leaves).isValid()) << row.command;
        Command(row.command)->trigger();
        EXPECT_EQ(program.options.*row.setting, !before) << row.command;
        EXPECT_FALSE(NodeIndex(row.leaves).isValid()) << row.command;
    }
}

TEST_F(PlayFormTest, LogoAndCountLabelClicksShowMenusSpeakAndSwapTheTreeForTheFileList) {
    OpenWithPanel();  // the voice on
    PlayForm& window = *form;
    EXPECT_TRUE(!window.menuWidget() || window.menuWidget()->isHidden());
    Click("Image3");
    EXPECT_FALSE(window.menuBar()->isHidden());
    Command("mFullScreen")->trigger();
    EXPECT_TRUE(window.menuBar()->isHidden() && (window.windowState() & Qt::WindowMaximized));

    speech.spoken.clear();
    QTest::mouseDClick(Control("Image3"), Qt::LeftButton);
    Click("Label15");
    EXPECT_EQ(speech.spoken, (std::vector<std::string>{"Quorvane! Version 2.25", "8 ROMS (13 KB)"}));

    // The right button on the count label swaps the tree for the ROM folder's files, and back.
    auto* tree = Control<QTreeView>("TreeView1");
    QTest::mousePress(Control("Label15"), Qt::RightButton);
    auto* files = Control<QListWidget>("File1");  // made when first shown
    EXPECT_TRUE(tree->isHidden() && !files->isHidden());
    EXPECT_EQ(files->count(), 8);  // every file of the folder, the readme too
    QTest::mousePress(Control("Label15"), Qt::RightButton);
    EXPECT_TRUE(!tree->isHidden() && files->isHidden());
}

// A run's log closes with a line of underscores.
bool LogEndsWithSeparator(const std::string& log) { return log.ends_with(std::string(60, '_') + "\r\n"); }

TEST_F(PlayFormTest, TheQuitQuestionDecidesAndSaveOnExitSaysWhetherTheRecordsAreWritten) {
    const struct { const char* name; bool saveOnExit; PromptAnswer answer; bool quits, saves; } rows[] = {
        {"no keeps the window and writes nothing", true, PromptAnswer::No, false, false},
        {"yes saves the records", true, PromptAnswer::Yes, true, true},
        {"yes without save on exit leaves them", false, PromptAnswer::Yes, true, false},
    };
    for (const auto& row : rows) {
        home.Write("games.inc", GamesInc());
        program.options.SaveOnExit = row.saveOnExit;
        PlayForm& window = Open();
        QSignalSpy quits(&window, &PlayForm::quitConfirmed);
        prompt->asked.clear();
        prompt->Answer(row.answer);
        EXPECT_EQ(window.close(), row.quits) << row.name;
        EXPECT_EQ(prompt->asked.size(), 1u) << row.name;
        EXPECT_EQ(quits.count(), row.quits ? 1 : 0) << row.name;
        EXPECT_EQ(LogEndsWithSeparator(home.Read("quorvane.log")), row.quits) << row.name;
        // The scan found mystery.zip and marked missile.zip missing: a save changes the file.
        EXPECT_EQ(home.Read("games.inc") != GamesInc(), row.saves) << row.name;
    }
    EXPECT_EQ(prompt->unexpected, 0);
}

TEST_F(PlayFormTest, TheWindowOpensWhereItWasWithItsGameAndIsMovedBackOntoTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Open().setGeometry(screen.x() + 20, screen.y() + 30, 700, 500);
    form->SelectKey("Shooter_galaga.zip");
    prompt->Answer(PromptAnswer::Yes);
    ASSERT_TRUE(form->close());
    EXPECT_NE(home.Read("window.inc").find("Selected=Shooter_galaga.zip\r\n"), std::string::npos);

    // Where the user left off: the same place, the same game selected (in its category).
    EXPECT_EQ(Open().geometry(), QRect(screen.x() + 20, screen.y() + 30, 700, 500));
    EXPECT_EQ(form->Pane().View()->currentIndex(), NodeIndex("Shooter_galaga.zip"));
    // A place off every screen comes back onto the screen, at its size.
    home.Write("window.inc", "Left=-5000\r\nTop=" + std::to_string(screen.y() + 20) +
                                 "\r\nWidth=700\r\nHeight=500\r\nMaximized=No\r\nSelected=gone_x.zip\r\n");
    EXPECT_EQ(Open().geometry(), QRect(screen.x(), screen.y() + 20, 700, 500));
    EXPECT_FALSE(form->Pane().View()->currentIndex().isValid());
}

TEST_F(PlayFormTest, AFailedSaveIsReportedAndSaveOnExitAsksWhetherToQuitWithoutSaving) {
    Open();
    // A records file inside a "folder" that is a plain file cannot be written.
    home.Write("blocked", "a file, not a folder");
    program.options.GamesFile = (home / "blocked" / "games.inc").string();
    Command("mSave")->trigger();
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_NE(prompt->asked[0].text.find("could not be saved"), std::string::npos);

    QSignalSpy quits(form, &PlayForm::quitConfirmed);
    prompt->Answer(PromptAnswer::Yes);
    prompt->Answer(PromptAnswer::No);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(quits.count(), 0);
    ASSERT_EQ(prompt->asked.size(), 3u);
    EXPECT_NE(prompt->asked[2].text.find("Quit without saving?"), std::string::npos);
    EXPECT_FALSE(LogEndsWithSeparator(home.Read("quorvane.log")));

    prompt->Answer(PromptAnswer::Yes);  // asked again, this time the user accepts
    prompt->Answer(PromptAnswer::Yes);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(quits.count(), 1);
    EXPECT_TRUE(LogEndsWithSeparator(home.Read("quorvane.log")));
}

class LibraryBuildTest : public PlayFormFixture {
protected:
    // The configured emulator: a script in the home folder.
    void Emulator(const std::string& body) {
        home.WriteScript("bin/mame", body);
        program.options.MamePath = (home / "bin").string() + "/";
        program.options.MameExec = "mame";
    }
};

TEST_F(LibraryBuildTest, BuildReplacesReloadsAndRebuildsTheTreeAndAFailureKeepsTheLibrary) {
    Emulator("echo '<mame build=\"0.251 (x)\"><machine name=\"pacman\"><description>Pac-Man (Midway)"
             "</description><year>1980</year><manufacturer>Namco</manufacturer></machine>"
             "<machine name=\"zaxxon\"><description>Zaxxon</description></machine></mame>'");
    home.Write("catver.ini", "[Category]\r\npacman=Maze / Collect\r\n");
    Open();
    Command("mBuildLibrary")->trigger();
    EXPECT_EQ(program.romLibrary.Count(), 2);  // the old entries are gone
    // The tree is rebuilt: the owned pacman in its new category, galaga's old one gone.
    EXPECT_TRUE(form->Tree().Find("Maze / Collect_") != NoNode && form->Tree().Find("Shooter_") == NoNode);
    EXPECT_NE(home.Read("quorvane.log").find("Built the ROM library from MAME 0.251: 2 games in "),
              std::string::npos);
    // The new library's names may match other archives: the emulator's check is offered.
    EXPECT_EQ(prompt->Texts(), (std::vector<std::string>{
        "The ROM library is built.\n\nLet MAME check the ROM files now?"}));

    // A failed run, without catver.ini this time, is shown and keeps the library.
    std::filesystem::remove(home / "catver.ini");
    Emulator("echo 'Error: unknown option: -listxml' >&2; exit 1");
    const std::string before = home.Read("mame_rom_lib.inc");
    Open();
    prompt->asked.clear();
    EXPECT_FALSE(main->library->BuildLibrary());
    EXPECT_EQ(home.Read("mame_rom_lib.inc"), before);
    EXPECT_EQ(program.romLibrary.Count(), 2);
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_NE(prompt->asked[0].text.find("failed (exit code 1): Error: unknown option: -listxml"),
              std::string::npos) << prompt->asked[0].text;
}

// Cancel in the wait window, or the main window closing, in the middle of a build stops the
// emulator at once; the library, its file and the tree stay as they were.
TEST_F(LibraryBuildTest, CancelAndClosingTheWindowStopTheEmulatorAndKeepTheLibrary) {
    program.yield = std::make_unique<QtEventYield>();  // the build's loop runs the click
    program.OpenLog();
    program.log->SetEnabled(true);
    WaitWindow wait(program.yield.get());
    const struct { const char* name; std::function<void()> act; std::size_t questions; } rows[] = {
        {"Cancel", [&] { QTest::mouseClick(Find<QPushButton>(&wait, "cmdCancel"), Qt::LeftButton); }, 0},
        {"window closed", [&] { prompt->Answer(PromptAnswer::Yes); form->close(); }, 1},
    };
    for (const auto& row : rows) {
        const auto pidFile = home / "emulator.pid";
        std::filesystem::remove(pidFile);
        Emulator("echo $$ > '" + pidFile.string() + "'; printf '<mame build=\"0.251\"><machine name=\"a\">'\n"
                 "exec sleep 1000");
        const std::string before = home.Read("mame_rom_lib.inc");
        waitWindow = &wait;
        Open();
        const int entries = program.romLibrary.Count();
        prompt->asked.clear();
        QTimer::singleShot(400, row.act);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(main->library->BuildLibrary()) << row.name;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << row.name;
        std::ifstream pid(pidFile);
        pid_t emulator = 0;
        ASSERT_TRUE(pid >> emulator) << row.name;
        EXPECT_NE(::kill(emulator, 0), 0) << row.name << ": the emulator still runs";
        EXPECT_EQ(home.Read("mame_rom_lib.inc"), before) << row.name;
        EXPECT_EQ(program.romLibrary.Count(), entries) << row.name;
        EXPECT_FALSE(wait.isVisible()) << row.name;
        EXPECT_EQ(prompt->asked.size(), row.questions) << row.name;  // the quit question only
        if (::kill(emulator, 0) == 0) ::kill(emulator, SIGKILL);
    }
}

}  // namespace
}  // namespace qv::test
