#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/KeyedCollection.h"
#include "platform/ProcessLauncher.h"

namespace qv {

// The running-game watch. The main window ticks it once a second from its timer; the watch owns
// GameTaskId and the seconds counter. Only one game is watched at a time.
class GameWatch {
public:
    static constexpr ProcessId kNoGame = -1;

    explicit GameWatch(ProcessLauncher& launcher) : launcher_(launcher) {}

    // Drops any game being watched (its seconds are not stored) and resets the counter.
    void Clear() {
        gameTaskId_ = kNoGame;
        seconds_ = 0;
        gameKey_.clear();
        lastPlayedBefore_.clear();
        playCounted_ = false;
    }
    // Starts watching a process that RunGame has just started. The game's key and its play
    // count and last-played text from before the start let a failed start be taken back.
    void Watch(ProcessId id, std::string gameKey = {}, std::string lastPlayedBefore = {},
               bool playCounted = false) {
        gameTaskId_ = id;
        seconds_ = 0;
        gameKey_ = std::move(gameKey);
        lastPlayedBefore_ = std::move(lastPlayedBefore);
        playCounted_ = playCounted;
    }
    const std::string& GameKey() const { return gameKey_; }

    ProcessId GameTaskId() const { return gameTaskId_; }
    std::int32_t PlaySecondsCounter() const { return seconds_; }
    bool Watching() const { return gameTaskId_ != kNoGame; }

    struct TickResult {
        bool ended = false;           // the game ended on this tick: refresh the details panel
        std::int32_t seconds = 0;     // seconds counted for that run
        bool credited = false;        // whether a record received them
        bool failed = false;          // the emulator refused to run the game (RunEndFailed)
        std::optional<int> exitCode;  // when the launcher knows it
        std::string gameKey;          // the game that was started
    };

    // One timer tick. While the process runs it counts a second; on the first tick that finds it
    // gone it adds the counted seconds to the PlaySeconds of selectedGameKey's record (when
    // there is one), goes back to idle and reports that the panel must be refreshed. A start the
    // emulator refused (RunEndFailed) counts nothing: no seconds, and the play RunGame counted
    // and its last-played text are taken back.
    TickResult Tick(KeyedCollection& records, const std::string& selectedGameKey);

private:
    ProcessLauncher& launcher_;
    ProcessId gameTaskId_ = kNoGame;
    std::int32_t seconds_ = 0;
    std::string gameKey_;
    std::string lastPlayedBefore_;
    bool playCounted_ = false;
};

// Whether a run's end is a failed start: one of the emulator's failure codes (2 missing files,
// 3 fatal error, 5 unknown game, 6 bad configuration), or any other non-zero code within
// 2 seconds (also an end by a signal, -1, such as a crash at start).
bool RunEndFailed(std::optional<int> exitCode, std::int32_t seconds);

}  // namespace qv
