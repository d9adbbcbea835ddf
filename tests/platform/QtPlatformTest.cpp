#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QTest>
#include <QTextToSpeech>
#include <QtGlobal>

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "platform/SpeechModuleEngine.h"
#include "platform/qt/QtHttpClient.h"
#include "platform/qt/QtRegional.h"
#include "platform/qt/QtSpeechEngine.h"
#include "support/FixedLog.h"
#include "support/TempDir.h"
#include "voice/Speaker.h"

namespace qv::test {

TEST(QtRegional, ClockWithoutTimeZoneAndGroupedNumbers) {
    const std::time_t evening = QDateTime(QDate(2004, 3, 17), QTime(21, 5, 12)).toSecsSinceEpoch();  // local time
    const QtRegional english(QLocale(QLocale::English, QLocale::UnitedStates));
    const QtRegional german(QLocale(QLocale::German, QLocale::Germany));
    const std::string time = english.LongTime(evening);
    // Qt may put a narrow space before PM; the digits and the marker are what matter.
    EXPECT_EQ(time.rfind("9:05:12", 0), 0u) << time;
    EXPECT_EQ(time.substr(time.size() - 2), "PM") << time;
    const std::string date = english.GeneralDate(evening);
    EXPECT_EQ(date.rfind("3/17/", 0), 0u) << date;
    EXPECT_NE(date.find(time), std::string::npos) << date;

    const auto read = [](const QtRegional& regional, const std::string& text) {
        const auto when = regional.ReadGeneralDate(text);
        return when ? std::to_string(*when) : std::string("none");
    };
    const std::string moment = std::to_string(evening), germanDate = german.GeneralDate(evening);
    struct Row { const char* name; std::string got; std::string want; };
    const Row rows[] = {
        // Read twice: the second answer is the remembered one.
        {"dates read back", read(english, date) + read(german, germanDate) + read(german, germanDate),
         moment + moment + moment},
        {"an older English date", read(german, "3/17/2004 9:05:12 PM"), moment},
        {"never", read(english, "Never") + read(english, "Never") + read(english, ""), "nonenonenone"},
        {"german clock", german.LongTime(evening), "21:05:12"},
        {"english thousands", english.FormatNumber(1234, 0), "1,234"},
        {"german separators", german.FormatNumber(1234.5, 1), "1.234,5"},
        {"booleans are not translated", german.BooleanText(true) + english.BooleanText(false), "TrueFalse"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.got, row.want) << row.name;
}

// The download engine keeps the old file unless the answer is complete, so a refused connection
// (nothing listens on port 1) must not pass for an empty one.
TEST(QtHttpClient, ARefusedConnectionIsNoCompleteAnswer) {
    TempDir dir;
    QtHttpClient client;
    const HttpResult result = client.Get("http://127.0.0.1:1/pacman.zip", dir / "body", nullptr);
    EXPECT_FALSE(result.complete) << result.text;
}

// The Qt speech engine on this machine: voices when an engine offers them, a voice count of 0
// and refusals (never a crash) when it does not.
TEST(QtSpeechEngineTest, AnUnknownEngineRefusesEverythingFliteOffersVoicesAndSurvivesMissingAudio) {
    QtSpeechEngine unknown(QStringLiteral("no-such-speech-engine"));
    unknown.Initialise();
    EXPECT_EQ(unknown.VoiceCount(), 0);
    EXPECT_FALSE(unknown.SelectVoice(1));
    EXPECT_EQ(unknown.VoiceName(1) + unknown.VoiceDescription(1, 1), "");
    unknown.Stop();
    EXPECT_FALSE(unknown.Say("nobody hears this"));

    if (!QTextToSpeech::availableEngines().contains(QStringLiteral("flite")))
        GTEST_SKIP() << "no flite speech engine installed";
    QtSpeechEngine engine(QStringLiteral("flite"));
    ASSERT_TRUE(engine.Initialise());
    const int count = engine.VoiceCount();
    ASSERT_GT(count, 0);
    EXPECT_FALSE(engine.SelectVoice(count + 1));
    EXPECT_TRUE(engine.SelectVoice(count));
    EXPECT_FALSE(engine.VoiceName(1).empty());
    EXPECT_EQ(engine.VoiceDescription(1, 1), engine.VoiceName(1));

    // Without an audio device the engine ends in its error state; saying more must then
    // report failure with a reason instead of pretending to speak.
    const bool first = engine.Say("Hey you!");
    QTest::qWait(3000);
    engine.Stop();
    const bool said = engine.Say("Would you like to play a game?");
    // Here (no audio device) the second text fails with the engine's reason; with a working
    // device it is spoken and there is no reason to give.
    EXPECT_EQ(said, engine.LastError().empty()) << "first say: " << first;
}

// The program's engine loads its module at the first call that starts an engine and then
// answers as Qt's engine does. Without the module there is no voice, and the voice check logs
// why once, as it does when no speech engine is installed. The loader's other refusals (a
// relative name, a file that is no module) are rows of the download module's test.
TEST(SpeechModuleEngineTest, TheModuleLoadsWhenAnEngineIsWantedOrTheVoiceCheckSaysWhyOnce) {
    namespace fs = std::filesystem;
    const fs::path module = QUORVANE_SPEECH_MODULE_PATH;
    const auto moduleLoaded = [&] {
        void* handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    };
    Dl_info core{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &core), 0);
    TempDir dir;
    // later: where the module is put once the voice check has said why there is none.
    struct Row { const char* name; std::vector<fs::path> candidates; const char* why; fs::path later; };
    const Row rows[] = {
        {"nowhere", {}, "no place to look for quorvane-speech.so", {}},
        {"no entry", {core.dli_fname}, "has no quorvane_speech_engine_1", {}},
        {"put in place too late", {dir / kSpeechModuleFile}, "cannot open shared object file", dir / kSpeechModuleFile},
        {"missing, then the module", {dir / "none.so", module}, nullptr, {}},
    };
    for (const Row& row : rows) {
        SpeechModuleEngine engine(row.candidates);
        // Before an engine starts there is nothing to stop, say or select.
        engine.Stop();
        EXPECT_FALSE(engine.Say("too early")) << row.name;
        EXPECT_FALSE(engine.SelectVoice(1)) << row.name;
        EXPECT_EQ(engine.VoiceName(1) + engine.VoiceDescription(1, 1), "") << row.name;
        EXPECT_EQ(engine.LastError(), kNoSpeechEngine) << row.name;
        ASSERT_FALSE(moduleLoaded()) << row.name;
        if (!row.why) {
            QtSpeechEngine qt;
            const int voices = qt.VoiceCount();
            EXPECT_EQ(engine.VoiceCount(), voices);
            EXPECT_TRUE(moduleLoaded());
            EXPECT_EQ(engine.Initialise(), qt.Initialise());
            EXPECT_EQ(engine.AboutEngine(), qt.AboutEngine());
            EXPECT_EQ(engine.SelectVoice(voices), qt.SelectVoice(voices));
            EXPECT_EQ(engine.VoiceName(voices), qt.VoiceName(voices));
            EXPECT_EQ(engine.VoiceDescription(voices, 2), qt.VoiceDescription(voices, 2));
            EXPECT_EQ(engine.LastError(), qt.LastError());
            continue;
        }
        LogFixture logs;
        Options options;
        options.Speak = true;
        Speaker speaker(engine, options, logs.log);
        EXPECT_FALSE(speaker.CheckVoice()) << row.name;
        EXPECT_FALSE(options.Speak) << row.name;
        options.Speak = true;
        EXPECT_FALSE(speaker.CheckVoice()) << row.name;  // checked again: no second line
        const std::string reason = engine.LastError();
        EXPECT_EQ(reason.rfind(std::string(kSpeechModuleUnavailable) + ": ", 0), 0u) << row.name << reason;
        EXPECT_NE(reason.find(row.why), std::string::npos) << row.name << reason;
        EXPECT_EQ(logs.Lines(), std::vector<std::string>{logs.Time() + " *** PlayForm CheckVoice Error: " + reason})
            << row.name;
        if (!row.later.empty()) fs::copy_file(module, row.later);  // not tried again
        EXPECT_EQ(engine.VoiceCount(), 0) << row.name;
        EXPECT_FALSE(engine.Say("nobody hears this")) << row.name;
        EXPECT_NE(engine.AboutEngine().find(row.why), std::string::npos) << row.name;
    }
}

}  // namespace qv::test
