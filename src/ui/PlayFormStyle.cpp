#include "ui/PlayFormStyle.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "ui/ClickLabel.h"
#include "ui/PlainLook.h"

namespace qv {

namespace {

using theme::kEdge;
using theme::kGold;
using theme::kNight;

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
        PaintWidgetFirst(this, widget, event);  // the control itself first, once
        PaintFocusFrame(widget);
        return true;
    }
};

QString MenuSheet() {
    return QStringLiteral(R"(
QMenuBar { background: #262b52; color: #ffffff; }
QMenuBar::item:selected { background: #3a3f66; }
QMenu { background: #f4f4f8; color: #000000; }
QMenu::item:disabled { color: #9a9aa6; }
QMenu::item:selected { background: #ffe680; }
)");
}

// The menu's sheet, set just before it first opens (the menu then measures itself with it).
void StyleOnFirstShow(QMenu* menu) {
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, connection] {
        QObject::disconnect(*connection);
        menu->setStyleSheet(MenuSheet());
    });
}

void FrameFocusInGold(QWidget* control) {
    control->installEventFilter(new FocusFramer(control));
}

// `colour` behind the widget, with a one-pixel rounded `border` when that is valid.
void PaintBackground(QWidget* widget, QColor colour, QColor border = {}, int radius = 0) {
    widget->installEventFilter(new BackgroundPainter(widget, colour, border, radius));
}

}  // namespace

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

    if (auto* banner = form.findChild<QLabel*>(QStringLiteral("Image1"))) {
        QFont font = banner->font();
        font.setPixelSize(26);
        font.setBold(true);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
        banner->setFont(font);
        SetTextColour(banner, kGold);
    }
    // The ROM folder's file list takes the same look when it is made.
    if (auto* list = form.findChild<QAbstractScrollArea*>(QStringLiteral("TreeView1"))) LookAsList(list);
    if (auto* search = form.findChild<QLineEdit*>(QStringLiteral("Text1"))) LookAsField(search);
    if (auto* count = form.findChild<QLabel*>(QStringLiteral("Label15"))) {
        SetTextColour(count, kGold);
        MakeBold(count);
        count->setContentsMargins(4, 4, 4, 4);
    }
    if (auto* star = form.findChild<QWidget*>(QStringLiteral("IFavourite"))) {
        SetTextColour(star, kGold);
        MakeBold(star);
    }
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
    // A menu takes its sheet when it first opens, so that none is made at start-up.
    for (QMenuBar* bar : form.findChildren<QMenuBar*>()) StyleMenuBar(*bar);
    for (QMenu* menu : form.findChildren<QMenu*>()) {
        QWidget* owner = menu->parentWidget();
        if (!qobject_cast<QMenuBar*>(owner) && !qobject_cast<QMenu*>(owner)) StyleOnFirstShow(menu);
    }
}

void StyleMenuBar(QWidget& bar) { bar.setStyleSheet(MenuSheet()); }

}  // namespace qv
