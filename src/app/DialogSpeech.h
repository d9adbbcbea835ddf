#pragma once
#include <set>
#include <string>
#include <vector>

#include "app/ActivityLog.h"
#include "app/Options.h"
#include "platform/SpeechEngine.h"

namespace qv {

// The voice of the options dialog and the wizard: silent while the window is being filled
// and while speech is switched off; failures are logged under the window's name and never
// stop the window.
class DialogSpeech {
public:
    DialogSpeech(SpeechEngine& engine, const Options& options, ActivityLog& log,
                 std::string window);

    void SetLoaded(bool loaded) { loaded_ = loaded; }
    bool Loaded() const { return loaded_; }
    void Speak(const std::string& text);

    // AddVoices: the engine's voice names (1-based numbers are position + 1). A configured
    // voice beyond the list becomes the last one; the result says which entry to select
    // (-1: none). logCount writes the wizard's "Directss1 Engines: " and "Added engines" lines.
    struct VoiceList {
        std::vector<std::string> names;
        int selected = -1;
    };
    VoiceList AddVoices(Options& options, bool logCount);

    // Selects voice `number`; a failure is logged as "Combo1_Click".
    bool SelectVoice(int number);
    std::string VoiceName(int number) { return engine_.VoiceName(number); }
    std::string AboutEngine() { return engine_.AboutEngine(); }

private:
    SpeechEngine& engine_;
    const Options& options_;
    ActivityLog& log_;
    std::string window_;
    bool loaded_ = false;
    std::set<std::string> reported_;  // reasons of failed phrases already logged
};

}  // namespace qv
