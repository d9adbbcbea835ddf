#pragma once
#include <QAbstractItemModel>
#include <functional>
#include <vector>

#include "catalogue/GameTree.h"
#include "ui/IconSet.h"

namespace qv {

// Shows a GameTree to a Qt view. It holds no copy of the nodes: rows, texts, colours and
// pictures are read from the tree when the view asks. It is the tree's listener: what the tree
// reports becomes the row and data signals; a full rebuild resets the model once (no signal
// per node), which keeps showing 45,000 games fast.
class GameTreeModel final : public QAbstractItemModel, private TreeListener {
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,  // the node's key, e.g. "alpha_pacman.zip"
        ImageKeyRole,                // the picture shown now: "good", "fclosed", "fopen"...
        TagRole,                     // a game's RomFile
        NodeIdRole,
        ColourRole,                  // the node's own colour (what it means; the ink may be darker)
    };

    // Listens to the tree until the model goes.
    GameTreeModel(GameTree& tree, IconSet& icons, QObject* parent = nullptr);
    ~GameTreeModel() override;

    // The view opened or closed a folder; its picture follows ("fopen" while open).
    void SetExpanded(const QModelIndex& index, bool expanded);

    NodeId NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(NodeId id) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void NodeChanged(NodeId node) override;
    void NodeAboutToBeAdded(NodeId parent, std::int32_t row) override;
    void NodeAdded(NodeId node) override;
    void NodeAboutToBeMoved(NodeId parent, std::int32_t from, std::int32_t to) override;
    void NodeMoved(NodeId node) override;
    void NodeAboutToBeRemoved(NodeId node) override;
    void NodeRemoved(const std::vector<NodeId>& renumber, bool shown) override;
    void TreeAboutToBeRebuilt() override;
    void TreeRebuilt() override;
    void TreeAboutToBeArranged() override;
    void TreeArranged() override;

    bool Valid(NodeId id) const { return id >= 0 && id < tree_.Count() && tree_.Shown(id); }
    std::string ImageKeyOf(NodeId id) const;

    GameTree& tree_;
    IconSet& icons_;
    std::vector<char> expanded_;  // per node id
    bool moving_ = false;
    // While the tree is arranged: the view's remembered rows and the nodes they stand for.
    QModelIndexList arrangedFrom_;
    std::vector<NodeId> arrangedIds_;
};

}  // namespace qv
