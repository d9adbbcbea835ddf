// The entry of quorvane-speech.so, the module that holds the program's speech engine so that
// Qt's speech library is loaded only when something may be said (SpeechModuleEngine).
#include "platform/SpeechModuleEngine.h"
#include "platform/qt/QtSpeechEngine.h"

extern "C" __attribute__((visibility("default"))) qv::SpeechEngine* QV_SPEECH_MODULE_ENTRY() {
    return new qv::QtSpeechEngine();
}
