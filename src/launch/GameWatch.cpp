/*
 * Runs one tick of the running-game watch: it counts seconds while the process lives, and on the
 * first tick that finds it gone it sorts the run into a refused start or a finished one. A refused
 * start restores the play count and last-played text that RunGame saved through Watch. A finished
 * run adds its seconds to the selected record. Both paths end with Clear, so the next tick is
 * idle.
 */
#include "launch/GameWatch.h"

#include <limits>

namespace qv {

GameWatch::TickResult GameWatch::Tick(KeyedCollection& records, const std::string& selectedGameKey) {
    TickResult result;
    if (gameTaskId_ == kNoGame) return result;
    // The counter stops at the largest 32-bit value instead of wrapping. The tick that finds the
    // process gone has also counted its second.
    if (seconds_ < std::numeric_limits<std::int32_t>::max()) ++seconds_;
    if (launcher_.IsRunning(gameTaskId_)) return result;

    result.ended = true;
    result.seconds = seconds_;
    result.exitCode = launcher_.ExitCode(gameTaskId_);
    result.gameKey = gameKey_;
    if (RunEndFailed(result.exitCode, seconds_)) {
        result.failed = true;
        // The undo goes to the record of the started game, gameKey_, not to the currently selected
        // one.
        if (GameItem* game = gameKey_.empty() ? nullptr : records.Item(gameKey_)) {
            if (playCounted_ && game->Plays > 0) --game->Plays;
            game->LastPlayed = lastPlayedBefore_;
        }
        Clear();
        return result;
    }
    // The seconds go to whichever game is selected now, which may not be the one that was started.
    if (!selectedGameKey.empty()) {
        if (GameItem* game = records.Item(selectedGameKey)) {
            // The total stays at the largest 32-bit count rather than wrapping to negative.
            const std::int64_t total = std::int64_t{game->PlaySeconds} + seconds_;
            game->PlaySeconds = total > std::numeric_limits<std::int32_t>::max()
                                    ? std::numeric_limits<std::int32_t>::max()
                                    : static_cast<std::int32_t>(total);
            result.credited = true;
        }
    }
    Clear();
    return result;
}

bool RunEndFailed(std::optional<int> exitCode, std::int32_t seconds) {
    // A missing exit code or a zero one never marks a failure.
    if (!exitCode || *exitCode == 0) return false;
    switch (*exitCode) {
        case 2: case 3: case 5: case 6: return true;
        // Example: code 1 after 2 seconds is a failed start; the same code after 3 seconds is not.
        default: return seconds <= 2;
    }
}

}  // namespace qv
