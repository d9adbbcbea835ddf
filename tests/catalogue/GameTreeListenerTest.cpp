// What the tree reports is enough for a view to follow it: a mirror kept only from the reports
// shows the same children in the same order as the tree after every kind of change.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogue/GameTree.h"

namespace qv::test {
namespace {

// The children lists a view would hold, updated from the reports alone. A list is read from
// the tree only where a view would ask for it: once, when its node first shows.
class Mirror final : public TreeListener {
public:
    // The mirror reads the whole tree once here, from the top level down. After that it changes
    // only through reports, apart from reading the subtree of a newly added node.
    explicit Mirror(const GameTree& tree) : tree_(tree) { Load(NoNode); }

    // Text, picture and colour changes alter no children list, so they are only counted for the
    // final total.
    void NodeChanged(NodeId) override { ++changes; }
    // The parent and row come before the new node has an id, so they are held until NodeAdded
    // supplies it.
    void NodeAboutToBeAdded(NodeId parent, std::int32_t row) override { pending_ = {parent, row}; }
    void NodeAdded(NodeId node) override {
        // Every loaded node already has an entry, even a leaf with no children, so the first child
        // of a leaf goes in at row 0 of an empty list.
        auto& list = lists_[pending_.first];
        list.insert(list.begin() + pending_.second, node);
        // A branch attached whole arrives as a single add, so its children are read here, once, as
        // a view would when the node first shows.
        Load(node);
        ++adds;
    }
    void NodeAboutToBeMoved(NodeId parent, std::int32_t from, std::int32_t to) override {
        pending_ = {parent, from};
        // The mirror treats to as the row after the node has been taken out, because NodeMoved
        // erases before it inserts.
        target_ = to;
    }
    void NodeMoved(NodeId node) override {
        auto& list = lists_[pending_.first];
        // A wrong from row fails here, at the move, rather than later as an unexplained
        // difference.
        EXPECT_EQ(list[static_cast<std::size_t>(pending_.second)], node);
        list.erase(list.begin() + pending_.second);
        list.insert(list.begin() + target_, node);
        ++moves;
    }
    // Only a removal the view could see is announced; removed_ stays NoNode for a branch that was
    // never shown.
    void NodeAboutToBeRemoved(NodeId node) override { removed_ = node; }
    void NodeRemoved(const std::vector<NodeId>& renumber, bool shown) override {
        // The announcement and the shown flag must agree both ways: an announced removal is shown,
        // and an unannounced one is not.
        EXPECT_EQ(removed_ != NoNode, shown) << "a shown node is announced before it goes";
        std::map<NodeId, std::vector<NodeId>> kept;
        for (const auto& [parent, list] : lists_) {
            // A list whose parent maps to NoNode went with the removal and is dropped.
            if (parent != NoNode && renumber[static_cast<std::size_t>(parent)] == NoNode) continue;
            // Surviving lists are re-keyed by their parent's new id. For example, when alpha (0)
            // goes with its five games, MAME.ROMS drops from 8 to 2.
            std::vector<NodeId>& into = kept[parent == NoNode ? NoNode : renumber[static_cast<std::size_t>(parent)]];
            for (const NodeId id : list)
                if (id != removed_ || !shown) into.push_back(renumber[static_cast<std::size_t>(id)]);
        }
        // The maps are swapped wholesale, so no list stays under a stale id.
        lists_ = kept;
        removed_ = NoNode;
        ++removes;
    }
    void TreeAboutToBeRebuilt() override { ++rebuilds; }
    // A rebuild gives no per-node reports, so the mirror clears and rereads everything. Clearing
    // first keeps lists of vanished ids out of Differences.
    void TreeRebuilt() override {
        lists_.clear();
        Load(NoNode);
    }
    void TreeAboutToBeArranged() override { ++arranges; }
    // An arrange is followed like a rebuild, but it is counted only in arranges, never in
    // rebuilds.
    void TreeArranged() override { TreeRebuilt(); }

    // The mirror's lists that differ from the tree's, as text.
    std::string Differences() const {
        std::string out;
        for (const auto& [parent, list] : lists_)
            if (list != tree_.Children(parent)) out += "under " + std::to_string(parent) + "; ";
        return out;
    }

    // The counters are public so each table row can compare them before and after its change.
    int changes = 0, adds = 0, moves = 0, removes = 0, rebuilds = 0, arranges = 0;

private:
    // Each node gets an entry even when it has no children, so a later add under it finds a list
    // to insert into.
    void Load(NodeId node) {
        lists_[node] = tree_.Children(node);
        for (const NodeId child : lists_[node]) Load(child);
    }

    // This is a reference, so the tree must outlive the mirror; here both live in the test body.
    const GameTree& tree_;
    std::map<NodeId, std::vector<NodeId>> lists_;
    std::pair<NodeId, std::int32_t> pending_{NoNode, 0};
    std::int32_t target_ = 0;
    NodeId removed_ = NoNode;
};

TEST(GameTreeListenerTest, ReportsLetAViewFollowEveryChange) {
    GameTree tree;
    const NodeId alpha = tree.Add(NoNode, "alpha_", " Alphabetical", "fclosed", "fopen");
    for (const char* title : {"Galaga", "Pac-Man", "Dig Dug", "galaga"})
        tree.Add(alpha, std::string("alpha_") + title, title);
    tree.Add(NoNode, "Maze_", "Maze", "fclosed", "fopen");
    Mirror mirror(tree);
    // The mirror is built from the tree before it listens, so the two start in step.
    tree.SetListener(&mirror);
    const auto find = [&](const char* key) { return tree.Find(key); };
    // name, change, the reports it gives (adds, moves, removes, rebuilds)
    const struct {
        const char* name;
        std::function<void()> change;
        int adds, moves, removes, rebuilds;
    } rows[] = {
        {"a game in its sorted place", [&] { tree.Add(alpha, "alpha_Joust", "Joust"); }, 1, 0, 0, 0},
        {"a new root", [&] { tree.Add(NoNode, "Ace_", "Ace", "fclosed", "fopen"); }, 1, 0, 0, 0},
        {"a renamed game moves", [&] { tree.SetText(find("alpha_Pac-Man"), "Asteroids"); }, 0, 1, 0, 0},
        {"a rename in place stays", [&] { tree.SetText(find("alpha_Joust"), "Joust!"); }, 0, 0, 0, 0},
        {"a tie keeps insertion order", [&] { tree.SetText(find("alpha_Dig Dug"), "galaga"); }, 0, 1, 0, 0},
        {"a long text moves by all of it", [&] {
             // The whole 20000-byte text must be stored and sorted by all of it.
             tree.SetText(find("alpha_Galaga"), std::string(20000, 'z') + "!");
             EXPECT_EQ(tree.Node(find("alpha_Galaga")).Text, std::string(20000, 'z') + "!");
         }, 0, 1, 0, 0},
        {"picture and colour", [&] { tree.SetImage(find("alpha_Joust"), "bad"); tree.SetColour(find("alpha_Joust"), colours::Red); }, 0, 0, 0, 0},
        {"a branch shows once, whole", [&] {
             // Nodes added to a branch that is not yet attached give no reports. The 50 adds and
             // colours are therefore unseen, and attaching shows the branch as one add.
             const NodeId branch = tree.AddBranch(NoNode, "MAME.ROMS", "All MAME ROMs", "fclosed", "fopen");
             // The titles run opposite to the keys, so key _0 gets "Game 49" and sorting has work
             // to do.
             for (int i = 0; i < 50; ++i) tree.SetColour(tree.Add(branch, "MAME.ROMS_" + std::to_string(i), "Game " + std::to_string(49 - i)), colours::Grey);
             tree.AttachBranch(branch);
         }, 1, 0, 0, 0},
        {"a root with its games goes, later ids follow", [&] { tree.Remove(alpha); }, 0, 0, 1, 0},
        {"a branch never shown goes unseen, renumbering all the same", [&] {
             // This branch is never attached, so its removal comes with shown false, yet ids after
             // it are still renumbered.
             const NodeId branch = tree.AddBranch(find("MAME.ROMS"), "Download.ROMS", "*** server ***");
             tree.Add(branch, "Download.ROMS_a", "A");
             tree.Remove(branch);
         }, 0, 0, 1, 0},
        {"a game under a renumbered root", [&] { tree.Add(find("MAME.ROMS"), "MAME.ROMS_x", "Xevious"); }, 1, 0, 0, 0},
        {"a parent set goes: its grouped clones go back to the folder, in one rebuild", [&] {
             const NodeId folder = find("MAME.ROMS");
             const NodeId parent = tree.Add(folder, "MAME.ROMS_pacman", "Pac-Man");
             const NodeId clone = tree.Add(folder, "MAME.ROMS_puckman", "Puck Man");
             {
                 // The guard is scoped so the arrange ends at the closing brace, before Remove.
                 // The SetChildren calls inside it move the clone under its parent without
                 // per-node reports.
                 const GameTree::Arrange arrange(tree);
                 std::vector<NodeId> games = tree.Children(folder);
                 std::erase(games, clone);
                 tree.SetChildren(folder, games);
                 tree.SetChildren(parent, {clone});
             }
             // The expected counts show that removing a parent that holds grouped clones is
             // reported as one rebuild rather than as a remove.
             tree.Remove(parent);
             EXPECT_EQ(tree.Node(tree.Find("MAME.ROMS_puckman")).Parent, tree.Find("MAME.ROMS"));
         }, 2, 0, 0, 1},
        {"a rebuild is one report", [&] {
             // Clear, Add and SetText under one guard give one rebuild report. Id 0 is the node
             // just added to the cleared tree.
             const GameTree::Rebuild rebuild(tree);
             tree.Clear();
             tree.Add(NoNode, "alpha_", " Alphabetical");
             tree.SetText(0, " Alphabetical (0)");
         }, 0, 0, 0, 1},
    };
    for (const auto& row : rows) {
        const int adds = mirror.adds, moves = mirror.moves, removes = mirror.removes, rebuilds = mirror.rebuilds;
        // Each row is judged only by the report counts it adds, and by the mirror matching the
        // tree right after its change.
        row.change();
        EXPECT_EQ(mirror.Differences(), "") << row.name;
        EXPECT_EQ(mirror.adds - adds, row.adds) << row.name;
        EXPECT_EQ(mirror.moves - moves, row.moves) << row.name;
        EXPECT_EQ(mirror.removes - removes, row.removes) << row.name;
        EXPECT_EQ(mirror.rebuilds - rebuilds, row.rebuilds) << row.name;
    }
    // Four texts, a picture and a colour; nothing of the branch's 50 games before it showed.
    EXPECT_EQ(mirror.changes, 6);
}

}  // namespace
}  // namespace qv::test
