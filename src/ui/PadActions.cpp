#include "ui/PadActions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeView>

namespace qv {

PadActions::PadActions(QTreeView& tree, QObject* parent) : QObject(parent), tree_(tree) {}

void PadActions::Perform(PadIntent intent) {
    if (DriveOpenMenu(intent) || DriveOpenDialog(intent)) return;
    switch (intent) {
    case PadIntent::Up: Move(-1); break;
    case PadIntent::Down: Move(1); break;
    case PadIntent::PageUp: case PadIntent::PageDown: {
        const int row = qMax(1, tree_.sizeHintForRow(0));
        const int page = qMax(1, tree_.viewport()->height() / row - 1);
        Move(intent == PadIntent::PageUp ? -page : page);
        break;
    }
    case PadIntent::Left: Collapse(); break;
    case PadIntent::Right: Expand(); break;
    case PadIntent::NextLetter: NextLetter(); break;
    case PadIntent::Parent: ToParent(); break;
    case PadIntent::Play: {
        // On a folder A opens or closes it, as Enter does in the tree.
        const QModelIndex index = tree_.currentIndex();
        if (index.isValid() && tree_.model()->hasChildren(index)) tree_.setExpanded(index, !tree_.isExpanded(index));
        else emit playRequested();
        break;
    }
    case PadIntent::Favourite: emit favouriteRequested(); break;
    case PadIntent::CycleView: emit viewCycleRequested(); break;
    case PadIntent::Menu: emit menuRequested(); break;
    }
}

// An open menu (a popup, or the menu bar with a title chosen) gets the key a person would press.
bool PadActions::DriveOpenMenu(PadIntent intent) {
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup) return false;
    int key = 0;
    switch (intent) {
    case PadIntent::Up: key = Qt::Key_Up; break;
    case PadIntent::Down: key = Qt::Key_Down; break;
    case PadIntent::Left: key = Qt::Key_Left; break;
    case PadIntent::Right: key = Qt::Key_Right; break;
    case PadIntent::Play: key = Qt::Key_Return; break;
    case PadIntent::Parent: case PadIntent::Menu: key = Qt::Key_Escape; break;
    default: return true;  // the rest waits until the menu is closed
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(popup, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(popup, &release);
    return true;
}

// A dialog that waits for an answer (a failed start's message, Options) would otherwise strand
// a player who has only the pad: the moves walk its controls, A presses the one with the focus,
// B and Start close it as Escape does. The tree behind it stays where it is.
bool PadActions::DriveOpenDialog(PadIntent intent) {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == tree_.window()) return false;
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    switch (intent) {
    case PadIntent::Up: case PadIntent::Left: key = Qt::Key_Backtab; modifiers = Qt::ShiftModifier; break;
    case PadIntent::Down: case PadIntent::Right: key = Qt::Key_Tab; break;
    case PadIntent::Play: key = qobject_cast<QAbstractButton*>(target) ? Qt::Key_Space : Qt::Key_Return; break;
    case PadIntent::Parent: case PadIntent::Menu: key = Qt::Key_Escape; break;
    default: return true;
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
    return true;
}

void PadActions::Move(int rows) {
    QModelIndex index = tree_.currentIndex();
    if (!index.isValid()) {
        index = tree_.model() ? tree_.model()->index(0, 0) : QModelIndex();
        if (index.isValid()) tree_.setCurrentIndex(index);
        return;
    }
    for (int i = 0; i < std::abs(rows); ++i) {
        const QModelIndex next = rows < 0 ? tree_.indexAbove(index) : tree_.indexBelow(index);
        if (!next.isValid()) break;
        index = next;
    }
    tree_.setCurrentIndex(index);
    tree_.scrollTo(index);
}

// As the tree's own Left key: an open folder closes, otherwise up to the folder.
void PadActions::Collapse() {
    const QModelIndex index = tree_.currentIndex();
    if (!index.isValid()) return;
    if (tree_.isExpanded(index) && tree_.model()->hasChildren(index)) tree_.collapse(index);
    else ToParent();
}

// As the tree's own Right key: a closed folder opens, an open one goes to its first entry.
void PadActions::Expand() {
    const QModelIndex index = tree_.currentIndex();
    if (!index.isValid() || !tree_.model()->hasChildren(index)) return;
    if (!tree_.isExpanded(index)) tree_.expand(index);
    else Move(1);
}

void PadActions::ToParent() {
    const QModelIndex parent = tree_.currentIndex().parent();
    if (!parent.isValid()) return;
    tree_.setCurrentIndex(parent);
    tree_.scrollTo(parent);
}

// The next row below whose text starts with another letter (or digit); at the end, the first
// row of the same folder.
void PadActions::NextLetter() {
    QModelIndex index = tree_.currentIndex();
    if (!index.isValid()) return Move(1);
    const auto initial = [](const QModelIndex& i) {
        const QString text = i.data().toString().trimmed();
        return text.isEmpty() ? QChar() : text.front().toUpper();
    };
    const QChar from = initial(index);
    const QModelIndex folder = index.parent();
    for (QModelIndex next = tree_.indexBelow(index); next.isValid(); next = tree_.indexBelow(next)) {
        if (next.parent() != folder) continue;  // the same level only: open folders are skipped over
        if (initial(next) != from) {
            tree_.setCurrentIndex(next);
            tree_.scrollTo(next);
            return;
        }
    }
    const QModelIndex first = tree_.model()->index(0, 0, folder);
    if (first.isValid()) {
        tree_.setCurrentIndex(first);
        tree_.scrollTo(first);
    }
}

}  // namespace qv
