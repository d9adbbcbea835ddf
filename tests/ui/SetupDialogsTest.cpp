// The options dialog and the first-run wizard, on the stand-in emulators, and the start-up that
// chooses between the wizard and the main window.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <fstream>

#include "ui/ConfigDialog.h"
#include "ui/InitWizard.h"
#include "ui/PlayFormFixture.h"
#include "ui/SetupController.h"
#include "ui/StartUp.h"
#include "ui/WaitWindow.h"

namespace qv::test {
namespace {

// The options dialog on the fixture's settings with the stand-in emulator as "mame".
class ConfigDialogTest : public SetupFixture {
protected:
    void SetUp() override {
        SetupFixture::SetUp();
        AddEmulator(emulators, "mame");
        program.options.MamePath = Folder() + "/";
        program.options.Speak = true;
    }
    void Open() {
        config = std::make_unique<ConfigDialog>(Services());
        dialog = config.get();
        config->show();
    }
    std::string Saved() { return home.Read("config.inc"); }

    std::unique_ptr<ConfigDialog> config;
};

// Closing asks only after changes made since the last save.
TEST_F(ConfigDialogTest, SwitchesVolumeAndAddressesChangeTheSettingsSaveWritesThemCloseAsks) {
    program.options.Volume = -10;
    Open();
    const struct { const char* box; bool Options::*setting; } rows[] = {
        {"chkShowHidden", &Options::ShowHidden},   {"chkShowWorking", &Options::ShowWorking},
        {"chkJoystick", &Options::Joystick},       {"chkSound", &Options::Sound},
        {"chkSteadyKey", &Options::SteadyKey},     {"chkSaveOnExit", &Options::SaveOnExit},
    };
    for (const auto& r : rows) {
        const bool before = program.options.*r.setting;
        Find<QCheckBox>(r.box)->click();
        EXPECT_EQ(program.options.*r.setting, !before) << r.box;
    }
    EXPECT_EQ(Find<QSlider>("sldVolume")->value(), 22);
    Find<QSlider>("sldVolume")->setValue(0);
    EXPECT_EQ(program.options.Volume, -32);
    Press("cmdSave");
    EXPECT_FALSE(Find<QPushButton>("cmdSave")->isEnabled());
    EXPECT_NE(Saved().find("    Volume = -32\r\n"), std::string::npos) << Saved();
    // The Windows version is no question on this host, but its line stays for other readers.
    EXPECT_NE(Saved().find("    Windows2000XP = "), std::string::npos) << Saved();
    Press("cmdClose");
    EXPECT_TRUE(!config->isVisible() && prompt->asked.empty());

    Open();
    Type("txtScreenshotsURL", "snaps.example/s/");
    Type("txtMarqueeURL", "marquees.example/m/");
    prompt->Answer(PromptAnswer::Cancel);
    Press("cmdClose");
    EXPECT_TRUE(config->isVisible());
    prompt->Answer(PromptAnswer::No);
    Press("cmdClose");
    EXPECT_FALSE(config->isVisible());
    EXPECT_EQ(Saved().find("snaps.example"), std::string::npos);
    // Typed values are live at once and stay after closing without saving.
    EXPECT_EQ(program.options.ScreenshotsURL + "|" + program.options.MarqueeURL,
              "snaps.example/s/|marquees.example/m/");
}

TEST_F(ConfigDialogTest, VoiceTabListsVoicesSelectsOneAndKeepsATypedTextOnClose) {
    Open();
    auto* voices = Find<QComboBox>("cboVoice");
    voices->setCurrentIndex(1);
    emit voices->activated(1);
    EXPECT_EQ(program.options.Voice, 2);
    EXPECT_EQ(speech.Last(), "Voice 2");
    Find<QListWidget>("lstVoice")->setCurrentRow(5);
    Type("txtVoice", "Great!");
    // Closing with Yes takes over the text still in the field.
    prompt->Answer(PromptAnswer::Yes);
    Press("cmdClose");
    EXPECT_NE(Saved().find("Rate4 = Great!\r\n"), std::string::npos) << Saved();
}

TEST_F(ConfigDialogTest, LocationsTabTypesBrowsesAndChecksVersions) {
    program.options.MamePath = "/elsewhere/";
    Open();
    // Browsing for the emulator itself keeps MAME Path a folder; its version is then found there.
    prompt->Choose(Folder() + "/mame");
    Press("cmdBrowse");
    EXPECT_EQ(Find<QLineEdit>("txtLocation")->text().toStdString(), Folder() + "/");
    Press("cmdCheckVersion");
    EXPECT_EQ(Find<QLabel>("lblVersion")->text(), "Version: 0.251");
    Find<QListWidget>("lstLocations")->setCurrentRow(2);  // ROM Path
    // Typed and saved at once, without selecting another entry first.
    Type("txtLocation", "/typed/roms");
    Press("cmdSave");
    EXPECT_NE(Saved().find("DefaultROMdir = /typed/roms\r\n"), std::string::npos) << Saved();
}

// The letters this program puts in its captions are how keyboard users reach tabs and fields.
TEST_F(ConfigDialogTest, AltLettersOfTheCaptionsSwitchTabsAndFocusFields) {
    Open();
    config->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(config.get()));
    auto* tabs = Find<QTabWidget>("TabStrip1");
    const struct { Qt::Key key; int tab; const char* focus; } rows[] = {
        {Qt::Key_M, 2, nullptr}, {Qt::Key_L, 2, "txtLocation"}, {Qt::Key_I, 3, nullptr},
        {Qt::Key_U, 3, "txtLiveUpdateURL"}, {Qt::Key_V, 1, nullptr}, {Qt::Key_Q, 0, nullptr},
    };
    for (const auto& r : rows) {
        QTest::keyClick(QApplication::focusWidget(), r.key, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(tabs->currentIndex(), r.tab) << char(r.key);
        if (r.focus) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), r.focus) << char(r.key);
        }
    }
}

TEST_F(ConfigDialogTest, AFailedWriteIsShownAndLeavesWhatWasThere) {
    home.Write("config.inc/keep", "old");  // a folder where the file belongs: rename fails
    Open();
    Find<QCheckBox>("chkSound")->click();
    prompt->Answer(PromptAnswer::Ok);
    Press("cmdSave");
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text.rfind("The options could not be saved", 0), 0u);
    EXPECT_NE(home.Read("quorvane.log").find(" *** Globals WriteOptions Error 75: "), std::string::npos);
    EXPECT_TRUE(Find<QPushButton>("cmdSave")->isEnabled());
    // Closing with Yes fails the same way and keeps the dialog open with the changes.
    prompt->Answer(PromptAnswer::Yes);
    prompt->Answer(PromptAnswer::Ok);
    Press("cmdClose");
    EXPECT_TRUE(config->isVisible());
    EXPECT_EQ(home.Read("config.inc/keep"), "old");
}

// The wizard on the fixture's settings; the stand-in emulator answers as "mame" (current
// banner) and "mamepp" (classic banner).
class InitWizardTest : public SetupFixture {
protected:
    void SetUp() override {
        SetupFixture::SetUp();
        AddEmulator(emulators, "mame", "--current");
        AddEmulator(emulators, "mamepp", "--classic");
    }
    void OpenWizard() {
        wizard = std::make_unique<InitWizard>(Services(), nullptr);
        dialog = wizard.get();
        wizard->show();
    }
    QString Page() { return Find<QStackedWidget>("Pages")->currentWidget()->objectName(); }

    std::unique_ptr<InitWizard> wizard;
};

TEST_F(InitWizardTest, PagesFollowNextItsShortcutAndBack) {
    OpenWizard();
    wizard->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTest::qWait(250);  // a shortcut presses the button visibly, then clicks it
    EXPECT_EQ(Page(), "fraLocation");
    Press("cmdNext");
    Press("cmdNext");
    EXPECT_EQ(Page() + "|" + Find<QPushButton>("cmdNext")->text(), "fraFinished|&Finish");
    // A Finish that cannot write config.inc says so and stays on the last page.
    home.Write("config.inc/keep", "old");
    prompt->Answer(PromptAnswer::Ok);
    Press("cmdNext");
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text.rfind("config.inc could not be written; nothing was changed.", 0), 0u);
    EXPECT_EQ(Page(), "fraFinished");
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(home.Read("config.inc/keep"), "old");
    for (int step = 0; step < 3; ++step) Press("cmdBack");
    EXPECT_EQ(Page() + "|" + Find<QPushButton>("cmdNext")->text(), "fraIntroduction|&Next >");
    EXPECT_FALSE(Find<QPushButton>("cmdBack")->isEnabled());
}

// What the wizard shows is what Finish writes: the voice box follows Speak, and the ROM folder
// it chose is named and, when missing, created after asking.
TEST_F(InitWizardTest, TheVoiceBoxShowsSpeakAndFinishOffersToCreateTheRomFolder) {
    const struct {
        bool speak;
        PromptAnswer create;
        bool created;
    } rows[] = {{true, PromptAnswer::Yes, true}, {false, PromptAnswer::No, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.speak);
        std::filesystem::remove_all(home / "newroms");
        std::filesystem::remove(home / "config.inc");
        program.options.Speak = row.speak;
        program.options.DefaultROMdir = (home / "newroms").string();
        OpenWizard();
        EXPECT_EQ(Find<QCheckBox>("chkEnableVoice")->isChecked(), row.speak);
        EXPECT_EQ(Find<QComboBox>("cboVoice")->isEnabled(), row.speak);
        for (int step = 0; step < 3; ++step) Press("cmdNext");
        EXPECT_NE(Find<QLabel>("lblRomFolder")->text().toStdString().find(
                      (home / "newroms").string() + "\n(it does not exist yet"),
                  std::string::npos);
        prompt->asked.clear();
        prompt->Answer(row.create);
        Press("cmdNext");
        ASSERT_EQ(prompt->asked.size(), 1u);
        EXPECT_EQ(prompt->asked[0].text, "The ROM folder " + (home / "newroms").string() +
                                             " does not exist.\n\nCreate it now?");
        EXPECT_EQ(std::filesystem::is_directory(home / "newroms"), row.created);
        EXPECT_NE(home.Read("config.inc").find(row.speak ? "Speak = Yes" : "Speak = No"),
                  std::string::npos);
    }
}

// The real emulator where it is installed, then the stand-in and a folder without an emulator.
TEST_F(InitWizardTest, TestMameReadsTheVersionAndDerivesTheLocations) {
    const bool real = std::filesystem::exists("/usr/games/mame");
    OpenWizard();
    const struct { std::string location, answer; } rows[] = {
        {real ? "/usr/games/" : Folder() + "/", "Test passed.\nUsing MAME 0."},
        {Folder() + "/", "Test passed.\nUsing MAME 0.251."},
        {Folder() + "/nothing/", "Error! Cannot determine MAME version!"},
    };
    for (const auto& r : rows) {
        Type("txtLocation", r.location);
        prompt->Answer(PromptAnswer::Ok);
        Press("cmdTestMame");
        EXPECT_EQ(prompt->asked.back().text.rfind(r.answer, 0), 0u) << prompt->asked.back().text;
        EXPECT_EQ(program.options.DefaultROMdir + "|" + program.options.MameExec, "/h/mame/roms|mame")
            << r.location;
    }
    EXPECT_NE(home.Read("quorvane.log").find("gMAMEVer = #N/A"), std::string::npos);
}

TEST_F(InitWizardTest, BrowseAsksAboutAnUnexpectedNameDerivesFromAnExpectedOneAndLogsACancel) {
    OpenWizard();
    Press("cmdNext");
    prompt->Choose(Folder() + "/xmame");
    prompt->Answer(PromptAnswer::No);
    Press("cmdBrowse");
    ASSERT_EQ(prompt->asked.size(), 1u);
    EXPECT_EQ(prompt->asked[0].text, "Error: mamepp or mame expected.\nUse xmame instead?");
    EXPECT_FALSE(Find<QPushButton>("cmdNext")->isEnabled());
    // A classic build: its version and the classic layout beside it, and Next again.
    prompt->Choose(Folder() + "/mamepp");
    Press("cmdBrowse");
    EXPECT_EQ(program.mameVersion + "|" + program.options.DefaultROMdir, "0.78|" + Folder() + "/ROMS");
    EXPECT_TRUE(Find<QPushButton>("cmdNext")->isEnabled());
    Press("cmdBrowse");  // cancelled
    EXPECT_NE(home.Read("quorvane.log").find("*** Init Select MAME.EXE or MAMEPP.EXE Error"),
              std::string::npos);
}

TEST_F(InitWizardTest, VoicePageEnablesSpeechAndSpeaks) {
    program.options.Speak = false;
    program.options.Voice = 3;  // the engine's last voice
    OpenWizard();
    auto* voices = Find<QComboBox>("cboVoice");
    EXPECT_EQ(voices->currentIndex(), 2);
    EXPECT_FALSE(voices->isEnabled());
    Find<QCheckBox>("chkEnableVoice")->click();
    EXPECT_TRUE(program.options.Speak && voices->isEnabled());
    emit voices->activated(0);
    EXPECT_EQ(speech.selectedVoice, 1);
    EXPECT_EQ(program.options.Voice, 3);  // the wizard's choice does not change the setting
    Find<QCheckBox>("chkEnableVoice")->click();
    EXPECT_FALSE(program.options.Speak);
}

// The start-up's last steps on the fixture's home: the window, or the wizard when there are no
// settings yet (then `dialog` is the wizard).
class StartUpTest : public InitWizardTest {
protected:
    FixedHostInfo hostInfo;
    WaitWindow wait{nullptr};
    int exits = 0;

    void StartUp() {
        BeginRun(program, hostInfo, 1024, 768, "/h");
        waitWindow = &wait;
        Build();
        OpenFirstWindow(program, hostInfo, "/h", processes, wait, *form, [&] {
            dialog = ShowFirstRunWizard(Services(), &wait, *form, [&] { ++exits; });
        });
    }
};

TEST_F(StartUpTest, WithSettingsReadsThemAsksTheEmulatorLoadsTheLibraryAndOpensTheWindow) {
    home.Write("config.inc", "# test\r\n    MamePath = " + Folder() + "/\r\n    MameExec = mame\r\n"
                             "    DefaultROMdir = " + (home / "roms").string() + "\r\n");
    StartUp();
    // The run header with the host's address and screen, then the settings, then the library.
    const std::string log = home.Read("quorvane.log");
    EXPECT_LT(log.find("Client IP: 10.0.0.5 (arcade)\r\nScreen Size: 1024 x 768"), log.find("Loading Options..."));
    EXPECT_LT(log.find("Loading Options..."), log.find("Loading ROM Info ("));
    EXPECT_NE(log.find("Loading ROM Info ("), std::string::npos) << log;
    EXPECT_EQ(program.mameVersion, "0.251");
    EXPECT_EQ(program.romLibrary.Count(), 8);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(wait.isVisible());  // closed by the window's load
    EXPECT_EQ(dialog, nullptr);
}

// A figure of this process's memory from /proc/self/status, in KiB: "VmHWM" (the peak resident
// since the last ResetPeakMemory()) or "VmSize" (the address space now).
long MemoryKiB(const std::string& figure) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(figure + ":", 0) == 0) return std::stol(line.substr(figure.size() + 1));
    return -1;
}
bool ResetPeakMemory() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

// A damaged library opens the window with what it really holds, in memory that follows its
// entries and not a guess from its length: neither used nor asked for.
TEST_F(StartUpTest, DamagedLibraryOfSixtyMegabytesOpensTheWindowWithWhatItHolds) {
    home.Write("config.inc", "# test\r\n    MamePath = " + Folder() + "/\r\n    MameExec = mame\r\n");
    const std::string game = "pacman\tPac-Man\t1980\tNamco\tYes\tYes\tYes\tYes\tMaze\t.30\r\n";
    std::string normalStart;
    for (int i = 0; normalStart.size() < 70000; ++i)
        normalStart += "g" + std::to_string(i) + game.substr(6);
    const struct { const char* name; std::string start; std::string_view repeated; std::size_t size; int entries; } rows[] = {
        {"60 MB of empty lines", "", "\r\n", 60u << 20, 0},
        {"one game, repeated over 6 MB", "", "a\r\n", 6u << 20, 1},
        {"a real start, then 60 MB of empty lines", normalStart, "\r\n", 60u << 20, 0},
    };
    for (const auto& row : rows) {
        {
            std::string content = row.start;
            content.reserve(row.size);
            while (content.size() < row.size) content.append(row.repeated);
            home.Write("mame_rom_lib.inc", content);
        }
        program.romLibrary.Clear();
        ASSERT_TRUE(ResetPeakMemory());
        const long before = MemoryKiB("VmHWM"), spaceBefore = MemoryKiB("VmSize");
        StartUp();
        const long grown = MemoryKiB("VmHWM") - before, spaceGrown = MemoryKiB("VmSize") - spaceBefore;
        const int expected = row.entries + static_cast<int>(std::count(row.start.begin(), row.start.end(), '\n'));
        EXPECT_EQ(program.romLibrary.Count(), expected) << row.name;
        EXPECT_TRUE(form->isVisible()) << row.name;
        EXPECT_NE(home.Read("quorvane.log").find("Loading MAME Info..."), std::string::npos) << row.name;
        // The file's bytes and little more; what is reserved is bounded however long the file.
        EXPECT_LT(grown, 100 * 1024) << row.name << ": " << grown << " KiB";
        EXPECT_LT(spaceGrown, 400 * 1024) << row.name << ": " << spaceGrown << " KiB of address space";
        main.reset();
    }
}

// On an empty application folder: the wizard on the built-in defaults, then config.inc and the
// main window.
TEST_F(StartUpTest, WithoutSettingsShowsTheWizardAndFinishOpensTheWindow) {
    std::filesystem::remove(home / "games.inc");
    StartUp();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(home.Read("quorvane.log").find("Loading Options..."), std::string::npos);
    Press("cmdNext");
    Type("txtLocation", Folder() + "/");
    for (int step = 0; step < 3; ++step) Press("cmdNext");
    // The typed location is written and read back (the file's format is the options file's own).
    EXPECT_NE(home.Read("config.inc").find("MamePath = " + Folder() + "/\r\n"), std::string::npos);
    EXPECT_EQ(program.options.MamePath, Folder() + "/");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(wait.isVisible());
    EXPECT_EQ(exits, 0);
}

// The main window's two commands open the dialogs over it; the wizard's Exit writes nothing.
TEST_F(InitWizardTest, MainWindowCommandsOpenOptionsAndWizard) {
    Open();
    const auto voiceChecks = [&] {
        const std::string log = home.Read("quorvane.log");
        int checks = 0;
        for (auto at = log.find("Voice using:"); at != std::string::npos; at = log.find("Voice using:", at + 1)) ++checks;
        return checks;
    };
    const int checksBefore = voiceChecks();
    Command("mConfig")->trigger();
    dialog = form->findChild<ConfigDialog*>("Config");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QCheckBox*>("chkWindows2000XP"), nullptr);
    EXPECT_TRUE(dialog->isVisible());
    Press("cmdClose");
    EXPECT_EQ(voiceChecks(), checksBefore + 1);  // the voice is checked again
    Command("mMAMEConf")->trigger();
    dialog = form->findChild<InitWizard*>("Init");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QCheckBox*>("chkWindows2000XP"), nullptr);
    Press("cmdExit");
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(std::filesystem::exists(home / "config.inc"));
}

}  // namespace
}  // namespace qv::test
