#pragma once
#include <QDialog>

#include "app/DialogSpeech.h"
#include "app/OptionsEditor.h"
#include "ui/SetupServices.h"

class QPushButton;
class QTabWidget;

namespace qv {

// "Config": the modal options window on the live settings. "&Save Options" writes config.inc;
// "&Close" (and the window's close button or Escape) asks first when something changed.
class ConfigDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ConfigDialog(SetupServices services, QWidget* parent = nullptr);

    OptionsEditor& Editor() { return editor_; }
    // Runs the "&Close" rules; false when the user chose Cancel (the dialog stays open).
    bool RequestClose();

    void done(int result) override;

private:
    void UpdateSaveButton();
    // Writes config.inc; a failure is shown and keeps the changed flag.
    bool Save();

    SetupServices services_;
    OptionsEditor editor_;
    DialogSpeech speech_;
    QTabWidget* tabs_;
    QPushButton* save_;
    bool closing_ = false;
};

}  // namespace qv
