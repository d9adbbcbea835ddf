#pragma once
#include <QObject>
#include <QPoint>
#include <string>

#include "catalogue/Favourites.h"
#include "catalogue/TreeArrangement.h"
#include "ui/PlayForm.h"

class QAction;
class QActionGroup;
class QToolButton;

namespace qv {

class FilterRow;
class GameMenu;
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
    FilterRow& Row() { return *row_; }
    GameMenu& Menu() { return *menu_; }

    // The choices changed: the tree is arranged again (no rebuild) and they are remembered.
    void Apply(bool remember);
    // Adds the current game to the favourites or removes it.
    void ToggleFavourite();
    // A game's own menu for the node at this point of the tree's viewport (keyboard: the
    // current node), shown without waiting.
    void OpenGameMenu(const QPoint& viewportPos, bool keyboard);
    // The choices are read again after a rebuild of the tree (rebuilt) or of the all-games
    // folder; the favourites folder is added to a rebuilt tree.
    void TreeFilled(bool rebuilt);
    // The mark of the star and of "Add to Favourites" for the current node.
    void ShowCurrent();
    // The current game's archive folder in the file manager; its title to the clipboard.
    void OpenFolder();
    void CopyName();

signals:
    // A command of the game's menu that others carry out.
    void commandChosen(qv::MenuCommand command, bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildViewMenu();
    void ShowCounts();
    std::string CurrentTag() const;
    void RunMenu(QAction* chosen);

    PlayForm& form_;
    Program& program_;
    const DetailsState& details_;
    ViewChoices choices_;
    ArrangeCounts counts_;
    FavouriteSet favourites_;
    bool favouritesReadable_ = true;
    FilterRow* row_ = nullptr;
    GameMenu* menu_ = nullptr;
    QAction* grouped_ = nullptr;
    QAction* hideClones_ = nullptr;
    QActionGroup* sortGroup_ = nullptr;
};

}  // namespace qv
