#pragma once
#include <QMainWindow>
#include <functional>
#include <string>

#include "app/WindowPlacement.h"
#include "catalogue/GameRecords.h"
#include "catalogue/GameTree.h"
#include "catalogue/RomAudit.h"
#include "catalogue/TreeArrangement.h"
#include <optional>
#include "ui/HelpWindow.h"
#include "ui/IconSet.h"
#include "ui/MainMenus.h"
#include "ui/Program.h"
#include "ui/WaitWindow.h"

class QBoxLayout;
class QToolButton;

namespace qv {

class CabinetPicture;
class DetailsPanel;
class FolderWatch;
struct GameMenuOffer;
class ReferenceView;
class TitleArea;
class TreePane;
class WaitWindow;

// The menu commands the window does not carry out itself: it reports them as chosen.
enum class MenuCommand {
    Voice, Options, LiveUpdate, DownloadScreenshots, InitializeMame, SafeMode, BuildLibrary,
    VerifyRoms, VerifyAll, Rename, Delete, Notes, History, Log, Screenshot, InsertInfo,
    UpdateAll, DownloadRoms,
    // A game's own menu and the favourite commands.
    Play, Info, DownloadScreenshot, DownloadMarquee, HideGame, Favourite, OpenFolder, CopyName,
};

// The main window: title strip, game tree with its count label, and the details side (the
// details panel and the reference view). It says what the user did through its signals and
// shows what it is told through its setters; controllers decide.
class PlayForm final : public QMainWindow {
    Q_OBJECT
public:
    // wait may be null (no wait window); it is shown by start-up and closed by Load().
    PlayForm(Program& program, WaitWindow* wait, QWidget* parent = nullptr);
    ~PlayForm() override;

    // The window load: records, check marks, editing rules, tree, count label; then shows the
    // window maximised and closes the wait window.
    void Load();

    // The four menus shown or hidden together.
    void ShowMenuBar(bool visible);
    bool MenuBarShown() const { return menuBarShown_; }

    // Window commands (also reachable through the menus).
    void SaveRomInformation();
    // The program was told to stop (logout, shutdown, a closed terminal): nobody can be asked,
    // so it ends as a confirmed Quit does, the records saved when the options say so.
    void EndForSignal(const std::string& signalName);
    void SetShowHidden(bool show);
    void SetShowWorking(bool show);
    void SetShowPlayableOnly(bool show);
    void AddAllEmulatedGames();
    // BuildGameTree shown in the view (load, Refresh and the view filters call it).
    void RebuildTree();
    // Selects (and so shows) the node with this key, opening its folder. False when none.
    bool SelectKey(const std::string& nodeKey);
    // The node of the tree's current row, NoNode when none.
    NodeId CurrentNode() const;
    // Opens the node's folders and makes it current; a node current already is chosen again.
    void ShowNode(NodeId node);
    // In-place editing of a node's label; done gets the new text.
    void EditNodeLabel(NodeId node, std::function<void(const std::string&)> done);
    // Runs a change of the tree's nodes with the view frozen (see TreePane::ChangeTree).
    void ChangeTree(const std::function<void()>& change);

    // The marks of "Safe Mode" and "Use Voice".
    void SetSafeModeMark(bool on);
    void SetVoiceMark(bool on);
    // The favourite star beside the details and "Add to Favourites" (Ctrl+D): enabled for a
    // game whose favourites can be saved; on: the game is a favourite.
    void SetFavouriteMark(bool enabled, bool on);
    // The view choices the filter row and the View menu show; makers (when given) fill the
    // maker list.
    void ShowViewChoices(const ViewChoices& choices, const std::vector<MakerCount>* makers = nullptr);
    // "1,204 of 39,372 shown" beside the filters.
    void SetShownText(const std::string& text);
    // A game's own menu with these entries available, at this point of the screen.
    void ShowGameMenu(const GameMenuOffer& offer, const QPoint& at);
    // Whether the editing commands are offered (the Edit setting as the load found it).
    bool EditingOffered() const { return editingOffered_; }
    void Refresh();
    // The folder watch's scan: archives copied in or removed since, into the records in
    // memory; the tree is rebuilt only when something changed.
    void RescanFolders();
    FolderWatch& Watch() { return *folderWatch_; }
    void FullScreen();
    void MinimizeWindow();
    // The help window replaces the main window until it is closed; the about box does so
    // while it is open.
    void ShowHelp(HelpTopic topic);
    void ShowAbout();
    HelpWindow* Help() const { return help_; }

    // RomCount + " ROMS (" + SizeText(RomBytes) + ")".
    std::string CountCaption() const;
    const RecordCounts& Counts() const { return counts_; }
    bool SpeechReady() const { return speechReady_; }

    GameTree& Tree() { return tree_; }
    // The window's parts, for the wiring that connects them.
    const MainMenus& Menus() const { return menus_; }
    TreePane& Pane() { return *pane_; }
    TitleArea& Title() { return *title_; }
    DetailsPanel& Details() { return *details_; }
    ReferenceView& Reference() { return *reference_; }
    // The scrolled side of the details, and the Cabinet view's picture in its place (hidden
    // outside that view).
    QWidget* DetailsSide() const { return detailsSide_; }
    CabinetPicture& CabinetPictureView() { return *cabinetPicture_; }
    // While the Cabinet view fills the screen, the placement saved at the quit is the one the
    // window had before it; nullopt: the window's own.
    void SetPlacementToSave(std::optional<WindowPlacement> placement) { placementToSave_ = placement; }

signals:
    // The window has something to say (Speak): the logo, the count label, the intro text.
    void speakRequested(const std::string& text);
    // The load reached its voice check: the tree is built and speech may be used. Controllers
    // finish their part of the load here.
    void voiceCheckDue();
    // A node of the tree became the current one (or was chosen again).
    void gameChosen(qv::NodeId node);
    // A double click or Enter on a game node.
    void playRequested();
    // The search box asked for the next node holding this text.
    void searchRequested(const std::string& text);
    // A menu command the window leaves to others; checked: the command's new mark.
    void commandChosen(qv::MenuCommand command, bool checked);
    // The filters, the search text, the grouping or the sort were changed: the choices as the
    // window now shows them. remember: a choice to keep (the search text is not kept).
    void viewChoicesEdited(const qv::ViewChoices& choices, bool remember);
    // A game's own menu was asked for on this node (now the current one); at: where it goes.
    void gameMenuRequested(qv::NodeId node, QPoint at);
    // An entry of a game's own menu.
    void gameCommandChosen(qv::MenuCommand command, bool checked);
    // The user confirmed the quit question and the records were saved (or not needed): the
    // program ends now.
    void quitConfirmed();
    // The records are about to be written to games.inc: what is still on screen goes in first.
    void recordsAboutToBeSaved();
    // The tree was built again (load, Refresh, filters, library, audit).
    void treeRebuilt();
    // The tree's nodes were just added (rebuilt: the user's tree; otherwise the all-games
    // folder), while the view is still frozen: folders and arrangement may be added now.
    void treeFilled(bool rebuilt);
    // A scan found archives (Refresh or the watch).
    void archivesScanned();
    // The load has placed and shown the window.
    void loaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void AddFavouriteControls(QBoxLayout* detailsColumn);
    void ConnectCommands();
    void ConnectViewChoices();
    void EditViewChoices(bool remember);
    void ShowCount();
    // The placement saved at the last quit when it still fits a screen, else maximised.
    void PlaceAtStart();
    void SavePlacement();
    void Speak(const std::string& text);
    bool ConfirmQuit();
    // Saved when the options say so; the error, or empty.
    std::string SaveRecordsForQuit();

    Program& program_;
    Waiting wait_;
    GameTree tree_;
    IconSet icons_;
    MainMenus menus_;
    TitleArea* title_ = nullptr;
    TreePane* pane_ = nullptr;
    DetailsPanel* details_ = nullptr;
    ReferenceView* reference_ = nullptr;
    HelpWindow* help_ = nullptr;  // created on first use
    QToolButton* star_ = nullptr;
    QAction* favourite_ = nullptr;
    FolderWatch* folderWatch_ = nullptr;
    QWidget* detailsSide_ = nullptr;
    CabinetPicture* cabinetPicture_ = nullptr;
    std::optional<WindowPlacement> placementToSave_;
    std::optional<ArchiveStamp> gamesStamp_;  // games.inc as it was read
    RecordCounts counts_;
    ViewChoices shownView_;  // what the filter row and the View menu show
    bool menuBarShown_ = true;
    bool speechReady_ = false;
    bool editingOffered_ = true;
    bool quitting_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    std::string pendingStop_;  // a stop signal that came while loading
};

}  // namespace qv
