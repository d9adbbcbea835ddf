#pragma once
#include <QObject>
#include <string>

#include "platform/SpeechEngine.h"
#include "voice/Speaker.h"

namespace qv {

class PlayForm;
struct Program;

// The main window's voice: what the window and its controllers ask to say is said once the
// window is ready; "Use Voice" switches the Speak setting.
class VoiceController final : public QObject {
    Q_OBJECT
public:
    VoiceController(PlayForm& form, Program& program, SpeechEngine& engine);

    // Texts asked for while the window is still loading are dropped.
    void Speak(const std::string& text);
    // The load's voice check; "Use Voice" loses its mark when speech is off.
    void FinishLoad();
    // The voice checked again (after the options dialog).
    void CheckVoice() { speaker_.CheckVoice(); }
    // "Use Voice": the command's new mark is the new setting. The voice is not checked again.
    void UseVoice(bool on);
    // The voice, ready as the window is, for the messages of a game start.
    Speaker& Ready();

private:
    PlayForm& form_;
    Program& program_;
    Speaker speaker_;
};

}  // namespace qv
