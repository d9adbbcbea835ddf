#include "ui/TreePane.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <vector>

#include "app/DisplayText.h"
#include "ui/ClickLabel.h"
#include "ui/FilterRow.h"
#include "ui/PlainLook.h"
#include "ui/TreeLabelEditor.h"

namespace qv {

TreePane::TreePane(GameTree& tree, IconSet& icons, QWidget* parent)
    : QWidget(parent), tree_(tree), model_(new GameTreeModel(tree, icons, this)) {
    setObjectName(QStringLiteral("TreePane"));

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("Text1"));
    search_->setPlaceholderText(QStringLiteral("Search"));
    searchButton_ = new FlatButton(4, this);
    searchButton_->setObjectName(QStringLiteral("ImageSearch"));
    searchButton_->setIcon(icons.Icon("search"));
    searchButton_->setAutoRaise(true);

    view_ = new QTreeView(this);
    view_->setObjectName(QStringLiteral("TreeView1"));
    view_->setHeaderHidden(true);
    view_->setUniformRowHeights(true);  // lets the view skip measuring 45,000 rows
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A removed current row leaves nothing current, as a rebuild does, rather than moving the
    // selection (and the details) to a neighbour the user did not choose. Connected before the
    // view's own handler, which would choose that neighbour.
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                for (QModelIndex at = view_->currentIndex(); at.isValid(); at = at.parent())
                    if (at.parent() == parent && at.row() >= first && at.row() <= last) {
                        view_->selectionModel()->clearCurrentIndex();
                        return;
                    }
            });
    view_->setModel(model_);

    count_ = new ClickLabel(this);
    count_->setObjectName(QStringLiteral("Label15"));
    count_->setAlignment(Qt::AlignCenter);
    count_->setToolTip(QStringLiteral(
        "Your ROMs and their size. Click to hear it; right button: show the ROM folder's files"));

    row_ = new FilterRow(this);
    menu_ = new GameMenu(this);

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->setSpacing(4);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(searchButton_);

    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(6);
    column_->addLayout(searchRow);
    column_->addWidget(row_);
    column_->addWidget(view_, 1);
    column_->addWidget(count_);

    ConnectView();

    // Reading order: the search, the filters, then the tree.
    QWidget* previous = searchButton_;
    for (QWidget* next : row_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (next->focusPolicy() == Qt::NoFocus) continue;
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    QWidget::setTabOrder(previous, view_);

    search_->setToolTip(QStringLiteral("Find a game by its title (Ctrl+F); Enter finds the next"));
    searchButton_->setToolTip(QStringLiteral("Find the next game whose title holds the text"));
    view_->setToolTip(QStringLiteral("Double-click a game, or press Enter, to play it"));
    count_->SetKeyboardClick(true);
}

void TreePane::ConnectView() {
    connect(view_, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { model_->SetExpanded(index, true); });
    connect(view_, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { model_->SetExpanded(index, false); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                const NodeId id = model_->NodeOf(current);
                if (id != NoNode) emit nodeSelected(id);
            });
    connect(view_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        const NodeId id = model_->NodeOf(index);
        if (id != NoNode && !tree_.IsFolder(id)) emit gameActivated(id);
    });
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    connect(menu_, &QMenu::triggered, this, [this](QAction* chosen) {
        if (const auto command = GameMenu::CommandOf(chosen)) emit gameCommandChosen(*command, chosen->isChecked());
    });
    labelEditor_ = new TreeLabelEditor(view_);
    const auto search = [this] { emit searchRequested(search_->text().toStdString()); };
    connect(search_, &QLineEdit::returnPressed, this, search);
    connect(searchButton_, &QToolButton::clicked, this, search);

}

// Enter on a game plays it as a double click does; on a folder it opens or closes it.
bool TreePane::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == view_ || watched == view_->viewport()) && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        const QPoint pos = watched == view_ ? view_->viewport()->mapFrom(view_, menuEvent->pos()) : menuEvent->pos();
        RequestGameMenu(pos, menuEvent->reason() == QContextMenuEvent::Keyboard);
        return true;
    }
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const QModelIndex index = view_->currentIndex();
            const NodeId id = model_->NodeOf(index);
            if (id == NoNode) return true;
            if (tree_.IsFolder(id)) view_->setExpanded(index, !view_->isExpanded(index));
            else emit view_->doubleClicked(index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keyboard: the current node, the menu under its row; mouse: the node under the pointer.
void TreePane::RequestGameMenu(QPoint viewportPos, bool keyboard) {
    const QModelIndex index = keyboard ? view_->currentIndex() : view_->indexAt(viewportPos);
    const NodeId node = model_->NodeOf(index);
    if (node == NoNode || tree_.IsFolder(node)) return;
    if (view_->currentIndex() != index) view_->setCurrentIndex(index);  // the panel shows the game
    const QPoint at = keyboard ? view_->visualRect(index).bottomLeft() : viewportPos;
    emit gameMenuRequested(node, view_->viewport()->mapToGlobal(at));
}

void TreePane::ShowGameMenu(const GameMenuOffer& offer, const QPoint& at) {
    menu_->Offer(offer);
    menu_->popup(at);
}

NodeId TreePane::CurrentNode() const { return model_->NodeOf(view_->currentIndex()); }

bool TreePane::ShowNode(NodeId node, bool reselect) {
    const QModelIndex index = model_->IndexOf(node);
    if (!index.isValid()) return false;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) view_->expand(up);
    view_->scrollTo(index);
    // The view reports a change of its current row only; a node current already is told here.
    if (view_->currentIndex() == index) {
        if (reselect) emit nodeSelected(node);
    } else {
        view_->setCurrentIndex(index);
    }
    return true;
}

void TreePane::EditLabel(NodeId node, const std::string& text,
                         std::function<void(const std::string&)> done) {
    labelEditor_->Start(model_->IndexOf(node), QString::fromStdString(DisplayUtf8(text)),
                        [done = std::move(done)](const QString& edited) {
                            done(edited.toStdString());
                        });
}

void TreePane::ChangeTree(const std::function<void()>& change) {
    // Open folders stay open through what the tree reports row by row; a rebuild closes them.
    // The change may let window events run (progress lines yield); the view must neither paint
    // nor take clicks while the nodes it knows are being replaced.
    // Disabling the view passes the keyboard on to the next control, and enabling it does not
    // take it back: after a game, F5 or a download the arrows would no longer move in the list.
    // The window's focus widget is asked, as a game's window may have the keyboard meanwhile.
    QWidget* focused = window()->focusWidget();
    const bool listHadKeys = focused && (focused == view_ || view_->isAncestorOf(focused));
    view_->setUpdatesEnabled(false);
    view_->setEnabled(false);
    change();
    view_->setEnabled(true);
    view_->setUpdatesEnabled(true);
    if (listHadKeys && window()->focusWidget() != view_) view_->setFocus(Qt::OtherFocusReason);
}

QListWidget* TreePane::Files() {
    if (!files_) {
        files_ = new QListWidget(this);
        files_->setObjectName(QStringLiteral("File1"));
        files_->setUniformItemSizes(true);
        files_->setToolTip(QStringLiteral("The files of the ROM folder"));
        files_->hide();
        LookAsList(files_);
        // In the tree's place, and after it when Tab moves on.
        column_->insertWidget(column_->indexOf(view_) + 1, files_, 1);
        QWidget::setTabOrder(view_, files_);
    }
    return files_;
}

void TreePane::FillFileList(const std::string& folder) {
    // Listed when first shown: a row per file of a large ROM folder costs megabytes.
    fileFolder_ = folder;
    filesListed_ = false;
    if (!files_) return;
    files_->clear();
    if (!files_->isHidden()) ListFiles();
}

void TreePane::ListFiles() {
    filesListed_ = true;
    const QDir dir(QString::fromStdString(fileFolder_));
    if (!dir.exists()) return;
    Files()->addItems(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

void TreePane::SwapTreeAndFileList() {
    const bool showTree = !TreeShown();
    if (!showTree && !filesListed_) ListFiles();
    view_->setVisible(showTree);
    Files()->setVisible(!showTree);
}

bool TreePane::TreeShown() const { return !view_->isHidden(); }

}  // namespace qv
