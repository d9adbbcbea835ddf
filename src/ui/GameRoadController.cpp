/*
 * Connects the play form, the details panel and the program's records. Tree selections, panel
 * clicks and menu actions become changes to one DetailsState; the panel is then redrawn from that
 * state and the result is spoken through the speaker. FinishLoad runs when the form's load reaches
 * its voice check; it sets up the executable, resolutions, switches and safe mode while speech is
 * held back. Games are started through RunSelectedGame, and a one-second timer polls the running
 * game. When the game ends, a failed start is logged, audited and marked in the tree, and the
 * current node is selected again.
 */
#include "ui/GameRoadController.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/EmulatorVersion.h"
#include "details/DetailsSelection.h"
#include "details/StartGuide.h"
#include "launch/ExecutableCycle.h"
#include "launch/GameLauncher.h"
#include "launch/GameLog.h"
#include "launch/RunFailure.h"
#include "launch/VerifyRoms.h"
#include "app/AppVersion.h"
#include "app/TextFile.h"
#include "catalogue/GameTreeBuilder.h"
#include "details/PanelSpeech.h"
#include "voice/MakeSpeakable.h"
#include "ui/BusyCursor.h"
#include "ui/DetailsPanel.h"
#include "ui/ShownAndIdle.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/TreePane.h"

namespace qv {

// The panel is created without a parent; inserting it first into the form's details layout gives
// it one.
GameRoadController::GameRoadController(PlayForm& form, Program& program, SpeechEngine& engine,
                                       ProcessLauncher& launcher)
    : QObject(&form),
      form_(form),
      program_(program),
      launcher_(launcher),
      panel_(new DetailsPanel),
      switches_(state_, program.gameRecords, program.options),
      speaker_(engine, program.options, *program.log),
      watch_(launcher) {
    form.DetailsLayout()->insertWidget(0, panel_, 0, Qt::AlignTop);

    connect(&form, &PlayForm::speakRequested, this, &GameRoadController::Speak);
    connect(&form, &PlayForm::voiceCheckDue, this, &GameRoadController::FinishLoad);
    connect(&form, &PlayForm::nodeSelected, this, &GameRoadController::SelectNode);
    connect(&form, &PlayForm::gameActivated, this, &GameRoadController::RunSelectedGame);

    connect(panel_, &DetailsPanel::switchClicked, this, &GameRoadController::ClickSwitch);
    // Each rating handler first changes the state, then redraws, then speaks the text that the
    // change returned.
    connect(panel_, &DetailsPanel::ratingClicked, this, [this] {
        const std::string text = switches_.ClickRating();
        Render();
        Speak(text);
    });
    connect(panel_, &DetailsPanel::ratingStepped, this, [this](int delta) {
        const std::string text = switches_.StepRating(delta);
        Render();
        Speak(text);
    });
    connect(panel_, &DetailsPanel::labelClicked, this,
            [this](PanelLabel label) { Speak(SpokenLabelText(label, state_)); });
    // The play image is restored before the game starts, so the panel does not keep the hover
    // look.
    connect(panel_, &DetailsPanel::playClicked, this, [this] {
        RestorePlay(state_);
        Render();
        RunSelectedGame();
    });
    connect(panel_, &DetailsPanel::playHovered, this, [this] {
        HoverPlay(state_);
        Render();
    });
    connect(panel_, &DetailsPanel::backgroundHovered, this, [this] {
        // Only an active play image is restored, so moving over the background otherwise changes
        // nothing.
        if (state_.play != PlayImage::Active) return;
        RestorePlay(state_);
        Render();
    });
    connect(panel_, &DetailsPanel::executableClicked, this, [this] {
        Options& options = program_.options;
        // Steps to the next executable, then redetects its label, version, colour and play image.
        options.MameExec = NextExecutable(options.MameExec, program_.host);
        RefreshExecutable();
    });
    connect(panel_, &DetailsPanel::versionDoubleClicked, this, &GameRoadController::RefreshVersion);
    connect(panel_, &DetailsPanel::resolutionClicked, this, &GameRoadController::NextResolution);
    connect(panel_, &DetailsPanel::buildLibraryClicked, this, [this] {
        QAction* build = form_.Menus().mBuildLibrary;
        // Goes through the menu's action, so the panel's button does nothing while that menu entry
        // is disabled.
        if (build->isEnabled()) build->trigger();
    });
    connect(&form, &PlayForm::treeRebuilt, this, &GameRoadController::UpdateGuide);

    const MainMenus& menus = form.Menus();
    menus.mSafeMode->setCheckable(true);
    menus.mSafeMode->setEnabled(true);
    // safeMode_ follows the menu mark; RunSelectedGame copies it into each run.
    connect(menus.mSafeMode, &QAction::triggered, this, [this](bool checked) {
        safeMode_ = checked;
    });
    menus.mVoice->setEnabled(true);
    connect(menus.mVoice, &QAction::triggered, this, [this](bool checked) {
        // "Use Voice" flips the Speak setting; the action's new mark is the new setting. The
        // voice is not checked again here.
        program_.options.Speak = checked;
        form_.Menus().mVoice->setChecked(checked);
    });

    TreePane& pane = form.Pane();
    pane.SearchBox()->setEnabled(true);
    pane.SearchButton()->setEnabled(true);
    connect(pane.SearchBox(), &QLineEdit::returnPressed, this, &GameRoadController::SearchTree);
    connect(pane.SearchButton(), &QToolButton::clicked, this, &GameRoadController::SearchTree);

    watchTimer_.setInterval(1000);
    connect(&watchTimer_, &QTimer::timeout, this, &GameRoadController::WatchTick);
    watchTimer_.start();
    Render();
}

void GameRoadController::Speak(const std::string& text) {
    // Texts asked for while the window is still loading are dropped.
    speaker_.SetReady(form_.SpeechReady() && !quiet_);
    speaker_.Speak(text);
}

void GameRoadController::FinishLoad() {
    // Runs where the window's load checks the voice. The steps before it (executable, resolution
    // cycle, sound and joystick) belong to a load whose speech is not ready yet, so what they
    // would say is not said.
    Options& options = program_.options;
    quiet_ = true;
    RefreshExecutable();
    resolutions_.Build(options.Resolutions);
    // After the cycle is rebuilt, the chosen resolution goes back to automatic.
    state_.resolution = ResolutionCycle::kAuto;
    GameTree& tree = form_.Tree();
    // A switch is clicked only when its option is on and the switch is still off, so a repeated
    // load does not turn it off again. NoNode means no tree node is updated.
    if (options.Sound && !state_.sound.on) switches_.Click(PanelSwitch::Sound, tree, NoNode);
    if (options.Joystick && !state_.joystick.on)
        switches_.Click(PanelSwitch::Joystick, tree, NoNode);
    safeMode_ = InitialSafeMode(options);
    // The mark shows the flag from the start, so the first click turns it the other way.
    form_.Menus().mSafeMode->setChecked(safeMode_);
    quiet_ = false;

    // Speech is allowed again before the voice check.
    speaker_.SetReady(form_.SpeechReady());
    // The voice loads at the first phrase, or once the window is shown and idle; with speech
    // off, not at all.
    speaker_.CheckVoiceWhenWanted();
    if (!options.Speak) form_.Menus().mVoice->setChecked(false);
    WhenShownAndIdle(form_, [this] {
        speaker_.RunDueVoiceCheck();
        if (!program_.options.Speak) form_.Menus().mVoice->setChecked(false);
    });
    UpdateGuide();
}

void GameRoadController::UpdateGuide() {
    // Once a game has been shown, gameShown_ stays set in this class, so the guide stays cleared.
    if (gameShown_) {
        state_.guide.clear();
        state_.offerBuild = false;
    } else {
        int present = 0;
        // Counts records that are present, have a ROM file, and whose file name does not start
        // with '^'.
        for (const GameItem& record : program_.gameRecords)
            present += record.Present && !record.RomFile.empty() && record.RomFile.front() != '^';
        const StartGuide guide =
            GuideFor(program_.romLibrary.Count() == 0, present, program_.RomFolders());
        state_.guide = guide.text;
        // The build offer also needs the menu's Build Library entry to be enabled.
        state_.offerBuild = guide.offerBuild && form_.Menus().mBuildLibrary->isEnabled();
    }
    Render();
}

void GameRoadController::Render() { panel_->Render(state_); }

NodeId GameRoadController::CurrentNode() const {
    TreePane& pane = form_.Pane();
    return pane.Model().NodeOf(pane.View()->currentIndex());
}

void GameRoadController::NodeChanged(NodeId node) {
    GameTreeModel& model = form_.Pane().Model();
    const QModelIndex index = model.IndexOf(node);
    // Emitting dataChanged for that one index makes the view repaint its text and icon without
    // rebuilding the model. A node with no index is skipped.
    if (index.isValid()) emit model.dataChanged(index, index);
}

void GameRoadController::SelectNode(NodeId node) {
    selectedNode_ = node;
    const std::string appFolder = program_.appFolder.string();
    // The frame-rate reader takes a game key and reads that game's log file. appFolder is copied
    // into the lambda. The boolean passes whether the executable label is not red, that is,
    // whether the executable was found.
    SelectionSources sources{
        program_.gameRecords, program_.romLibrary, program_.options, program_.host,
        *program_.regional,
        [this, appFolder](const std::string& key) {
            return ReadFrameRate(GameLogPath(appFolder, key, program_.host), *program_.regional)
                .text;
        },
        state_.executable.colour != colours::Red, &program_.audit};
    const SelectionResult result = qv::SelectNode(state_, form_.Tree(), node, sources);
    // Selecting a folder leaves the panel, the flags and the signals as they were.
    if (result.folder) return;
    if (result.gameShown) gameShown_ = true;
    if (result.nodeChanged) NodeChanged(node);
    Render();
    emit gameShown(node, result);
    if (!result.titleToSpeak.empty()) Speak(MakeSpeakable(result.titleToSpeak));
}

void GameRoadController::ShowEditedTitle(const std::string& title, const std::string* makerLine) {
    // Ampersands are doubled first so the label shows them as text rather than as mnemonics. The
    // limit counts the doubled text, and the tool tip keeps the plain title.
    state_.titleCaption = DoubleAmpersands(title);
    // With a limit of L, a caption of L+10 characters becomes its first L characters followed by
    // "...".
    if (state_.titleCaption.size() > TitleCaptionLimit)
        state_.titleCaption = state_.titleCaption.substr(0, TitleCaptionLimit) + "...";
    state_.titleTooltip = title;
    if (makerLine) state_.maker = PanelText(DoubleAmpersands(*makerLine), colours::Green);
    Render();
}

void GameRoadController::ClickSwitch(PanelSwitch which) {
    const SwitchResult result = switches_.Click(which, form_.Tree(), selectedNode_);
    if (result.nodeChanged) NodeChanged(selectedNode_);
    Render();
    Speak(result.spoken);
}

void GameRoadController::RunSelectedGame() {
    RunRequest request;
    request.selectedGameKey = state_.selectedGameKey;
    // The run takes the switches, resolution and safe mode as they stand at the moment of the
    // request.
    request.switches = state_.Run();
    request.resolution = state_.resolution;
    request.safeMode = safeMode_;
    // Every folder the emulator searches, as its own rompath does: mame.ini's folders stay.
    request.romFolder = JoinRomPath(program_.RomFolders());
    request.currentEmulator = currentEmulator_;
    const GameLauncherServices services{program_.gameRecords, program_.options, program_.host,
                                        program_.appFolder.string(), *program_.log, launcher_,
                                        watch_, speaker_, *program_.prompt, *program_.clock,
                                        *program_.regional};
    speaker_.SetReady(form_.SpeechReady());
    RunGame(request, services);
}

void GameRoadController::WatchTick() {
    const GameWatch::TickResult tick = watch_.Tick(program_.gameRecords, state_.selectedGameKey);
    // Nothing happens until the watched game has ended.
    if (!tick.ended) return;
    {
        // Pending events are handled under a busy cursor, which is restored when the block ends.
        BusyCursor busy;
        QApplication::processEvents();
    }
    if (tick.failed) ReportFailedStart(tick);
    const NodeId node = CurrentNode();
    // Selecting the current node again re-reads the game's details after the run.
    if (node != NoNode) SelectNode(node);
}

void GameRoadController::ReportFailedStart(const GameWatch::TickResult& tick) {
    const GameItem* game = program_.gameRecords.Item(tick.gameKey);
    const std::string title = game ? game->Title : tick.gameKey;
    const std::filesystem::path gameLog =
        GameLogPath(program_.appFolder.string(), tick.gameKey, program_.host);
    // The exit code shows as ? when the tick has none.
    program_.log->WriteLog("Failed: " + title + " (exit code " +
                           (tick.exitCode ? std::to_string(*tick.exitCode) : std::string("?")) +
                           ")");
    // The audit is kept in a file under the app folder. A failure to save it is only logged.
    const std::string error = RecordFailedStart(program_.audit, program_.appFolder / kAuditFile,
                                                game ? game->RomFile : tick.gameKey,
                                                program_.RomFolders(), gameLog);
    if (!error.empty()) program_.log->WriteLog("ROM audit not saved: " + error);
    // The game's nodes show the verdict at once; a rebuild would lose the selection.
    GameTree& tree = form_.Tree();
    // The key is compared ignoring ASCII case, and every node with that tag gets the bad-ROM
    // image, so each place the game appears in the tree is marked.
    for (NodeId id = 0; id < tree.Count(); ++id) {
        if (LowerAscii(tree.Node(id).Tag) != LowerAscii(tick.gameKey)) continue;
        tree.SetImage(id, kRomsBadImage);
        NodeChanged(id);
    }
    program_.prompt->Inform(FailedStartMessage(title, tick.exitCode, gameLog),
                            PromptIcon::Exclamation, app_version::ProgramName);
}

void GameRoadController::RefreshExecutable() {
    const ExecutableDisplay display = DescribeExecutable(program_.options, program_.host);
    // An empty label keeps the previous executable text.
    if (!display.label.empty()) state_.executable.text = display.label;
    RefreshVersion();
    // A missing executable turns the label red and disables play; SelectNode later passes that red
    // state on as the executable being absent.
    state_.executable.colour = display.present ? colours::Green : colours::Red;
    state_.play = display.present ? PlayImage::Normal : PlayImage::Disabled;
    Render();
    if (display.present) Speak(display.spoken);
}

void GameRoadController::RefreshVersion() {
    BusyCursor busy;
    EmulatorVersionCheck check(program_.options, program_.appFolder, program_.host, *program_.log,
                               launcher_, *program_.yield);
    const EmulatorVersion version = check.Detect(program_.options.MameExec, false);
    // A version reported as not available also counts as current.
    currentEmulator_ = version.current || version.text == kNotAvailable;
    program_.mameVersion = version.text;
    state_.version = VersionLabelText(program_.options.MameExec, version.text);
    Render();
}

void GameRoadController::NextResolution() {
    GameItem* game = state_.selectedGameKey.empty()
                        ? nullptr
                        : program_.gameRecords.Item(state_.selectedGameKey);
    // Advance gets the game's record, or null when no game is selected.
    state_.resolution = resolutions_.Advance(state_.resolution, game);
    Render();
}

void GameRoadController::ShowNode(NodeId node) {
    TreePane& pane = form_.Pane();
    const QModelIndex index = pane.Model().IndexOf(node);
    if (!index.isValid()) return;
    // Every ancestor is expanded so the node is visible before the view scrolls to it.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) pane.View()->expand(up);
    pane.View()->scrollTo(index);
    if (pane.View()->currentIndex() == index) {
        SelectNode(node);  // already selected: the view reports no change, run the handler here
    } else {
        pane.View()->setCurrentIndex(index);  // the view reports it and the handler runs
    }
}

void GameRoadController::SearchTree() {
    const std::string text = form_.Pane().SearchBox()->text().toStdString();
    const SearchOutcome outcome = search_.Search(form_.Tree(), CurrentNode(), text);
    // A match is shown and selected; a message appears only when the search found nothing.
    if (outcome.select != NoNode) ShowNode(outcome.select);
    if (!outcome.found) program_.prompt->Inform(outcome.message, PromptIcon::Information);
}

}  // namespace qv
