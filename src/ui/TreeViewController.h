#pragma once
#include <QObject>
#include <QPoint>
#include <functional>
#include <string>

#include "catalogue/Favourites.h"
#include "catalogue/TreeArrangement.h"
#include "ui/PlayForm.h"

namespace qv {

struct DetailsState;
struct Program;

// How the game tree is shown: the filter row and the live search, clones grouped or hidden,
// the sort, the personal folders with the favourites and their star, and a game's own menu.
// The choices are remembered in window.inc, the favourites in favourites.inc; the work is done
// by the core (TreeArrangement, Favourites).
class TreeViewController final : public QObject {
    Q_OBJECT
public:
    // details: the panel's state (whether the current game is the user's own).
    TreeViewController(PlayForm& form, Program& program, const DetailsState& details);

    const ViewChoices& Choices() const { return choices_; }
    const FavouriteSet& Favourites() const { return favourites_; }
    const ArrangeCounts& Counts() const { return counts_; }

    // The window's choices were edited: the tree is arranged again (no rebuild); remember:
    // they are kept in window.inc.
    void ChangeView(const ViewChoices& edited, bool remember);
    // Adds the current game to the favourites or removes it.
    void ToggleFavourite();
    // A game's own menu for this node (the current one), offered at this point of the screen.
    void OpenGameMenu(NodeId node, QPoint at);
    // An entry of that menu: passed on while a game is current.
    void RunGameCommand(MenuCommand command, bool checked);
    // The choices are read again after a rebuild of the tree (rebuilt) or of the all-games
    // folder; the favourites folder is added to a rebuilt tree.
    void TreeFilled(bool rebuilt);
    // A counted play changed the last-played dates: the recently played folder is made again.
    void RefreshRecent();
    // The mark of the star and of "Add to Favourites" for the current node.
    void ShowCurrent();
    // The current game's archive folder in the file manager; its title to the clipboard.
    void OpenFolder();
    void CopyName();

signals:
    // A command of the game's menu that others carry out.
    void commandChosen(qv::MenuCommand command, bool checked);

private:
    void Apply(bool remember);
    void ShowCounts();
    std::string CurrentTag() const;
    // Only this top folder is made again (add puts it back); open folders and the current
    // game stay.
    void RemakeFolder(const char* key, const std::function<void(GameTree&, const SnapshotIndex&)>& add);
    DateReader ReadDate() const;

    PlayForm& form_;
    Program& program_;
    const DetailsState& details_;
    ViewChoices choices_;
    ArrangeCounts counts_;
    FavouriteSet favourites_;
    bool favouritesReadable_ = true;
};

}  // namespace qv
