#include "ui/PlayFormStyle.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include "ui/ClickLabel.h"

namespace qv {

namespace {

const QColor kNight(0x14, 0x17, 0x2b);
const QColor kEdge(0x3a, 0x3f, 0x66);
const QColor kGold(0xf5, 0xc4, 0x00);

// Paints before the widget paints itself; an event filter rather than a palette, because a
// palette would reach every child and change how the style draws their controls.
class BackgroundPainter final : public QObject {
public:
    BackgroundPainter(QWidget* widget, QColor colour, QColor border, int radius)
        : QObject(widget), colour_(colour), border_(border), radius_(radius) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            QPainter painter(widget);
            if (!border_.isValid()) {
                painter.fillRect(widget->rect(), colour_);
            } else {
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(border_);
                painter.setBrush(colour_);
                painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
            }
        }
        return false;
    }

private:
    QColor colour_;
    QColor border_;
    int radius_;
};

// The title strip: dark blue fading to the window's night, over a gold line.
class TitlePainter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            QPainter painter(widget);
            const QRect area = widget->rect();
            QLinearGradient fade(area.topLeft(), area.bottomLeft());
            fade.setColorAt(0, QColor(0x26, 0x2b, 0x52));
            fade.setColorAt(1, kNight);
            painter.fillRect(area.adjusted(0, 0, 0, -2), fade);
            painter.fillRect(QRect(area.left(), area.bottom() - 1, area.width(), 2), kGold);
        }
        return false;
    }
};

// Draws the gold frame over the control's own painting while it has the focus.
class FocusFramer final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->hasFocus()) return false;
        widget->removeEventFilter(this);  // paint the control itself first, once
        QCoreApplication::sendEvent(widget, event);
        widget->installEventFilter(this);
        PaintFocusFrame(widget);
        return true;
    }
};

void Sheet(QWidget& form, const char* name, const QString& sheet) {
    if (auto* widget = form.findChild<QWidget*>(QString::fromLatin1(name))) widget->setStyleSheet(sheet);
}

QString MenuSheet() {
    return QStringLiteral(R"(
QMenuBar { background: #262b52; color: #ffffff; }
QMenuBar::item:selected { background: #3a3f66; }
QMenu { background: #f4f4f8; color: #000000; }
QMenu::item:disabled { color: #9a9aa6; }
QMenu::item:selected { background: #ffe680; }
)");
}

void FrameFocusInGold(QWidget* control) {
    control->installEventFilter(new FocusFramer(control));
}

// `colour` behind the widget, with a one-pixel rounded `border` when that is valid.
void PaintBackground(QWidget* widget, QColor colour, QColor border = {}, int radius = 0) {
    widget->installEventFilter(new BackgroundPainter(widget, colour, border, radius));
}

}  // namespace

QString GoldFocusRule(const QString& selector) {
    return selector + QStringLiteral(":focus { border: 2px solid #f5c400; }");
}

void ApplyPlayFormLook(QWidget& form) {
    PaintBackground(&form, kNight);
    if (auto* body = form.findChild<QWidget*>(QStringLiteral("PlayFormBody"))) PaintBackground(body, kNight);
    if (auto* title = form.findChild<QWidget*>(QStringLiteral("TitleArea")))
        title->installEventFilter(new TitlePainter(title));
    if (auto* scroller = form.findChild<QAbstractScrollArea*>(QStringLiteral("DetailsScroller"))) {
        PaintBackground(scroller, kNight);
        PaintBackground(scroller->viewport(), kNight);
    }
    if (auto* details = form.findChild<QFrame*>(QStringLiteral("DetailsHost"))) {
        // The border is painted, one pixel wide, so the contents sit one pixel in.
        details->setFrameShape(QFrame::NoFrame);
        details->setAutoFillBackground(false);  // the scroll area turned it on; corners show through
        details->setContentsMargins(1, 1, 1, 1);
        PaintBackground(details, kNight, kEdge, 6);
    }

    Sheet(form, "Image1", QStringLiteral(
        "color: #f5c400; font-size: 26px; font-weight: bold; letter-spacing: 6px;"));
    const QString list = QStringLiteral(
        "{ background: #ffffff; color: #000000; border: 1px solid #3a3f66;"
        " selection-background-color: #ffe680; selection-color: #000000; }\n");
    for (const char* name : {"TreeView1", "File1"}) {
        const QString id = QStringLiteral("#") + QString::fromLatin1(name);
        Sheet(form, name, id + list + GoldFocusRule(id));
    }
    Sheet(form, "Text1", QStringLiteral(
        "#Text1 { background: #ffffff; color: #000000; border: 1px solid #3a3f66; padding: 3px; }\n"
        "#Text1:focus { border: 2px solid #f5c400; padding: 2px; }\n"
        "#Text1:disabled { background: #d8d9e3; color: #6b6e80; }"));
    Sheet(form, "ImageSearch", QStringLiteral(
        "#ImageSearch { border: 2px solid transparent; border-radius: 4px; }\n") +
        GoldFocusRule(QStringLiteral("#ImageSearch")));
    Sheet(form, "Label15", QStringLiteral("color: #f5c400; font-weight: bold; padding: 4px;"));
    Sheet(form, "IFavourite", QStringLiteral(
        "#IFavourite { color: #f5c400; font-weight: bold; border: 2px solid transparent; }\n") +
        GoldFocusRule(QStringLiteral("#IFavourite")));
    // The filter row's controls keep the native style: a sheet on them costs more than the
    // rest of the window's sheets together. Only their colours and the gold frame are set.
    if (auto* row = form.findChild<QWidget*>(QStringLiteral("FilterRow"))) {
        for (QLabel* label : row->findChildren<QLabel*>()) {
            QPalette colours = label->palette();
            colours.setColor(QPalette::WindowText, QColor(0xdf, 0xe2, 0xf5));
            label->setPalette(colours);
        }
        for (QPushButton* button : row->findChildren<QPushButton*>()) {
            QPalette colours = button->palette();
            colours.setColor(QPalette::Button, kEdge);
            colours.setColor(QPalette::ButtonText, Qt::white);
            button->setPalette(colours);
        }
        for (QWidget* control : row->findChildren<QWidget*>())
            if (control->parentWidget() == row && control->focusPolicy() != Qt::NoFocus)
                FrameFocusInGold(control);
    }

    // A sheet reaches the menus below its widget: the menu bar's, and the game's own menu,
    // which belongs to the tree. The main menus belong to the window until the bar is made.
    for (QMenuBar* bar : form.findChildren<QMenuBar*>()) StyleMenuBar(*bar);
    for (QMenu* menu : form.findChildren<QMenu*>()) {
        QWidget* owner = menu->parentWidget();
        if (!qobject_cast<QMenuBar*>(owner) && !qobject_cast<QMenu*>(owner)) menu->setStyleSheet(MenuSheet());
    }
}

void StyleMenuBar(QWidget& bar) { bar.setStyleSheet(MenuSheet()); }

}  // namespace qv
