#pragma once
#include <QMenu>
#include <optional>

#include "ui/PlayForm.h"

namespace qv {

// What a game's own menu may offer; an entry that cannot act is shown disabled.
struct GameMenuOffer {
    bool play = false;
    bool favourite = false;  // the game is a favourite now
    bool history = false;
    bool info = false;
    bool screenshot = false;
    bool marquee = false;
    bool hide = false;
    bool hidden = false;     // the game is hidden now
    bool folder = false;
};

// A game's own menu in the tree (right click or the Menu key on a game node). The entries
// carry object names (gmPlay, gmFavourite ...) and emit their own triggered signals.
class GameMenu final : public QMenu {
    Q_OBJECT
public:
    explicit GameMenu(QWidget* parent = nullptr);
    void Offer(const GameMenuOffer& offer);
    // The command an entry of this menu stands for.
    static std::optional<MenuCommand> CommandOf(const QAction* entry);

    QAction* play;
    QAction* favourite;
    QAction* history;
    QAction* info;
    QAction* screenshot;
    QAction* marquee;
    QAction* hideGame;
    QAction* folder;
    QAction* copyName;
};

}  // namespace qv
