#include <QAbstractItemModelTester>

#include "PlayFormFixture.h"

namespace qv {
namespace {

// A tree like the builder makes: two folders with games in unsorted order, watched by Qt's
// model tester through every change.
struct GameTreeModelTest : ::testing::Test {
    GameTree tree;
    IconSet icons;
    GameTreeModel model{tree, icons};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};

    GameTreeModelTest() {
        model.BeginTreeChange();
        const NodeId alpha = tree.Add(NoNode, "alpha_", " Alphabetical (3)", "fclosed", "fopen");
        const NodeId maze = tree.Add(NoNode, "Maze_", "Maze (2)", "fclosed", "fopen");
        tree.SetTag(tree.Add(alpha, "alpha_pacman.zip", "Pac-Man", "good"), "pacman.zip");
        tree.Add(alpha, "alpha_digdug.zip", "Dig Dug", "bad");
        tree.Add(alpha, "alpha_cafe.zip", "Caf\xE9 Racer", "good");  // a Windows-1252 byte
        tree.Add(maze, "Maze_pacman.zip", "Pac-Man", "good");
        tree.Add(maze, "Maze_digdug.zip", "Dig Dug", "bad");
        model.EndTreeChange();
    }
    QStringList ChildTexts(const QModelIndex& parent) { return test::ChildTexts(model, parent); }
};

TEST_F(GameTreeModelTest, ShowsChildrenInTreeOrderWithTheirParentsTextsAndKeys) {
    EXPECT_EQ(ChildTexts({}), (QStringList{" Alphabetical (3)", "Maze (2)"}));
    const QModelIndex alpha = model.index(0, 0);
    // Undecodable bytes are shown as Windows-1252 rather than dropped.
    EXPECT_EQ(ChildTexts(alpha), (QStringList{QString::fromUtf8("Caf\u00e9 Racer"), "Dig Dug", "Pac-Man"}));
    const QModelIndex pac = model.index(2, 0, alpha);
    EXPECT_EQ(pac.data(GameTreeModel::KeyRole).toString() + "|" + pac.data(GameTreeModel::TagRole).toString(),
              "alpha_pacman.zip|pacman.zip");
    EXPECT_EQ(model.IndexOf(model.NodeOf(pac)), pac);
    EXPECT_FALSE(model.IndexOf(99).isValid() || model.NodeOf(QModelIndex()) != NoNode);  // unknown nodes

    model.BeginTreeChange();  // a rebuild
    tree.Clear();
    tree.Add(NoNode, "alpha_", " Alphabetical (0)", "fclosed", "fopen");
    model.EndTreeChange();
    EXPECT_EQ(ChildTexts({}), QStringList{" Alphabetical (0)"});
}

}  // namespace
}  // namespace qv
