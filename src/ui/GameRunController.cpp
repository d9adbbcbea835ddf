/*
 * Starts the selected game and watches it until it ends. RunSelectedGame packs the details
 * controller's selected key, run switches and resolution, the safe-mode flag and the ROM folders
 * into a RunRequest, then hands it to RunGame along with the program's services and this
 * controller's watch. The watch timer calls WatchTick every second, and GameWatch decides whether
 * the watched game has ended. An ended game either goes to ReportFailedStart, when the tick marks
 * it failed, or emits playCounted; gameEnded follows in both cases. FinishLoad sets safeMode_ from
 * the loaded options.
 */
#include "ui/GameRunController.h"

#include <QApplication>

#include "app/AppVersion.h"
#include "app/TextFile.h"
#include "catalogue/GameTreeBuilder.h"
#include "launch/GameLauncher.h"
#include "launch/GameLog.h"
#include "launch/RunFailure.h"
#include "launch/VerifyRoms.h"
#include "ui/BusyCursor.h"
#include "ui/DetailsController.h"
#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/VoiceController.h"

namespace qv {

GameRunController::GameRunController(PlayForm& form, Program& program,
                                     const DetailsController& details, VoiceController& voice,
                                     ProcessLauncher& launcher)
    : QObject(&form),
      form_(form),
      program_(program),
      details_(details),
      voice_(voice),
      launcher_(launcher),
      watch_(launcher) {
    // The timer starts here and runs for the controller's whole life, so a game's end is noticed
    // up to one second after it happens.
    watchTimer_.setInterval(1000);
    connect(&watchTimer_, &QTimer::timeout, this, &GameRunController::WatchTick);
    watchTimer_.start();
}

void GameRunController::FinishLoad() {
    // The form's safe-mode mark is set from the same value, so the menu and the flag agree from
    // the start.
    safeMode_ = InitialSafeMode(program_.options);
    form_.SetSafeModeMark(safeMode_);
}

void GameRunController::RunSelectedGame() {
    const DetailsState& state = details_.State();
    RunRequest request;
    request.selectedGameKey = state.selectedGameKey;
    request.switches = state.Run();
    request.resolution = state.resolution;
    request.safeMode = safeMode_;
    // Every folder the emulator searches, as its own rompath does: mame.ini's folders stay.
    request.romFolder = JoinRomPath(program_.RomFolders());
    request.currentEmulator = details_.CurrentEmulator();
    const GameLauncherServices services{program_.gameRecords, program_.options, program_.host,
                                        program_.appFolder.string(), *program_.log, launcher_,
                                        watch_, voice_.Ready(), *program_.prompt, *program_.clock,
                                        *program_.regional};
    // RunGame may return without a watched process; gameStarted is emitted only when the watch is
    // watching after the call.
    RunGame(request, services);
    if (watch_.Watching()) emit gameStarted();
}

void GameRunController::WatchTick() {
    // The tick is judged against the key that is selected now.
    const GameWatch::TickResult tick =
        watch_.Tick(program_.gameRecords, details_.State().selectedGameKey);
    // Nothing happens until the watch reports the end.
    if (!tick.ended) return;
    {
        // The busy cursor lasts only while pending events are processed, so the window is
        // repainted before the report or the signals; the block's end restores the cursor.
        BusyCursor busy;
        QApplication::processEvents();
    }
    // A failed start and a counted play exclude each other; gameEnded is emitted either way.
    if (tick.failed) ReportFailedStart(tick);
    else emit playCounted();
    emit gameEnded();
}

void GameRunController::ReportFailedStart(const GameWatch::TickResult& tick) {
    const GameItem* game = program_.gameRecords.Item(tick.gameKey);
    // A key with no record falls back to the key itself for the title and the ROM file.
    const std::string title = game ? game->Title : tick.gameKey;
    const std::filesystem::path gameLog =
        GameLogPath(program_.appFolder.string(), tick.gameKey, program_.host);
    // The log shows "?" when the tick carries no exit code.
    program_.log->WriteLog("Failed: " + title + " (exit code " +
                           (tick.exitCode ? std::to_string(*tick.exitCode) : std::string("?")) +
                           ")");
    // RecordFailedStart returns an error text, empty on success; a failure to save is only logged
    // and the report goes on.
    const std::string error = RecordFailedStart(program_.audit, program_.appFolder / kAuditFile,
                                                game ? game->RomFile : tick.gameKey,
                                                program_.RomFolders(), gameLog);
    if (!error.empty()) program_.log->WriteLog("ROM audit not saved: " + error);
    // The game's nodes show the verdict at once; a rebuild would lose the selection.
    GameTree& tree = form_.Tree();
    // Every node whose Tag matches the key, ignoring ASCII case, gets the bad picture, so a game
    // listed under several folders changes in each.
    for (NodeId id = 0; id < tree.Count(); ++id) {
        if (LowerAscii(tree.Node(id).Tag) != LowerAscii(tick.gameKey)) continue;
        tree.SetImage(id, kRomsBadImage);
    }
    // The message box comes last, after the log, the audit and the tree are updated.
    program_.prompt->Inform(FailedStartMessage(title, tick.exitCode, gameLog),
                            PromptIcon::Exclamation, app_version::ProgramName);
}

}  // namespace qv
