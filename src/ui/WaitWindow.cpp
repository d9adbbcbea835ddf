/*
 * A frameless splash that stays on top and shows a status line and an optional Cancel button while
 * work runs on the window thread. Begin builds the widgets if needed, shows the window and sets
 * the status. End hides the window, deletes every child widget and the layout, and releases the
 * native window, so the next Begin or any show builds them again. statusText_ outlives the
 * widgets, so a status set between pieces of work appears once the label is built. While the
 * window is shown, a 500 ms timer repaints the status.
 */
#include "ui/WaitWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/ProgramIdentity.h"

namespace qv {

WaitWindow::WaitWindow(EventYield* yield, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      yield_(yield) {
    setObjectName(QStringLiteral("Wait"));
    setCursor(Qt::WaitCursor);

    BuildContents();

    timer_.setObjectName(QStringLiteral("tmrWait"));
    timer_.setInterval(500);
    connect(&timer_, &QTimer::timeout, this, [this] { Repaint(); });
}

void WaitWindow::BuildContents() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addWidget(identity::MakeLogo(this));

    auto* version = new QLabel(QStringLiteral("Version: ") + identity::ShortVersion(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setToolTip(QStringLiteral("Version: ") + identity::LongVersion());
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);

    auto* credit = new QLabel(identity::CreditLine(), this);
    credit->setObjectName(QStringLiteral("lblCredit"));
    credit->setAlignment(Qt::AlignCenter);
    layout->addWidget(credit);

    // Built from statusText_, so text set while the widgets were gone is not lost.
    status_ = new QLabel(statusText_, this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setMinimumWidth(320);
    layout->addWidget(status_);

    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cmdCancel"));
    // An arrow over Cancel, since the rest of the window shows the wait cursor.
    cancel_->setCursor(Qt::ArrowCursor);
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancelRequested_ = true;
        // statusText_ changes too, so a later rebuild keeps the message.
        statusText_ = QStringLiteral("Cancelling ...");
        status_->setText(statusText_);
    });
    layout->addWidget(cancel_, 0, Qt::AlignCenter);

    adjustSize();
    // Centred on the primary screen's available area; with no screen, the position is left as it
    // is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void WaitWindow::DropContents() {
    // The timer is a member and not a child widget, so it survives this.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    delete layout();
    // Set to null so that setVisible and Begin know the widgets must be built again.
    status_ = nullptr;
    cancel_ = nullptr;
}

void WaitWindow::setVisible(bool visible) {
    // Every way of showing the window passes here, so a show after End still gets its widgets.
    if (visible && !status_) BuildContents();
    QWidget::setVisible(visible);
}

bool WaitWindow::IsVisible() const { return isVisible(); }

void WaitWindow::SetStatus(const std::string& text) {
    statusText_ = QString::fromStdString(text);
    if (status_) status_->setText(statusText_);
    Repaint();
}

QString WaitWindow::Status() const { return statusText_; }

void WaitWindow::AllowCancel(bool allowed) {
    // Cleared even when there is no button, so each AllowCancel starts without a pending request.
    cancelRequested_ = false;
    if (!cancel_) return;
    cancel_->setVisible(allowed);
    adjustSize();
}

void WaitWindow::Begin(const std::string& status, bool cancellable) {
    if (!status_) BuildContents();
    AllowCancel(cancellable);
    show();
    raise();
    // The status is set last because Repaint does nothing while the window is hidden.
    SetStatus(status);
}

void WaitWindow::End() {
    AllowCancel(false);
    if (isVisible()) hide();
    // Between pieces of work the window keeps no widgets, pictures or native window.
    DropContents();
    // destroy() releases the native window; the QWidget itself stays for the next Begin.
    destroy();
}

void WaitWindow::paintEvent(QPaintEvent*) {
    // White inside a one-pixel edge of the logo's blue.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x1d, 0x2b, 0x53));
    // Inset by one pixel, the white leaves the blue fill showing only along the border.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), Qt::white);
}

void WaitWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_.start();
}

void WaitWindow::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

void WaitWindow::Repaint() {
    if (!isVisible()) return;
    status_->repaint();
    // After the synchronous repaint, yield_ gets its turn when one was given.
    if (yield_) yield_->Yield();
}

}  // namespace qv
