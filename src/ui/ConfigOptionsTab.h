#pragma once
#include <QWidget>

#include "app/DialogSpeech.h"
#include "app/OptionsEditor.h"

namespace qv {

// The options dialog's "Quorvane Options" tab: the switches and the volume. It shows the
// editor's state and forwards changes to it; `changed` tells the dialog to update its
// "&Save Options" button.
class ConfigOptionsTab final : public QWidget {
    Q_OBJECT
public:
    ConfigOptionsTab(OptionsEditor& editor, DialogSpeech& speech, QWidget* parent = nullptr);
signals:
    void changed();
};

}  // namespace qv
