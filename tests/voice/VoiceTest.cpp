// The main window's voice: titles made speakable, when it speaks, the voice check and its log lines.
#include <gtest/gtest.h>

#include "support/FixedLog.h"
#include "support/RecordingSpeechEngine.h"
#include "voice/MakeSpeakable.h"
#include "voice/Speaker.h"

namespace qv {
namespace {

TEST(MakeSpeakable, TitlesBecomeWhatTheVoiceShouldSay) {
    const struct { const char* input; const char* spoken; } rows[] = {
        {"", ""},
        {"x vs. y vs. z", "X verses Y verses Z"},  // every occurrence
        {"Cops && Robbers", "COPS and ROBBERS"},
        {"a*b*c", "A-B-C"},
        {"(c) 1999", "Copyright 1999"},  // upper-cased before the table runs
        // Numerals: "III " consumes its space before " II" can see it.
        {"Space Fight III (Japan)", "SPACE FIGHT 3"},
        {"Space Fight II", "SPACE FIGHT2"},
        {"Space Fight II Turbo", "SPACE FIGHT 2TURBO"},
        // A bracket cuts the rest off.
        {"(bootleg) Race", ""},
        // A trailing article moves to the front; spaces around it do not hide it.
        {"  Great Race, The  ", "The   GREAT RACE  "},
        {"Race, The Sequel", "RACE, THE SEQUEL"},
    };
    for (const auto& [input, spoken] : rows) EXPECT_EQ(MakeSpeakable(input), spoken) << input;
}

struct Voice : test::LogFixture {
    explicit Voice(int voices = 3) : engine(voices) { options.Speak = true; }
    Options options;
    test::RecordingSpeechEngine engine;
    Speaker speaker{engine, options, log};
};

// An engine error is logged once per reason and survived: only the voice check switches speech off.
TEST(Speaker, SpeaksOnlyWhenReadySwitchedOnAndGivenTextAndSurvivesEngineErrors) {
    Voice v;
    v.speaker.Speak("dropped while starting");
    v.speaker.SetReady(true);
    v.speaker.Speak("");
    v.options.Speak = false;
    v.speaker.Speak("dropped while off");
    EXPECT_TRUE(v.engine.spoken.empty());
    EXPECT_EQ(v.engine.stops, 0);  // an empty text does not cut off an utterance

    v.options.Speak = true;
    v.speaker.Speak("Pac-Man");
    v.speaker.Speak("Galaga");
    EXPECT_EQ(v.engine.spoken, (std::vector<std::string>{"Pac-Man", "Galaga"}));
    EXPECT_EQ(v.engine.stops, 2);  // every text stops the one before it

    v.engine.saySucceeds = false;
    v.speaker.Speak("Without a reason");
    v.engine.lastError = "No audio device available";
    for (const char* title : {"Pac-Man", "Galaga"}) v.speaker.Speak(title);
    v.engine.lastError = "Synthesizer crashed";
    v.speaker.Speak("Joust");
    const std::string error = v.Time() + " *** PlayForm Speak Error";
    EXPECT_EQ(v.Lines(), (std::vector<std::string>{error, error + ": No audio device available",
                                                   error + ": Synthesizer crashed"}));
    EXPECT_TRUE(v.options.Speak);
}

TEST(Speaker, CheckVoiceClampsTheVoiceOrSwitchesSpeechOff) {
    // The engine's voices, whether it starts, the voice set before and after, and what is logged.
    const struct { const char* name; int voices; bool starts; std::int16_t voice; bool ok; std::int16_t voiceAfter;
                   std::vector<std::string> logged; } rows[] = {
        {"above the last", 3, true, 9, true, 3,
         {"Voice using: Voice 3 description 1", "Voice 3 description 2 - Voice 3 description 3"}},
        {"below the first", 3, true, 0, true, 1,
         {"Voice using: Voice 1 description 1", "Voice 1 description 2 - Voice 1 description 3"}},
        {"no voices", 0, true, 1, false, 0, {" *** PlayForm CheckVoice Error: no voice is installed"}},
        // Nothing was learnt about the voices, so the setting stays.
        {"engine does not start", 2, false, 2, false, 2, {" *** PlayForm CheckVoice Error"}},
    };
    for (const auto& row : rows) {
        Voice v(row.voices);
        v.engine.initialiseSucceeds = row.starts;
        v.options.Voice = row.voice;
        EXPECT_EQ(v.speaker.CheckVoice(), row.ok) << row.name;
        EXPECT_EQ(v.options.Voice, row.voiceAfter) << row.name;
        EXPECT_EQ(v.engine.selectedVoice, row.ok ? row.voiceAfter : 0) << row.name;
        EXPECT_EQ(v.options.Speak, row.ok) << row.name;
        std::vector<std::string> expected;
        for (const std::string& line : row.logged) expected.push_back(v.Time() + (row.ok ? "     " : "") + line);
        EXPECT_EQ(v.Lines(), expected) << row.name;
    }
}

// The start's check waits for speech to be wanted: with Speak off no voice is loaded; with it on
// the first phrase (or the idle window) loads it once and logs its two lines.
TEST(Speaker, TheVoiceLoadsOnlyWhenSpeechIsWanted) {
    const struct { bool speak; bool idle; int loads; std::vector<std::string> said; } rows[] = {
        {false, true, 0, {}}, {true, false, 1, {"Hello", "Again"}}, {true, true, 1, {"Hello", "Again"}},
    };
    for (const auto& row : rows) {
        Voice v;
        v.options.Speak = row.speak;
        v.speaker.SetReady(true);
        v.speaker.CheckVoiceWhenWanted();
        if (row.idle) v.speaker.RunDueVoiceCheck();
        v.speaker.Speak("Hello");
        v.speaker.Speak("Again");
        EXPECT_EQ(v.engine.initialised, row.loads) << row.speak;
        EXPECT_EQ(v.engine.spoken, row.said) << row.speak;
        EXPECT_EQ(v.Lines().size(), row.speak ? 2u : 0u) << row.speak;
    }
}

}  // namespace
}  // namespace qv
