#include "ui/VoiceController.h"

#include "ui/PlayForm.h"
#include "ui/Program.h"
#include "ui/ShownAndIdle.h"

namespace qv {

VoiceController::VoiceController(PlayForm& form, Program& program, SpeechEngine& engine)
    : QObject(&form), form_(form), program_(program),
      speaker_(engine, program.options, *program.log) {}

Speaker& VoiceController::Ready() {
    speaker_.SetReady(form_.SpeechReady());
    return speaker_;
}

void VoiceController::Speak(const std::string& text) { Ready().Speak(text); }

void VoiceController::FinishLoad() {
    // The voice loads at the first phrase, or once the window is shown and idle; with speech
    // off, not at all.
    Ready().CheckVoiceWhenWanted();
    if (!program_.options.Speak) form_.SetVoiceMark(false);
    WhenShownAndIdle(form_, [this] {
        speaker_.RunDueVoiceCheck();
        if (!program_.options.Speak) form_.SetVoiceMark(false);
    });
}

void VoiceController::UseVoice(bool on) {
    program_.options.Speak = on;
    form_.SetVoiceMark(on);
}

}  // namespace qv
