#include "ui/PlainLook.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>

#include "ui/ClickLabel.h"

namespace qv {

namespace {

void SetColour(QPalette& colours, QPalette::ColorRole role, QColor colour) {
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, role, colour);
}

// Paints a scroll area's edge in place of the style's frame: one pixel of `edge` (none when
// invalid) in the frame's room, or two of gold while it has the keyboard, the inner one drawn
// over the contents' outermost pixel.
class AreaPainter final : public QObject {
public:
    AreaPainter(QAbstractScrollArea* area, QColor edge) : QObject(area), area_(area), edge_(edge) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            area_->update();
            area_->viewport()->update();
            return false;
        }
        if (event->type() != QEvent::Paint) return false;
        if (watched == area_) {
            QPainter painter(area_);
            if (area_->hasFocus()) PaintEdge(painter, area_->rect(), theme::kGold, 1);
            else PaintEdge(painter, area_->rect(), edge_.isValid() ? edge_ : area_->palette().color(QPalette::Base), 1);
            return true;
        }
        auto* viewport = static_cast<QWidget*>(watched);
        PaintWidgetFirst(this, viewport, event);  // the contents first
        if (area_->hasFocus()) {
            QPainter painter(viewport);
            PaintEdge(painter, viewport->rect(), theme::kGold, 1);
        }
        return true;
    }

private:
    QAbstractScrollArea* area_;
    QColor edge_;
};

// Draws the edge of a text field over the field's own painting.
class FieldPainter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* field = static_cast<QWidget*>(watched);
        PaintWidgetFirst(this, field, event);
        QPainter painter(field);
        if (field->hasFocus()) PaintEdge(painter, field->rect(), theme::kGold, 2);
        else PaintEdge(painter, field->rect(), theme::kEdge, 1);
        return true;
    }
};

void FrameArea(QAbstractScrollArea* area, QColor edge) {
    // A plain one-pixel box keeps the frame's room; the painter below draws it.
    area->setFrameStyle(QFrame::Box | QFrame::Plain);
    area->setLineWidth(1);
    auto* painter = new AreaPainter(area, edge);
    area->installEventFilter(painter);
    area->viewport()->installEventFilter(painter);
}

}  // namespace

void PaintWidgetFirst(QObject* filter, QWidget* widget, QEvent* event) {
    widget->removeEventFilter(filter);
    QCoreApplication::sendEvent(widget, event);
    widget->installEventFilter(filter);
}

void PaintEdge(QPainter& painter, const QRect& area, QColor colour, int width) {
    painter.fillRect(QRect(area.left(), area.top(), area.width(), width), colour);
    painter.fillRect(QRect(area.left(), area.bottom() - width + 1, area.width(), width), colour);
    painter.fillRect(QRect(area.left(), area.top(), width, area.height()), colour);
    painter.fillRect(QRect(area.right() - width + 1, area.top(), width, area.height()), colour);
}

void SetTextColour(QWidget* widget, QColor colour) {
    QPalette colours = widget->palette();
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        SetColour(colours, role, colour);
    widget->setPalette(colours);
}

void MakeBold(QWidget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

void LookAsList(QAbstractScrollArea* list) {
    QPalette colours = list->palette();
    SetColour(colours, QPalette::Base, Qt::white);
    SetColour(colours, QPalette::Text, Qt::black);
    SetColour(colours, QPalette::Highlight, QColor(0xff, 0xe6, 0x80));
    SetColour(colours, QPalette::HighlightedText, Qt::black);
    list->setPalette(colours);
    FrameArea(list, theme::kEdge);
}

void LookAsField(QLineEdit* field) {
    QPalette colours = field->palette();
    SetColour(colours, QPalette::Base, Qt::white);
    SetColour(colours, QPalette::Text, Qt::black);
    colours.setColor(QPalette::Disabled, QPalette::Base, QColor(0xd8, 0xd9, 0xe3));
    const QColor off(0x6b, 0x6e, 0x80);
    colours.setColor(QPalette::Disabled, QPalette::Text, off);
    colours.setColor(QPalette::Disabled, QPalette::PlaceholderText, QColor(off.red(), off.green(), off.blue(), 128));
    field->setPalette(colours);
    // Room for the thicker frame and three pixels of padding inside the thin one.
    field->setFrame(false);
    field->setTextMargins(4, 2, 4, 2);
    field->installEventFilter(new FieldPainter(field));
}

void LookAsTextArea(QAbstractScrollArea* area) {
    QPalette colours = area->palette();
    SetColour(colours, QPalette::Base, Qt::black);
    area->setPalette(colours);
    FrameArea(area, QColor());
}

void SetTextAreaColour(QAbstractScrollArea* area, QColor text) {
    QPalette colours = area->palette();
    SetColour(colours, QPalette::Text, text);
    area->setPalette(colours);
}

QSize FlatButton::sizeHint() const {
    // The picture or the text, two pixels of the frame's room around it and the three the
    // style gives a tool button.
    if (text().isEmpty() || toolButtonStyle() == Qt::ToolButtonIconOnly) return iconSize() + QSize(7, 7);
    // A space's room on either side of a text, as the style gives it.
    const QFontMetrics metrics = fontMetrics();
    return metrics.size(Qt::TextShowMnemonic, text()) + QSize(7 + 2 * metrics.horizontalAdvance(u' '), 7);
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Inside the frame's room, with the style's three pixels of a tool button below; a
    // picture sits in the top left corner of that room, a text across it.
    if (toolButtonStyle() == Qt::ToolButtonIconOnly || text().isEmpty()) {
        painter.drawPixmap(QPoint(3, 3), icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled));
    } else {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect().adjusted(2, 1, -2, -6), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    if (hasFocus()) PaintFocusFrame(this, focusRadius_);
}

}  // namespace qv
