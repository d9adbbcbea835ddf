/*
 * A QLabel that acts like a button: a left release inside it emits clicked, and it also has
 * signals for a right press, a right release and a double click. With SetKeyboardClick it takes
 * focus, Space or Enter clicks it, and a gold frame is drawn while it has focus. It can elide text
 * that is too wide, or split it at one space into two lines, and its size hints follow either
 * mode. setText and the Polish event run QLabel's own handling with the focus policy set to
 * NoFocus, then put back the chosen policy.
 */
#include "ui/ClickLabel.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "ui/PlainLook.h"

namespace qv {

void PaintFocusFrame(QWidget* widget, int radius) {
    QPainter painter(widget);
    // A radius of 0 or less draws a square edge; otherwise the rounded frame is inset by 1 pixel
    // so the 2-pixel pen stays inside the widget.
    if (radius <= 0) {  // square corners stay solid
        PaintEdge(painter, widget->rect(), theme::kGold, 2);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme::kGold, 2, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1), radius, radius);
}

template <typename Step>
auto ClickLabel::WithoutFocusPolicy(Step step) {
    const Qt::FocusPolicy policy = focusPolicy();
    if (policy == Qt::NoFocus) return step();
    setFocusPolicy(Qt::NoFocus);
    struct Restore {
        ClickLabel* label;
        Qt::FocusPolicy policy;
        ~Restore() { label->setFocusPolicy(policy); }
    } restore{this, policy};
    return step();
}

void ClickLabel::setText(const QString& text) {
    WithoutFocusPolicy([&] { QLabel::setText(text); });
}

bool ClickLabel::event(QEvent* event) {
    // Only Polish goes through the wrapper, and QLabel's result is passed back unchanged.
    if (event->type() == QEvent::Polish) return WithoutFocusPolicy([&] { return QLabel::event(event); });
    return QLabel::event(event);
}

// A label's own focus handling feeds its text document; the frame only needs a repaint.
void ClickLabel::focusInEvent(QFocusEvent* event) { QWidget::focusInEvent(event); }
void ClickLabel::focusOutEvent(QFocusEvent* event) { QWidget::focusOutEvent(event); }

// Nothing to copy or select: the right button is the label's own (rightPressed).
void ClickLabel::contextMenuEvent(QContextMenuEvent* event) { event->ignore(); }

void ClickLabel::SetKeyboardClick(bool on) {
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void ClickLabel::SetElided(bool on) {
    elided_ = on;
    updateGeometry();
    update();
}

void ClickLabel::SetTwoLines(bool on) {
    twoLines_ = on;
    updateGeometry();
    update();
}

QStringList ClickLabel::LinesFor(int width) const {
    const QString caption = text();
    const QFontMetrics metrics = fontMetrics();
    // One line is used when two-line mode is off or when the whole text fits.
    if (!twoLines_ || metrics.horizontalAdvance(caption) <= width) return {caption};
    QStringList best{caption};
    int bestWidth = metrics.horizontalAdvance(caption);
    // Every space is tried, and the split whose wider half is narrowest wins. In a monospace font,
    // "a bb cccc" splits after "bb" (widest half 4) rather than after "a" (7). Text with no space
    // stays on one line, and ties keep the earlier split.
    for (qsizetype space = caption.indexOf(QLatin1Char(' ')); space >= 0;
         space = caption.indexOf(QLatin1Char(' '), space + 1)) {
        const QString first = caption.left(space), second = caption.mid(space + 1);
        const int wide = qMax(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (wide < bestWidth) {
            best = {first, second};
            bestWidth = wide;
        }
    }
    return best;
}

int ClickLabel::TwoLineWidth() const {
    int widest = 0;
    // A width of 0 forces the split for any non-empty text, so this is the wider half: the
    // narrowest the label can be in two lines. Empty text gives 0.
    for (const QString& line : LinesFor(0)) widest = qMax(widest, fontMetrics().horizontalAdvance(line));
    return widest;
}

QStringList ClickLabel::ShownLines() const { return LinesFor(contentsRect().width()); }

QSize ClickLabel::sizeHint() const {
    // The preferred width is the whole text on one line; only the minimum hint narrows the label
    // to the two-line width.
    if (!twoLines_ || !pixmap().isNull()) return QLabel::sizeHint();
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right(),
            2 * fontMetrics().lineSpacing() + margins.top() + margins.bottom()};
}

QSize ClickLabel::minimumSizeHint() const {
    const QSize full = QLabel::minimumSizeHint();
    if (twoLines_ && pixmap().isNull()) {
        const QMargins margins = contentsMargins();
        return {TwoLineWidth() + margins.left() + margins.right(), sizeHint().height()};
    }
    // In elided mode the minimum is room for "Xxx..." plus margins, never more than QLabel's own
    // minimum.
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
    // A release outside the label emits nothing, so dragging off cancels the click; the right
    // press has already been signalled on press.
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
    // A keyboard click needs a focus policy and no modifiers; every other key goes to QLabel.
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
    // Each line is centred horizontally, one line spacing apart; the label's own alignment is
    // ignored in this mode.
    if (twoLines_ && pixmap().isNull()) {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        QRect line(area.left(), area.top(), area.width(), fontMetrics().lineSpacing());
        for (const QString& part : ShownLines()) {
            painter.drawText(line, static_cast<int>(Qt::AlignHCenter | Qt::AlignTop), part);
            line.translate(0, fontMetrics().lineSpacing());
        }
    } else if (elided_ && pixmap().isNull() &&
        fontMetrics().horizontalAdvance(caption) > area.width()) {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(area, static_cast<int>(alignment()),
                         fontMetrics().elidedText(caption, Qt::ElideRight, area.width()));
    } else {
        QLabel::paintEvent(event);
    }
    // The frame is painted last so it lies over the text or the picture.
    if (hasFocus()) PaintFocusFrame(this);
}

}  // namespace qv
