/*
 * Exposes a GameTree to Qt views as a one-column item model whose index internal ids are node ids.
 * Each tree callback comes in an about-to/done pair that maps onto one of Qt's begin/end calls, so
 * both halves must arrive. expanded_ holds one flag per node id for folders the view has open, so
 * the decoration can switch to the node's ExpandedImage. Only ids inside the tree that are Shown
 * count as valid; every other id gives an invalid index or NoNode.
 */
#include "ui/GameTreeModel.h"

#include <QBrush>
#include <QColor>

#include "app/DisplayText.h"
#include "catalogue/NodeContrast.h"
#include "catalogue/TreeArrangement.h"

namespace qv {

GameTreeModel::GameTreeModel(GameTree& tree, IconSet& icons, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree), icons_(icons) {
    // The destructor clears the listener again, so the tree never calls into a destroyed model.
    tree_.SetListener(this);
}

GameTreeModel::~GameTreeModel() { tree_.SetListener(nullptr); }

void GameTreeModel::TreeAboutToBeRebuilt() {
    beginResetModel();
    // A reset closes every folder in the view; the view reports the ones it opens again.
    expanded_.clear();
}

void GameTreeModel::TreeRebuilt() {
    // After a rebuild every node starts closed, with one flag per node of the new tree.
    expanded_.assign(static_cast<std::size_t>(tree_.Count()), 0);
    endResetModel();
}

void GameTreeModel::NodeChanged(NodeId node) {
    const QModelIndex index = IndexOf(node);
    // A change to a node the view cannot show signals nothing.
    if (index.isValid()) emit dataChanged(index, index);
}

void GameTreeModel::NodeAboutToBeAdded(NodeId parent, std::int32_t row) {
    // The row is counted among the parent's children; a parent that is not valid means the top
    // level.
    beginInsertRows(IndexOf(parent), row, row);
}

void GameTreeModel::NodeAdded(NodeId) {
    // Growing keeps the existing flags; the new id starts closed.
    expanded_.resize(static_cast<std::size_t>(tree_.Count()), 0);
    endInsertRows();
}

void GameTreeModel::NodeAboutToBeMoved(NodeId parent, std::int32_t from, std::int32_t to) {
    // For example, moving row 2 to row 5 passes destination 6, and moving row 5 to row 2 passes 2.
    // beginMoveRows returns false for a move Qt refuses, and moving_ keeps endMoveRows from
    // running without a begin.
    const QModelIndex under = IndexOf(parent);
    // Qt names the row the node goes before, counted before the move.
    moving_ = beginMoveRows(under, from, from, under, to > from ? to + 1 : to);
}

void GameTreeModel::NodeMoved(NodeId) {
    if (moving_) endMoveRows();
    moving_ = false;
}

void GameTreeModel::NodeAboutToBeRemoved(NodeId node) {
    const QModelIndex index = IndexOf(node);
    // The row is removed from under the node's own parent index.
    beginRemoveRows(index.parent(), index.row(), index.row());
}

void GameTreeModel::NodeRemoved(const std::vector<NodeId>& renumber, bool shown) {
    // The view's remembered rows (current, open folders) carry node ids: they take the new
    // ones. Qt moves their rows itself when the rows are told gone.
    QModelIndexList from, to;
    for (const QModelIndex& index : persistentIndexList()) {
        const auto old = static_cast<std::size_t>(index.internalId());
        // Skipped are ids past the table, removed ids (NoNode) and unchanged ids. With renumber
        // {0, NoNode, 1}, an index on node 2 becomes node 1 and node 1's index is left to Qt.
        if (old >= renumber.size() || renumber[old] == NoNode ||
            renumber[old] == static_cast<NodeId>(old))
            continue;
        from << index;
        to << createIndex(index.row(), 0, static_cast<quintptr>(renumber[old]));
    }
    changePersistentIndexList(from, to);
    // Each surviving open flag moves to its node's new id; removed nodes' flags are dropped.
    std::vector<char> expanded(static_cast<std::size_t>(tree_.Count()), 0);
    for (std::size_t old = 0; old < renumber.size() && old < expanded_.size(); ++old)
        if (renumber[old] != NoNode) expanded[static_cast<std::size_t>(renumber[old])] = expanded_[old];
    expanded_ = std::move(expanded);
    // endRemoveRows is called only when shown is true.
    if (shown) endRemoveRows();
}

// Only shown, hidden, regrouped or reordered nodes (filters, sort, clones): one layout change,
// so that open folders and the selection stay.
void GameTreeModel::TreeAboutToBeArranged() {
    // Before the tree rearranges, the node id behind every remembered index is noted, since rows
    // change but ids stay.
    emit layoutAboutToBeChanged();
    arrangedFrom_ = persistentIndexList();
    arrangedIds_.clear();
    arrangedIds_.reserve(static_cast<std::size_t>(arrangedFrom_.size()));
    for (const QModelIndex& index : arrangedFrom_) arrangedIds_.push_back(NodeOf(index));
}

void GameTreeModel::TreeArranged() {
    QModelIndexList after;
    after.reserve(arrangedFrom_.size());
    // Each noted node gets its new row; an id that is NoNode or no longer valid maps to an invalid
    // index, which drops it from the view's remembered rows.
    for (const NodeId id : arrangedIds_) after << (id == NoNode ? QModelIndex() : IndexOf(id));
    changePersistentIndexList(arrangedFrom_, after);
    arrangedFrom_.clear();
    arrangedIds_.clear();
    emit layoutChanged();
}

void GameTreeModel::SetExpanded(const QModelIndex& index, bool expanded) {
    const NodeId id = NodeOf(index);
    if (!Valid(id)) return;
    // The flags grow if the tree has grown since the last rebuild or insert.
    if (expanded_.size() < static_cast<std::size_t>(tree_.Count()))
        expanded_.resize(static_cast<std::size_t>(tree_.Count()), 0);
    expanded_[static_cast<std::size_t>(id)] = expanded ? 1 : 0;
    // Only the picture roles change with the open state.
    emit dataChanged(index, index, {Qt::DecorationRole, ImageKeyRole});
}

NodeId GameTreeModel::NodeOf(const QModelIndex& index) const {
    // Indexes from another model are rejected.
    if (!index.isValid() || index.model() != this) return NoNode;
    const auto id = static_cast<NodeId>(index.internalId());
    // An id that is out of range or hidden gives NoNode.
    return Valid(id) ? id : NoNode;
}

QModelIndex GameTreeModel::IndexOf(NodeId id) const {
    if (!Valid(id)) return {};
    return createIndex(tree_.RowOf(id), 0, static_cast<quintptr>(id));
}

QModelIndex GameTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    // An invalid parent stands for the top level, whose children are those of NoNode.
    NodeId parentId = NoNode;
    if (parent.isValid()) {
        parentId = NodeOf(parent);
        if (parentId == NoNode) return {};
    }
    const auto& children = tree_.Children(parentId);
    // A row past the last child gives an invalid index.
    if (row >= static_cast<int>(children.size())) return {};
    return createIndex(row, 0, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

QModelIndex GameTreeModel::parent(const QModelIndex& child) const {
    const NodeId id = NodeOf(child);
    if (id == NoNode) return {};
    // A parent id that is not valid gives the invalid index, so the node shows at the top level.
    return IndexOf(tree_.Node(id).Parent);
}

int GameTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return tree_.ChildCount(NoNode);
    if (parent.column() != 0) return 0;
    const NodeId id = NodeOf(parent);
    return id == NoNode ? 0 : tree_.ChildCount(id);
}

int GameTreeModel::columnCount(const QModelIndex&) const { return 1; }

std::string GameTreeModel::ImageKeyOf(NodeId id) const {
    const TreeNode& node = tree_.Node(id);
    // The open picture is used only when the flag is set and the node has an ExpandedImage; every
    // other case shows Image.
    const bool open = static_cast<std::size_t>(id) < expanded_.size() &&
                      expanded_[static_cast<std::size_t>(id)] && !node.ExpandedImage.empty();
    return open ? node.ExpandedImage : node.Image;
}

QVariant GameTreeModel::data(const QModelIndex& index, int role) const {
    const NodeId id = NodeOf(index);
    if (id == NoNode) return {};
    const TreeNode& node = tree_.Node(id);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            // The tooltip shows the same caption as the row; EditRole gives the node's own text.
            return QString::fromStdString(DisplayUtf8(NodeCaption(tree_, id)));
        case Qt::EditRole:
            return QString::fromStdString(DisplayUtf8(node.Text));
        case Qt::ForegroundRole: {
            // Every row on the tree's own white; a faint colour is drawn darker to read.
            const Rgb ink = ReadableInk(node.Colour, colours::TreeWhite);
            return QBrush(QColor(ink.r, ink.g, ink.b));
        }
        case ColourRole:
            // The unadjusted colour, while ForegroundRole may be darker.
            return QColor(node.Colour.r, node.Colour.g, node.Colour.b);
        case Qt::DecorationRole: {
            const QIcon& icon = icons_.Icon(ImageKeyOf(id));
            // An empty or unknown key gives a null icon, returned as an empty variant so the view
            // draws no picture.
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        case KeyRole:
            return QString::fromStdString(DisplayUtf8(node.Key));
        case ImageKeyRole:
            return QString::fromStdString(ImageKeyOf(id));
        case TagRole:
            return QString::fromStdString(DisplayUtf8(node.Tag));
        case NodeIdRole:
            return id;
        default:
            return {};
    }
}

Qt::ItemFlags GameTreeModel::flags(const QModelIndex& index) const {
    // Rows can be selected but never edited.
    if (NodeOf(index) == NoNode) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace qv
