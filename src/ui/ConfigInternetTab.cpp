/*
 * Builds one group of three captioned line edits, each tied through a pointer to a std::string
 * member of Options. Every keystroke is written straight into the editor and then announced
 * through changed.
 */
#include "ui/ConfigInternetTab.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qv {

ConfigInternetTab::ConfigInternetTab(OptionsEditor& editor, QWidget* parent) : QWidget(parent) {
    struct Field {
        const char* name;
        const char* caption;
        std::string Options::*setting;
    };
    // Adding another address setting needs only a row here: the object name, the caption with its
    // shortcut letter, and the member.
    static constexpr Field kFields[] = {
        {"txtScreenshotsURL", "Scree&nshots URL:", &Options::ScreenshotsURL},
        {"txtLiveUpdateURL", "Internet &Update URL:", &Options::LiveUpdateURL},
        {"txtMarqueeURL", "Ma&rquee URL:", &Options::MarqueeURL},
    };
    auto* frame = new QGroupBox(QStringLiteral("Internet Options"), this);
    frame->setObjectName(QStringLiteral("fraInternet"));
    auto* column = new QVBoxLayout(frame);
    for (const Field& f : kFields) {
        auto* caption = new QLabel(QString::fromUtf8(f.caption), frame);
        auto* field = new QLineEdit(QString::fromStdString(editor.Settings().*f.setting), frame);
        field->setObjectName(QString::fromLatin1(f.name));
        caption->setBuddy(field);
        const auto setting = f.setting;
        // textEdited fires only for user edits, not for the initial text, so filling the fields
        // emits nothing. The editor is held by reference and must outlive the tab.
        connect(field, &QLineEdit::textEdited, this, [this, &editor, setting](const QString& t) {
            editor.SetText(setting, t.toStdString());
            emit changed();
        });
        column->addWidget(caption);
        column->addWidget(field);
        column->addSpacing(6);
    }
    column->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
}

}  // namespace qv
