/*
 * Runs a four-page first-run wizard on top of a FirstRunSetup. setup_ holds the current page and
 * whether Back and Next are allowed, and this dialog only mirrors that onto a stacked widget and
 * two buttons. Every step goes through setup_ first and then ShowPage, which hands over to Finish
 * once setup_ reports it is finishing. Browse and TestMame pass the chosen emulator to Derive,
 * which works out the locations and the emulator version. Finish checks the ROM folder, writes
 * config.inc, reads it back and loads the ROM library behind the wait window; Exit writes nothing.
 */
#include "ui/InitWizard.h"

#include <QComboBox>
#include <QLabel>
#include <filesystem>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/AppVersion.h"
#include "app/EmulatorLocations.h"
#include "app/OptionsFile.h"
#include "catalogue/RomLibrary.h"
#include "ui/WaitWindow.h"

namespace qv {

InitWizard::InitWizard(SetupServices services, WaitWindow* wait, QWidget* parent)
    : QDialog(parent),
      services_(services),
      wait_(wait),
      setup_(services.program.options, services.program.host),
      speech_(services.speech, services.program.options, *services.program.log, "Init") {
    setObjectName(QStringLiteral("Init"));
    setWindowTitle(QString::fromStdString(setup_.Caption()));

    // The pages are added in page order, so setup_'s 1-based page number minus one is their stack
    // index: page 1 is the introduction and page 4 is the finish page.
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("Pages"));
    pages_->addWidget(IntroductionPage());
    pages_->addWidget(LocationPage());
    pages_->addWidget(VoicePage());
    pages_->addWidget(FinishedPage());

    back_ = new QPushButton(QStringLiteral("< &Back"), this);
    back_->setObjectName(QStringLiteral("cmdBack"));
    next_ = new QPushButton(this);
    next_->setObjectName(QStringLiteral("cmdNext"));
    // Next is the default button, so Enter moves the wizard forward; ShowPage sets its caption.
    next_->setDefault(true);
    auto* exit = new QPushButton(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    connect(back_, &QPushButton::clicked, this, [this] { Back(); });
    connect(next_, &QPushButton::clicked, this, [this] { Next(); });
    // Exit takes the same path as Escape and the window's close button.
    connect(exit, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addSpacing(16);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    services_.program.log->WriteLog("Initializing Quorvane ...");
    // The voice list is filled after the pages are built, because voices_ is one of their
    // controls. A negative selected leaves the combo box on its first entry.
    const DialogSpeech::VoiceList list = speech_.AddVoices(services_.program.options, true);
    for (const std::string& name : list.names) voices_->addItem(QString::fromStdString(name));
    if (list.selected >= 0) voices_->setCurrentIndex(list.selected);
    // speech_ is not loaded yet at this point, so this call only enables or disables the voice
    // controls; it does not rewrite options.Speak and does not speak.
    EnableVoice(services_.program.options.Speak);
    // If setup_ already reports finishing, this call goes straight into Finish.
    ShowPage();
    // From here on, toggling the voice writes options.Speak and announces itself.
    speech_.SetLoaded(true);
    services_.program.log->WriteLog("Init done.");
    resize(640, 420);
}

void InitWizard::ShowPage() {
    // On the last Next, finishing replaces showing a page, and Finish writes the configuration.
    if (setup_.Finishing()) {
        Finish();
        return;
    }
    pages_->setCurrentIndex(setup_.Page() - 1);
    back_->setEnabled(setup_.BackEnabled());
    next_->setText(setup_.Page() == 4 ? QStringLiteral("&Finish") : QStringLiteral("&Next >"));
    next_->setEnabled(setup_.NextEnabled());
    // The finish page's text is rebuilt on every visit, so it reflects whether the folder exists
    // at that moment.
    if (setup_.Page() == 4) ShowRomFolder();
}

void InitWizard::ShowRomFolder() {
    const std::string& folder = services_.program.options.DefaultROMdir;
    std::error_code error;
    // The error_code overload keeps a bad path from throwing. An empty setting and a failed check
    // both count as missing, which adds the line offering to create the folder.
    const bool exists = !folder.empty() && std::filesystem::is_directory(folder, error);
    romFolder_->setText(QString::fromStdString(
        "Put your ROM archives (one .zip per game) in the ROM folder:\n" + folder +
        (exists ? std::string() : "\n(it does not exist yet; Finish offers to create it)")));
}

void InitWizard::EnsureRomFolder() {
    Program& p = services_.program;
    const std::string& folder = p.options.DefaultROMdir;
    std::error_code error;
    // The question is asked only when the setting is non-empty and no directory exists there yet.
    if (folder.empty() || std::filesystem::is_directory(folder, error)) return;
    const PromptAnswer answer =
        p.prompt->Ask(app_version::ProgramName, "The ROM folder " + folder +
                                                    " does not exist.\n\nCreate it now?",
                      PromptButtons::YesNo, PromptIcon::Question);
    if (answer != PromptAnswer::Yes) return;  // the folder can be made later
    // create_directories also makes any missing parent folders. A failure is logged and shown, but
    // Finish still goes on to write config.inc.
    std::filesystem::create_directories(folder, error);
    if (error) {
        p.log->WriteLog("Cannot create " + folder + ": " + error.message());
        p.prompt->Inform("The ROM folder " + folder + " could not be created.\n\n" +
                             error.message(),
                         PromptIcon::Exclamation, app_version::ProgramName);
    } else {
        p.log->WriteLog("Created the ROM folder " + folder);
    }
}

void InitWizard::Next() {
    // setup_ decides the new page; ShowPage only displays it, or finishes when setup_ says so.
    // Back works the same way.
    setup_.Next();
    ShowPage();
}

void InitWizard::Back() {
    setup_.Back();
    ShowPage();
}

void InitWizard::reject() {
    // QDialog::reject is not called. The dialog is hidden and exitRequested is emitted, and
    // config.inc is not touched.
    hide();
    emit exitRequested();
}

void InitWizard::Derive() {
    Program& p = services_.program;
    EmulatorVersionCheck versionCheck(p.options, p.appFolder, p.host, *p.log,
                                      services_.launcher, *p.yield);
    EmulatorSettingsQuery settingsQuery(p.appFolder, p.host, *p.log, services_.launcher,
                                        *p.yield);
    // The chosen location and executable go through the version check and the settings query. Only
    // the resulting text is kept, as p.mameVersion, which TestMame compares with kNotAvailable.
    p.mameVersion = DeriveLocations(p.options, setup_.Location(), setup_.Executable(), p.host,
                                    versionCheck, settingsQuery, services_.homeFolder)
                        .text;
    // Next is enabled whatever version came back, both in setup_ and on the button. A failed
    // derivation is reported only by TestMame.
    setup_.EnableNext();
    next_->setEnabled(true);
}

void InitWizard::Browse() {
    Prompt& prompt = *services_.program.prompt;
    const auto chosen = prompt.ChooseFile("Select location", setup_.Location());
    // Cancelling the file dialog is logged as an error and leaves the location, setup_ and the
    // Next button unchanged.
    if (!chosen) {
        services_.program.log->LogError("Init", "Select MAME.EXE or MAMEPP.EXE",
                                        PendingError{32755, "Cancel was selected."});
        return;
    }
    location_->setText(QString::fromStdString(*chosen));
    // Choose returns false for a file name it does not expect. The user may still keep the file,
    // and AnswerUnexpectedName records the answer either way.
    if (!setup_.Choose(*chosen)) {
        const bool useIt = prompt.Ask(app_version::ProgramName, setup_.UnexpectedNameText(),
                                      PromptButtons::YesNo,
                                      PromptIcon::Critical) == PromptAnswer::Yes;
        setup_.AnswerUnexpectedName(useIt);
        // Declining leaves Next off and skips Derive, so the wizard cannot move on with the
        // rejected file.
        if (!useIt) {
            next_->setEnabled(false);
            return;
        }
    }
    Derive();
}

void InitWizard::TestMame() {
    // Derive runs again even if Browse already ran it, so the test uses the current location.
    Derive();
    Program& p = services_.program;
    if (p.mameVersion == kNotAvailable) {
        p.prompt->Inform("Error! Cannot determine MAME version!", PromptIcon::Critical,
                         app_version::ProgramName);
        p.log->WriteLog("gMAMEPath = " + p.options.MamePath + ", gMAMEVer = " + p.mameVersion);
        return;
    }
    p.prompt->Inform("Test passed.\nUsing MAME " + p.mameVersion + ".", PromptIcon::Information,
                     app_version::ProgramName);
}

void InitWizard::EnableVoice(bool on) {
    for (QWidget* control : {static_cast<QWidget*>(speak_), static_cast<QWidget*>(voices_),
                             static_cast<QWidget*>(sample_)})
        control->setEnabled(on);
    if (!speech_.Loaded()) return;  // the box starts unchecked; Speak keeps its value
    services_.program.options.Speak = on;
    if (on) speech_.Speak("Voice synthesizer enabled");
}

void InitWizard::Finish() {
    Program& p = services_.program;
    EnsureRomFolder();
    const auto configFile = p.appFolder / "config.inc";
    const std::string error =
        WriteOptions(p.options, configFile, p.host, *p.regional, *p.clock, *p.log);
    if (!error.empty()) {
        // Nothing was replaced: stay on the last page, so the user can try again or exit.
        p.prompt->Inform("config.inc could not be written; nothing was changed.\n\n" + error,
                         PromptIcon::Critical, app_version::ProgramName);
        setup_.Back();
        ShowPage();
        return;
    }
    hide();
    Waiting wait(wait_);
    wait.Begin("Initializing ...");
    StatusDisplay& status = wait.Status();
    // The options are read back from the file just written before the library is loaded, so
    // RomLibraryFile is the value that was saved.
    LoadOptions(p.options, configFile, *p.log, status);
    LoadRomLibrary(p.romLibrary, p.options.RomLibraryFile, *p.log, status);
    // accept comes after both loads, so setupFinished is emitted only once the options and the
    // library are in memory.
    QDialog::accept();
    emit setupFinished();
}

}  // namespace qv
