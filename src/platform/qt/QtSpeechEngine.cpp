/*
 * Wraps QTextToSpeech behind the program's SpeechEngine interface. Initialise chooses an engine
 * once and caches its voice list, and the other calls work through that engine and that list.
 * VoiceCount and AboutEngine initialise on demand; the other calls give empty or false results
 * until an engine has been kept. Voice numbers are 1-based indexes into the cached list. Failures
 * are read back from the engine's state after each call.
 */
#include "platform/qt/QtSpeechEngine.h"

#include <QLocale>
#include <QStringList>
#include <QTextToSpeech>
#include <QtGlobal>

namespace qv {

QtSpeechEngine::QtSpeechEngine(QString engineName) : wanted_(std::move(engineName)) {}

QtSpeechEngine::~QtSpeechEngine() = default;

bool QtSpeechEngine::Initialise() {
    // Only the first call searches; later calls report whether that search kept an engine, even if
    // it kept none.
    if (initialised_) return speech_ != nullptr;
    initialised_ = true;

    QStringList candidates;
    // A named engine is the only candidate; otherwise every engine Qt lists is tried in the order
    // Qt gives.
    if (!wanted_.isEmpty()) candidates << wanted_;
    else candidates = QTextToSpeech::availableEngines();

    // Keep the first engine that works and has a voice; otherwise the first that works at all.
    std::unique_ptr<QTextToSpeech> fallback;
    for (const QString& name : candidates) {
        auto engine = std::make_unique<QTextToSpeech>(name);
        // An engine in the error state is dropped when the iteration ends, and the next candidate
        // is tried.
        if (engine->state() == QTextToSpeech::Error) continue;
        const QList<QVoice> voices = engine->availableVoices();
        if (!voices.isEmpty()) {
            speech_ = std::move(engine);
            voices_ = voices;
            return true;
        }
        // A working engine without voices is kept only if no earlier one was. voices_ then stays
        // empty, so VoiceCount returns 0.
        if (!fallback) fallback = std::move(engine);
    }
    speech_ = std::move(fallback);
    return speech_ != nullptr;
}

int QtSpeechEngine::VoiceCount() {
    if (!initialised_) Initialise();
    return static_cast<int>(voices_.size());
}

const QVoice* QtSpeechEngine::Voice(int number) const {
    // Valid numbers run from 1 to the size of the list. For example, with 3 voices number 3 maps
    // to index 2, and 0 or 4 give nullptr.
    if (number < 1 || number > voices_.size()) return nullptr;
    return &voices_[number - 1];
}

bool QtSpeechEngine::SelectVoice(int number) {
    const QVoice* voice = Voice(number);
    if (!speech_ || !voice) return false;
    speech_->setVoice(*voice);
    // setVoice returns nothing, so failure is read from the engine's state afterwards.
    return speech_->state() != QTextToSpeech::Error;
}

std::string QtSpeechEngine::VoiceName(int number) {
    const QVoice* voice = Voice(number);
    return voice ? voice->name().toStdString() : std::string();
}

std::string QtSpeechEngine::VoiceDescription(int number, int which) {
    const QVoice* voice = Voice(number);
    if (!voice) return {};
    // Any value of which other than 1 or 2 gives the gender and age text.
    switch (which) {
        case 1: return voice->name().toStdString();
        case 2: return QLocale::languageToString(voice->locale().language()).toStdString();
        default:
            return (QVoice::genderName(voice->gender()) + QStringLiteral(", ") +
                    QVoice::ageName(voice->age()))
                .toStdString();
    }
}

void QtSpeechEngine::Stop() {
    // Immediate stops at once rather than waiting for a word or sentence boundary.
    if (speech_) speech_->stop(QTextToSpeech::BoundaryHint::Immediate);
}

bool QtSpeechEngine::Say(const std::string& text) {
    if (!speech_) return false;
    speech_->say(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // say() only queues the text, so only a failure already visible in the state is caught here.
    return speech_->state() != QTextToSpeech::Error;
}

std::string QtSpeechEngine::LastError() const {
    // Without an engine, the fixed kNoSpeechEngine text is returned instead of an empty string.
    return speech_ ? speech_->errorString().toStdString() : std::string(kNoSpeechEngine);
}

std::string QtSpeechEngine::EngineName() const {
    return speech_ ? speech_->engine().toStdString() : std::string();
}

std::string QtSpeechEngine::AboutEngine() {
    if (!initialised_) Initialise();
    // An engine name reported as empty is shown as "default"; with no engine at all, "none" is
    // shown.
    const QString engine = speech_ ? speech_->engine() : QStringLiteral("none");
    return QStringLiteral("Speech engine: %1\nQt Text to Speech %2\nVoices: %3")
        .arg(engine.isEmpty() ? QStringLiteral("default") : engine,
             QString::fromLatin1(qVersion()), QString::number(voices_.size()))
        .toStdString();
}

}  // namespace qv
