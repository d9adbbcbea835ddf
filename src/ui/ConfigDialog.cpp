/*
 * Builds the modal options dialog from five tabs. Four of them share one OptionsEditor and
 * DialogSpeech; the Controls tab keeps its own copy of the pad bindings. Each tab's changed signal
 * re-evaluates the Save button against both the editor and the Controls tab. Save writes the pad
 * bindings file and then config.inc, each only when it changed. done() sends every close through
 * RequestClose, which asks Yes/No/Cancel while anything is unsaved.
 */
#include "ui/ConfigDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/AppVersion.h"
#include "app/OptionsFile.h"
#include "input/PadBindings.h"
#include "ui/ConfigControlsTab.h"
#include "ui/ConfigInternetTab.h"
#include "ui/ConfigLocationsTab.h"
#include "ui/ConfigOptionsTab.h"
#include "ui/ConfigVoiceTab.h"
#include "ui/PadController.h"

namespace qv {

ConfigDialog::ConfigDialog(SetupServices services, QWidget* parent)
    : QDialog(parent),
      services_(services),
      editor_(services.program.options, services.program.host),
      speech_(services.speech, services.program.options, *services.program.log, "Config") {
    setObjectName(QStringLiteral("Config"));
    setWindowTitle(QStringLiteral("Quorvane Options"));
    setModal(true);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    auto* options = new ConfigOptionsTab(editor_, speech_, tabs_);
    options->setObjectName(QStringLiteral("mameoptions"));
    auto* voice = new ConfigVoiceTab(editor_, speech_, *services.program.prompt, tabs_);
    voice->setObjectName(QStringLiteral("voice"));
    auto* files = new ConfigLocationsTab(editor_, speech_, services, tabs_);
    files->setObjectName(QStringLiteral("mamefile"));
    auto* internet = new ConfigInternetTab(editor_, tabs_);
    internet->setObjectName(QStringLiteral("internet"));
    tabs_->addTab(options, QStringLiteral("&Quorvane Options"));
    tabs_->addTab(voice, QStringLiteral("&Voice Synthesizer"));
    tabs_->addTab(files, QStringLiteral("&MAME File Locations"));
    tabs_->addTab(internet, QStringLiteral("&Internet"));
    // The window's bindings as its pads use them; without pads, those of the file.
    const PadBindings bindings =
        services.pad ? services.pad->Navigator().Bindings()
                     : ReadPadBindings(services.program.appFolder / kPadBindingsFile).bindings;
    // The Controls tab gets the pad controller (possibly null), which decides whether its "Change"
    // buttons work.
    controls_ = new ConfigControlsTab(bindings, services.pad, tabs_);
    controls_->setObjectName(QStringLiteral("controls"));
    tabs_->addTab(controls_, QStringLiteral("C&ontrols"));
    tabs_->setCurrentIndex(0);
    // Every tab's change goes to the same check, so the button follows the combined state of the
    // editor and the controls.
    connect(options, &ConfigOptionsTab::changed, this, [this] { UpdateSaveButton(); });
    connect(voice, &ConfigVoiceTab::changed, this, [this] { UpdateSaveButton(); });
    connect(files, &ConfigLocationsTab::changed, this, [this] { UpdateSaveButton(); });
    connect(internet, &ConfigInternetTab::changed, this, [this] { UpdateSaveButton(); });
    connect(controls_, &ConfigControlsTab::changed, this, [this] { UpdateSaveButton(); });

    save_ = new QPushButton(QStringLiteral("&Save Options"), this);
    save_->setObjectName(QStringLiteral("cmdSave"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    save_->setAutoDefault(false);
    // CommitPending first, so a value that was only typed is included. UpdateSaveButton afterwards
    // keeps the button enabled when a write failed, because a failed file keeps its changed flag.
    connect(save_, &QPushButton::clicked, this, [this] {
        editor_.CommitPending();
        Save();
        UpdateSaveButton();
    });
    // reject() goes through done(), so "&Close" follows the same RequestClose rules as Escape.
    connect(close, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);

    // Filling the controls above counted as no change.
    editor_.MarkSaved();
    // Set explicitly because no change signal has fired yet; the Controls tab starts with its
    // saved copy equal.
    save_->setEnabled(false);
    speech_.SetLoaded(true);
    resize(720, 520);
}

void ConfigDialog::UpdateSaveButton() { save_->setEnabled(Changed()); }

// Unsaved when either the editor or the controls differ from what was last saved.
bool ConfigDialog::Changed() const { return editor_.Changed() || controls_->Changed(); }

// Returns true when there is nothing to write. On a write failure it logs, shows the error and
// leaves Changed() true. On success the new bindings go straight to the live pad controller, when
// there is one, before being marked saved.
bool ConfigDialog::SaveControls() {
    if (!controls_->Changed()) return true;
    Program& p = services_.program;
    const std::string error =
        WritePadBindings(p.appFolder / kPadBindingsFile, controls_->Bindings());
    if (!error.empty()) {
        p.log->WriteLog(std::string(kPadBindingsFile) + " not saved: " + error);
        p.prompt->Inform("The controller buttons could not be saved; " + std::string(kPadBindingsFile) +
                             " is unchanged and the buttons stay as they were.\n\n" + error,
                         PromptIcon::Critical, app_version::ProgramName);
        return false;
    }
    if (services_.pad) services_.pad->SetBindings(controls_->Bindings());
    controls_->MarkSaved();
    return true;
}

bool ConfigDialog::Save() {
    // Controls are written first so their result counts even when config.inc needs no write. The
    // result is true only when both succeed; if the controls fail and config.inc is written, the
    // editor is marked saved but false is returned.
    const bool controlsSaved = SaveControls();
    if (!editor_.Changed()) return controlsSaved;
    Program& p = services_.program;
    const std::string error = WriteOptions(p.options, p.appFolder / "config.inc", p.host,
                                           *p.regional, *p.clock, *p.log);
    if (!error.empty()) {
        p.prompt->Inform("The options could not be saved; config.inc is unchanged.\n\n" + error,
                         PromptIcon::Critical, app_version::ProgramName);
        return false;
    }
    editor_.MarkSaved();
    return controlsSaved;
}

bool ConfigDialog::RequestClose() {
    // Commits a value that was only typed, so it counts as a change before the question is asked.
    editor_.CommitPending();
    UpdateSaveButton();
    if (!Changed()) return true;
    const PromptAnswer answer =
        services_.program.prompt->Ask(app_version::ProgramName, "Do you want to save your changes?",
                                      PromptButtons::YesNoCancel, PromptIcon::Question);
    if (answer == PromptAnswer::Cancel) return false;
    // A failed save keeps the dialog open, so the changes can still be saved or dropped.
    if (answer == PromptAnswer::Yes) return Save();
    // "No": the changes are dropped and the dialog may close.
    return true;
}

void ConfigDialog::done(int result) {
    // closing_ makes the question run once: after a close is accepted, any further done() call
    // goes straight to QDialog::done.
    if (closing_ || RequestClose()) {
        closing_ = true;
        QDialog::done(result);
    }
}

}  // namespace qv
