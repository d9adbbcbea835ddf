/*
 * The main window: it builds the title area, the tree pane, a scrolling details column and the
 * cabinet picture, then wires menu actions and clickable labels either to handlers here or to
 * commandChosen for the owner to carry out. Load reads the audit and the game records, builds the
 * tree, places the window and reselects the last game; Refresh and the folder watch later reread
 * or rescan the records and rebuild the tree. The shown view choices live in shownView_: user
 * edits emit viewChoicesEdited, and the owner pushes choices back through ShowViewChoices. Both
 * closing and EndForSignal set quitting_, so records and placement are saved and quitConfirmed is
 * emitted once.
 */
#include "ui/PlayForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/AppVersion.h"
#include "app/WindowPlacement.h"
#include "catalogue/GameTreeBuilder.h"
#include "catalogue/RomLibrary.h"
#include "ui/AboutWindow.h"
#include "ui/BusyCursor.h"
#include "ui/CabinetPicture.h"
#include "ui/ClickLabel.h"
#include "ui/DetailsPanel.h"
#include "ui/FilterRow.h"
#include "ui/GameMenu.h"
#include "ui/ReferenceView.h"
#include "ui/FolderWatch.h"
#include "ui/HelpWindow.h"
#include "ui/PlainLook.h"
#include "ui/PlayFormStyle.h"
#include "ui/TitleArea.h"
#include "ui/GameTreeModel.h"
#include "ui/TreePane.h"
#include "ui/WaitWindow.h"

namespace qv {

PlayForm::PlayForm(Program& program, WaitWindow* wait, QWidget* parent)
    : QMainWindow(parent), program_(program), wait_(wait) {
    setObjectName(QStringLiteral("PlayForm"));
    setWindowTitle(QString::fromLatin1(app_version::ProgramName));
    setWindowIcon(icons_.Icon("logo"));
    resize(1200, 800);
    // Menus come first: BuildLayout's favourite controls add an entry to the Edit menu, and
    // ConnectCommands needs both the menus and the widgets BuildLayout makes.
    menus_ = MainMenus::Build(this, this);
    BuildLayout();
    ConnectCommands();
    ConnectViewChoices();
    ApplyPlayFormLook(*this);
    folderWatch_ = new FolderWatch(this);
    // Each change reported by the watch runs RescanFolders, which rebuilds the tree only when the
    // scan found something different.
    connect(folderWatch_, &FolderWatch::changed, this, [this] { RescanFolders(); });

    // The menu bar starts hidden; the window itself carries the commands so that their keys
    // work all the same.
    addActions(menus_.AllCommands());
    // The search text is selected as well as focused, so typing replaces the previous search.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        pane_->SearchBox()->setFocus(Qt::ShortcutFocusReason);
        pane_->SearchBox()->selectAll();
    });
}

PlayForm::~PlayForm() = default;

void PlayForm::BuildLayout() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("PlayFormBody"));
    title_ = new TitleArea(icons_, central);
    pane_ = new TreePane(tree_, icons_, central);
    // Narrow enough that tree and details share an 800 pixel wide screen.
    pane_->setMinimumWidth(200);

    // The details scroll rather than overlap when the window is smaller than they need.
    auto* scroller = new QScrollArea(central);
    scroller->setObjectName(QStringLiteral("DetailsScroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);  // Tab goes to the controls inside
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Parentless until setWidget reparents it into the scroller.
    auto* details = new QFrame;
    details->setObjectName(QStringLiteral("DetailsHost"));
    details->setFrameShape(QFrame::StyledPanel);
    scroller->setWidget(details);
    auto* detailsColumn = new QVBoxLayout(details);
    detailsColumn->setContentsMargins(12, 12, 12, 12);
    detailsColumn->setSpacing(8);
    details_ = new DetailsPanel;
    reference_ = new ReferenceView;
    // Added before the details, so the star sits at the top right of the column.
    AddFavouriteControls(detailsColumn);
    detailsColumn->addWidget(details_, 0, Qt::AlignTop);
    // The details keep their natural height at the top; the reference view takes the spare height
    // (stretch 1).
    detailsColumn->addWidget(reference_, 1);

    detailsSide_ = scroller;
    // Shares the body row with the scroller at the same stretch; hidden here, so at start the
    // scroller alone takes that room.
    cabinetPicture_ = new CabinetPicture(central);
    cabinetPicture_->hide();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(10, 0, 10, 10);
    body->setSpacing(10);
    // The details get two thirds: at 1024 pixels their switch captions fit whole.
    body->addWidget(pane_, 1);
    body->addWidget(scroller, 2);
    body->addWidget(cabinetPicture_, 2);

    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(title_);
    column->addLayout(body, 1);
    setCentralWidget(central);
}

void PlayForm::ConnectViewChoices() {
    const MainMenus& m = menus_;
    // Each edit updates shownView_ and emits a copy of it; the action's check already follows the
    // user's click.
    connect(m.mGroupClones, &QAction::triggered, this, [this](bool on) {
        shownView_.groupClones = on;
        EditViewChoices(true);
    });
    connect(m.mHideClones, &QAction::triggered, this, [this](bool on) {
        shownView_.hideClones = on;
        EditViewChoices(true);
    });
    connect(m.sortKeys, &QActionGroup::triggered, this, [this](QAction* chosen) {
        shownView_.sort = static_cast<SortKey>(chosen->data().toInt());
        EditViewChoices(true);
    });
    connect(&pane_->Filters(), &FilterRow::changed, this, [this] {
        pane_->Filters().Read(shownView_);
        EditViewChoices(true);
    });
    connect(pane_->SearchBox(), &QLineEdit::textChanged, this, [this](const QString& text) {
        shownView_.search = text.toStdString();
        // Typing in the search box is the only view edit here sent with remember false.
        EditViewChoices(false);
    });
    connect(pane_, &TreePane::gameMenuRequested, this, &PlayForm::gameMenuRequested);
    connect(pane_, &TreePane::gameCommandChosen, this, &PlayForm::gameCommandChosen);
}

void PlayForm::EditViewChoices(bool remember) {
    const ViewChoices edited = shownView_;  // a copy: the receiver may show other choices
    emit viewChoicesEdited(edited, remember);
}

void PlayForm::ShowViewChoices(const ViewChoices& choices, const std::vector<MakerCount>* makers) {
    // Nothing is emitted here: setChecked emits toggled, not triggered, so showing the owner's
    // choices does not loop back through EditViewChoices.
    shownView_ = choices;
    menus_.mGroupClones->setChecked(choices.groupClones);
    menus_.mHideClones->setChecked(choices.hideClones);
    // Each sort action's data holds a SortKey as an int; only the one equal to choices.sort ends
    // up checked.
    for (QAction* entry : menus_.sortKeys->actions())
        entry->setChecked(static_cast<SortKey>(entry->data().toInt()) == choices.sort);
    // A null makers pointer leaves the filter row as it is.
    if (makers != nullptr) pane_->Filters().Show(choices, *makers);
}

void PlayForm::SetShownText(const std::string& text) {
    pane_->Filters().SetShownText(QString::fromStdString(text));
}

void PlayForm::ShowGameMenu(const GameMenuOffer& offer, const QPoint& at) { pane_->ShowGameMenu(offer, at); }

void PlayForm::ConnectCommands() {
    const MainMenus& m = menus_;
    connect(m.mSave, &QAction::triggered, this, [this] { SaveRomInformation(); });
    connect(m.mExit, &QAction::triggered, this, [this] { close(); });
    connect(m.mRefresh, &QAction::triggered, this, [this] { Refresh(); });
    connect(m.mViewHidden, &QAction::triggered, this, [this](bool on) { SetShowHidden(on); });
    connect(m.mViewWorking, &QAction::triggered, this, [this](bool on) { SetShowWorking(on); });
    connect(m.mViewAll, &QAction::triggered, this, [this] { AddAllEmulatedGames(); });
    connect(m.mFullScreen, &QAction::triggered, this, [this] { FullScreen(); });
    connect(m.mNormal, &QAction::triggered, this, [this] { showNormal(); });  // back from Full Screen
    connect(m.mMinimize, &QAction::triggered, this, [this] { MinimizeWindow(); });
    connect(m.mHelp, &QAction::triggered, this, [this] { ShowHelp(HelpTopic::Program); });
    connect(m.mMAMEHelp, &QAction::triggered, this, [this] { ShowHelp(HelpTopic::EmulatorTips); });
    connect(m.mAbout, &QAction::triggered, this, [this] { ShowAbout(); });
    connect(m.mViewPlayable, &QAction::triggered, this, [this](bool on) { SetShowPlayableOnly(on); });
    // Commands carried out by the owner rather than this window: each is forwarded with its
    // action's check state.
    const std::pair<QAction*, MenuCommand> others[] = {
        {m.mVoice, MenuCommand::Voice},
        {m.mConfig, MenuCommand::Options},
        {m.mUpdate, MenuCommand::LiveUpdate},
        {m.mDownloadSnaps, MenuCommand::DownloadScreenshots},
        {m.mMAMEConf, MenuCommand::InitializeMame},
        {m.mSafeMode, MenuCommand::SafeMode},
        {m.mBuildLibrary, MenuCommand::BuildLibrary},
        {m.mVerifyRoms, MenuCommand::VerifyRoms},
        {m.mVerifyAll, MenuCommand::VerifyAll},
        {m.mRename, MenuCommand::Rename},
        {m.mDelete, MenuCommand::Delete},
        {m.mNotes, MenuCommand::Notes},
        {m.mHistory, MenuCommand::History},
        {m.mLog, MenuCommand::Log},
        {m.mScreenshot, MenuCommand::Screenshot},
        {m.mInsertInfo, MenuCommand::InsertInfo},
        {m.mUpdateAll, MenuCommand::UpdateAll},
        {m.mDownloadRoms, MenuCommand::DownloadRoms},
    };
    for (const auto& [action, command] : others)
        connect(action, &QAction::triggered, this,
                [this, command = command](bool checked) { emit commandChosen(command, checked); });

    // A logo click toggles the menu bar, tracked by menuBarShown_.
    connect(title_->Logo(), &ClickLabel::clicked, this, [this] { ShowMenuBar(!menuBarShown_); });
    connect(title_->Logo(), &ClickLabel::doubleClicked, this, [this] {
        Speak(std::string(app_version::ProgramName) + "! Version " + app_version::Version);
    });
    connect(title_->Banner(), &ClickLabel::doubleClicked, this, [this] {
        // Acts only while Insert Info is enabled, so with editing off a double-click on the banner
        // does nothing.
        if (menus_.mInsertInfo->isEnabled()) menus_.mInsertInfo->trigger();
    });
    // A right-click on the banner closes the window, which still asks through closeEvent.
    connect(title_->Banner(), &ClickLabel::rightReleased, this, [this] { close(); });
    connect(title_->MinimizeImage(), &ClickLabel::clicked, this, [this] { MinimizeWindow(); });
    connect(title_->ExitImage(), &ClickLabel::clicked, this, [this] { close(); });

    ClickLabel* count = pane_->CountLabel();
    connect(count, &ClickLabel::clicked, this, [this, count] { Speak(count->text().toStdString()); });
    // A right-press on the count swaps the tree and the file list.
    connect(count, &ClickLabel::rightPressed, this, [this] { pane_->SwapTreeAndFileList(); });

    connect(pane_, &TreePane::nodeSelected, this, &PlayForm::gameChosen);
    connect(pane_, &TreePane::gameActivated, this, [this] { emit playRequested(); });
    connect(pane_, &TreePane::searchRequested, this, &PlayForm::searchRequested);
    // The empty start's button is the menu command, offered while the command is.
    connect(details_, &DetailsPanel::buildLibraryClicked, this, [this] {
        if (menus_.mBuildLibrary->isEnabled()) menus_.mBuildLibrary->trigger();
    });
}

void PlayForm::Load() {
    if (quitting_) return;  // stopped while the emulator was asked about itself
    Options& options = program_.options;
    // speechReady_ stays false until the tree is built, then is set just before voiceCheckDue.
    speechReady_ = false;
    loading_ = true;
    // Before the bar has ever been made this returns at once, so loading does not create it.
    ShowMenuBar(false);

    // Read before the records and the tree, because RebuildTree passes &program_.audit to
    // BuildGameTree.
    program_.audit = ReadAuditFile(program_.appFolder / kAuditFile);
    counts_ = LoadGameRecords(program_.gameRecords, options, program_.host, *program_.log, wait_.Status(),
                              &program_.romLibrary, program_.romFolders);
    // The file's stamp is remembered so Refresh rereads games.inc only when the file has changed
    // since.
    gamesStamp_ = StampOf(options.GamesFile);
    folderWatch_->SetFolders(program_.RomFolders());
    pane_->FillFileList(options.DefaultROMdir);

    menus_.mViewHidden->setChecked(options.ShowHidden);
    menus_.mViewWorking->setChecked(options.ShowWorking);
    // With Speak off, Voice is unchecked; with it on, the check stays as it was.
    if (!options.Speak) menus_.mVoice->setChecked(false);
    editingOffered_ = options.Edit;
    // With editing off, the editing commands are disabled and the Notes entry is relabelled for
    // viewing only.
    if (!options.Edit) {
        for (QAction* action : menus_.EditingCommands()) action->setEnabled(false);
        menus_.mNotes->setText(QStringLiteral("View Game &Notes"));
    }

    addActions(menus_.AllCommands());  // commands added to the menus since construction
    RebuildTree();
    speechReady_ = true;
    emit voiceCheckDue();
    ShowCount();
    // PlaceAtStart is what first shows the window.
    PlaceAtStart();
    Speak(options.Intro);
    // Where the user left off: the game selected when the program ended is selected and shown.
    const std::string selected = ReadSelectedNode(program_.appFolder / kWindowPlacementFile);
    // An empty result means no game was saved; a key no longer in the tree makes SelectKey return
    // false, and the tree keeps its own selection.
    if (!selected.empty()) SelectKey(selected);
    wait_.End();
    // A stop that arrived during the load was deferred into pendingStop_; it runs only now that
    // loading_ is false and the records are whole.
    loading_ = false;
    loaded_ = true;
    emit loaded();
    if (!pendingStop_.empty()) EndForSignal(pendingStop_);
}

void PlayForm::PlaceAtStart() {
    const std::optional<WindowPlacement> saved =
        ReadWindowPlacement(program_.appFolder / kWindowPlacementFile);
    std::vector<ScreenArea> screens;
    // The available area of every screen, without the areas taken by panels and taskbars.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        screens.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    // The larger of the size hint and the set minimum, in each dimension.
    const QSize minimum = minimumSizeHint().expandedTo(minimumSize());
    // Without a saved placement, or when UsablePlacement gives none, or when it is maximised,
    // control falls through to filling the screen.
    const std::optional<WindowPlacement> usable =
        saved ? UsablePlacement(*saved, screens, minimum.width(), minimum.height())
              : std::nullopt;
    if (usable && !usable->maximized) {
        setGeometry(usable->left, usable->top, usable->width, usable->height);
        showNormal();
        return;
    }
    // Without a window manager a maximise request is not honoured; fill the screen anyway.
    if (const QScreen* screen = this->screen()) setGeometry(screen->availableGeometry());
    showMaximized();
}

void PlayForm::SavePlacement() {
    const bool maximized = isMaximized();
    // normalGeometry keeps the size to restore to rather than the screen-filling one, so a later
    // un-maximise comes back at the user's size.
    const QRect area = maximized ? normalGeometry() : geometry();
    const NodeId current = CurrentNode();
    // The selected game's key, or an empty key when nothing is selected.
    const std::string selected = current != NoNode ? tree_.Node(current).Key : std::string();
    const std::string error =
        WriteWindowPlacement(program_.appFolder / kWindowPlacementFile,
                             placementToSave_.value_or(WindowPlacement{
                                 area.x(), area.y(), area.width(), area.height(), maximized}),
                             selected);
    // A failed write is only logged; closing goes on.
    if (!error.empty()) program_.log->WriteLog("Window placement not saved: " + error);
}

void PlayForm::ShowMenuBar(bool visible) {
    menuBarShown_ = visible;
    // The bar is made the first time it is shown: most sessions never show it, and making one
    // loads the style's icons and image plugins (about 0.2 MB).
    if (!visible && !menuWidget()) return;
    // menuBar() makes the bar on its first call; its menus are put in only while it has no
    // actions, so only once.
    QMenuBar* bar = menuBar();
    if (bar->actions().isEmpty()) {
        menus_.PutInBar(*bar);
        StyleMenuBar(*bar);
    }
    // The menus' own entries are hidden as well as the bar.
    for (QMenu* menu : {menus_.file, menus_.edit, menus_.view, menus_.help})
        menu->menuAction()->setVisible(visible);
    bar->setVisible(visible);
}

void PlayForm::SaveRomInformation() {
    // Emitted before SaveGameRecords, so whatever the receivers put into the records in response
    // is written too.
    emit recordsAboutToBeSaved();
    const std::string error = SaveGameRecords(program_.gameRecords, program_.options, program_.host,
                                              *program_.regional, *program_.log);
    // The stamp is taken after our own save, so the next Refresh does not treat that save as an
    // outside change and reread the file.
    if (error.empty()) gamesStamp_ = StampOf(program_.options.GamesFile);  // our own save
    if (!error.empty())
        program_.prompt->Inform("The ROM information could not be saved.\n\n" + error,
                                PromptIcon::Critical, app_version::ProgramName);
}

void PlayForm::SetShowHidden(bool show) {
    // Setting the option, the check and the tree together keeps all three in step when this is
    // called other than from the menu.
    program_.options.ShowHidden = show;
    menus_.mViewHidden->setChecked(show);
    RebuildTree();
}

void PlayForm::SetShowWorking(bool show) {
    program_.options.ShowWorking = show;
    menus_.mViewWorking->setChecked(show);
    RebuildTree();
}

void PlayForm::SetShowPlayableOnly(bool show) {
    program_.options.ShowPlayableOnly = show;
    menus_.mViewPlayable->setChecked(show);
    RebuildTree();
}

void PlayForm::RebuildTree() {
    const SnapshotIndex snapshots(program_.options.SnapDir);
    const NodeId current = CurrentNode();
    // The key, not the NodeId, is kept: after the rebuild the node is found again through
    // tree_.Find.
    const std::string currentKey = current != NoNode ? tree_.Node(current).Key : std::string();
    // The rebuild runs inside the pane's ChangeTree; treeFilled(true) is emitted inside it and
    // treeRebuilt only after the selection is restored.
    pane_->ChangeTree([&] {
        // The personal folders and the arrangement belong to the same rebuild.
        const GameTree::Rebuild rebuild(tree_);
        qv::BuildGameTree(tree_, program_.gameRecords, program_.romLibrary, program_.options,
                          snapshots, &program_.audit);
        emit treeFilled(true);
    });
    // The game that was shown stays selected (and shown again) when it is still in the tree.
    if (!currentKey.empty()) SelectKey(currentKey);
    emit treeRebuilt();
}

bool PlayForm::SelectKey(const std::string& nodeKey) {
    const NodeId node = tree_.Find(nodeKey);
    // Short-circuits: ShowNode is not called for a key missing from the tree.
    return node != NoNode && pane_->ShowNode(node, false);
}

NodeId PlayForm::CurrentNode() const { return pane_->CurrentNode(); }

void PlayForm::ShowNode(NodeId node) { pane_->ShowNode(node, true); }

void PlayForm::EditNodeLabel(NodeId node, std::function<void(const std::string&)> done) {
    // The pane starts the edit from the node's current text and calls done with the result.
    pane_->EditLabel(node, tree_.Node(node).Text, std::move(done));
}

void PlayForm::ChangeTree(const std::function<void()>& change) {
    pane_->ChangeTree(change);
}

void PlayForm::SetSafeModeMark(bool on) { menus_.mSafeMode->setChecked(on); }

void PlayForm::SetVoiceMark(bool on) { menus_.mVoice->setChecked(on); }

void PlayForm::AddFavouriteControls(QBoxLayout* detailsColumn) {
    favourite_ = new QAction(QStringLiteral("Add to Fa&vourites"), this);
    favourite_->setObjectName(QStringLiteral("mFavourite"));
    favourite_->setCheckable(true);
    // Window context: Ctrl+D works wherever focus is in this window.
    favourite_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    favourite_->setShortcutContext(Qt::WindowShortcut);
    menus_.edit->addSeparator();
    menus_.edit->addAction(favourite_);
    connect(favourite_, &QAction::triggered, this,
            [this](bool checked) { emit commandChosen(MenuCommand::Favourite, checked); });

    // The star button with a focus radius of 0, so its gold frame is square-cornered.
    star_ = new FlatButton(0);
    star_->setObjectName(QStringLiteral("IFavourite"));
    star_->setCheckable(true);
    star_->setAutoRaise(true);
    star_->setFocusPolicy(Qt::StrongFocus);
    star_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    star_->setToolTip(QStringLiteral("A favourite game is kept in the Favourites folder (Ctrl+D)"));
    connect(star_, &QToolButton::clicked, this,
            [this](bool checked) { emit commandChosen(MenuCommand::Favourite, checked); });
    detailsColumn->addWidget(star_, 0, Qt::AlignRight);
    // The star comes after the tree and its count in reading order, before the switches.
    QWidget::setTabOrder(pane_->CountLabel(), star_);
    // Starts disabled and unmarked.
    SetFavouriteMark(false, false);
}

// The star and the menu action are kept in step; setChecked emits neither clicked nor triggered,
// so no commandChosen follows.
void PlayForm::SetFavouriteMark(bool enabled, bool on) {
    star_->setEnabled(enabled);
    star_->setChecked(on);
    // A filled star when on, a hollow one when off; &a gives both captions the same mnemonic.
    star_->setText(on ? QStringLiteral("\u2605 F&avourite") : QStringLiteral("\u2606 F&avourite"));
    favourite_->setEnabled(enabled);
    favourite_->setChecked(on);
}

void PlayForm::AddAllEmulatedGames() {
    // Done at most once: when the tree already has a "MAME.ROMS" node nothing happens.
    if (tree_.Find("MAME.ROMS") != NoNode) return;
    BusyCursor busy;
    // The starting caption; wait_.Status() is handed to the adder below along with the yield hook.
    wait_.Begin("Adding all MAME ROMs ... 0%");
    const SnapshotIndex snapshots(program_.options.SnapDir);
    pane_->ChangeTree([&] {
        qv::AddAllEmulatedGames(tree_, program_.romLibrary, program_.gameRecords, snapshots,
                                wait_.Status(), *program_.yield);
        // false here, where RebuildTree sends true.
        emit treeFilled(false);
    });
    wait_.End();
}

void PlayForm::Refresh() {
    pane_->FillFileList(program_.options.DefaultROMdir);
    wait_.Begin("Loading ...");
    // The counts before are kept so that archivesScanned is emitted only when the ROM count grows.
    const RecordCounts before = counts_;
    // games.inc is read again only when it changed on disk since it was read; otherwise the
    // records in memory stay, so F5 loses no play, note or switch not saved yet.
    if (StampOf(program_.options.GamesFile) != gamesStamp_) {
        counts_ = LoadGameRecords(program_.gameRecords, program_.options, program_.host,
                                  *program_.log, wait_.Status(), &program_.romLibrary,
                                  program_.romFolders);
        gamesStamp_ = StampOf(program_.options.GamesFile);
        folderWatch_->SetFolders(program_.RomFolders());
    } else {
        // The file is unchanged on disk, so the records in memory are kept and only the ROM
        // folders are scanned again.
        counts_ = RescanRomFolders(program_.gameRecords, counts_, program_.options,
                                   *program_.log, &program_.romLibrary, program_.romFolders);
    }
    RebuildTree();
    ShowCount();
    wait_.End();
    // Emitted only for a rise in the ROM count, not for a drop or no change.
    if (counts_.RomCount > before.RomCount) emit archivesScanned();
}

void PlayForm::RescanFolders() {
    const RecordCounts before = counts_;
    std::size_t presentBefore = 0, presentAfter = 0;
    // Present is summed as 0 or 1, counting the records whose ROMs were found.
    for (const GameItem& record : program_.gameRecords) presentBefore += record.Present;
    counts_ = RescanRomFolders(program_.gameRecords, counts_, program_.options, *program_.log,
                               &program_.romLibrary, program_.romFolders);
    for (const GameItem& record : program_.gameRecords) presentAfter += record.Present;
    // A folder made after the start is watched from now on.
    folderWatch_->SetFolders(program_.RomFolders());
    // When the ROM count, the byte total and the number of present records are all unchanged, the
    // file list and tree are left alone.
    if (counts_.RomCount == before.RomCount && counts_.RomBytes == before.RomBytes &&
        presentAfter == presentBefore)
        return;
    pane_->FillFileList(program_.options.DefaultROMdir);
    RebuildTree();
    ShowCount();
    if (counts_.RomCount > before.RomCount) emit archivesScanned();
}

void PlayForm::FullScreen() {
    ShowMenuBar(false);
    // Filled explicitly for the same reason as in PlaceAtStart.
    if (const QScreen* screen = this->screen()) setGeometry(screen->availableGeometry());
    showMaximized();
}

void PlayForm::MinimizeWindow() { showMinimized(); }

void PlayForm::ShowHelp(HelpTopic topic) {
    // One help window is made on first use and reused; its closed signal shows this window again.
    if (!help_) {
        help_ = new HelpWindow(program_.appFolder, this);
        help_->setObjectName(QStringLiteral("Help"));
        connect(help_, &HelpWindow::closed, this, [this] { show(); });
    }
    // The main window is hidden while help is open.
    hide();
    help_->ShowTopic(topic);
    help_->show();
    help_->raise();
}

void PlayForm::ShowAbout() {
    hide();
    // Modal: exec blocks until the About window closes, and it can speak through this window.
    AboutWindow about([this](const std::string& text) { Speak(text); }, this);
    about.setObjectName(QStringLiteral("About"));
    about.exec();
    // FullScreen shows the hidden window again, maximised and with the menu bar hidden.
    FullScreen();
}

std::string PlayForm::CountCaption() const {
    // For example "1234 ROMS (" followed by the size from SizeText and ")".
    return std::to_string(counts_.RomCount) + " ROMS (" +
           SizeText(counts_.RomBytes, *program_.regional) + ")";
}

void PlayForm::ShowCount() {
    pane_->CountLabel()->setText(QString::fromStdString(CountCaption()));
}

void PlayForm::Speak(const std::string& text) {
    emit speakRequested(text);
}

bool PlayForm::ConfirmQuit() {
    Prompt& prompt = *program_.prompt;
    if (prompt.Ask(app_version::ProgramName, "Are you sure you want to quit?",
                   PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
        return false;
    // Reached only after Yes; an empty result also means SaveOnExit is off and nothing was
    // written.
    const std::string error = SaveRecordsForQuit();
    // A failed save must not end the program silently: the user's changes would be gone.
    if (!error.empty() &&
        prompt.Ask(app_version::ProgramName,
                   "The ROM information could not be saved.\n\n" + error +
                       "\n\nQuit without saving?",
                   PromptButtons::YesNo, PromptIcon::Exclamation) != PromptAnswer::Yes)
        return false;
    program_.log->WriteLog("", 1);
    return true;
}

std::string PlayForm::SaveRecordsForQuit() {
    if (!program_.options.SaveOnExit) return {};
    emit recordsAboutToBeSaved();
    return SaveGameRecords(program_.gameRecords, program_.options, program_.host,
                           *program_.regional, *program_.log);
}

void PlayForm::EndForSignal(const std::string& signalName) {
    // A second signal, or a signal after a confirmed close, is ignored.
    if (quitting_) return;
    // Half-read records must not be saved over the file: the stop waits until they are in.
    if (loading_) {
        // Kept and run at the end of Load.
        pendingStop_ = signalName;
        return;
    }
    // Set before saving, so a close event caused by quitConfirmed's receivers is accepted without
    // asking again.
    quitting_ = true;
    program_.log->WriteLog("Ending on " + signalName + ".");
    if (loaded_) {  // before the first load (the wizard) there is nothing of the user's to keep
        // The previous games.inc is still whole when this fails; the log says why.
        if (const std::string error = SaveRecordsForQuit(); !error.empty())
            program_.log->WriteLog("The ROM information could not be saved: " + error);
        SavePlacement();
    }
    program_.log->WriteLog("", 1);
    emit quitConfirmed();
}

void PlayForm::closeEvent(QCloseEvent* event) {
    // Already quitting, through EndForSignal or an earlier confirmed close: close without asking
    // or saving again.
    if (quitting_) {
        event->accept();
        return;
    }
    if (!ConfirmQuit()) {
        event->ignore();
        return;
    }
    // Set so any further close event is accepted at once.
    quitting_ = true;
    SavePlacement();
    event->accept();
    emit quitConfirmed();
}

}  // namespace qv
