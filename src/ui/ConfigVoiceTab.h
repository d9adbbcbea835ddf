#pragma once
#include <QWidget>

#include "app/DialogSpeech.h"
#include "app/OptionsEditor.h"
#include "platform/Prompt.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace qv {

// The options dialog's "Voice Synthesizer" tab: speech on or off, the voice, the spoken texts.
// `changed` tells the dialog to update its "&Save Options" button.
class ConfigVoiceTab final : public QWidget {
    Q_OBJECT
public:
    ConfigVoiceTab(OptionsEditor& editor, DialogSpeech& speech, Prompt& prompt,
                   QWidget* parent = nullptr);
signals:
    void changed();

private:
    void ShowEntry(int row);
    // The engine's voices into the list, the configured one chosen.
    void AddVoices();
    void ChooseVoice(int index);

    OptionsEditor& editor_;
    DialogSpeech& speech_;
    QListWidget* entries_;
    QLabel* textCaption_;
    QLineEdit* text_;
    QComboBox* voices_;
    int shownVoice_ = -1;
};

}  // namespace qv
