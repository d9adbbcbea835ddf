#pragma once
#include <QWidget>
#include <functional>
#include <string>

#include "catalogue/GameTree.h"
#include "ui/GameMenu.h"
#include "ui/GameTreeModel.h"

class QLineEdit;
class QListWidget;
class QVBoxLayout;
class QToolButton;
class QTreeView;

namespace qv {

class ClickLabel;
class FilterRow;
class TreeLabelEditor;

// The left side of the main window: the search box, the filter row, the game tree (or, swapped
// in its place, the ROM folder's file list) with a game's own menu, and the count label.
class TreePane final : public QWidget {
    Q_OBJECT
public:
    TreePane(GameTree& tree, IconSet& icons, QWidget* parent = nullptr);

    GameTree& Tree() { return tree_; }
    GameTreeModel& Model() { return *model_; }
    QTreeView* View() const { return view_; }
    // The ROM folder's file list, or nullptr before it was first shown.
    QListWidget* FileList() const { return files_; }
    QLineEdit* SearchBox() const { return search_; }
    QToolButton* SearchButton() const { return searchButton_; }
    ClickLabel* CountLabel() const { return count_; }
    FilterRow& Filters() { return *row_; }

    // A game's own menu, offering what the controller found, at this point of the screen.
    void ShowGameMenu(const GameMenuOffer& offer, const QPoint& at);

    // The node of the view's current row (NoNode when none).
    NodeId CurrentNode() const;
    // Opens the node's folders, scrolls to it and makes it current. reselect: a node that is
    // current already is reported again. False when the view does not show such a node.
    bool ShowNode(NodeId node, bool reselect);
    // In-place editing of the node's label; done gets the new text once, unless Escape.
    void EditLabel(NodeId node, const std::string& text,
                   std::function<void(const std::string&)> done);

    // Runs a change of the tree's nodes with the view frozen and input blocked (the change may
    // let window events run).
    void ChangeTree(const std::function<void()>& change);

    // Lists the files of the ROM folder (names only, sorted as the file system sorts them).
    void FillFileList(const std::string& folder);

    // Shows the file list in place of the tree, or the tree in place of the list.
    void SwapTreeAndFileList();

    bool TreeShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void nodeSelected(qv::NodeId node);
    // A double click on a game node; double clicks on folders only open or close them.
    void gameActivated(qv::NodeId node);
    // Enter in the search box or its button, with the box's text.
    void searchRequested(const std::string& text);
    // A right click or the Menu key on a game node, made current first; at: where the menu goes.
    void gameMenuRequested(qv::NodeId node, QPoint at);
    // An entry of the game's menu; checked: its new mark.
    void gameCommandChosen(qv::MenuCommand command, bool checked);

private:
    // The view's clicks, folders and current row become the pane's signals.
    void ConnectView();
    void ListFiles();
    void RequestGameMenu(QPoint viewportPos, bool keyboard);

    GameTree& tree_;
    GameTreeModel* model_;
    QLineEdit* search_;
    QToolButton* searchButton_;
    QTreeView* view_;
    // Made when first shown: most sessions never swap the tree for it.
    QListWidget* Files();
    QListWidget* files_ = nullptr;
    QVBoxLayout* column_;
    std::string fileFolder_;  // the folder FillFileList was given, listed when first shown
    bool filesListed_ = false;
    ClickLabel* count_;
    FilterRow* row_;
    GameMenu* menu_;
    TreeLabelEditor* labelEditor_;
};

}  // namespace qv
