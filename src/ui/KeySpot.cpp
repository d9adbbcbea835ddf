/*
 * A fixed widget that stacks ClickLabel pictures at one spot and turns plain key presses into
 * activated and stepped signals.
 */
#include "ui/KeySpot.h"

#include <QKeyEvent>

#include "ui/ClickLabel.h"

namespace qv {

KeySpot::KeySpot(QWidget* parent, std::initializer_list<ClickLabel*> pictures, bool focusable)
    : QWidget(parent) {
    QSize size;
    for (ClickLabel* picture : pictures) {
        picture->setParent(this);
        picture->move(kMargin, kMargin);
        // Each picture counts at the larger of its size hint and its minimum on each side.
        // Pictures of 20x16 and 24x12 give 24x16, so the spot is fixed at 30x22.
        size = size.expandedTo(picture->sizeHint().expandedTo(picture->minimumSize()));
    }
    setFixedSize(size + QSize(2 * kMargin, 2 * kMargin));
    setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
}

void KeySpot::keyPressEvent(QKeyEvent* event) {
    // Only keys with no modifier or with just the keypad modifier are handled; any other key goes
    // on to QWidget.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
            case Qt::Key_Space:
            case Qt::Key_Return:
            case Qt::Key_Enter: emit activated(); return;
            case Qt::Key_Right:
            case Qt::Key_Up: emit stepped(1); return;
            case Qt::Key_Left:
            case Qt::Key_Down: emit stepped(-1); return;
            default: break;
        }
    }
    QWidget::keyPressEvent(event);
}

void KeySpot::paintEvent(QPaintEvent*) {
    if (hasFocus()) PaintFocusFrame(this);
}

}  // namespace qv
