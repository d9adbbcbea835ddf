/*
 * Keeps the game tree as one vector of nodes, where a NodeId is a node's position in that vector.
 * Beside it sit a case-insensitive hash index of the keys, a child list for each parent, and a
 * listener that mirrors the tree in a view. Every add goes through AddNode, which rejects a
 * duplicate key, stores the texts, indexes the key and attaches the node unless it is a branch.
 * While a rebuild or arrangement runs, or for a node the view cannot show, changes are not
 * reported; the list is only marked unsorted and gets sorted when Children or RowOf asks. Remove
 * compacts the vector, so node ids change, and the listener receives the old-to-new id map.
 */
#include "catalogue/GameTree.h"

#include <algorithm>

namespace qv {

// Two or three nodes a game: growing it shows in the program's memory.
static_assert(sizeof(TreeNode) <= 88);

namespace {
// Lower-cases ASCII A–Z only; every other byte, including non-ASCII letters, is compared as its
// raw unsigned value.
inline unsigned char Fold(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}
}  // namespace

// Folding before hashing makes "PACMAN" and "pacman" hash alike, which FindSlot needs to match
// keys regardless of letter case.
std::uint32_t GameTree::KeyHash(std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a over the folded bytes
    for (const char c : key) {
        h ^= Fold(c);
        h *= 1099511628211ull;
    }
    // Slots are picked by the low bits (hash & mask), so this mixing carries the high bits into
    // them.
    h ^= h >> 33;  // spread the bits so that neighbouring slots stay independent
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h);
}

bool GameTree::SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

// A slot packs the hash bits above the mask with id + 1 below it, and 0 marks an empty slot. With
// 16 slots (mask 15), id 4 and hash 0x12345678, the slot holds 0x12345675. The probe always ends
// because the table is never more than three quarters full.
NodeId GameTree::FindSlot(std::string_view key, std::uint32_t hash, std::size_t& slot) const {
    if (keySlots_.empty()) return NoNode;
    const std::size_t mask = keySlots_.size() - 1;
    const auto idBits = static_cast<std::uint32_t>(mask);
    for (slot = hash & mask;; slot = (slot + 1) & mask) {
        const KeySlot entry = keySlots_[slot];
        if (entry == 0) return NoNode;
        // Comparing the stored high bits first skips most key comparisons on collisions.
        if ((entry & ~idBits) == (hash & ~idBits)) {
            const auto id = static_cast<NodeId>((entry & idBits) - 1);
            if (SameKey(nodes_[static_cast<std::size_t>(id)].Key, key)) return id;
        }
    }
}

// Does not look for an existing key: AddNode and RebuildKeyIndex only index keys known to be
// absent.
void GameTree::IndexKey(NodeId id, std::uint32_t hash) {
    // Ids (1-based) stay below the table's size, so they fit the bits its mask covers.
    const std::size_t needed = std::max(keyCount_ + 1, static_cast<std::size_t>(id) + 1);
    if (needed * 4 > keySlots_.size() * 3) RebuildKeyIndex(needed);
    const std::size_t mask = keySlots_.size() - 1;
    std::size_t slot = hash & mask;
    while (keySlots_[slot] != 0) slot = (slot + 1) & mask;
    keySlots_[slot] = (hash & ~static_cast<std::uint32_t>(mask)) | static_cast<std::uint32_t>(id + 1);
    ++keyCount_;
}

// Picks the smallest power of two, at least 16, that is at most three quarters full. For 100 keys:
// 128·3 = 384 < 400, so the table gets 256 slots.
void GameTree::RebuildKeyIndex(std::size_t capacityFor) {
    std::size_t size = 16;
    while (size * 3 < capacityFor * 4) size *= 2;  // at most three quarters full
    // The nodes indexed so far are the first keyCount_ (a node being added is not yet).
    const std::size_t indexed = keyCount_;
    keySlots_.assign(size, KeySlot{});
    keyCount_ = 0;
    // The slots keep only the hash's high bits: the keys are hashed again.
    for (std::size_t i = 0; i < indexed; ++i)
        IndexKey(static_cast<NodeId>(i), KeyHash(nodes_[i].Key));
}

// Case-insensitive byte order in which a prefix sorts first, so "Pac" comes before "pac-man".
bool GameTree::TextLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Fold(a[i]), y = Fold(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

// Rebuilds nest, and only the outermost Begin/End pair reaches the listener.
void GameTree::BeginRebuild() {
    if (listener_ && rebuilding_ == 0) listener_->TreeAboutToBeRebuilt();
    ++rebuilding_;
}

// An End with no matching Begin is ignored, so the counter never wraps.
void GameTree::EndRebuild() {
    if (rebuilding_ == 0 || --rebuilding_ > 0) return;
    if (listener_) listener_->TreeRebuilt();
}

// An arrangement inside a rebuild is not announced, because the rebuild's own notice already
// covers it.
void GameTree::BeginArrange() {
    if (listener_ && rebuilding_ == 0 && arranging_ == 0) listener_->TreeAboutToBeArranged();
    ++arranging_;
}

void GameTree::EndArrange() {
    if (arranging_ == 0 || --arranging_ > 0) return;
    if (listener_ && rebuilding_ == 0) listener_->TreeArranged();
}

// The top level (NoNode) reports whenever a listener is set and no bulk operation is running. Any
// other node reports only if it and every ancestor are attached and shown.
bool GameTree::Reporting(NodeId node) const {
    if (!listener_ || rebuilding_ > 0 || arranging_ > 0) return false;
    for (NodeId up = node; up != NoNode; up = nodes_[static_cast<std::size_t>(up)].Parent) {
        const auto at = static_cast<std::size_t>(up);
        // A filtered node is in no child list: the view has no row for it.
        if (nodes_[at].detached_ || !nodes_[at].Shown) return false;
    }
    return true;
}

void GameTree::Changed(NodeId id) {
    if (Reporting(id)) listener_->NodeChanged(id);
}

// ids must already be sorted for the binary search. The text is passed in rather than read from
// the node, so SetText can place a node by its new text before storing it.
std::int32_t GameTree::InsertionRow(const std::vector<NodeId>& ids, NodeId id,
                                    std::string_view text) const {
    // The order SortIfNeeded gives: rank, then text; equal ones keep their insertion order
    // (the order of the node ids).
    const std::int32_t rank = nodes_[static_cast<std::size_t>(id)].Rank;
    const auto at = std::upper_bound(ids.begin(), ids.end(), id, [&](NodeId, NodeId other) {
        const TreeNode& o = nodes_[static_cast<std::size_t>(other)];
        if (rank != o.Rank) return rank < o.Rank;
        const std::string_view otherText = o.Text;
        if (TextLess(text, otherText)) return true;
        if (TextLess(otherText, text)) return false;
        return id < other;
    });
    return static_cast<std::int32_t>(at - ids.begin());
}

void GameTree::Renumber(const std::vector<NodeId>& ids, std::size_t from) {
    for (std::size_t row = from; row < ids.size(); ++row)
        nodes_[static_cast<std::size_t>(ids[row])].row_ = static_cast<std::int32_t>(row);
}

void GameTree::Clear() {
    nodes_.clear();
    texts_.Clear();
    lists_.clear();
    topLevel_ = {};
    keySlots_.clear();
    keyCount_ = 0;
}

void GameTree::Reserve(std::size_t nodes) {
    nodes_.reserve(nodes);
    if (nodes * 4 > keySlots_.size() * 3) RebuildKeyIndex(nodes);
}

// Creates a parent's list on first use; list_ < 0 means none yet. Creating one can grow lists_,
// which invalidates references returned by earlier calls.
GameTree::ChildList& GameTree::ListOf(NodeId parent) {
    if (parent == NoNode) return topLevel_;
    TreeNode& node = nodes_[static_cast<std::size_t>(parent)];
    if (node.list_ < 0) {
        node.list_ = static_cast<std::int32_t>(lists_.size());
        lists_.emplace_back();
    }
    return lists_[static_cast<std::size_t>(node.list_)];
}

const GameTree::ChildList& GameTree::ListOf(NodeId parent) const {
    static const ChildList none;  // sorted: never written
    if (parent == NoNode) return topLevel_;
    const std::int32_t list = nodes_[static_cast<std::size_t>(parent)].list_;
    return list < 0 ? none : lists_[static_cast<std::size_t>(list)];
}

void GameTree::MarkUnsorted(NodeId parent) { ListOf(parent).sorted = false; }

NodeId GameTree::Add(NodeId parent, std::string_view key, std::string_view text,
                     std::string_view image, std::string_view expandedImage) {
    return AddNode(parent, key, text, NoNode, image, expandedImage, false);
}

// The new node shares the shown text and tag of the like node; an out-of-range like gives NoNode.
NodeId GameTree::AddLike(NodeId parent, std::string_view key, NodeId like) {
    if (like < 0 || like >= Count()) return NoNode;
    return AddNode(parent, key, {}, like, {}, {}, false);
}

// The branch stays out of its parent's list, and out of the view, until AttachBranch.
NodeId GameTree::AddBranch(NodeId parent, std::string_view key, std::string_view text,
                           std::string_view image, std::string_view expandedImage) {
    return AddNode(parent, key, text, NoNode, image, expandedImage, true);
}

// Returns NoNode for a bad parent or a key that already exists in any letter case. A parent is
// always an earlier node, so Home is always a smaller id; Remove relies on this.
NodeId GameTree::AddNode(NodeId parent, std::string_view key, std::string_view text, NodeId like,
                         std::string_view image, std::string_view expandedImage, bool detached) {
    if (parent != NoNode && (parent < 0 || parent >= Count())) return NoNode;
    const auto id = static_cast<NodeId>(nodes_.size());
    const std::uint32_t hash = KeyHash(key);
    std::size_t slot = 0;
    if (FindSlot(key, hash, slot) != NoNode) return NoNode;
    // Copies of places share their blocks; taken before the add may move the nodes.
    NodeText shownText, tag;
    if (like != NoNode) {
        shownText = nodes_[static_cast<std::size_t>(like)].Text;
        tag = nodes_[static_cast<std::size_t>(like)].Tag;
    } else {
        shownText = texts_.Keep(text);
    }
    TreeNode& node = nodes_.emplace_back();
    node.Key = texts_.Keep(key);
    node.Text = std::move(shownText);
    node.Tag = std::move(tag);
    node.Image = NodePicture(image);
    node.ExpandedImage = NodePicture(expandedImage);
    node.Parent = node.Home = parent;
    // AttachBranch acts only on detached nodes, so this flag must be set before it is called.
    node.detached_ = true;  // not among its siblings until attached
    IndexKey(id, hash);
    if (!detached) AttachBranch(id);
    return id;
}

// When reporting, the list is sorted first so InsertionRow's search holds. The view is told the
// row before the insert, and only the rows from there on are renumbered.
void GameTree::AttachBranch(NodeId node) {
    if (node < 0 || node >= Count() || !nodes_[static_cast<std::size_t>(node)].detached_) return;
    nodes_[static_cast<std::size_t>(node)].detached_ = false;
    const NodeId parent = nodes_[static_cast<std::size_t>(node)].Parent;
    ChildList& siblings = ListOf(parent);
    if (!Reporting(parent)) {
        // Sorted when the view asks, so that a large fill stays linear.
        siblings.ids.push_back(node);
        siblings.sorted = false;
        return;
    }
    SortIfNeeded(siblings);
    const std::int32_t row = InsertionRow(siblings.ids, node, nodes_[static_cast<std::size_t>(node)].Text);
    listener_->NodeAboutToBeAdded(parent, row);
    siblings.ids.insert(siblings.ids.begin() + row, node);
    Renumber(siblings.ids, static_cast<std::size_t>(row));
    listener_->NodeAdded(node);
}

// Because Home is always an earlier id, one forward pass marks the node and every node added under
// it.
void GameTree::Remove(NodeId node) {
    if (node < 0 || node >= Count()) return;
    // Mark the node and what was added under it (later in order); clones grouped under a
    // removed game stay, back in their own folder.
    std::vector<bool> gone(nodes_.size(), false);
    gone[static_cast<std::size_t>(node)] = true;
    for (std::size_t i = static_cast<std::size_t>(node) + 1; i < nodes_.size(); ++i) {
        const NodeId home = nodes_[i].Home;
        if (home != NoNode && gone[static_cast<std::size_t>(home)]) gone[i] = true;
    }
    bool rehomed = false;
    for (std::size_t i = 0; i < nodes_.size() && !rehomed; ++i) {
        const TreeNode& n = nodes_[i];
        rehomed = !gone[i] && n.Parent != NoNode && gone[static_cast<std::size_t>(n.Parent)];
    }
    // Clones going back to their own folder appear there: no single row change says that, so
    // the view starts over.
    const bool reset = rehomed && listener_ && rebuilding_ == 0;
    if (reset) BeginRebuild();
    // The parent's list is sorted first so the row the view hears about matches the node's real
    // row.
    const bool shown = Reporting(node);
    if (shown) {
        SortIfNeeded(ListOf(nodes_[static_cast<std::size_t>(node)].Parent));
        listener_->NodeAboutToBeRemoved(node);
    }
    // Nodes that were moved under a removed node but were not added there go back to their Home's
    // list.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        TreeNode& n = nodes_[i];
        if (gone[i] || n.Parent == NoNode || !gone[static_cast<std::size_t>(n.Parent)]) continue;
        n.Parent = n.Home;
        ListOf(n.Home).ids.push_back(static_cast<NodeId>(i));
    }
    // Kept nodes stay in their old order, so renumbering preserves the rule that Home is earlier
    // than the node.
    std::vector<NodeId> renumber(nodes_.size(), NoNode);
    std::vector<TreeNode> kept;
    kept.reserve(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (gone[i]) continue;
        renumber[i] = static_cast<NodeId>(kept.size());
        kept.push_back(std::move(nodes_[i]));
    }
    auto remap = [&](NodeId id) { return id == NoNode ? NoNode : renumber[static_cast<std::size_t>(id)]; };
    // Unsorted afterwards: the rows are renumbered when the view asks.
    ChildList keptTop{{}, false};
    for (const NodeId id : topLevel_.ids)
        if (remap(id) != NoNode) keptTop.ids.push_back(remap(id));
    std::vector<ChildList> keptLists;
    for (TreeNode& n : kept) {
        n.Parent = remap(n.Parent);
        n.Home = remap(n.Home);
        n.CloneOf = remap(n.CloneOf);
        if (n.list_ < 0) continue;
        ChildList list{{}, false};
        for (const NodeId id : lists_[static_cast<std::size_t>(n.list_)].ids)
            if (remap(id) != NoNode) list.ids.push_back(remap(id));
        n.list_ = static_cast<std::int32_t>(keptLists.size());
        keptLists.push_back(std::move(list));
    }
    nodes_ = std::move(kept);
    lists_ = std::move(keptLists);
    topLevel_ = std::move(keptTop);
    for (TreeNode& n : nodes_) n.row_ = 0;
    // RebuildKeyIndex reindexes the first keyCount_ nodes, so the count must be set to cover every
    // kept node.
    keyCount_ = nodes_.size();
    RebuildKeyIndex(nodes_.size());
    // The view holds node ids too; they follow the renumbering even where it saw no row go.
    if (listener_ && rebuilding_ == 0) listener_->NodeRemoved(renumber, shown);
    if (reset) EndRebuild();
}

NodeId GameTree::Find(std::string_view key) const {
    std::size_t slot = 0;
    return FindSlot(key, KeyHash(key), slot);
}

// A node with empty text counts as absent even though its key is indexed.
bool GameTree::NodeExists(std::string_view key) const {
    const NodeId id = Find(key);
    return id != NoNode && !Node(id).Text.empty();
}

// Renaming Asteroids to Zaxxon among [Asteroids, Galaga, Pacman]: from is 0; after the erase, to
// is 2. The list ends as [Galaga, Pacman, Zaxxon], renumbered from row 0.
void GameTree::SetText(NodeId id, std::string_view text) {
    TreeNode& node = nodes_[static_cast<std::size_t>(id)];
    if (!Reporting(id)) {
        node.Text = texts_.Keep(text);
        MarkUnsorted(node.Parent);
        return;
    }
    // The node takes its sorted place among its siblings at once, told as a move.
    std::vector<NodeId>& ids = ListOf(node.Parent).ids;
    SortIfNeeded(ListOf(node.Parent));
    const std::int32_t from = node.row_;
    ids.erase(ids.begin() + from);
    const std::int32_t to = InsertionRow(ids, id, text);
    ids.insert(ids.begin() + from, id);  // as it was while the listener is told
    if (to != from) listener_->NodeAboutToBeMoved(node.Parent, from, to);
    ids.erase(ids.begin() + from);
    ids.insert(ids.begin() + to, id);
    node.Text = texts_.Keep(text);
    Renumber(ids, static_cast<std::size_t>(std::min(from, to)));
    if (to != from) listener_->NodeMoved(id);
    listener_->NodeChanged(id);
}

// Image, colour and tag are not sort keys, so these setters only report a change and never move
// the node.
void GameTree::SetImage(NodeId id, std::string_view image) {
    nodes_[static_cast<std::size_t>(id)].Image = NodePicture(image);
    Changed(id);
}

void GameTree::SetColour(NodeId id, Rgb colour) {
    nodes_[static_cast<std::size_t>(id)].Colour = colour;
    Changed(id);
}

void GameTree::SetTag(NodeId id, std::string_view tag) {
    nodes_[static_cast<std::size_t>(id)].Tag = texts_.Keep(tag);
    Changed(id);
}

// Only the listed nodes get this parent and are marked shown; nodes left out keep their old
// parent. The listener is not told.
void GameTree::SetChildren(NodeId parent, std::vector<NodeId> ids) {
    for (const NodeId id : ids) {
        TreeNode& node = nodes_[static_cast<std::size_t>(id)];
        node.Parent = parent;
        node.Shown = true;
    }
    // Clearing a leaf's children, as an arrangement does for every game, makes it no list.
    if (ids.empty() && parent != NoNode && nodes_[static_cast<std::size_t>(parent)].list_ < 0) return;
    ChildList& list = ListOf(parent);
    list.ids = std::move(ids);
    list.sorted = false;
}

// The rank is the first sort key, so a change leaves the parent's list to be sorted again later;
// the listener is not told.
void GameTree::SetRank(NodeId id, std::int32_t rank) {
    TreeNode& node = nodes_[static_cast<std::size_t>(id)];
    if (node.Rank == rank) return;
    node.Rank = rank;
    MarkUnsorted(node.Parent);
}

// A const method that mutates a lazy cache: it sorts by rank, then folded text, keeping the
// current order on ties, and writes every row_.
void GameTree::SortIfNeeded(const ChildList& list) const {
    if (list.sorted) return;
    auto& ids = const_cast<std::vector<NodeId>&>(list.ids);
    std::stable_sort(ids.begin(), ids.end(), [this](NodeId a, NodeId b) {
        const TreeNode& x = nodes_[static_cast<std::size_t>(a)];
        const TreeNode& y = nodes_[static_cast<std::size_t>(b)];
        if (x.Rank != y.Rank) return x.Rank < y.Rank;
        return TextLess(x.Text, y.Text);
    });
    for (std::size_t row = 0; row < ids.size(); ++row)
        nodes_[static_cast<std::size_t>(ids[row])].row_ = static_cast<std::int32_t>(row);
    const_cast<ChildList&>(list).sorted = true;
}

const std::vector<NodeId>& GameTree::Children(NodeId parent) const {
    const ChildList& list = ListOf(parent);
    SortIfNeeded(list);
    return list.ids;
}

// Counting does not need the order, so this call never sorts.
std::int32_t GameTree::ChildCount(NodeId parent) const {
    return static_cast<std::int32_t>(ListOf(parent).ids.size());
}

// row_ is only valid after a sort, so the list is sorted first.
std::int32_t GameTree::RowOf(NodeId id) const {
    SortIfNeeded(ListOf(Node(id).Parent));
    return Node(id).row_;
}

}  // namespace qv
