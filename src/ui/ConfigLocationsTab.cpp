/*
 * Shows the location entries as a list. Selecting one makes it the editor's current location and
 * refills the path field, the version label and the source line. Typing edits the location in the
 * editor. Browse and Check Version emit changed only when the editor's changed state flips.
 * Clicking the version label speaks its text.
 */
#include "ui/ConfigLocationsTab.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/EmulatorVersion.h"
#include "ui/ClickLabel.h"

namespace qv {

ConfigLocationsTab::ConfigLocationsTab(OptionsEditor& editor, DialogSpeech& speech,
                                       SetupServices services, QWidget* parent)
    : QWidget(parent), editor_(editor), speech_(speech), services_(services) {
    auto* frame = new QGroupBox(QStringLiteral("MAME File Locations"), this);
    frame->setObjectName(QStringLiteral("fraLocations"));

    auto* listCaption = new QLabel(QStringLiteral("Select O&ption"), frame);
    entries_ = new QListWidget(frame);
    entries_->setObjectName(QStringLiteral("lstLocations"));
    // Rows follow the order of LocationEntries(), so a row number is the index SelectLocation
    // expects.
    for (const LocationEntry& entry : LocationEntries())
        entries_->addItem(QString::fromLatin1(entry.caption));
    listCaption->setBuddy(entries_);

    auto* fieldCaption = new QLabel(QStringLiteral("File &Location:"), frame);
    field_ = new QLineEdit(frame);
    field_->setObjectName(QStringLiteral("txtLocation"));
    fieldCaption->setBuddy(field_);
    // No changed signal here; the dialog's Save and Close commit pending edits before they
    // compare.
    connect(field_, &QLineEdit::textEdited, this,
            [this](const QString& t) { editor_.EditLocation(t.toStdString()); });

    auto* browse = new QPushButton(QStringLiteral("&Browse ..."), frame);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    checkVersion_ = new QPushButton(QStringLiteral("Check Ve&rsion ..."), frame);
    checkVersion_->setObjectName(QStringLiteral("cmdCheckVersion"));
    connect(checkVersion_, &QPushButton::clicked, this, [this] { CheckVersion(); });

    version_ = new ClickLabel(frame);
    version_->setObjectName(QStringLiteral("lblVersion"));
    // A click, or Space/Enter when focused, reads the version text aloud.
    connect(version_, &ClickLabel::clicked, this,
            [this] { speech_.Speak(version_->text().toStdString()); });
    source_ = new QLabel(frame);
    source_->setObjectName(QStringLiteral("lblSource"));
    // The source line can be selected with the mouse, so it can be copied.
    source_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(listCaption, 0, 0);
    // The list spans rows 1 to 6 of column 0. Row 6 takes the spare height, so the controls on the
    // right stay at the top.
    grid->addWidget(entries_, 1, 0, 6, 1);
    grid->addWidget(fieldCaption, 1, 1, 1, 2);
    grid->addWidget(field_, 2, 1, 1, 2);
    grid->addWidget(browse, 3, 1);
    grid->addWidget(checkVersion_, 3, 2);
    grid->addWidget(version_, 4, 1, 1, 2);
    grid->addWidget(source_, 5, 1, 1, 2);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);

    // The first entry is shown before the connection is made, so filling the tab emits no changed.
    entries_->setCurrentRow(0);
    ShowEntry(0);
    connect(entries_, &QListWidget::currentRowChanged, this, [this](int row) {
        ShowEntry(row);
        emit changed();
    });
}

void ConfigLocationsTab::ShowEntry(int row) {
    // currentRowChanged reports -1 when the list has no current row; nothing is shown then.
    if (row < 0) return;
    editor_.SelectLocation(static_cast<std::size_t>(row));
    const LocationEntry& entry = editor_.Location();
    field_->setText(QString::fromStdString(editor_.LocationField().Text()));
    // The previous entry's version does not carry over; a new one appears only after Check
    // Version.
    version_->setText(QStringLiteral("Version: Not Available"));
    source_->setText(QString::fromStdString(SourceLine(entry)));
    checkVersion_->setEnabled(entry.versionCheck);
}

void ConfigLocationsTab::Browse() {
    const BrowseRequest request = editor_.LocationBrowse();
    Prompt& prompt = *services_.program.prompt;
    const auto chosen = request.folder ? prompt.ChooseFolder(request.title, request.proposed)
                                       : prompt.ChooseFile(request.title, request.proposed);
    // A cancelled chooser is logged under code 32755 and leaves the editor and field untouched.
    if (!chosen) {
        services_.program.log->LogError("Config", "Select File",
                                        PendingError{32755, "Cancel was selected."});
        return;
    }
    // changed is emitted only when the editor's state flips in either direction. Example: an
    // unchanged editor that now differs emits it; an editor that already differed emits nothing.
    const bool wasChanged = editor_.Changed();
    editor_.ApplyBrowse(*chosen);
    field_->setText(QString::fromStdString(editor_.LocationField().Text()));
    if (editor_.Changed() != wasChanged) emit changed();
}

void ConfigLocationsTab::CheckVersion() {
    // The version of what the field shows, also when it was only typed.
    const bool wasChanged = editor_.Changed();
    editor_.CommitPending();
    if (editor_.Changed() != wasChanged) emit changed();
    Program& program = services_.program;
    // A new check is built on each click, from the live options, so it uses the path just
    // committed.
    EmulatorVersionCheck versionCheck(program.options, program.appFolder, program.host,
                                      *program.log, services_.launcher, *program.yield);
    version_->setText(QString::fromStdString(
        VersionLine(editor_.Location(), program.options, program.host, versionCheck)));
}

}  // namespace qv
