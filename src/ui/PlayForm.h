#pragma once
#include <QMainWindow>
#include <string>

#include "catalogue/GameRecords.h"
#include "catalogue/GameTree.h"
#include "catalogue/RomAudit.h"
#include <optional>
#include "ui/IconSet.h"
#include "ui/MainMenus.h"
#include "ui/Program.h"

class QVBoxLayout;

namespace qv {

class FolderWatch;
class HelpWindow;
class TitleArea;
class TreePane;
class WaitWindow;

// The main window: title strip, game tree with its count label, and the details side.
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
    void SetShowHidden(bool show);
    void SetShowWorking(bool show);
    void AddAllEmulatedGames();
    // BuildGameTree shown in the view (load, Refresh and the view filters call it).
    void RebuildTree();
    // Selects (and so shows) the node with this key, opening its folder. False when none.
    bool SelectKey(const std::string& nodeKey);
    void Refresh();
    // The folder watch's scan: archives copied in or removed since, into the records in
    // memory; the tree is rebuilt only when something changed.
    void RescanFolders();
    FolderWatch& Watch() { return *folderWatch_; }
    void FullScreen();
    void MinimizeWindow();
    // The help window ("QUORVANE": the program's help, "MAME": the emulator tips) replaces the
    // main window until it is closed; the about box does so while it is open.
    void ShowHelp(const std::string& topic);
    void ShowAbout();
    const std::string& HelpTopic() const { return helpTopic_; }
    HelpWindow* Help() const { return help_; }

    // RomCount + " ROMS (" + SizeText(RomBytes) + ")".
    std::string CountCaption() const;
    const RecordCounts& Counts() const { return counts_; }
    bool SpeechReady() const { return speechReady_; }

    const MainMenus& Menus() const { return menus_; }
    GameTree& Tree() { return tree_; }
    TreePane& Pane() { return *pane_; }
    TitleArea& Title() { return *title_; }
    // The right-hand side: the details panel and the text area are added to this layout.
    QVBoxLayout* DetailsLayout() const { return detailsLayout_; }

signals:
    // The window has something to say (Speak): the logo, the count label, the intro text.
    void speakRequested(const std::string& text);
    // The load reached its voice check: the tree is built and speech may be used. Controllers
    // finish their part of the load here.
    void voiceCheckDue();
    // A node of the tree became the current one; a game node was double-clicked.
    void nodeSelected(NodeId node);
    void gameActivated(NodeId node);
    // The user confirmed the quit question and the records were saved (or not needed): the
    // program ends now.
    void quitConfirmed();
    // A new ROM library was built and loaded; a scan found archives (Refresh or the watch).
    void libraryBuilt();
    // The tree was built again (load, Refresh, filters, library, audit).
    void treeRebuilt();
    // The tree's nodes were just added (rebuilt: the user's tree; otherwise the all-games
    // folder), while the view is still frozen: folders and arrangement may be added now.
    void treeFilled(bool rebuilt);
    void archivesScanned();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLayout();
    void ConnectCommands();
    void ShowCount();
    // The placement saved at the last quit when it still fits a screen, else maximised.
    void PlaceAtStart();
    void SavePlacement();
    void ShowWait(const std::string& status);
    void CloseWait();
    StatusDisplay& Status();
    void Speak(const std::string& text);
    bool ConfirmQuit();

    Program& program_;
    WaitWindow* wait_;
    NoStatusDisplay noStatus_;
    GameTree tree_;
    IconSet icons_;
    MainMenus menus_;
    TitleArea* title_ = nullptr;
    TreePane* pane_ = nullptr;
    QVBoxLayout* detailsLayout_ = nullptr;
    HelpWindow* help_ = nullptr;  // created on first use
    std::string helpTopic_;
    FolderWatch* folderWatch_ = nullptr;
    std::optional<ArchiveStamp> gamesStamp_;  // games.inc as it was read
    RecordCounts counts_;
    bool menuBarShown_ = true;
    bool speechReady_ = false;
    bool quitting_ = false;
};

}  // namespace qv
