/*
 * Declares the four tab classes of the options dialog. Each is built on a reference to the
 * dialog's OptionsEditor and signals changed after forwarding an edit. The voice and locations
 * tabs also keep the current row and their child widgets.
 */
#pragma once
#include <QWidget>

#include "app/DialogSpeech.h"
#include "app/OptionsEditor.h"
#include "ui/SetupServices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace qv {

class ClickLabel;

// The four tabs of the options dialog. Each shows the editor's state and forwards changes to
// it; `changed` tells the dialog to update its "&Save Options" button.

class ConfigOptionsTab final : public QWidget {
    Q_OBJECT
public:
    ConfigOptionsTab(OptionsEditor& editor, DialogSpeech& speech, QWidget* parent = nullptr);
signals:
    void changed();
};

class ConfigVoiceTab final : public QWidget {
    Q_OBJECT
public:
    // Also takes a Prompt for its questions and messages.
    ConfigVoiceTab(OptionsEditor& editor, DialogSpeech& speech, Prompt& prompt,
                   QWidget* parent = nullptr);
signals:
    void changed();

private:
    void ShowEntry(int row);
    void ChooseVoice(int index);

    // The editor and speech are held by reference, so they must outlive the tab.
    OptionsEditor& editor_;
    DialogSpeech& speech_;
    QListWidget* entries_;
    QLabel* textCaption_;
    QLineEdit* text_;
    QComboBox* voices_;
    // Starts at -1, which is below any combo-box index.
    int shownVoice_ = -1;
};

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
    // SetupServices is held by value, unlike the editor and speech.
    SetupServices services_;
    QListWidget* entries_;
    QLineEdit* field_;
    QPushButton* checkVersion_;
    ClickLabel* version_;
    QLabel* source_;
};

class ConfigInternetTab final : public QWidget {
    Q_OBJECT
public:
    ConfigInternetTab(OptionsEditor& editor, QWidget* parent = nullptr);
signals:
    void changed();
};

}  // namespace qv
