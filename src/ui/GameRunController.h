#pragma once
#include <QObject>
#include <QTimer>

#include "launch/GameWatch.h"
#include "platform/ProcessLauncher.h"

namespace qv {

class DetailsController;
class PlayForm;
class VoiceController;
struct Program;

// A game's start and its watch: the selected game with the panel's switches goes to the
// emulator, the watch timer notices its end, and a start the emulator refused is reported.
class GameRunController final : public QObject {
    Q_OBJECT
public:
    GameRunController(PlayForm& form, Program& program, const DetailsController& details,
                      VoiceController& voice, ProcessLauncher& launcher);

    GameWatch& Watch() { return watch_; }
    bool SafeMode() const { return safeMode_; }
    void SetSafeMode(bool on) { safeMode_ = on; }
    // The load's safe-mode flag; the menu mark shows it, so the first click turns it over.
    void FinishLoad();

    // RunGame for the selected game.
    void RunSelectedGame();
    // One tick of the watch timer.
    void WatchTick();

signals:
    // A game was started and is watched now.
    void gameStarted();
    // The watched game ended (the panel shows the current node again).
    void gameEnded();
    // That game's play was counted (the emulator did not refuse it): its last-played date is new.
    void playCounted();

private:
    // A start the emulator refused: its reason in a message box, the set's audit "bad".
    void ReportFailedStart(const GameWatch::TickResult& tick);

    PlayForm& form_;
    Program& program_;
    const DetailsController& details_;
    VoiceController& voice_;
    ProcessLauncher& launcher_;
    GameWatch watch_;
    QTimer watchTimer_;
    bool safeMode_ = false;
};

}  // namespace qv
