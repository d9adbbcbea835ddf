// Texts the user reads, where a word was once misspelt: they read as meant on either host.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/FirstRunSetup.h"
#include "app/OptionsEntries.h"

namespace qv::test {
namespace {

// Returns the prompt of the location entry whose caption matches exactly, or "(no entry)" so that
// a missing caption fails the comparison with a readable value instead of reaching past the end.
std::string PromptOf(const char* caption) {
    const auto& entries = LocationEntries();
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const LocationEntry& e) {
        return std::string(e.caption) == caption;
    });
    return entry == entries.end() ? "(no entry)" : entry->prompt;
}

TEST(UserTexts, WelcomeTextAndBrowsePromptsAreSpeltRight) {
    // Both host conventions are tried because FirstRunSetup is built for a host, and each welcome
    // text must hold the sentence with its two leading spaces.
    for (const HostConventions host : {HostConventions::Posix(), HostConventions::Windows()}) {
        Options options;
        const std::string welcome = FirstRunSetup(options, host).WelcomeText();
        EXPECT_NE(welcome.find("  You can get the latest version of MAME from https://"),
                  std::string::npos) << welcome;
    }
    const struct { const char* entry; const char* prompt; } rows[] = {
        {"History File", "Select HISTORY.DAT File"},
        {"MAME Info File", "Select MAMEINFO.DAT File"},
        {"Cheats File", "Select CHEAT.DAT"},
    };
    for (const auto& row : rows) EXPECT_EQ(PromptOf(row.entry), row.prompt) << row.entry;
}

}  // namespace
}  // namespace qv::test
