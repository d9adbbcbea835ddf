/*
 * A modal dialog that edits the ROM server address, user name and password. The three line edits
 * start from the given Options. OK writes their texts back into that same Options object through
 * Accept and closes with accept; Cancel rejects and leaves Options as it was.
 */
#include "ui/RomUrlDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "net/RomServer.h"

namespace qv {
namespace {

// The text converts from std::string as UTF-8. The 360 px minimum width keeps a long address
// readable.
QLineEdit* Field(QWidget* parent, const char* name, const std::string& text) {
    auto* field = new QLineEdit(QString::fromStdString(text), parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumWidth(360);
    return field;
}

}  // namespace

RomUrlDialog::RomUrlDialog(Options& options, QWidget* parent)
    : QDialog(parent), options_(options) {
    setObjectName(QStringLiteral("ROMURL"));
    setWindowTitle(QStringLiteral("ROM URL"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Enter the url of the index of the ROMs, and the "
                                            "username and password if required."), this);
    intro->setObjectName(QStringLiteral("Label1"));
    intro->setWordWrap(true);
    column->addWidget(intro);

    auto* form = new QFormLayout;
    // Each field is prefilled from its matching Options member.
    url_ = Field(this, "txtURL", options.RomsURL);
    user_ = Field(this, "txtUser", options.RomsUserName);
    password_ = Field(this, "txtPassword", options.RomsPassword);
    form->addRow(QStringLiteral("URL:"), url_);
    form->addRow(QStringLiteral("Username:"), user_);
    form->addRow(QStringLiteral("Password:"), password_);
    column->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    // OK goes through Accept, so Options is written before the dialog closes; Cancel closes
    // directly.
    connect(ok, &QPushButton::clicked, this, &RomUrlDialog::Accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void RomUrlDialog::Accept() {
    // kConfirmedMarker is appended right after the typed address.
    options_.RomsURL = url_->text().toStdString() + kConfirmedMarker;
    options_.RomsUserName = user_->text().toStdString();
    options_.RomsPassword = password_->text().toStdString();
    // accept() comes only after all three values are stored.
    accept();
}

}  // namespace qv
