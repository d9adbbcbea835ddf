#pragma once
#include <QWidget>

#include "app/DialogSpeech.h"
#include "app/OptionsEditor.h"
#include "ui/SetupServices.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv {

class ClickLabel;

// The options dialog's "MAME File Locations" tab: every file and folder setting, Browse and the
// emulator's version. `changed` tells the dialog to update its "&Save Options" button.
class ConfigLocationsTab final : public QWidget {
    Q_OBJECT
public:
    ConfigLocationsTab(OptionsEditor& editor, DialogSpeech& speech, SetupServices services,
                       QWidget* parent = nullptr);
signals:
    void changed();

private:
    void ShowEntry(int row);
    void Browse();
    void CheckVersion();

    OptionsEditor& editor_;
    DialogSpeech& speech_;
    SetupServices services_;
    QListWidget* entries_;
    QLineEdit* field_;
    QPushButton* checkVersion_;
    ClickLabel* version_;
    QLabel* source_;
};

}  // namespace qv
