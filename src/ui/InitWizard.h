#pragma once
#include <QDialog>

#include "app/DialogSpeech.h"
#include "app/FirstRunSetup.h"
#include "ui/SetupServices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace qv {

class WaitWindow;

// "Init": the first-run wizard. Start-up shows it when there is no config.inc; the main
// window's "Initialize MAME" opens it modally. "Finish" writes config.inc, reads it back and
// loads the ROM library, then reports setupFinished (start-up opens the main window on it).
// "Exit" reports exitRequested and writes nothing: the program ends.
class InitWizard final : public QDialog {
    Q_OBJECT
public:
    InitWizard(SetupServices services, WaitWindow* wait, QWidget* parent = nullptr);

    FirstRunSetup& Setup() { return setup_; }
    // The "Next >" / "< Back" steps (the buttons call them).
    void Next();
    void Back();

signals:
    void setupFinished();
    void exitRequested();

protected:
    void reject() override;  // Escape and the close button mean "Exit"

private:
    QWidget* IntroductionPage();
    QWidget* LocationPage();
    QWidget* VoicePage();
    QWidget* FinishedPage();
    void ShowPage();
    void Browse();
    void TestMame();
    void EnableVoice(bool on);
    void Finish();
    void Derive();
    void ShowRomFolder();
    // The ROM folder is created when missing, after asking.
    void EnsureRomFolder();

    SetupServices services_;
    WaitWindow* wait_;
    FirstRunSetup setup_;
    DialogSpeech speech_;
    QStackedWidget* pages_;
    QPushButton* back_;
    QPushButton* next_;
    QLineEdit* location_ = nullptr;
    QComboBox* voices_ = nullptr;
    QLineEdit* sample_ = nullptr;
    QPushButton* speak_ = nullptr;
    QLabel* romFolder_ = nullptr;  // the ROM folder the finish will use
};

}  // namespace qv
