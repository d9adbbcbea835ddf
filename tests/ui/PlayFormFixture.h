#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/OptionsFile.h"
#include "catalogue/RomLibrary.h"
#include "platform/PosixProcessLauncher.h"
#include "platform/Regional.h"
#include "platform/qt/QtHttpClient.h"
#include "support/FixedLog.h"
#include "support/RecordingSpeechEngine.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "ui/AuditController.h"
#include "ui/DetailsController.h"
#include "ui/GameRunController.h"
#include "ui/GameTreeModel.h"
#include "ui/LibraryController.h"
#include "ui/MainWindow.h"
#include "ui/NetController.h"
#include "ui/ReferenceController.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/SetupServices.h"
#include "ui/TreePane.h"
#include "ui/TreeViewController.h"

namespace qv::test {

// Starts nothing: records each request, hands out process ids and says a game runs while told.
class FakeLauncher final : public ProcessLauncher {
public:
    ProcessId Start(const LaunchRequest& request) override {
        started.push_back(request);
        return 4242;
    }
    bool IsRunning(ProcessId) override { return running; }
    std::vector<LaunchRequest> started;
    bool running = false;
};

// A child widget or action of `window` by objectName (a test failure when there is none).
template <typename T = QWidget>
T* Find(QObject* window, const char* name) {
    auto* control = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// The texts of `parent`'s rows in `model`, in order.
inline QStringList ChildTexts(const QAbstractItemModel& model, const QModelIndex& parent = {}) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row) texts << model.index(row, 0, parent).data().toString();
    return texts;
}

// Replaces a line edit's text the way a user does, key by key.
inline void Type(QWidget* window, const char* name, const std::string& text) {
    auto* field = Find<QLineEdit>(window, name);
    field->selectAll();
    QTest::keyClicks(field, QString::fromStdString(text));
}

// An executable script `name` in `dir` that runs the stand-in emulator with `arguments` first.
inline void AddEmulator(TempDir& dir, const char* name, const std::string& arguments = "") {
    dir.WriteScript(name, "exec '" + std::string(TEST_EMULATOR_PATH) + "' " + arguments + " \"$@\"");
}

// A home folder with a library, records and a ROM folder whose games show every colour and
// icon of the tree, and a main window opened on it.
class PlayFormFixture : public ::testing::Test {
protected:
    // The program's services as the tests use them: a fixed clock and language, no yielding,
    // scripted answers and a log that is written.
    void PrepareProgram(const std::filesystem::path& folder, const std::string& userFolder) {
        program.appFolder = folder;
        program.regional = std::make_unique<EnglishRegional>();
        program.clock = std::make_unique<FixedClock>();
        program.yield = std::make_unique<NoEventYield>();
        program.prompt = std::make_unique<ScriptedPrompt>();
        prompt = static_cast<ScriptedPrompt*>(program.prompt.get());
        program.OpenLog();
        program.log->SetEnabled(true);
        SetDefaults(program.options, folder, program.host, userFolder);
    }

    void SetUp() override {
        home.Write("mame_rom_lib.inc",
                   "# Test library\r\n#\r\n# Revision: 1\r\n"
                   "pacman\tPac-Man\t1980\tNamco\tYes\tYes\tYes\tYes\tMaze\t.30\r\n"
                   "digdug\tDig Dug\t1982\tNamco\tYes\tYes\tYes\tYes\tMaze\t.30\r\n"
                   "galaga\tGalaga\t1981\tNamco\tYes\tYes\tYes\tYes\tShooter\t.30\r\n"
                   "dkong\tDonkey Kong\t1981\tNintendo\tYes\tYes\tYes\tYes\tPlatform\t.30\r\n"
                   "joust\tJoust\t1982\tWilliams\tYes\tYes\tYes\tNo\tPlatform\t.30\r\n"
                   "missile\tMissile Command\t1980\tAtari\tYes\tYes\tYes\tYes\tShooter\t.30\r\n"
                   "qbert\tQ*bert\t1982\tGottlieb\tYes\tYes\tYes\tNo\tPuzzle\t.30\r\n"
                   "asteroid\tAsteroids\t1979\tAtari\tYes\tYes\tYes\tNo\tShooter\t.30\r\n");
        home.Write("games.inc", GamesInc());
        for (const char* archive : {"pacman.zip", "digdug.zip", "galaga.zip", "dkong.zip",
                                    "joust.zip", "mystery.zip", "qbert.zip"})
            home.Write(std::string("roms/") + archive, std::string(2048, 'z'));
        home.Write("roms/readme.txt", "not a game");
        home.Write("snap/pacman.png", "png");
        home.Write("snap/dkong.png", "png");
        home.Write("snap/asteroid.png", "png");

        PrepareProgram(home.path(), home.path().string());
        program.options.DefaultROMdir = (home / "roms").string();
        program.options.SnapDir = (home / "snap").string();
        program.options.Speak = false;
    }

    static std::string GamesInc() {
        // RomFile Title Notes Working Mouse Year Company Rating Categories Hidden Plays
        // LastPlayed Resolution PlaySeconds
        return "pacman.zip\tPac-Man\t\tTrue\tFalse\t1980\tNamco\t***\t\tFalse\t3\tNever\t\t60\r\n"
               "digdug.zip\tDig Dug\t\tTrue\tFalse\t1982\tNamco\t\t\tFalse\t0\tNever\t\t0\r\n"
               "galaga.zip\tGalaga\t\tTrue\tFalse\t1981\tNamco\t\t\tFalse\t0\tNever\t\t0\r\n"
               "dkong.zip\tDonkey Kong\t\tFalse\tFalse\t1981\tNintendo\t\t\tFalse\t0\tNever\t\t0\r\n"
               "joust.zip\tJoust\t\tTrue\tFalse\t1982\tWilliams\t\t\tTrue\t0\tNever\t\t0\r\n"
               "missile.zip\tMissile Command\t\tTrue\tFalse\t1980\tAtari\t\t\tFalse\t0\tNever\t\t0\r\n"
               "^qbert.zip\tQ*bert\t\tTrue\tFalse\t1982\tGottlieb\t\t\tFalse\t0\tNever\t\t0\r\n";
    }

    // Reads the library and opens the main window as the start-up builds it (the start-up's
    // last steps), games started on `gameLauncher`.
    PlayForm& Open() {
        NoStatusDisplay status;
        LoadRomLibrary(program.romLibrary, program.options.RomLibraryFile, *program.log, status);
        Build();
        form->Load();
        return *form;
    }
    // The main window as the start-up builds it, not loaded yet.
    void Build() {
        main = BuildMainWindow({program, speech, *gameLauncher, processes, processes, http,
                                waitWindow, "/h", [this] { ++ends; }, gamepads, padClock, cabinet});
        form = main->form.get();
    }
    // The window with its voice on; what the load said and started is forgotten.
    void OpenWithPanel() {
        program.options.Speak = true;
        Open();
        speech.spoken.clear();
        launcher.started.clear();  // the emulator's version check at load
    }

    template <typename T = QWidget>
    T* Control(const char* name) { return Find<T>(form, name); }
    QString Text(const char* name) { return Control<QLabel>(name)->text(); }
    bool Shown(const char* name) { return !Control(name)->isHidden(); }
    void Click(const char* name) {
        QApplication::processEvents();  // lay out the tabs so a click lands inside them
        QTest::mouseClick(Control(name), Qt::LeftButton);
    }
    void Select(const std::string& key) { form->Pane().View()->setCurrentIndex(NodeIndex(key)); }

    GameTreeModel& Model() { return form->Pane().Model(); }
    QModelIndex NodeIndex(const std::string& key) { return Model().IndexOf(form->Tree().Find(key)); }
    QString TextOf(const std::string& key) { return NodeIndex(key).data().toString(); }
    QColor ColourOf(const std::string& key) {
        return NodeIndex(key).data(GameTreeModel::ColourRole).value<QColor>();
    }
    QString PictureOf(const std::string& key) {
        return NodeIndex(key).data(GameTreeModel::ImageKeyRole).toString();
    }
    QStringList ChildTexts(const QModelIndex& parent = {}) { return qv::test::ChildTexts(Model(), parent); }
    QStringList TopLevelTexts() { return ChildTexts(); }
    QAction* Command(const char* name) { return Find<QAction>(form, name); }

    TempDir home;
    Program program;
    ScriptedPrompt* prompt = nullptr;
    RecordingSpeechEngine speech;
    FakeLauncher launcher;
    ProcessLauncher* gameLauncher = &launcher;
    PosixProcessLauncher processes;  // the emulator's own runs: version, settings, checks
    QtHttpClient http;
    WaitWindow* waitWindow = nullptr;
    std::unique_ptr<MainWindow> main;
    PlayForm* form = nullptr;
    int ends = 0;  // the quit question's Yes and the wizard's Exit
    GamepadSource* gamepads = nullptr;  // none: the window has no pad
    const MonotonicClock* padClock = nullptr;
    bool cabinet = false;  // as --cabinet
};

// The options dialog and the wizard: a real launcher for the emulator's runs, stand-in emulators
// in their own folder, and lookups in whichever of the two dialogs `dialog` points at.
class SetupFixture : public PlayFormFixture {
protected:
    SetupServices Services() { return {program, speech, processes, "/h"}; }
    std::string Folder() const { return emulators.path().string(); }
    template <typename T = QWidget>
    T* Find(const char* name) { return qv::test::Find<T>(dialog, name); }
    void Press(const char* name) { Find<QPushButton>(name)->click(); }
    void Type(const char* name, const std::string& text) { qv::test::Type(dialog, name, text); }

    TempDir emulators;
    QWidget* dialog = nullptr;
};

}  // namespace qv::test
