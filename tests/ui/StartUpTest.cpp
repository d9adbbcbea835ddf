/*
 * Runs the program's start-up from end to end on a temporary home folder. SetUp writes a one-game
 * ROM library and games list, gives the Program its regional, clock, yield and prompt services,
 * and opens the log. Start then calls BeginRun with a fixed host and screen size, builds the wait
 * window and main form, and calls OpenFirstWindow; the wizard callback only counts its calls. With
 * a config written first, the log should show the settings, the emulator query and the library
 * load, and the form should end up shown. Without a config, the wizard should be shown once, over
 * the built-in defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/PosixProcessLauncher.h"
#include "platform/Regional.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "ui/PlayForm.h"
#include "ui/StartUp.h"
#include "ui/WaitWindow.h"

namespace qv::test {
namespace {

class FixedHostInfo final : public HostInfo {
public:
    std::string GetLocalIP() override { return "10.1.2.3"; }
    std::string GetLocalHostName() override { return "arcade"; }
};

// Starts the program's start-up on a home folder, with the stand-in emulator as the default
// emulator.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The one library row, pong, matches games.inc's pong.zip, so the library holds one entry
        // and that game gets a record.
        home.Write("mame_rom_lib.inc", "# lib\r\n#\r\n# Revision: 7\r\n"
                                       "pong\tPong\t1972\tAtari\tYes\tYes\tYes\tNo\tSports\t\r\n");
        home.Write("games.inc", "pong.zip\tPong\r\n");
        program.appFolder = home.path();
        program.regional = std::make_unique<EnglishRegional>();
        program.clock = std::make_unique<SystemClock>();
        program.yield = std::make_unique<NoEventYield>();
        program.prompt = std::make_unique<ScriptedPrompt>();
        // The log is opened only after appFolder is set; the tests read it back from the home
        // folder.
        program.OpenLog();
    }

    void WriteConfig() {
        const std::filesystem::path emulator(TEST_EMULATOR_PATH);
        // The emulator path is split into folder and file name, e.g. /x/bin/emu gives MamePath
        // "/x/bin/" and MameExec "emu".
        home.Write("config.inc", "# test\r\n    MamePath = " + emulator.parent_path().string() +
                                     "/\r\n    MameExec = " + emulator.filename().string() +
                                     "\r\n    DefaultROMdir = " + (home / "roms").string() +
                                     "\r\n    Speak = No\r\n");
        // An empty file is enough for the first test to expect pong.zip's record to be Present.
        home.Write("roms/pong.zip", "");
    }

    void Start() {
        // These sizes come back in the log as "Screen Size: 1024 x 768".
        BeginRun(program, hostInfo, 1024, 768, home.path().string());
        // The form is handed the wait window, so its load can close it.
        wait = std::make_unique<WaitWindow>(nullptr);
        form = std::make_unique<PlayForm>(program, wait.get());
        OpenFirstWindow(program, hostInfo, home.path().string(), launcher, *wait, *form,
                        [this] { ++wizardsShown; });
    }

    // The lines appear in the log in this order (other lines may come between them).
    static ::testing::AssertionResult InOrder(const std::string& log,
                                              const std::vector<std::string>& lines) {
        // Each match moves the search start past itself, so every line must follow the one before
        // it. For example, {"A","B"} on "BA B" finds A at 1 and then B at 3.
        std::size_t at = 0;
        for (const std::string& line : lines) {
            const std::size_t found = log.find(line, at);
            if (found == std::string::npos)
                return ::testing::AssertionFailure() << "missing in order: " << line << "\n"
                                                     << log;
            at = found + line.size();
        }
        return ::testing::AssertionSuccess();
    }

    TempDir home;
    Program program;
    FixedHostInfo hostInfo;
    PosixProcessLauncher launcher;
    std::unique_ptr<WaitWindow> wait;
    std::unique_ptr<PlayForm> form;
    int wizardsShown = 0;
};

TEST_F(StartUpTest, WithSettingsReadsThemAsksTheEmulatorLoadsTheLibraryAndOpensTheWindow) {
    WriteConfig();
    Start();
    const std::string log = home.Read("quorvane.log");
    // The run of 60 underscores is the separator line written after the header.
    EXPECT_TRUE(InOrder(log, {"\r\nQuorvane\r\n", "Version 2.25.031704 Build ",
                              "Client IP: 10.1.2.3 (arcade)\r\n", "Screen Size: 1024 x 768\r\n",
                              "Started: ", std::string(60, '_') + "\r\n", "Loading Options...",
                              "Loading MAME Info...", "Loading ROM Info ("}));
    EXPECT_EQ(program.mameVersion, "0.251");
    EXPECT_EQ(program.options.DefaultROMdir, (home / "roms").string());
    EXPECT_EQ(program.romLibrary.Count(), 1);
    EXPECT_TRUE(program.gameRecords.Item("pong.zip")->Present);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(wait->isVisible());  // closed by the window's load
    EXPECT_EQ(wizardsShown, 0);
}

TEST_F(StartUpTest, WithoutSettingsShowsTheWizardOnTheBuiltInDefaults) {
    Start();
    const std::string log = home.Read("quorvane.log");
    EXPECT_TRUE(InOrder(log, {"\r\nQuorvane\r\n", "Screen Size: 1024 x 768\r\n",
                              std::string(60, '_') + "\r\n"}));
    // With no config file, option loading never starts.
    EXPECT_EQ(log.find("Loading Options..."), std::string::npos);
    EXPECT_EQ(program.options.MameExec, "mame");
    EXPECT_EQ(program.options.GamesFile, (home / "games.inc").string());
    EXPECT_EQ(wizardsShown, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(wait->isVisible());
}

}  // namespace
}  // namespace qv::test
