#pragma once
#include <QWidget>
#include <functional>
#include <string>

#include "catalogue/GameTree.h"
#include "ui/GameTreeModel.h"

class QLineEdit;
class QListWidget;
class QToolButton;
class QTreeView;

namespace qv {

class ClickLabel;
class TreeLabelEditor;

// The left side of the main window: the search box, the game tree (or, swapped in its place,
// the ROM folder's file list) and the count label under them.
class TreePane final : public QWidget {
    Q_OBJECT
public:
    TreePane(GameTree& tree, IconSet& icons, QWidget* parent = nullptr);

    GameTree& Tree() { return tree_; }
    GameTreeModel& Model() { return *model_; }
    QTreeView* View() const { return view_; }
    QListWidget* FileList() const { return files_; }
    QLineEdit* SearchBox() const { return search_; }
    QToolButton* SearchButton() const { return searchButton_; }
    ClickLabel* CountLabel() const { return count_; }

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

private:
    // The view's clicks, folders and current row become the pane's signals.
    void ConnectView();
    void ListFiles();

    GameTree& tree_;
    GameTreeModel* model_;
    QLineEdit* search_;
    QToolButton* searchButton_;
    QTreeView* view_;
    QListWidget* files_;
    std::string fileFolder_;  // the folder FillFileList was given, listed when first shown
    bool filesListed_ = false;
    ClickLabel* count_;
    TreeLabelEditor* labelEditor_;
};

}  // namespace qv
