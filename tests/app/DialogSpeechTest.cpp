/*
 * Runs the options dialog's voice list against a recording engine that has a given number of
 * voices.
 */
#include <gtest/gtest.h>

#include "app/DialogSpeech.h"
#include "support/FixedLog.h"
#include "support/RecordingSpeechEngine.h"

namespace qv::test {

// The voice list of the options dialog: which entry is selected for the configured voice.
TEST(DialogSpeech, ConfiguredVoiceSelectsItsEntryOrTheLast) {
    // selected is the zero-based index in the list, or -1 for none; kept is options.Voice after
    // AddVoices, so a configured 7 with three voices is kept as 3.
    const struct { const char* name; int voices; int configured; int selected; int kept; } rows[] = {
        {"first voice", 3, 1, 0, 1},
        {"middle voice", 3, 2, 1, 2},
        {"beyond the list becomes the last", 3, 7, -1, 3},
        {"no voice configured", 3, 0, -1, 0},
        {"no voices at all", 0, 2, -1, 0},
    };
    for (const auto& row : rows) {
        LogFixture f;
        RecordingSpeechEngine engine(row.voices);
        Options options;
        options.Voice = static_cast<std::int16_t>(row.configured);
        DialogSpeech speech(engine, options, f.log, "frmConfig");
        const auto list = speech.AddVoices(options, false);
        EXPECT_EQ(list.names.size(), static_cast<std::size_t>(row.voices)) << row.name;
        EXPECT_EQ(list.selected, row.selected) << row.name;
        EXPECT_EQ(options.Voice, row.kept) << row.name;
    }
}

}  // namespace qv::test
