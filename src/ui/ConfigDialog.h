#pragma once
#include <QDialog>

#include "app/DialogSpeech.h"
#include "app/OptionsEditor.h"
#include "ui/SetupServices.h"

class QPushButton;
class QTabWidget;

namespace qv {

class ConfigControlsTab;

// "Config": the modal options window on the live settings. "&Save Options" writes config.inc,
// and controls.inc when the Controls tab changed (the window's pads use them at once);
// "&Close" (and the window's close button or Escape) asks first when something changed.
class ConfigDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ConfigDialog(SetupServices services, QWidget* parent = nullptr);

    OptionsEditor& Editor() { return editor_; }
    ConfigControlsTab& Controls() { return *controls_; }
    // Runs the "&Close" rules; false when the user chose Cancel (the dialog stays open).
    bool RequestClose();

    void done(int result) override;

private:
    void UpdateSaveButton();
    bool Changed() const;
    // Writes config.inc and controls.inc, each when changed; a failure is shown and keeps
    // that file's changed flag.
    bool Save();
    bool SaveControls();

    SetupServices services_;
    OptionsEditor editor_;
    DialogSpeech speech_;
    QTabWidget* tabs_;
    ConfigControlsTab* controls_;
    QPushButton* save_;
    bool closing_ = false;
};

}  // namespace qv
