#pragma once
#include <QWidget>

#include "app/DialogSpeech.h"
#include "app/OptionsEditor.h"

namespace qv {

// The options dialog's "Internet" tab: the picture and update addresses. `changed` tells the
// dialog to update its "&Save Options" button.
class ConfigInternetTab final : public QWidget {
    Q_OBJECT
public:
    ConfigInternetTab(OptionsEditor& editor, QWidget* parent = nullptr);
signals:
    void changed();
};

}  // namespace qv
