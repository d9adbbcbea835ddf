#pragma once
#include <set>
#include <string>

#include "app/ActivityLog.h"
#include "app/Options.h"
#include "platform/SpeechEngine.h"

namespace qv {

// The main window's voice: speaks only once the window is ready and while the Speak setting is
// on; a new text cuts off the one still being spoken.
class Speaker {
public:
    Speaker(SpeechEngine& engine, Options& options, ActivityLog& log);

    void SetReady(bool ready) { ready_ = ready; }

    void Speak(const std::string& text);
    // Clamps and selects the configured voice; switches speech off when that fails. Returns
    // whether speech is usable.
    bool CheckVoice();
    // The start's voice check, put off until speech is wanted: the engine and its voices load
    // at the first phrase or when RunDueVoiceCheck is called (the window shown and idle), and
    // not at all while the Speak setting is off.
    void CheckVoiceWhenWanted() { checkDue_ = true; }
    // Runs the check still due, when the Speak setting is on. Returns whether speech is usable.
    bool RunDueVoiceCheck();

    SpeechEngine& Engine() { return engine_; }

private:
    // One log line per procedure and reason: an engine without audio fails every utterance
    // the same way, and the log would fill with the same line.
    void LogFailure(const char* what, const std::string& fallbackReason);

    SpeechEngine& engine_;
    Options& options_;
    ActivityLog& log_;
    bool ready_ = false;
    bool checkDue_ = false;
    std::set<std::string> reported_;
};

}  // namespace qv
