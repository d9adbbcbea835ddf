/*
 * Maps the program's prompt buttons and icons onto QMessageBox values, maps the pressed button
 * back to a PromptAnswer, and opens Qt's file and folder dialogs. Ask shows a modal box over
 * parent_. ChooseFile and ChooseFolder share Chosen, which turns the dialog's empty result into no
 * value.
 */
#include "platform/qt/QtPrompt.h"

#include <QFileDialog>
#include <QMessageBox>

namespace qv {

namespace {

QMessageBox::StandardButtons ButtonsOf(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case PromptButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        // Ok, like any value outside the listed cases, falls through to a single Ok button.
        case PromptButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information: return QMessageBox::Information;
        case PromptIcon::Question: return QMessageBox::Question;
        case PromptIcon::Exclamation: return QMessageBox::Warning;
        case PromptIcon::Critical: return QMessageBox::Critical;
        // None, like any unlisted value, falls through to NoIcon.
        case PromptIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

PromptAnswer AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Yes: return PromptAnswer::Yes;
        case QMessageBox::No: return PromptAnswer::No;
        case QMessageBox::Cancel: return PromptAnswer::Cancel;
        // Only Yes, No and Cancel are told apart; any other button, Ok included, reads as Ok.
        default: return PromptAnswer::Ok;
    }
}

std::optional<std::string> Chosen(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace

// QPointer becomes null if the parent widget is destroyed, and the boxes and dialogs then open
// without a parent.
QtPrompt::QtPrompt(QWidget* parent) : parent_(parent) {}

PromptAnswer QtPrompt::Ask(const std::string& title, const std::string& text,
                           PromptButtons buttons, PromptIcon icon) {
    QMessageBox box(IconOf(icon),
                    title.empty() ? QStringLiteral("Quorvane") : QString::fromStdString(title),
                    QString::fromStdString(text), ButtonsOf(buttons), parent_.data());
    const int pressed = box.exec();
    // Closing the box with Escape or its close button counts as the safe answer.
    if (pressed == QMessageBox::NoButton || pressed == -1)
        return buttons == PromptButtons::YesNo ? PromptAnswer::No
               : buttons == PromptButtons::Ok  ? PromptAnswer::Ok
                                               : PromptAnswer::Cancel;
    return AnswerOf(pressed);
}

std::optional<std::string> QtPrompt::ChooseFile(const std::string& title,
                                                const std::string& proposed) {
    // The dialog starts at proposed and its filter offers every file. A cancelled dialog returns
    // an empty path, which Chosen turns into nothing.
    return Chosen(QFileDialog::getOpenFileName(parent_.data(), QString::fromStdString(title),
                                               QString::fromStdString(proposed),
                                               QStringLiteral("All files (*)")));
}

std::optional<std::string> QtPrompt::ChooseFolder(const std::string& title,
                                                  const std::string& proposed) {
    return Chosen(QFileDialog::getExistingDirectory(parent_.data(), QString::fromStdString(title),
                                                    QString::fromStdString(proposed)));
}

}  // namespace qv
