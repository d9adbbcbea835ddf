#include "ui/ClickLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace qv {

void PaintFocusFrame(QWidget* widget) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(245, 196, 0), 2, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1), 4, 4);
}

void ClickLabel::SetKeyboardClick(bool on) {
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void ClickLabel::SetElided(bool on) {
    elided_ = on;
    updateGeometry();
    update();
}

QSize ClickLabel::minimumSizeHint() const {
    const QSize full = QLabel::minimumSizeHint();
    if (!elided_ || !pixmap().isNull()) return full;
    // Room for a few letters and the dots; the rest elides.
    const int narrow = fontMetrics().horizontalAdvance(QStringLiteral("Xxx...")) +
                       contentsMargins().left() + contentsMargins().right();
    return {qMin(full.width(), narrow), full.height()};
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) emit rightPressed();
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) return;
    if (event->button() == Qt::LeftButton) emit clicked();
    if (event->button() == Qt::RightButton) emit rightReleased();
    event->accept();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    event->accept();
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (focusPolicy() != Qt::NoFocus && event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit clicked();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    const QRect area = contentsRect();
    const QString caption = text();
    if (elided_ && pixmap().isNull() &&
        fontMetrics().horizontalAdvance(caption) > area.width()) {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(area, static_cast<int>(alignment()),
                         fontMetrics().elidedText(caption, Qt::ElideRight, area.width()));
    } else {
        QLabel::paintEvent(event);
    }
    if (hasFocus()) PaintFocusFrame(this);
}

}  // namespace qv
