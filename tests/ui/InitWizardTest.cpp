/*
 * Tests the first-run configuration wizard and the start-up path that picks either it or the main
 * window. InitWizardTest builds on PlayFormFixture: it adds two scripted emulators, mame and
 * mamepp, in a temporary folder. It opens an InitWizard on services that bundle the program,
 * speech, a POSIX process launcher and the home path "/h", and drives it by object names. The
 * fixture's prompt is primed with an answer or a chosen path before the button that asks for it.
 * StartUpTest runs BeginRun and then OpenFirstWindow with fixed host details, and reads the log to
 * confirm which start-up steps ran.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include "platform/PosixProcessLauncher.h"
#include "ui/ConfigDialog.h"
#include "ui/InitWizard.h"
#include "ui/PlayFormFixture.h"
#include "ui/SetupController.h"
#include "ui/StartUp.h"
#include "ui/WaitWindow.h"

namespace qv::test {
namespace {

// The wizard on the fixture's settings; the stand-in emulator answers as "mame" (current
// banner) and "mamepp" (classic banner) in its own folder.
class InitWizardTest : public PlayFormFixture {
protected:
    // The base SetUp must run first so that home, program and prompt exist; the flag given to each
    // script picks the banner it answers with.
    void SetUp() override {
        PlayFormFixture::SetUp();
        AddEmulator(emulators, "mame", "--current");
        AddEmulator(emulators, "mamepp", "--classic");
    }
    // "/h" is the home path the wizard derives its default folders from, which is why the expected
    // ROM folder is "/h/mame/roms".
    SetupServices Services() { return {program, speech, processes, "/h"}; }
    InitWizard& OpenWizard() {
        // make_unique replaces any earlier wizard, destroying it before the new one is shown.
        wizard = std::make_unique<InitWizard>(Services(), nullptr);
        wizard->show();
        return *wizard;
    }
    // One overload searches a given window, the other the current wizard; both default to QWidget
    // when no type is named.
    template <typename T = QWidget>
    T* Find(QWidget* window, const char* name) { return qv::test::Find<T>(window, name); }
    template <typename T = QWidget>
    T* Find(const char* name) { return Find<T>(wizard.get(), name); }
    void Press(const char* name) { Find<QPushButton>(name)->click(); }
    // Reports the object name of the visible page in the "Pages" stack, so page order can be
    // compared as plain strings.
    QString Page() { return Find<QStackedWidget>("Pages")->currentWidget()->objectName(); }
    void TypeLocation(const std::string& text) { Type(wizard.get(), "txtLocation", text); }
    std::string Folder() const { return emulators.path().string(); }

    // Members are destroyed in reverse order, so the wizard goes first, before the launcher and
    // the emulator folder it may use.
    TempDir emulators;
    PosixProcessLauncher processes;
    std::unique_ptr<InitWizard> wizard;
};

TEST_F(InitWizardTest, PagesFollowNextAndBack) {
    OpenWizard();
    EXPECT_EQ(wizard->windowTitle(), "Quorvane - Initial Configuration");
    std::string walk;
    // Each step records the page, whether Back is enabled (+ or -) and Next's caption; step 0
    // moves on with Alt+N, steps 1 and 2 click Next, and step 3 only records, so Finish is never
    // pressed.
    for (int step = 0; step < 4; ++step) {
        walk += Page().toStdString() + (Find<QPushButton>("cmdBack")->isEnabled() ? "+" : "-") +
                Find<QPushButton>("cmdNext")->text().toStdString() + " ";
        if (step == 0) {  // the keyboard shortcut of "&Next >"
            wizard->activateWindow();
            // Alt+N only reaches the button while the wizard is the active window, so the test
            // stops here if activation fails.
            ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
            QTest::qWait(250);  // a shortcut presses the button visibly, then clicks it
        } else if (step < 3) {
            Press("cmdNext");
        }
    }
    // Back is disabled only on the introduction, and Next's caption becomes &Finish on the last
    // page.
    EXPECT_EQ(walk, "fraIntroduction-&Next > fraLocation+&Next > fraVoice+&Next > "
                    "fraFinished+&Finish ");
    // Three presses walk back from fraFinished through fraVoice and fraLocation to the first page.
    Press("cmdBack");
    Press("cmdBack");
    Press("cmdBack");
    EXPECT_EQ(Page(), "fraIntroduction");
    EXPECT_FALSE(Find<QPushButton>("cmdBack")->isEnabled());
    EXPECT_NE(home.Read("quorvane.log").find("Init done."), std::string::npos);
}

TEST_F(InitWizardTest, TestMameReadsTheVersionAndDerivesTheLocations) {
    OpenWizard();
    // One location holds the emulator and one is an empty subfolder; both rows expect the same ROM
    // folder under /h and the exec name mame.
    const struct { std::string location, answer, romDir; } rows[] = {
        {Folder() + "/", "Test passed.\nUsing MAME 0.251.", "/h/mame/roms"},
        {Folder() + "/nothing/", "Error! Cannot determine MAME version!", "/h/mame/roms"},
    };
    for (const auto& r : rows) {
        TypeLocation(r.location);
        // The result of the test is shown in a message, so the prompt needs an answer ready before
        // the button is pressed.
        prompt->Answer(PromptAnswer::Ok);
        Press("cmdTestMame");
        EXPECT_EQ(prompt->asked.back().text, r.answer) << r.location;
        EXPECT_EQ(program.options.DefaultROMdir, r.romDir) << r.location;
        EXPECT_EQ(program.options.MameExec, "mame");
    }
    // The failed row logs its path together with a version of #N/A.
    EXPECT_NE(home.Read("quorvane.log").find("gMAMEPath = " + Folder() + "/nothing/, gMAMEVer = #N/A"),
              std::string::npos);
    // A classic build, chosen by browsing: the classic layout beside it.
    prompt->Choose(Folder() + "/mamepp");
    Press("cmdBrowse");
    EXPECT_EQ(program.options.MamePath + "|" + program.options.MameExec + "|" +
                  program.options.DefaultROMdir,
              Folder() + "/|mamepp|" + Folder() + "/ROMS");
    EXPECT_EQ(program.mameVersion, "0.78");
}

TEST_F(InitWizardTest, BrowseAsksAboutAnUnexpectedNameAndLogsACancel) {
    OpenWizard();
    Press("cmdNext");
    // An unexpected file name triggers a critical question; answering No rejects it, so Next stays
    // disabled.
    prompt->Choose(Folder() + "/xmame");
    prompt->Answer(PromptAnswer::No);
    Press("cmdBrowse");
    EXPECT_EQ(prompt->choosers.back().title, "Select location");
    EXPECT_EQ(prompt->asked.back().text, "Error: mamepp or mame expected.\nUse xmame instead?");
    EXPECT_EQ(prompt->asked.back().icon, PromptIcon::Critical);
    EXPECT_FALSE(Find<QPushButton>("cmdNext")->isEnabled());
    // Nothing is primed for this second browse, so the chooser is cancelled: the prompt counts it
    // as unexpected and the wizard logs an error line.
    Press("cmdBrowse");  // cancelled
    EXPECT_NE(home.Read("quorvane.log").find("*** Init Select MAME.EXE or MAMEPP.EXE Error"),
              std::string::npos);
    EXPECT_EQ(prompt->unexpected, 1);  // the cancelled chooser
}

TEST_F(InitWizardTest, VoicePageEnablesSpeechAndSpeaks) {
    program.options.Speak = false;
    OpenWizard();
    // The voice list holds three entries, and Speak is off, so the speak button starts disabled.
    EXPECT_EQ(Find<QComboBox>("cboVoice")->count(), 3);
    EXPECT_FALSE(Find<QPushButton>("cmdSpeak")->isEnabled());
    Find<QCheckBox>("chkEnableVoice")->click();
    EXPECT_TRUE(program.options.Speak);
    EXPECT_EQ(speech.Last(), "Voice synthesizer enabled");
    Press("cmdSpeak");
    EXPECT_EQ(speech.Last(), "Multiple Arcade Machine Emulator");
    auto* voices = Find<QComboBox>("cboVoice");
    // Combo index 2 selects voice 3 on the speech side, one more than the index.
    emit voices->activated(2);
    EXPECT_EQ(speech.selectedVoice, 3);
    EXPECT_EQ(program.options.Voice, 1);  // the wizard's choice does not change the setting
    Find<QCheckBox>("chkEnableVoice")->click();
    EXPECT_FALSE(program.options.Speak);
    // Unchecking switches speech off and disables the voice list with it.
    EXPECT_FALSE(Find<QComboBox>("cboVoice")->isEnabled());
}

TEST_F(InitWizardTest, ExitWritesNothing) {
    OpenWizard();
    // The spy counts exitRequested emissions; Exit emits once and no config.inc is written.
    QSignalSpy exits(wizard.get(), &InitWizard::exitRequested);
    Press("cmdExit");
    EXPECT_EQ(exits.count(), 1);
    EXPECT_FALSE(std::filesystem::exists(home / "config.inc"));
}

TEST_F(InitWizardTest, WithTheRealEmulatorTheFoldersComeFromItsSettings) {
    // Runs only where a system emulator is installed.
    if (!std::filesystem::exists("/usr/games/mame")) GTEST_SKIP() << "no /usr/games/mame";
    program.options.MamePath = "/usr/games/";
    OpenWizard();
    prompt->Answer(PromptAnswer::Ok);
    Press("cmdTestMame");
    ASSERT_FALSE(prompt->asked.empty());
    // rfind with position 0 is a starts-with check, since the version that follows depends on the
    // installed build.
    EXPECT_EQ(prompt->asked.back().text.rfind("Test passed.\nUsing MAME 0.", 0), 0u)
        << prompt->asked.back().text;
    EXPECT_EQ(program.options.DefaultROMdir, "/h/mame/roms");
}

// The start-up's last steps on the fixture's home: the window, or the wizard when there are no
// settings yet (then `shown` is the wizard).
class StartUpTest : public InitWizardTest {
protected:
    // Fixed address and host name make the "Client IP" log line predictable.
    struct : HostInfo {
        std::string GetLocalIP() override { return "10.1.2.3"; }
        std::string GetLocalHostName() override { return "arcade"; }
    } hostInfo;
    WaitWindow wait{nullptr};
    // Stays null unless the start-up callback opens the wizard; exits counts calls of the wizard's
    // exit callback.
    InitWizard* shown = nullptr;
    int exits = 0;

    void StartUp() {
        // The 1024 by 768 size given here is what the "Screen Size" log line reports.
        BeginRun(program, hostInfo, 1024, 768, "/h");
        form = std::make_unique<PlayForm>(program, &wait);
        // The callback is where the wizard comes from; the tests expect it to run only when no
        // settings file exists.
        OpenFirstWindow(program, hostInfo, "/h", processes, wait, *form, [&] {
            shown = ShowFirstRunWizard(Services(), &wait, *form, [&] { ++exits; });
        });
    }
    // The lines appear in the log in this order (other lines may come between them).
    ::testing::AssertionResult LogHasInOrder(const std::vector<std::string>& lines) {
        const std::string log = home.Read("quorvane.log");
        // Each search starts at the previous match, so the lines must appear in the given order;
        // one not found returns a failure that includes the whole log.
        std::size_t at = 0;
        for (const std::string& line : lines) {
            at = log.find(line, at);
            if (at == std::string::npos)
                return ::testing::AssertionFailure() << "missing in order: " << line << "\n" << log;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(StartUpTest, WithSettingsReadsThemAsksTheEmulatorLoadsTheLibraryAndOpensTheWindow) {
    // The settings file uses indented keys and CRLF endings; DefaultROMdir is set elsewhere first,
    // so the check below proves the file's value wins.
    home.Write("config.inc", "# test\r\n    MamePath = " + Folder() + "/\r\n    MameExec = mame\r\n"
                             "    DefaultROMdir = " + (home / "roms").string() + "\r\n");
    program.options.DefaultROMdir = "/elsewhere";
    StartUp();
    EXPECT_TRUE(LogHasInOrder({"\r\nQuorvane\r\n", "Version 2.25.031704 Build ",
                               "Client IP: 10.1.2.3 (arcade)\r\n", "Screen Size: 1024 x 768\r\n",
                               "Started: ", std::string(60, '_') + "\r\n", "Loading Options...",
                               "Loading MAME Info...", "Loading ROM Info ("}));
    EXPECT_EQ(program.mameVersion, "0.251");
    EXPECT_EQ(program.options.DefaultROMdir, (home / "roms").string());
    // The fixture's library file holds eight entries.
    EXPECT_EQ(program.romLibrary.Count(), 8);
    EXPECT_TRUE(program.gameRecords.Item("pacman.zip")->Present);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(wait.isVisible());  // closed by the window's load
    EXPECT_EQ(shown, nullptr);
}

// On an empty application folder: the wizard on the built-in defaults, then config.inc and the
// main window.
TEST_F(StartUpTest, WithoutSettingsShowsTheWizardAndFinishOpensTheWindow) {
    // With games.inc gone there are no settings, so start-up shows the wizard on defaults.
    std::filesystem::remove(home / "games.inc");
    StartUp();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(wait.isVisible());
    EXPECT_TRUE(LogHasInOrder({"Screen Size: 1024 x 768\r\n", std::string(60, '_') + "\r\n"}));
    // LogHasInOrder fails when a line is missing, so this confirms that options were never loaded.
    EXPECT_FALSE(LogHasInOrder({"Loading Options..."}));
    EXPECT_EQ(program.options.GamesFile, (home / "games.inc").string());
    // Next leads to the location page; after the emulator test, three more Nexts reach the voice
    // page, then the last page, then Finish.
    Find<QPushButton>(shown, "cmdNext")->click();
    Type(shown, "txtLocation", Folder() + "/");
    prompt->Answer(PromptAnswer::Ok);
    Find<QPushButton>(shown, "cmdTestMame")->click();
    for (int step = 0; step < 3; ++step) Find<QPushButton>(shown, "cmdNext")->click();
    ASSERT_TRUE(std::filesystem::exists(home / "config.inc"));
    // The copy is reset to defaults and reloaded from the written file; matching rendered text
    // shows that every option round-trips.
    Options readBack = program.options;
    SetDefaults(readBack, home.path(), program.host, "/elsewhere");
    NoStatusDisplay status;
    LoadOptions(readBack, home / "config.inc", *program.log, status);
    EXPECT_EQ(OptionsFileText(readBack, program.host, "-"), OptionsFileText(program.options, program.host, "-"));
    EXPECT_EQ(readBack.MamePath, Folder() + "/");
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(wait.isVisible());
    EXPECT_EQ(exits, 0);
}

// The main window's two commands open the dialogs over it.
TEST_F(InitWizardTest, MainWindowCommandsOpenOptionsAndWizard) {
    // Both callbacks only count, so the test can see the voice check after the options dialog
    // closes and the exit from the wizard.
    int voiceChecks = 0, exits = 0;
    Open([&](PlayForm& f) {
        AttachSetup(f, Services(), nullptr, [&] { ++voiceChecks; }, [&] { ++exits; });
    });
    Command("mConfig")->trigger();
    auto* config = form->findChild<ConfigDialog*>("Config");
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->isVisible());
    Find<QPushButton>(config, "cmdClose")->click();
    EXPECT_EQ(voiceChecks, 1);
    Command("mMAMEConf")->trigger();
    // The wizard opened from the menu is a child of the form named "Init".
    auto* init = form->findChild<InitWizard*>("Init");
    ASSERT_NE(init, nullptr);
    Find<QPushButton>(init, "cmdExit")->click();
    EXPECT_EQ(exits, 1);
}

}  // namespace
}  // namespace qv::test
