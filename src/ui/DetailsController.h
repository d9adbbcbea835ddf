#pragma once
#include <QObject>
#include <string>

#include "details/DetailsSelection.h"
#include "details/DetailsState.h"
#include "details/PanelSpeech.h"
#include "details/PanelSwitches.h"
#include "launch/ResolutionCycle.h"
#include "platform/ProcessLauncher.h"

namespace qv {

class DetailsPanel;
class PlayForm;
struct Program;

// The details panel's state: a chosen node fills it, the switches and the rating change the
// record or the run-time switches, the executable, version and resolution labels cycle and
// refresh. It renders into the panel and says what the panel's clicks say.
class DetailsController final : public QObject {
    Q_OBJECT
public:
    // launcher: for the emulator's version run.
    DetailsController(PlayForm& form, DetailsPanel& panel, Program& program,
                      ProcessLauncher& launcher);

    const DetailsState& State() const { return state_; }
    // The emulator in use is a current one (or unknown): the launch picks its command layout.
    bool CurrentEmulator() const { return currentEmulator_; }

    // The node selection of the panel (also after a search and after a game ended).
    void SelectNode(NodeId node);
    // The current node again, after a game ended.
    void ReselectCurrent();
    // The load's part of the panel: executable, resolution cycle, sound and joystick, said
    // nothing of; then the empty-start guide.
    void FinishLoad();
    // With no game shown: the empty-start guide (library, archives, selection).
    void UpdateGuide();
    // The title label and, when given, the maker line (in green) show an edited title.
    void ShowEditedTitle(const std::string& title, const std::string* makerLine);

    // The panel's clicks.
    void ClickSwitch(PanelSwitch which);
    void ClickRating();
    void StepRating(int delta);
    void ClickLabel(PanelLabel label);
    void ClickPlay();
    void HoverPlay();
    void HoverBackground();
    void NextExecutable();
    void RefreshVersion();
    void NextResolution();

signals:
    void speakRequested(const std::string& text);
    // The panel showed a game; the title is spoken after this.
    void gameShown(qv::NodeId node, const qv::SelectionResult& result);
    // The play image was clicked.
    void playRequested();

private:
    void Speak(const std::string& text);
    void RefreshExecutable();
    void Render();

    PlayForm& form_;
    DetailsPanel& panel_;
    Program& program_;
    ProcessLauncher& launcher_;
    DetailsState state_;
    PanelSwitches switches_;
    ResolutionCycle resolutions_;
    NodeId selectedNode_ = NoNode;
    bool currentEmulator_ = true;
    bool quiet_ = false;      // load steps that run before speech is ready
    bool gameShown_ = false;  // a game was shown since the start: no guide
};

}  // namespace qv
