// The first-run wizard's four pages.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/ClickLabel.h"
#include "ui/IconSet.h"
#include "ui/InitWizard.h"

namespace qv {

namespace {

// A captioned group box that serves as one page; the object name lets the page be found by name.
QGroupBox* Frame(const char* name, const char* caption) {
    auto* frame = new QGroupBox(QString::fromLatin1(caption));
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

QLabel* Wrapped(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setWordWrap(true);
    // Plain text, so any markup characters in the setup texts show as they are.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

QWidget* InitWizard::IntroductionPage() {
    QGroupBox* frame = Frame("fraIntroduction", "Introduction");
    auto* welcome = new ClickLabel(QString::fromStdString(setup_.WelcomeText()), frame);
    welcome->setObjectName(QStringLiteral("lblWelcome"));
    welcome->setWordWrap(true);
    welcome->setTextFormat(Qt::PlainText);
    // Clicking the welcome text speaks it through the speech engine.
    connect(welcome, &ClickLabel::clicked, this,
            [this] { speech_.Speak(setup_.WelcomeText()); });
    QLabel* version = Wrapped(setup_.VersionLine(), frame);
    version->setObjectName(QStringLiteral("lblVersion"));
    QLabel* error =
        Wrapped("There is an error with the Microsoft Direct Text to Speech drivers.", frame);
    error->setObjectName(QStringLiteral("lblSpeechError"));
    // The speech error line is built with the page but starts hidden.
    error->hide();
    auto* column = new QVBoxLayout(frame);
    column->addWidget(welcome);
    column->addStretch(1);
    column->addWidget(version);
    column->addWidget(error);
    return frame;
}

QWidget* InitWizard::LocationPage() {
    QGroupBox* frame = Frame("fraLocation", "MAME File Location");
    QLabel* caption = Wrapped("&" + setup_.LocationCaption(), frame);
    // The leading "&" marks the caption's first letter as a shortcut; with the buddy set below,
    // that shortcut focuses the location field. The format goes back to AutoText from Wrapped's
    // plain text.
    caption->setTextFormat(Qt::AutoText);
    location_ = new QLineEdit(QString::fromStdString(setup_.Location()), frame);
    location_->setObjectName(QStringLiteral("txtLocation"));
    caption->setBuddy(location_);
    // textEdited fires only for the user's typing, not for text set by code, so setup_ receives
    // only typed changes.
    connect(location_, &QLineEdit::textEdited, this,
            [this](const QString& text) { setup_.SetLocation(text.toStdString()); });

    auto* browse = new QPushButton(QStringLiteral("B&rowse ..."), frame);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    auto* test = new QPushButton(QStringLiteral("&Test MAME"), frame);
    test->setObjectName(QStringLiteral("cmdTestMame"));
    connect(test, &QPushButton::clicked, this, [this] { TestMame(); });

    // The Windows version only matters on Windows; config.inc keeps its line all the same.
    QCheckBox* windows = nullptr;
    // The box exists only on a Windows host; elsewhere the option keeps its loaded value.
    if (services_.program.host.windowsSystem) {
        windows = new QCheckBox(QStringLiteral("This computer uses &Windows 2000 or Windows XP"),
                                frame);
        windows->setObjectName(QStringLiteral("chkWindows2000XP"));
        windows->setChecked(services_.program.options.Windows2000XP);
        connect(windows, &QCheckBox::toggled, this,
                [this](bool on) { services_.program.options.Windows2000XP = on; });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(browse);
    buttons->addWidget(test);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(frame);
    column->addWidget(caption);
    column->addWidget(location_);
    column->addLayout(buttons);
    if (windows) {
        column->addSpacing(12);
        column->addWidget(windows);
    }
    column->addStretch(1);
    return frame;
}

QWidget* InitWizard::VoicePage() {
    QGroupBox* frame = Frame("fraVoice", "Voice Synthesizer");
    auto* enable = new QCheckBox(QStringLiteral("&Enable Voice Synthesizer"), frame);
    enable->setObjectName(QStringLiteral("chkEnableVoice"));
    // The box shows the value the finish writes.
    enable->setChecked(services_.program.options.Speak);
    connect(enable, &QCheckBox::toggled, this, [this](bool on) { EnableVoice(on); });

    auto* voiceCaption = new QLabel(QStringLiteral("Select &Voice to Use:"), frame);
    voices_ = new QComboBox(frame);
    voices_->setObjectName(QStringLiteral("cboVoice"));
    voiceCaption->setBuddy(voices_);
    connect(voices_, &QComboBox::activated, this, [this](int index) {
        // The combo box counts from zero while the voices are numbered from one here: index 0
        // selects voice 1 and speaks that voice's name.
        if (index < 0) return;
        speech_.SelectVoice(index + 1);
        speech_.Speak(speech_.VoiceName(index + 1));
    });

    auto* sampleCaption = new QLabel(QStringLiteral("Text &Sample:"), frame);
    // The sample starts as kTextSample; Speak reads whatever the field holds when clicked.
    sample_ = new QLineEdit(QString::fromLatin1(FirstRunSetup::kTextSample), frame);
    sample_->setObjectName(QStringLiteral("txtSample"));
    sampleCaption->setBuddy(sample_);

    speak_ = new QPushButton(QStringLiteral("S&peak"), frame);
    speak_->setObjectName(QStringLiteral("cmdSpeak"));
    connect(speak_, &QPushButton::clicked, this,
            [this] { speech_.Speak(sample_->text().toStdString()); });
    auto* about = new QPushButton(QStringLiteral("&About Speech Engine"), frame);
    about->setObjectName(QStringLiteral("cmdAboutSpeech"));
    connect(about, &QPushButton::clicked, this, [this] {
        // The engine's description is shown in an information box.
        services_.program.prompt->Inform(speech_.AboutEngine(), PromptIcon::Information);
    });

    auto* grid = new QGridLayout(frame);
    grid->addWidget(enable, 0, 0, 1, 2);
    grid->addWidget(voiceCaption, 1, 0);
    grid->addWidget(voices_, 1, 1);
    grid->addWidget(sampleCaption, 2, 0);
    grid->addWidget(sample_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(speak_);
    buttons->addWidget(about);
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // The empty row 4 takes the spare height so the controls stay at the top; column 1 widens the
    // fields.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    return frame;
}

QWidget* InitWizard::FinishedPage() {
    QGroupBox* frame = Frame("fraFinished", "Finished");
    QLabel* closing = Wrapped(setup_.ClosingText(), frame);
    // "&File" names the menu by its caption; the ampersand is its shortcut mark, not text.
    closing->setText(closing->text().remove(QLatin1Char('&')));
    closing->setObjectName(QStringLiteral("lblClosing"));
    QLabel* address = Wrapped(FirstRunSetup::kProjectAddress, frame);
    address->setObjectName(QStringLiteral("lblAddress"));
    auto* picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("imgLogo"));
    // The logo is read from the resources as PNG and scaled to fit 96 by 96, keeping its aspect
    // ratio.
    picture->setPixmap(QPixmap::fromImage(IconSet::ReadPicture(IconSet::ResourcePath("logo"))).scaled(
        96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* row = new QHBoxLayout;
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addWidget(closing, 1);
    // The ROM folder line starts empty and can be selected with the mouse so its text can be
    // copied.
    romFolder_ = Wrapped("", frame);
    romFolder_->setObjectName(QStringLiteral("lblRomFolder"));
    romFolder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* column = new QVBoxLayout(frame);
    column->addLayout(row);
    column->addSpacing(8);
    column->addWidget(romFolder_);
    column->addStretch(1);
    // The stretch above keeps the project address at the page's bottom.
    column->addWidget(address);
    return frame;
}

}  // namespace qv
