/*
 * Drives the options dialog through its widgets and checks the effect on the program's settings,
 * the saved config.inc text, the spoken texts and the prompts. Each test opens a fresh dialog.
 * Answers are queued on the prompt before the button that asks for them is pressed, and every edit
 * reaches program.options at once, before any save.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>

#include "ui/ConfigDialog.h"
#include "ui/PlayFormFixture.h"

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
        program.options.Voice = 5;  // more than the engine has
    }
    ConfigDialog& Open() {
        config = std::make_unique<ConfigDialog>(Services());
        dialog = config.get();
        config->show();
        return *config;
    }
    std::string Saved() { return home.Read("config.inc"); }

    std::unique_ptr<ConfigDialog> config;
};

TEST_F(ConfigDialogTest, OptionsTabSwitchesAndVolumeChangeTheSettingsAndSaveWritesThem) {
    program.options.Volume = -10;
    Open();
    // The slider holds Volume plus 32: -10 shows as 22 here, and slider 0 below gives -32.
    EXPECT_EQ(Find<QSlider>("sldVolume")->value(), 22);
    // Save starts disabled because nothing has changed yet.
    EXPECT_FALSE(Find<QPushButton>("cmdSave")->isEnabled());
    const struct { const char* box; bool Options::*setting; } rows[] = {
        {"chkShowHidden", &Options::ShowHidden},   {"chkShowWorking", &Options::ShowWorking},
        {"chkJoystick", &Options::Joystick},       {"chkSound", &Options::Sound},
        {"chkSteadyKey", &Options::SteadyKey},     {"chkSaveOnExit", &Options::SaveOnExit},
        {"chkWindows2000XP", &Options::Windows2000XP},
    };
    // Each click must flip its setting at once, without saving.
    for (const auto& r : rows) {
        const bool before = program.options.*r.setting;
        Find<QCheckBox>(r.box)->click();
        EXPECT_EQ(program.options.*r.setting, !before) << r.box;
    }
    Find<QSlider>("sldVolume")->setValue(0);
    EXPECT_EQ(program.options.Volume, -32);
    ASSERT_TRUE(Find<QPushButton>("cmdSave")->isEnabled());
    Press("cmdSave");
    EXPECT_FALSE(Find<QPushButton>("cmdSave")->isEnabled());
    // Saved lines are indented by four spaces and end in CRLF.
    EXPECT_NE(Saved().find("    Volume = -32\r\n"), std::string::npos) << Saved();
    // Nothing changed since: closing asks nothing.
    Press("cmdClose");
    EXPECT_FALSE(config->isVisible());
    EXPECT_TRUE(prompt->asked.empty());
}

TEST_F(ConfigDialogTest, VoiceTabListsVoicesSelectsOneAndKeepsATypedTextOnClose) {
    Open();
    auto* voices = Find<QComboBox>("cboVoice");
    ASSERT_EQ(voices->count(), 3);
    // Voice 5 from SetUp is beyond the three voices, so it comes down to the last one.
    EXPECT_EQ(program.options.Voice, 3);  // clamped to the installed voices
    voices->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated in Qt, so the signal is sent by hand, as a
    // user's choice would send it.
    emit voices->activated(1);
    EXPECT_EQ(program.options.Voice, 2);
    EXPECT_EQ(speech.Last(), "Voice 2");
    Find<QListWidget>("lstVoice")->setCurrentRow(5);  // 4 Stars
    EXPECT_EQ(Find<QLabel>("lblVoiceText")->text(), "4 Stars:");
    Type("txtVoice", "Great!");
    Press("cmdSayIt");
    EXPECT_EQ(speech.Last(), "Great!");
    // The answer is queued first because the About button asks at once.
    prompt->Answer(PromptAnswer::Ok);
    Press("cmdAboutSpeech");
    ASSERT_EQ(prompt->asked.size(), 1u);
    // Title and text are joined so both are compared in one check.
    EXPECT_EQ(prompt->asked[0].title + "|" + prompt->asked[0].text, "Quorvane|Recording engine 1.0");
    // Closing with Yes takes over the text still in the field.
    prompt->Answer(PromptAnswer::Yes);
    Press("cmdClose");
    EXPECT_EQ(prompt->asked.back().text, "Do you want to save your changes?");
    // The typed text is saved under Rate4, the key of the 4 Stars row.
    EXPECT_NE(Saved().find("Rate4 = Great!\r\n"), std::string::npos) << Saved();
    EXPECT_FALSE(config->isVisible());
}

TEST_F(ConfigDialogTest, LocationsTabTypesBrowsesAndChecksVersions) {
    Open();
    auto* list = Find<QListWidget>("lstLocations");
    ASSERT_EQ(list->count(), 13);
    Press("cmdCheckVersion");
    // This matches the version in the test emulator's current-style banner.
    EXPECT_EQ(Find<QLabel>("lblVersion")->text(), "Version: 0.251");
    // Browsing for the emulator itself keeps MAME Path a folder and names the executable.
    prompt->Choose(Folder() + "/mame");
    Press("cmdBrowse");
    // The chosen executable's folder is shown with a trailing slash.
    EXPECT_EQ(Find<QLineEdit>("txtLocation")->text().toStdString(), Folder() + "/");
    list->setCurrentRow(2);  // ROM Path
    // Version checking is disabled while ROM Path is selected.
    EXPECT_FALSE(Find<QPushButton>("cmdCheckVersion")->isEnabled());
    EXPECT_EQ(Find<QLabel>("lblSource")->text(), "Source: Not Available");
    // A cancelled chooser leaves the field and logs the failure.
    Press("cmdBrowse");
    EXPECT_TRUE(prompt->choosers.back().folder);
    // The failure is written to the activity log in the home folder.
    EXPECT_NE(home.Read("quorvane.log").find("*** Config Select File Error"), std::string::npos);
    // Typed and saved at once, without selecting another entry first.
    Type("txtLocation", "/typed/roms");
    Press("cmdSave");
    EXPECT_EQ(program.options.DefaultROMdir, "/typed/roms");
    EXPECT_NE(Saved().find("DefaultROMdir = /typed/roms\r\n"), std::string::npos) << Saved();
}

TEST_F(ConfigDialogTest, InternetTabAndCloseAnswers) {
    Open();
    Type("txtScreenshotsURL", "snaps.example/s/");
    Type("txtMarqueeURL", "marquees.example/m/");
    EXPECT_EQ(program.options.ScreenshotsURL + "|" + program.options.MarqueeURL,
              "snaps.example/s/|marquees.example/m/");
    // Cancel keeps the dialog open with the changes kept; No then closes it without writing the
    // file.
    prompt->Answer(PromptAnswer::Cancel);
    Press("cmdClose");
    EXPECT_TRUE(config->isVisible());
    prompt->Answer(PromptAnswer::No);
    Press("cmdClose");
    EXPECT_FALSE(config->isVisible());
    EXPECT_FALSE(std::filesystem::exists(home / "config.inc"));
    EXPECT_EQ(program.options.ScreenshotsURL, "snaps.example/s/");  // live until the end
}

TEST_F(ConfigDialogTest, AltLettersOfTheCaptionsSwitchTabsAndFocusFields) {
    Open();
    config->activateWindow();
    // Key clicks go to the focused widget, so the window must be active before any shortcut is
    // sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(config.get()));
    auto* tabs = Find<QTabWidget>("TabStrip1");
    // Each row holds an Alt key, the tab index it must show and, where given, the field it must
    // focus.
    const struct { Qt::Key key; int tab; const char* focus; } rows[] = {
        {Qt::Key_M, 2, nullptr}, {Qt::Key_L, 2, "txtLocation"}, {Qt::Key_I, 3, nullptr},
        {Qt::Key_U, 3, "txtLiveUpdateURL"}, {Qt::Key_V, 1, nullptr}, {Qt::Key_Q, 0, nullptr},
    };
    for (const auto& r : rows) {
        // The key goes to whichever widget has focus now, since earlier rows move the focus.
        QTest::keyClick(QApplication::focusWidget(), r.key, Qt::AltModifier);
        // This lets the shortcut's tab switch and focus change be handled before the checks.
        QApplication::processEvents();
        EXPECT_EQ(tabs->currentIndex(), r.tab) << char(r.key);
        if (r.focus) EXPECT_EQ(QApplication::focusWidget()->objectName(), r.focus) << char(r.key);
    }
}

TEST_F(ConfigDialogTest, AFailedWriteIsShownAndLeavesWhatWasThere) {
    home.Write("config.inc/keep", "old");  // a folder where the file belongs: rename fails
    Open();
    Find<QCheckBox>("chkSound")->click();
    // Ok is queued for the error message that the failed save shows.
    prompt->Answer(PromptAnswer::Ok);
    Press("cmdSave");
    ASSERT_EQ(prompt->asked.size(), 1u);
    // rfind from position 0 checks that the text starts with this phrase.
    EXPECT_EQ(prompt->asked[0].text.rfind("The options could not be saved", 0), 0u);
    // Save stays enabled, so the change still counts as unsaved.
    EXPECT_TRUE(Find<QPushButton>("cmdSave")->isEnabled());
    EXPECT_EQ(home.Read("config.inc/keep"), "old");
}

}  // namespace
}  // namespace qv::test
