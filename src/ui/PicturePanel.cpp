/*
 * Shows the marquee and screenshot pictures laid out in fixed 480x360 coordinates, scaled to fit
 * whatever room the parent widget has. PicturePanel watches its parent's resize events, computes a
 * scale with PanelScale, resizes itself, hands the scale to both boxes and centres itself in the
 * parent. Each PictureBoxWidget places itself at its box rectangle times the scale and paints its
 * image at the box's draw offset in unscaled pixels. It reports mouse events as signals carrying
 * mousebuttons bits and unscaled positions. Render passes the computed layout and the images down,
 * and a box shows only while its layout says visible and it has a picture.
 */
#include "ui/PicturePanel.h"

#include <QLabel>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/PlainLook.h"

namespace qv {
namespace {

// Only left, right and middle are mapped, so other buttons are dropped; left and right held
// together give Left|Right.
int ButtonBits(Qt::MouseButtons buttons) {
    int bits = 0;
    if (buttons & Qt::LeftButton) bits |= mousebuttons::Left;
    if (buttons & Qt::RightButton) bits |= mousebuttons::Right;
    if (buttons & Qt::MiddleButton) bits |= mousebuttons::Middle;
    return bits;
}

}  // namespace

PictureBoxWidget::PictureBoxWidget(PictureSlot slot, QWidget* parent)
    : QWidget(parent), slot_(slot) {
    setObjectName(slot == PictureSlot::Marquee ? QStringLiteral("Picture1")
                                               : QStringLiteral("Picture2"));
    setCursor(Qt::OpenHandCursor);
    // Hidden until a Render gives it a visible box and a non-null picture.
    hide();
}

void PictureBoxWidget::Render(const PictureBox& box, const QImage& picture) {
    picture_ = picture;
    box_ = box;
    Place();
    setVisible(box.Visible && !picture.isNull());
    update();
}

void PictureBoxWidget::SetScale(double scale) {
    scale_ = scale;
    Place();
    update();
}

// Width and height are clamped to at least 1, so a 1-pixel-wide box at scale 0.4 (qRound(0.4) is
// 0) still gets one pixel.
void PictureBoxWidget::Place() {
    setGeometry(qRound(box_.Left * scale_), qRound(box_.Top * scale_),
                qMax(1, qRound(box_.Width * scale_)), qMax(1, qRound(box_.Height * scale_)));
}

void PictureBoxWidget::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // Smoothing only when shrinking; at scale 1.0 or above the pixels are drawn unfiltered.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale_ < 1.0);
    // The painter works in layout pixels from here, so DrawX/DrawY and the image need no scaling
    // of their own.
    painter.scale(scale_, scale_);
    painter.drawImage(QPoint(box_.DrawX, box_.DrawY), picture_);
}

void PictureBoxWidget::mousePressEvent(QMouseEvent* event) {
    emit pressed(slot_, ButtonBits(event->buttons()), Unscaled(event->position()));
}

void PictureBoxWidget::mouseMoveEvent(QMouseEvent* event) {
    emit moved(slot_, ButtonBits(event->buttons()), Unscaled(event->position()));
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* event) {
    // button() rather than buttons(): on a release the released button is no longer among those
    // held.
    emit released(slot_, ButtonBits(event->button()), Unscaled(event->position()));
}

void PictureBoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked(slot_);
}

PicturePanel::PicturePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ImagePanel"));
    setAttribute(Qt::WA_StyledBackground, true);
    label_ = new QLabel(QString::fromLatin1(kNoScreenshotText), this);
    label_->setObjectName(QStringLiteral("LabelNoScreenshot"));
    SetTextColour(label_, QColor(255, 0, 0));
    label_->setAlignment(Qt::AlignCenter);
    label_->hide();
    // The screenshot is drawn above the marquee where they overlap after a drag.
    marquee_ = new PictureBoxWidget(PictureSlot::Marquee, this);
    screenshot_ = new PictureBoxWidget(PictureSlot::Screenshot, this);
    // Sizes the panel to 480x360 and places the boxes before the parent's first resize arrives.
    SetScale(1.0);
    // Without a parent nothing resizes the panel, and it stays at scale 1.
    if (parent) parent->installEventFilter(this);
}

void PicturePanel::SetScale(double scale) {
    scale_ = scale;
    const int width = qMax(1, qRound(kWidth * scale));
    const int height = qMax(1, qRound(kHeight * scale));
    setFixedSize(width, height);
    // A 24-pixel band centred vertically: at scale 1.0 it spans y 168 to 192.
    label_->setGeometry(0, height / 2 - 12, width, 24);
    marquee_->SetScale(scale);
    screenshot_->SetScale(scale);
}

bool PicturePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        const QSize room = static_cast<QWidget*>(watched)->contentsRect().size();
        SetScale(PanelScale({room.width(), room.height()}, Size()));
        // Centres the panel in the room: a 600x450 panel in an 800x600 room moves to (100, 75).
        move((room.width() - width()) / 2, (room.height() - height()) / 2);
    }
    return QWidget::eventFilter(watched, event);
}

void PicturePanel::Render(const ImagePanel& panel, const QImage& marquee,
                          const QImage& screenshot) {
    label_->setVisible(panel.NoScreenshotLabel);
    marquee_->Render(panel.Marquee, marquee);
    screenshot_->Render(panel.Screenshot, screenshot);
}

}  // namespace qv
