/*
 * Forwards each SpeechEngine call to an engine made by a loadable module's entry function, loading
 * that module at most once. Loaded() is the only place that loads: it keeps the engine in engine_,
 * or the failure in problem_. Initialise, VoiceCount and AboutEngine go through it. The other
 * calls use engine_ as it stands, so before one of those three has run they answer as a missing
 * engine does: false, empty text or nothing.
 */
#include "platform/SpeechModuleEngine.h"

namespace qv {
namespace fs = std::filesystem;

SpeechModuleEngine::SpeechModuleEngine(std::vector<fs::path> candidates)
    : candidates_(std::move(candidates)) {}

// The module stays loaded: the engine's code lives there until the program ends.
SpeechModuleEngine::~SpeechModuleEngine() = default;

SpeechEngine* SpeechModuleEngine::Loaded() {
    // tried_ makes a failed load final: later calls get the null engine back without searching
    // candidates_ again.
    if (tried_) return engine_.get();
    tried_ = true;
    std::string problem;
    using Entry = SpeechEngine* (*)();
    const auto entry = reinterpret_cast<Entry>(LoadModuleEntry(
        candidates_, kSpeechModuleFile, QV_MODULE_STRING(QV_SPEECH_MODULE_ENTRY), problem));
    // reset takes ownership of the engine that the entry function returns.
    if (entry) engine_.reset(entry());
    else problem_ = std::string(kSpeechModuleUnavailable) + ": " + problem;
    return engine_.get();
}

bool SpeechModuleEngine::Initialise() {
    SpeechEngine* engine = Loaded();
    return engine && engine->Initialise();
}

int SpeechModuleEngine::VoiceCount() {
    SpeechEngine* engine = Loaded();
    return engine ? engine->VoiceCount() : 0;
}

std::string SpeechModuleEngine::AboutEngine() {
    if (SpeechEngine* engine = Loaded()) return engine->AboutEngine();
    return "Speech engine: none\n" + problem_ + "\nVoices: 0";
}

bool SpeechModuleEngine::SelectVoice(int number) {
    return engine_ && engine_->SelectVoice(number);
}

std::string SpeechModuleEngine::VoiceName(int number) {
    return engine_ ? engine_->VoiceName(number) : std::string();
}

std::string SpeechModuleEngine::VoiceDescription(int number, int which) {
    return engine_ ? engine_->VoiceDescription(number, which) : std::string();
}

void SpeechModuleEngine::Stop() {
    if (engine_) engine_->Stop();
}

bool SpeechModuleEngine::Say(const std::string& text) {
    return engine_ && engine_->Say(text);
}

std::string SpeechModuleEngine::LastError() const {
    if (engine_) return engine_->LastError();
    // Before any load has been attempted, problem_ is still empty, so kNoSpeechEngine is reported.
    return problem_.empty() ? std::string(kNoSpeechEngine) : problem_;
}

}  // namespace qv
