// The main window's voice: when it speaks, the voice check and its log lines.
#include <gtest/gtest.h>

#include "support/FixedLog.h"
#include "voice/Speaker.h"
#include "support/RecordingSpeechEngine.h"

namespace qv {
namespace {

// Fields are declared in this order because speaker is built from engine, options and the base's
// log.
class SpeakerTest : public ::testing::Test, protected test::LogFixture {
protected:
    SpeakerTest() { options.Speak = true; }
    Options options;
    // The engine is built with three voices, so a voice above 3 is clamped down to 3.
    test::RecordingSpeechEngine engine{3};
    Speaker speaker{engine, options, log};
};

TEST_F(SpeakerTest, SpeaksOnlyWhenReadySwitchedOnAndGivenText) {
    // Before SetReady(true), Speak drops the text.
    speaker.Speak("dropped while starting");
    speaker.SetReady(true);
    // Empty text is dropped even when ready and switched on.
    speaker.Speak("");
    options.Speak = false;
    speaker.Speak("dropped while off");
    EXPECT_TRUE(engine.spoken.empty());
    EXPECT_EQ(engine.stops, 0);  // an empty text does not cut off an utterance

    options.Speak = true;
    speaker.Speak("Pac-Man");
    speaker.Speak("Galaga");
    EXPECT_EQ(engine.spoken, (std::vector<std::string>{"Pac-Man", "Galaga"}));
    EXPECT_EQ(engine.stops, 2);  // every text stops the one before it
    EXPECT_EQ(LogText(), "");
}

TEST_F(SpeakerTest, EngineErrorIsLoggedOncePerReasonAndSurvived) {
    speaker.SetReady(true);
    engine.saySucceeds = false;
    // A failure with no lastError logs the bare error line.
    speaker.Speak("Without a reason");
    engine.lastError = "No audio device available";
    // Three failures for the same reason log a single line.
    for (const char* title : {"Pac-Man", "Galaga", "Dig Dug"}) speaker.Speak(title);
    engine.lastError = "Synthesizer crashed";
    speaker.Speak("Joust");
    const std::string text = LogText();
    EXPECT_NE(text.find(" *** PlayForm Speak Error\r\n"), std::string::npos);
    const std::string audio = " *** PlayForm Speak Error: No audio device available\r\n";
    ASSERT_NE(text.find(audio), std::string::npos);
    EXPECT_EQ(text.find(audio, text.find(audio) + 1), std::string::npos) << "logged once";
    EXPECT_NE(text.find(" *** PlayForm Speak Error: Synthesizer crashed\r\n"), std::string::npos);
    EXPECT_TRUE(options.Speak);  // only the voice check switches speech off
}

TEST_F(SpeakerTest, CheckVoiceClampsTheVoiceAndLogsItsDescriptions) {
    // A voice of 9 is clamped to the last voice and selected in the engine.
    options.Voice = 9;
    EXPECT_TRUE(speaker.CheckVoice());
    EXPECT_EQ(options.Voice, 3);
    EXPECT_EQ(engine.selectedVoice, 3);
    const std::string text = LogText();
    EXPECT_NE(text.find("     Voice using: Voice 3 description 1\r\n"), std::string::npos);
    EXPECT_NE(text.find("     Voice 3 description 2 - Voice 3 description 3\r\n"),
              std::string::npos);

    // Zero and negative voices are clamped up to the first voice.
    options.Voice = 0;
    EXPECT_TRUE(speaker.CheckVoice());
    EXPECT_EQ(options.Voice, 1);
    options.Voice = -4;
    EXPECT_TRUE(speaker.CheckVoice());
    EXPECT_EQ(engine.selectedVoice, 1);
    EXPECT_TRUE(options.Speak);
}

TEST_F(SpeakerTest, NoVoicesOrNoEngineSwitchSpeechOff) {
    engine.voiceCount = 0;
    options.Voice = 1;
    EXPECT_FALSE(speaker.CheckVoice());
    EXPECT_EQ(options.Voice, 0);
    EXPECT_FALSE(options.Speak);
    EXPECT_NE(LogText().find(" *** PlayForm CheckVoice Error: no voice is installed\r\n"),
              std::string::npos);
    EXPECT_EQ(LogText().find("Voice using"), std::string::npos);
    speaker.SetReady(true);
    speaker.Speak("silence");
    EXPECT_TRUE(engine.spoken.empty());

    // An engine that fails to initialise makes CheckVoice fail and switches speech off.
    test::RecordingSpeechEngine broken{2};
    broken.initialiseSucceeds = false;
    Options other;
    other.Speak = true;
    other.Voice = 2;
    Speaker second(broken, other, log);
    EXPECT_FALSE(second.CheckVoice());
    EXPECT_FALSE(other.Speak);
    EXPECT_EQ(other.Voice, 2);  // nothing was learnt about the voices, so the setting stays
}

}  // namespace
}  // namespace qv
