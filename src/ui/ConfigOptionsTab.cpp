/*
 * Builds one checkbox per entry of kSwitches, each tied through a pointer to a bool member of
 * Options, plus a volume slider. Every toggle or slider move is forwarded to the editor and then
 * announced through changed. The Windows switch is left out on hosts that are not Windows.
 */
#include "ui/ConfigOptionsTab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace qv {

namespace {

// One checkbox: its object name, its caption with the shortcut letter, and the Options member it
// edits.
struct Switch {
    const char* name;
    const char* caption;
    bool Options::*setting;
};

// The switches in their order; the "&" letters are the keyboard shortcuts.
constexpr Switch kSwitches[] = {
    {"chkShowHidden", "Show hidde&n ROMs", &Options::ShowHidden},
    {"chkShowWorking", "Show &working ROMs only", &Options::ShowWorking},
    {"chkJoystick", "Use &joystick", &Options::Joystick},
    {"chkSound", "Use so&und", &Options::Sound},
    {"chkSteadyKey", "Steady &key", &Options::SteadyKey},
    {"chkSaveOnExit", "Save ROM information on &exit", &Options::SaveOnExit},
    {"chkWindows2000XP", "This computer uses Windows &2000 or XP", &Options::Windows2000XP},
};

}  // namespace

ConfigOptionsTab::ConfigOptionsTab(OptionsEditor& editor, DialogSpeech&, QWidget* parent)
    : QWidget(parent) {
    auto* frame = new QGroupBox(QStringLiteral("Quorvane Options"), this);
    frame->setObjectName(QStringLiteral("fraOptions"));
    auto* column = new QVBoxLayout(frame);
    for (const Switch& s : kSwitches) {
        // The Windows version only matters on Windows; config.inc keeps its line all the same.
        if (s.setting == &Options::Windows2000XP && !editor.Host().windowsSystem) continue;
        auto* box = new QCheckBox(QString::fromUtf8(s.caption), frame);
        box->setObjectName(QString::fromLatin1(s.name));
        // The box is checked before the connection, so the initial state is not sent back to the
        // editor.
        box->setChecked(editor.Settings().*s.setting);
        const auto setting = s.setting;
        connect(box, &QCheckBox::toggled, this, [this, &editor, setting](bool on) {
            editor.SetFlag(setting, on);
            emit changed();
        });
        column->addWidget(box);
    }

    auto* volumeRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Vo&lume:"), frame);
    auto* volume = new QSlider(Qt::Horizontal, frame);
    volume->setObjectName(QStringLiteral("sldVolume"));
    // 33 positions, 0 to 32. The page step and ticks of 4 give 8 steps across. The editor converts
    // between slider positions and the stored volume.
    volume->setRange(0, 32);
    volume->setPageStep(4);
    volume->setTickPosition(QSlider::TicksBelow);
    volume->setTickInterval(4);
    // Set before the connection, so the initial position emits no change.
    volume->setValue(OptionsEditor::VolumePosition(editor.Settings()));
    caption->setBuddy(volume);
    connect(volume, &QSlider::valueChanged, this, [this, &editor](int position) {
        editor.SetVolumePosition(position);
        emit changed();
    });
    volumeRow->addWidget(caption);
    volumeRow->addWidget(volume, 1);
    column->addSpacing(8);
    column->addLayout(volumeRow);
    column->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
}

}  // namespace qv
