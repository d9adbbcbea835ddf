/*
 * Builds a game's context menu, giving each action its MenuCommand as integer data, an object name
 * and a tool tip. CommandOf maps a triggered action back to its command. Offer then enables or
 * disables the entries, and sets the favourite caption and the hidden mark, from a GameMenuOffer
 * for the game at hand.
 */
#include "ui/GameMenu.h"

namespace qv {

namespace {
// The command is stored as an int in the action's data, so CommandOf can recover it from whichever
// QAction the menu reports.
QAction* Entry(QMenu* menu, MenuCommand command, const char* name, const char* caption,
              const char* tip) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setData(static_cast<int>(command));
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(QString::fromUtf8(tip));
    return action;
}
}  // namespace

GameMenu::GameMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("GameMenu"));
    // Qt hides the tool tips of menu entries unless this is set.
    setToolTipsVisible(true);
    play = Entry(this, MenuCommand::Play, "gmPlay", "&Play", "Start the game in the emulator");
    favourite = Entry(this, MenuCommand::Favourite, "gmFavourite", "Add to &Favourites", "Mark the game as a favourite (Ctrl+D)");
    favourite->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    addSeparator();
    history = Entry(this, MenuCommand::History, "gmHistory", "Show &History", "The game's entry in the history file");
    info = Entry(this, MenuCommand::Info, "gmInfo", "Show &Info", "The game's entry in the emulator information file");
    screenshot = Entry(this, MenuCommand::DownloadScreenshot, "gmScreenshot", "Download &Screenshot", "Fetch the game's screenshot");
    marquee = Entry(this, MenuCommand::DownloadMarquee, "gmMarquee", "Download &Marquee", "Fetch the game's marquee");
    addSeparator();
    hideGame = Entry(this, MenuCommand::HideGame, "gmHide", "Hi&de", "Hide the game from the tree (View My Hidden ROMs shows it)");
    hideGame->setCheckable(true);
    folder = Entry(this, MenuCommand::OpenFolder, "gmFolder", "Open Containing F&older", "Show the game's archive in the file manager");
    copyName = Entry(this, MenuCommand::CopyName, "gmCopyName", "&Copy Name", "Copy the game's title to the clipboard");
}

// Gives nullopt for a null entry or for data that does not convert to an int; any other int is
// cast to a MenuCommand as it stands.
std::optional<MenuCommand> GameMenu::CommandOf(const QAction* entry) {
    bool ok = false;
    const int value = entry != nullptr ? entry->data().toInt(&ok) : 0;
    if (!ok) return std::nullopt;
    return static_cast<MenuCommand>(value);
}

// Favourite and Copy Name are never disabled here; only the favourite caption follows the offer.
void GameMenu::Offer(const GameMenuOffer& o) {
    play->setEnabled(o.play);
    favourite->setText(o.favourite ? QStringLiteral("Remove from &Favourites")
                                   : QStringLiteral("Add to &Favourites"));
    history->setEnabled(o.history);
    info->setEnabled(o.info);
    screenshot->setEnabled(o.screenshot);
    marquee->setEnabled(o.marquee);
    hideGame->setEnabled(o.hide);
    hideGame->setChecked(o.hidden);
    folder->setEnabled(o.folder);
}

}  // namespace qv
