#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/LibraryFacts.h"
#include "catalogue/NodePicture.h"
#include "catalogue/NodeText.h"

namespace qv {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

namespace colours {
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Green{0, 255, 0};
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb LightBlue{128, 128, 255};
inline constexpr Rgb Grey{128, 128, 128};
inline constexpr Rgb Blue{0, 0, 255};
}  // namespace colours

// Node ids are 0-based positions in insertion order (the order a search walks); they stay valid
// until a node is removed, which renumbers the nodes after it.
using NodeId = std::int32_t;
inline constexpr NodeId NoNode = -1;

// What the filters and the sort read of a game node (set after a build, see TreeArrangement).
// Texts are the tree's places (see NodeText): a copy of a node is for the tree that made it.
struct NodeFacts {
    NodeText Maker;               // set with GameTree::KeepShared: makers repeat
    std::int64_t LastPlayed = 0;  // seconds since 1970; 0: never or unknown
    std::int32_t Plays = 0;
    std::int16_t Year = 0;        // 0: unknown
    std::uint8_t Rating = 0;      // stars
    std::uint8_t Players = 0;     // 0: not recorded
    MachineKind Kind = MachineKind::Game;
    EmulationStatus Status = EmulationStatus::Unknown;
    bool Playable : 1 = true;       // the ROM audit found nothing wrong
    bool Clone : 1 = false;         // the library names a parent set
    bool Unidentified : 1 = false;  // an archive still named by its file: never filtered away
};

// 88 bytes: a large tree has a node for every game in two or three folders.
struct TreeNode {
    NodeText Key;
    NodeText Text;
    NodeText Tag;               // a game's RomFile
    NodeId Parent = NoNode;
    NodeId Home = NoNode;       // the node it was added under; Parent differs for a grouped clone
    NodeId CloneOf = NoNode;    // the node of the parent set in the same folder
    std::int32_t Rank = 0;      // siblings sort by rank, then by text
    Rgb Colour = colours::Black;
    NodePicture Image;          // "fclosed", "good", "bad" or "" (no picture)
    NodePicture ExpandedImage;  // "fopen" for folders
    bool Shown : 1 = true;      // false: filtered away, in no child list
    bool Counted : 1 = false;   // a folder whose text ends in its " (count)"

private:
    friend class GameTree;
    // The tree's own marks, kept in the node so that they need no table per node.
    bool detached_ : 1 = false;  // the root of a branch not attached yet
    // Its children's list in the tree (-1: none): most nodes are games without children.
    std::int32_t list_ = -1;
    mutable std::int32_t row_ = 0;  // among its parent's children, once that list is sorted

public:
    NodeFacts Facts;
};

// Told what changed in a tree, so that a view of it can follow without starting over. The
// "about to" calls come before the change, the others after it; rows are positions among the
// parent's sorted children.
class TreeListener {
public:
    virtual ~TreeListener() = default;
    // The node's text, picture, colour or tag changed (a text change may move it first).
    virtual void NodeChanged(NodeId node) = 0;
    virtual void NodeAboutToBeAdded(NodeId parent, std::int32_t row) = 0;
    virtual void NodeAdded(NodeId node) = 0;
    // The node moves among its siblings, from row `from` to row `to` of the new order.
    virtual void NodeAboutToBeMoved(NodeId parent, std::int32_t from, std::int32_t to) = 0;
    virtual void NodeMoved(NodeId node) = 0;
    // The node and everything below it go; afterwards renumber maps each old id to its new id
    // (NoNode for the removed ones).
    virtual void NodeAboutToBeRemoved(NodeId node) = 0;
    // shown: the node was shown (it was announced); a branch out of sight renumbers too.
    virtual void NodeRemoved(const std::vector<NodeId>& renumber, bool shown) = 0;
    // Every node is replaced (a full rebuild); nothing else is reported in between.
    virtual void TreeAboutToBeRebuilt() = 0;
    virtual void TreeRebuilt() = 0;
    // The same nodes are shown, hidden, regrouped or reordered (filters, grouping, sort); ids
    // stay. Nothing else is reported in between.
    virtual void TreeAboutToBeArranged() = 0;
    virtual void TreeArranged() = 0;
};

// The game tree as plain data: unique case-insensitive keys, children kept sorted by text (the
// view asks for them sorted; sorting is deferred until then so that building stays linear).
class GameTree {
public:
    // The one listener told of every change (none: nothing is told).
    void SetListener(TreeListener* listener) { listener_ = listener; }
    // A full rebuild: Clear and the fill that follows are reported once, as a rebuild.
    void BeginRebuild();
    void EndRebuild();
    // BeginRebuild and EndRebuild around a scope.
    class Rebuild {
    public:
        explicit Rebuild(GameTree& tree) : tree_(tree) { tree_.BeginRebuild(); }
        ~Rebuild() { tree_.EndRebuild(); }
        Rebuild(const Rebuild&) = delete;
        Rebuild& operator=(const Rebuild&) = delete;

    private:
        GameTree& tree_;
    };

    void Clear();
    // Room for this many nodes in all, so that a large fill does not regrow the tables.
    void Reserve(std::size_t nodes);

    // Adds a node under parent (NoNode: top level). Returns NoNode when the key is taken.
    NodeId Add(NodeId parent, std::string_view key, std::string_view text,
               std::string_view image = {}, std::string_view expandedImage = {});
    // A branch built out of sight: the node is added under parent but neither shown among
    // parent's children nor reported, nor is what is added below it, until AttachBranch.
    NodeId AddBranch(NodeId parent, std::string_view key, std::string_view text,
                     std::string_view image = {}, std::string_view expandedImage = {});
    void AttachBranch(NodeId node);
    // A node with the text and tag of `like` and no pictures, sharing their storage (a game in
    // two folders); setting either node's text or tag later changes only that node. NoNode
    // when the key is taken or `like` does not exist.
    NodeId AddLike(NodeId parent, std::string_view key, NodeId like);
    // Removes the node and everything below it.
    void Remove(NodeId node);

    NodeId Find(std::string_view key) const;
    // A node with that key exists and has a non-empty text.
    bool NodeExists(std::string_view key) const;

    std::int32_t Count() const { return static_cast<std::int32_t>(nodes_.size()); }
    const TreeNode& Node(NodeId id) const { return nodes_[static_cast<std::size_t>(id)]; }

    void SetText(NodeId id, std::string_view text);
    void SetImage(NodeId id, std::string_view image);
    void SetColour(NodeId id, Rgb colour);
    void SetTag(NodeId id, std::string_view tag);
    // A text kept by the tree until Clear, one copy for each distinct text (a maker for Edit).
    NodeText KeepShared(std::string_view text) { return texts_.KeepShared(text); }
    // The node's facts and marks that no view shows directly (Counted, Facts, CloneOf); not
    // reported.
    TreeNode& Edit(NodeId id) { return nodes_[static_cast<std::size_t>(id)]; }

    // An arrangement: nodes are shown, hidden, regrouped or reordered, but none is added,
    // removed or renumbered. Reported once, around it, as a rearrangement.
    void BeginArrange();
    void EndArrange();
    class Arrange {
    public:
        explicit Arrange(GameTree& tree) : tree_(tree) { tree_.BeginArrange(); }
        ~Arrange() { tree_.EndArrange(); }
        Arrange(const Arrange&) = delete;
        Arrange& operator=(const Arrange&) = delete;

    private:
        GameTree& tree_;
    };

    // An arranged view (inside an Arrange or a Rebuild): the children of parent become exactly `ids` (each is shown and gets
    // parent as its Parent); nodes left out of every list are hidden with SetShown.
    void SetChildren(NodeId parent, std::vector<NodeId> ids);
    void SetShown(NodeId id, bool shown) { nodes_[static_cast<std::size_t>(id)].Shown = shown; }
    bool Shown(NodeId id) const { return Node(id).Shown; }
    void SetRank(NodeId id, std::int32_t rank);

    // Children of a node (NoNode: the top level), sorted by rank and then by text,
    // case-insensitively; nodes of equal rank and text keep their insertion order.
    const std::vector<NodeId>& Children(NodeId parent) const;
    std::int32_t ChildCount(NodeId parent) const;
    // Position of a node among its parent's sorted children.
    std::int32_t RowOf(NodeId id) const;

    // Folders are the nodes that carry an expanded image.
    bool IsFolder(NodeId id) const { return !Node(id).ExpandedImage.empty(); }

    static bool TextLess(std::string_view a, std::string_view b);

private:
    struct ChildList {
        std::vector<NodeId> ids;
        bool sorted = true;
    };
    ChildList& ListOf(NodeId parent);
    const ChildList& ListOf(NodeId parent) const;
    void SortIfNeeded(const ChildList& list) const;
    void MarkUnsorted(NodeId parent);
    // Changes are told one by one: a listener is set, no rebuild runs, and the node is shown
    // (no branch above it is still out of sight).
    bool Reporting(NodeId node) const;
    void Changed(NodeId id);
    // like: NoNode, or the node whose text and tag the new one shares (text is then unused).
    NodeId AddNode(NodeId parent, std::string_view key, std::string_view text, NodeId like,
                   std::string_view image, std::string_view expandedImage, bool detached);
    // The row a node with this text takes among the sorted siblings in `ids` (it is not
    // among them).
    std::int32_t InsertionRow(const std::vector<NodeId>& ids, NodeId id,
                              std::string_view text) const;
    // The rows of ids from position `from` on.
    void Renumber(const std::vector<NodeId>& ids, std::size_t from);

    TreeListener* listener_ = nullptr;
    int rebuilding_ = 0;
    int arranging_ = 0;
    TextStore texts_;  // before nodes_: their texts are places in it
    std::vector<TreeNode> nodes_;
    std::vector<ChildList> lists_;  // of the nodes that have children, see TreeNode::list_
    ChildList topLevel_;
    // Key lookup: open addressing over node ids, keyed by the case-folded hash, comparing the
    // nodes' own keys. No folded copies and no per-key allocation, which matters with 45,000+
    // nodes added at a time. A slot is the 1-based id in the bits the table's mask covers and
    // the hash's high bits above them; 0 is empty.
    using KeySlot = std::uint32_t;
    static std::uint32_t KeyHash(std::string_view key);
    static bool SameKey(std::string_view a, std::string_view b);
    NodeId FindSlot(std::string_view key, std::uint32_t hash, std::size_t& slot) const;
    void IndexKey(NodeId id, std::uint32_t hash);
    void RebuildKeyIndex(std::size_t capacityFor);
    std::vector<KeySlot> keySlots_;  // size is zero or a power of two, at most 3/4 full
    std::size_t keyCount_ = 0;
};

}  // namespace qv
