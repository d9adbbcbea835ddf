/*
 * Owns the details panel's DetailsState and turns node selections, panel clicks and load steps
 * into changes to it, each followed by Render so the panel shows the new state. The switches
 * object works on the same state together with the program's records and options, and the
 * resolution cycle steps the state's resolution. Executable and version refreshes write into the
 * program's options and version text. Spoken feedback goes out through speakRequested, except
 * while quiet_ is set during FinishLoad.
 */
#include "ui/DetailsController.h"

#include "app/EmulatorVersion.h"
#include "details/StartGuide.h"
#include "launch/ExecutableCycle.h"
#include "launch/GameLog.h"
#include "voice/MakeSpeakable.h"
#include "ui/BusyCursor.h"
#include "ui/DetailsPanel.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"

namespace qv {

DetailsController::DetailsController(PlayForm& form, DetailsPanel& panel, Program& program,
                                     ProcessLauncher& launcher)
    : QObject(&form),
      form_(form),
      panel_(panel),
      program_(program),
      launcher_(launcher),
      switches_(state_, program.gameRecords, program.options) {
    // The panel shows the default state from construction on.
    Render();
}

void DetailsController::Speak(const std::string& text) {
    if (!quiet_) emit speakRequested(text);
}

void DetailsController::Render() { panel_.Render(state_); }

void DetailsController::FinishLoad() {
    // Runs where the window's load checks the voice. The steps here belong to a load whose
    // speech is not ready yet, so what they would say is not said.
    Options& options = program_.options;
    // quiet_ silences RefreshExecutable's spoken name and the sound and joystick clicks below, and
    // is cleared once they are done.
    quiet_ = true;
    RefreshExecutable();
    resolutions_.Build(options.Resolutions);
    state_.resolution = ResolutionCycle::kAuto;
    GameTree& tree = form_.Tree();
    // A switch is clicked only when the options want it and the state has it off, so one that is
    // already on is not clicked again.
    if (options.Sound && !state_.sound.on) switches_.Click(PanelSwitch::Sound, tree, NoNode);
    if (options.Joystick && !state_.joystick.on)
        switches_.Click(PanelSwitch::Joystick, tree, NoNode);
    quiet_ = false;
}

void DetailsController::UpdateGuide() {
    // gameShown_ is set by SelectNode and never cleared in this file, so once a game has been
    // shown the guide stays empty.
    if (gameShown_) {
        state_.guide.clear();
        state_.offerBuild = false;
    } else {
        int present = 0;
        // Counts records marked present whose ROM file name is non-empty and does not start with
        // '^'; present records "pacman", "^x" and "" give 1.
        for (const GameItem& record : program_.gameRecords)
            present += record.Present && !record.RomFile.empty() && record.RomFile.front() != '^';
        const StartGuide guide =
            GuideFor(program_.romLibrary.Count() == 0, present, program_.RomFolders());
        state_.guide = guide.text;
        // The build button is offered only when the guide asks for it and the form offers editing.
        state_.offerBuild = guide.offerBuild && form_.EditingOffered();
    }
    Render();
}

void DetailsController::SelectNode(NodeId node) {
    selectedNode_ = node;
    SelectionSources sources{
        program_.gameRecords, program_.romLibrary, program_.options, program_.host,
        *program_.regional,
        [this, appFolder = program_.appFolder.string()](const std::string& key) {
            return ReadFrameRate(GameLogPath(appFolder, key, program_.host), *program_.regional)
                .text;
        },
        state_.executable.colour != colours::Red, &program_.audit};
    const SelectionResult result = qv::SelectNode(state_, form_.Tree(), node, sources);
    // Choosing a folder leaves the panel, the signals and the speech alone.
    if (result.folder) return;
    if (result.gameShown) gameShown_ = true;
    Render();
    emit gameShown(node, result);
    // An empty title says nothing.
    if (!result.titleToSpeak.empty()) Speak(MakeSpeakable(result.titleToSpeak));
}

void DetailsController::ReselectCurrent() {
    const NodeId node = form_.CurrentNode();
    if (node != NoNode) SelectNode(node);
}

void DetailsController::ShowEditedTitle(const std::string& title, const std::string* makerLine) {
    state_.titleCaption = DoubleAmpersands(title);
    // The limit is checked after the ampersands are doubled, so each "&" counts twice; the tooltip
    // keeps the undoubled full title.
    if (state_.titleCaption.size() > TitleCaptionLimit)
        state_.titleCaption = state_.titleCaption.substr(0, TitleCaptionLimit) + "...";
    state_.titleTooltip = title;
    if (makerLine) state_.maker = PanelText(DoubleAmpersands(*makerLine), colours::Green);
    Render();
}

void DetailsController::ClickSwitch(PanelSwitch which) {
    const SwitchResult result = switches_.Click(which, form_.Tree(), selectedNode_);
    Render();
    Speak(result.spoken);
}

void DetailsController::ClickRating() {
    const std::string text = switches_.ClickRating();
    Render();
    Speak(text);
}

void DetailsController::StepRating(int delta) {
    const std::string text = switches_.StepRating(delta);
    Render();
    Speak(text);
}

void DetailsController::ClickLabel(PanelLabel label) { Speak(SpokenLabelText(label, state_)); }

void DetailsController::ClickPlay() {
    RestorePlay(state_);
    Render();
    emit playRequested();
}

void DetailsController::HoverPlay() {
    qv::HoverPlay(state_);
    Render();
}

void DetailsController::HoverBackground() {
    if (state_.play != PlayImage::Active) return;
    RestorePlay(state_);
    Render();
}

void DetailsController::NextExecutable() {
    Options& options = program_.options;
    // Moves the options to the next executable, then refreshes its label, version and play image.
    options.MameExec = qv::NextExecutable(options.MameExec, program_.host);
    RefreshExecutable();
}

void DetailsController::RefreshExecutable() {
    const ExecutableDisplay display = DescribeExecutable(program_.options, program_.host);
    // An empty label keeps the previous text.
    if (!display.label.empty()) state_.executable.text = display.label;
    RefreshVersion();
    // A missing executable turns the label red, disables the play image and is not spoken.
    state_.executable.colour = display.present ? colours::Green : colours::Red;
    state_.play = display.present ? PlayImage::Normal : PlayImage::Disabled;
    Render();
    if (display.present) Speak(display.spoken);
}

void DetailsController::RefreshVersion() {
    // The busy cursor stays up for the whole detection, which runs the emulator through the
    // launcher.
    BusyCursor busy;
    EmulatorVersionCheck check(program_.options, program_.appFolder, program_.host, *program_.log,
                               launcher_, *program_.yield);
    const EmulatorVersion version = check.Detect(program_.options.MameExec, false);
    // An unavailable version counts as current.
    currentEmulator_ = version.current || version.text == kNotAvailable;
    program_.mameVersion = version.text;
    state_.version = VersionLabelText(program_.options.MameExec, version.text);
    Render();
}

void DetailsController::NextResolution() {
    // With no selected game key, Advance is given a null game.
    GameItem* game = state_.selectedGameKey.empty()
                        ? nullptr
                        : program_.gameRecords.Item(state_.selectedGameKey);
    state_.resolution = resolutions_.Advance(state_.resolution, game);
    Render();
}

}  // namespace qv
