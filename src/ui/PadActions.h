#pragma once
#include <QObject>

#include "input/PadIntent.h"

class QTreeView;

namespace qv {

// What an intent does in the main window. The moves are done here on the tree view; an open
// menu or a dialog waiting for an answer takes the intents as its own keys (moves, A chooses,
// B and Start close it); the rest is asked for by signal, so the window's controllers decide.
class PadActions final : public QObject {
    Q_OBJECT
public:
    PadActions(QTreeView& tree, QObject* parent);

    void Perform(qv::PadIntent intent);

signals:
    void playRequested();
    void favouriteRequested();
    void viewCycleRequested();
    void menuRequested();

private:
    bool DriveOpenMenu(PadIntent intent);
    bool DriveOpenDialog(PadIntent intent);
    void Move(int rows);
    void Collapse();
    void Expand();
    void NextLetter();
    void ToParent();

    QTreeView& tree_;
};

}  // namespace qv
