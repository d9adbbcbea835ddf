/*
 * Builds the options dialog's voice tab and ties its controls to an OptionsEditor and a
 * DialogSpeech. The speech checkbox, the voice combo and the text box write into the editor as the
 * user acts, while the Say It and About buttons only call the speech object and the prompt. The
 * list of spoken texts decides what the text box holds: choosing a row selects that text in the
 * editor and reloads the box and its caption. The changed signal goes out after a toggle, an
 * accepted voice, or a row change that flips the editor's changed state.
 */
#include "ui/ConfigVoiceTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>


namespace qv {

ConfigVoiceTab::ConfigVoiceTab(OptionsEditor& editor, DialogSpeech& speech, Prompt& prompt,
                               QWidget* parent)
    : QWidget(parent), editor_(editor), speech_(speech) {
    auto* frame = new QGroupBox(QStringLiteral("Voice Synthesizer"), this);
    frame->setObjectName(QStringLiteral("fraVoice"));

    auto* useVoice = new QCheckBox(QStringLiteral("Use voice synthesi&zer"), frame);
    useVoice->setObjectName(QStringLiteral("chkSpeak"));
    useVoice->setChecked(editor_.Settings().Speak);
    // Turning speech on is confirmed aloud; turning it off only clears the flag.
    connect(useVoice, &QCheckBox::toggled, this, [this](bool on) {
        editor_.SetFlag(&Options::Speak, on);
        if (on) speech_.Speak("Voice enabled");
        emit changed();
    });

    auto* voiceCaption = new QLabel(QStringLiteral("V&oice:"), frame);
    voices_ = new QComboBox(frame);
    voices_->setObjectName(QStringLiteral("cboVoice"));
    voiceCaption->setBuddy(voices_);

    auto* entriesCaption = new QLabel(QStringLiteral("Spoken te&xts:"), frame);
    entries_ = new QListWidget(frame);
    entries_->setObjectName(QStringLiteral("lstVoice"));
    // One row per VoiceTextEntries entry in the same order, so a row number is the index ShowEntry
    // hands to the editor.
    for (const TextEntry& entry : VoiceTextEntries())
        entries_->addItem(QString::fromLatin1(entry.caption));
    entriesCaption->setBuddy(entries_);

    textCaption_ = new QLabel(frame);
    textCaption_->setObjectName(QStringLiteral("lblVoiceText"));
    text_ = new QLineEdit(frame);
    text_->setObjectName(QStringLiteral("txtVoice"));
    textCaption_->setBuddy(text_);
    // textEdited fires only for typing, not for the setText in ShowEntry, so loading a text never
    // writes it back into the editor.
    connect(text_, &QLineEdit::textEdited, this,
            [this](const QString& t) { editor_.EditVoiceText(t.toStdString()); });

    auto* sayIt = new QPushButton(QStringLiteral("Say I&t"), frame);
    sayIt->setObjectName(QStringLiteral("cmdSayIt"));
    connect(sayIt, &QPushButton::clicked, this,
            [this] { speech_.Speak(text_->text().toStdString()); });
    auto* about = new QPushButton(QStringLiteral("&About Speech Engine"), frame);
    about->setObjectName(QStringLiteral("cmdAboutSpeech"));
    connect(about, &QPushButton::clicked, this,
            [this, &prompt] { prompt.Inform(speech_.AboutEngine(), PromptIcon::Information); });

    auto* error = new QLabel(QStringLiteral("There is an error with the Speech Engine."), frame);
    error->setObjectName(QStringLiteral("lblSpeechError"));
    error->setStyleSheet(QStringLiteral("color: red"));
    error->hide();

    auto* grid = new QGridLayout(frame);
    grid->addWidget(useVoice, 0, 0, 1, 2);
    grid->addWidget(voiceCaption, 1, 0);
    grid->addWidget(voices_, 1, 1);
    grid->addWidget(entriesCaption, 2, 0, 1, 2);
    grid->addWidget(entries_, 3, 0, 1, 2);
    grid->addWidget(textCaption_, 4, 0, 1, 2);
    grid->addWidget(text_, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(sayIt);
    buttons->addWidget(about);
    buttons->addStretch(1);
    grid->addLayout(buttons, 6, 0, 1, 2);
    grid->addWidget(error, 7, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);

    // The first row is shown before currentRowChanged is connected, so this start-up selection
    // raises no changed signal.
    entries_->setCurrentRow(0);
    ShowEntry(0);
    connect(entries_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Selecting a text can alter the editor's changed state; the signal goes out only if it
        // flipped, e.g. false before and true after.
        const bool wasChanged = editor_.Changed();
        ShowEntry(row);
        if (editor_.Changed() != wasChanged) emit changed();
    });

    // The combo is filled last, once the layout is built.
    AddVoices();
}

void ConfigVoiceTab::AddVoices() {
    const DialogSpeech::VoiceList list = speech_.AddVoices(editor_.Settings(), false);
    for (const std::string& name : list.names) voices_->addItem(QString::fromStdString(name));
    // A negative or out-of-range index leaves the combo on its default row and shownVoice_ at -1.
    if (list.selected >= 0 && list.selected < voices_->count()) {
        voices_->setCurrentIndex(list.selected);
        shownVoice_ = list.selected;
    }
    // activated fires only on a user choice, so the setCurrentIndex above does not reach
    // ChooseVoice.
    connect(voices_, &QComboBox::activated, this, [this](int index) { ChooseVoice(index); });
}

void ConfigVoiceTab::ShowEntry(int row) {
    if (row < 0) return;
    editor_.SelectVoiceText(static_cast<std::size_t>(row));
    text_->setText(QString::fromStdString(editor_.VoiceTextField().Text()));
    textCaption_->setText(QString::fromLatin1(editor_.VoiceText().caption) + QStringLiteral(":"));
}

void ConfigVoiceTab::ChooseVoice(int index) {
    if (index < 0) return;
    // Engine voice numbers are the combo index plus one: combo row 2 is voice 3.
    if (!speech_.SelectVoice(index + 1)) {
        // Back to the voice that was in use, in the engine and in the list.
        if (shownVoice_ >= 0) {
            speech_.SelectVoice(shownVoice_ + 1);
            voices_->setCurrentIndex(shownVoice_);
        }
        return;
    }
    // The voice is recorded in the editor and announced by name only after the engine accepts it.
    shownVoice_ = index;
    editor_.SetVoice(index + 1);
    speech_.Speak(speech_.VoiceName(index + 1));
    emit changed();
}

}  // namespace qv
