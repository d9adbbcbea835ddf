/*
 * Wraps a speech engine for the main window. Speak drops empty text and speaks only when the
 * window is ready, the Speak option is on and any pending voice check passes; a new phrase stops
 * the one still playing. CheckVoice clamps the configured voice to the engine's range and turns
 * Speak off when that fails. Each failure is logged once per procedure and reason.
 */
#include "voice/Speaker.h"

#include <limits>

namespace qv {
namespace {
constexpr const char* kWindowName = "PlayForm";
}

Speaker::Speaker(SpeechEngine& engine, Options& options, ActivityLog& log)
    : engine_(engine), options_(options), log_(log) {}

void Speaker::Speak(const std::string& text) {
    if (text.empty() || !ready_ || !options_.Speak) return;
    if (!RunDueVoiceCheck()) return;
    engine_.Stop();
    if (!engine_.Say(text)) LogFailure("Speak", "");
}

void Speaker::LogFailure(const char* what, const std::string& fallbackReason) {
    std::string reason = engine_.LastError();
    if (reason.empty()) reason = fallbackReason;
    // The key joins the procedure and the reason, so a repeated failure returns here without
    // logging.
    if (!reported_.insert(std::string(what) + '\n' + reason).second) return;
    log_.LogErrorBecause(kWindowName, what, reason);
}

bool Speaker::RunDueVoiceCheck() {
    if (!options_.Speak) return false;
    return !checkDue_ || CheckVoice();
}

bool Speaker::CheckVoice() {
    checkDue_ = false;
    bool ok = engine_.Initialise();
    if (ok) {
        const int count = engine_.VoiceCount();
        if (options_.Voice < 1) options_.Voice = 1;
        // Voice 7 with 3 voices becomes 3. With no voices, Voice is raised to 1 and then lowered
        // to 0, and the failure is logged as "no voice is installed" unless the engine gives its
        // own reason.
        if (options_.Voice > count) {
            options_.Voice = static_cast<std::int16_t>(
                count < 0 ? 0 : (count > std::numeric_limits<std::int16_t>::max()
                                     ? std::numeric_limits<std::int16_t>::max()
                                     : count));
        }
        // Voice 0 (no voices installed) cannot be selected.
        ok = options_.Voice >= 1 && engine_.SelectVoice(options_.Voice);
    }
    if (!ok) {
        LogFailure("CheckVoice", options_.Voice < 1 ? "no voice is installed" : "");
        options_.Speak = false;
        return false;
    }
    log_.WriteLog("Voice using: " + engine_.VoiceDescription(options_.Voice, 1));
    log_.WriteLog(engine_.VoiceDescription(options_.Voice, 2) + " - " +
                  engine_.VoiceDescription(options_.Voice, 3));
    return true;
}

}  // namespace qv
