#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ModuleLoader.h"
#include "platform/SpeechEngine.h"

// The module's one exported function: makes the engine (owned by the caller). Its name carries
// the interface's revision, so a module built against another SpeechEngine is never called.
#define QV_SPEECH_MODULE_ENTRY quorvane_speech_engine_1

namespace qv {

inline constexpr const char* kSpeechModuleFile = "quorvane-speech.so";
// Begins LastError when this program's speech module is missing or broken.
inline constexpr const char* kSpeechModuleUnavailable = "the speech module cannot be loaded";

// The SpeechEngine of the module quorvane-speech.so, which holds the engine on Qt's speech
// library: linked into the executable, that library was mapped and relocated at every start
// (84 kB resident), and with speech off nothing is ever said. The module loads on the first
// Initialise, VoiceCount or AboutEngine, the calls that start an engine; until then the others
// answer as an engine not yet started does. A module that does not load is not tried again:
// the engine has no voice, and LastError says why.
class SpeechModuleEngine final : public SpeechEngine {
public:
    explicit SpeechModuleEngine(
        std::vector<std::filesystem::path> candidates = ModulePaths(kSpeechModuleFile));
    ~SpeechModuleEngine() override;

    bool Initialise() override;
    int VoiceCount() override;
    bool SelectVoice(int number) override;
    std::string VoiceName(int number) override;
    std::string VoiceDescription(int number, int which) override;
    void Stop() override;
    bool Say(const std::string& text) override;
    std::string AboutEngine() override;
    std::string LastError() const override;

private:
    // The module's engine, loaded at the first call; nullptr when it cannot be had.
    SpeechEngine* Loaded();

    std::vector<std::filesystem::path> candidates_;
    std::unique_ptr<SpeechEngine> engine_;
    bool tried_ = false;
    std::string problem_;  // why the module did not load
};

}  // namespace qv
