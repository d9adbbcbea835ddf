/*
 * Wraps a speech engine for one window. Speak stops any current phrase before saying the next one
 * and logs failures under the window's name. AddVoices reads the voice names and clamps the
 * configured voice to the list. SelectVoice passes a number to the engine and logs a refusal.
 */
#include "app/DialogSpeech.h"

#include <limits>

namespace qv {

DialogSpeech::DialogSpeech(SpeechEngine& engine, const Options& options, ActivityLog& log,
                           std::string window)
    : engine_(engine), options_(options), log_(log), window_(std::move(window)) {}

void DialogSpeech::Speak(const std::string& text) {
    if (!loaded_ || !options_.Speak || text.empty()) return;
    engine_.Stop();
    if (engine_.Say(text)) return;
    // A host without a sound device fails every phrase the same way: one line says so.
    const std::string reason = engine_.LastError();
    // insert returns false for a reason already in reported_, so each distinct reason, the empty
    // one included, is logged at most once per object.
    if (!reported_.insert(reason).second) return;
    if (reason.empty())
        log_.LogError(window_, "Speak");
    else
        log_.LogErrorBecause(window_, "Speak", reason);
}

DialogSpeech::VoiceList DialogSpeech::AddVoices(Options& options, bool logCount) {
    VoiceList list;
    // A failed Initialise is logged, but the voice count is still read and used.
    if (!engine_.Initialise()) log_.LogError(window_, "AddVoices");
    const int count = engine_.VoiceCount();
    if (logCount) log_.WriteLog("Directss1 Engines: " + std::to_string(count));
    for (int number = 1; number <= count; ++number) {
        std::string name = engine_.VoiceName(number);
        if (name.empty()) log_.LogError(window_, "AddVoices");
        list.names.push_back(std::move(name));
    }
    if (logCount) log_.WriteLog("Added engines");
    const int entries = static_cast<int>(list.names.size());
    // With 3 names: Voice 5 becomes 3 and selected stays -1, Voice 2 selects entry 1, and Voice 0
    // selects nothing. The min keeps a very long list within int16_t.
    if (entries < options.Voice) {
        options.Voice = static_cast<std::int16_t>(
            std::min<int>(entries, std::numeric_limits<std::int16_t>::max()));
    } else if (options.Voice >= 1) {
        list.selected = options.Voice - 1;
    }
    return list;
}

bool DialogSpeech::SelectVoice(int number) {
    if (engine_.SelectVoice(number)) return true;
    log_.LogError(window_, "Combo1_Click");
    return false;
}

}  // namespace qv
