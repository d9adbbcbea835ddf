/*
 * Builds a modal about box with a logo, version and credit lines, a description, an emulator line
 * and a close image in the top corner. Left-button releases on the logo, the emulator logo and the
 * close image all reach one event filter: the two logos speak text through the injected speak
 * function, and the close image accepts the dialog. The logo text is also spoken once, on the
 * first show, and the C key closes the box.
 */
#include "ui/AboutWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include "ui/IconSet.h"
#include "ui/ProgramIdentity.h"

namespace qv {

namespace {
// The new label is owned by its parent; each one gets an object name and centred text.
QLabel* Label(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
}  // namespace

AboutWindow::AboutWindow(SpeakFunction speak, QWidget* parent)
    : QDialog(parent), speak_(std::move(speak)) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("Quorvane"));
    setModal(true);

    logo_ = identity::MakeLogo(this);
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->setToolTip(QStringLiteral("Click to hear about Quorvane"));

    // The label starts empty so that the picture sets its size; if the icon cannot be read the
    // pixmap is null and a plain X is shown instead.
    close_ = Label(QString(), "imgClose", this);
    close_->setPixmap(QPixmap::fromImage(IconSet::ReadPicture(QStringLiteral(":/icons/exit.png"))));
    if (close_->pixmap().isNull()) close_->setText(QStringLiteral("X"));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setToolTip(QStringLiteral("Close (C)"));

    version_ = Label(QStringLiteral("Version ") + identity::ShortVersion(), "lblVersion", this);
    version_->setToolTip(identity::LongVersion());
    credit_ = Label(identity::CreditLine(), "lblCredit", this);
    auto* description = Label(
        QStringLiteral("A front-end that lists, describes and starts your MAME arcade games.\n"
                       "Support: see the help pages or write to support@quorvane.org"),
        "lblDescription", this);

    auto* powered = Label(QStringLiteral("Powered by ..."), "lblPowered", this);
    emulatorLogo_ = Label(QStringLiteral("MAME"), "imgMAME", this);
    emulatorLogo_->setStyleSheet(QStringLiteral(
        "QLabel { color: #b00000; font-size: 22px; font-weight: bold; font-style: italic; }"));
    emulatorLogo_->setCursor(Qt::PointingHandCursor);
    auto* site = Label(identity::EmulatorSite(), "lblWebSite", this);

    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(logo_);
    layout->addWidget(version_);
    layout->addWidget(credit_);
    layout->addSpacing(8);
    layout->addWidget(description);
    layout->addSpacing(8);
    layout->addWidget(powered);
    layout->addWidget(emulatorLogo_);
    layout->addWidget(site);

    // Without these filters QLabel would swallow the clicks and eventFilter would never see them.
    for (QLabel* clickable : {logo_, emulatorLogo_, close_}) clickable->installEventFilter(this);

    // Sized and centred here: where no window manager places it, a dialog whose parent is
    // hidden would otherwise map at a default 100x30.
    layout->activate();
    // expandedTo keeps each dimension at least as large as the minimum hint.
    resize(sizeHint().expandedTo(minimumSizeHint()));
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

std::string AboutWindow::LogoText() const {
    return "Quorvane . " + version_->text().toStdString() + "   .   " +
           credit_->text().toStdString();
}

std::string AboutWindow::EmulatorSentence() {
    return "Quorvane is powered by MAME, the Multiple Arcade Machine Emulator. "
           "More about the emulator can be found at mamedev dot org.";
}

// Without a speak function every spoken line is silently dropped.
void AboutWindow::Say(const std::string& text) {
    if (speak_) speak_(text);
}

void AboutWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A second showEvent on the same dialog stays silent; only clicks on the logo repeat the text.
    if (!spoken_) {
        spoken_ = true;
        Say(LogoText());
    }
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // Modifiers are not checked, so Shift+C or Ctrl+C closes the box as well.
    if (event->key() == Qt::Key_C) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == logo_) Say(LogoText());
        else if (watched == emulatorLogo_) Say(EmulatorSentence());
        else if (watched == close_) accept();
        // Only the close click is consumed; releases on the two logos still reach the labels after
        // speaking, and other buttons fall through to QDialog.
        return watched == close_;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qv
