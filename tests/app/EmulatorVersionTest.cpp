/*
 * Tests reading the emulator's version from its banner, both as a plain parse and by running a
 * scripted emulator with -help through the real POSIX launcher. Each fixture has its own emulator
 * folder, stored in options.MamePath, and a launcher that records every request. That lets a test
 * tell a fresh run from a reused log file under logs/. Names that are not a plain file name, and a
 * logs path that is a file, give "#N/A" without starting anything.
 */
#include <gtest/gtest.h>

#include "support/FixedLog.h"
#include "app/EmulatorVersion.h"
#include "platform/PosixProcessLauncher.h"

namespace qv::test {

namespace {

// The real launcher, counting what it is asked to start.
class CountingLauncher final : public ProcessLauncher {
public:
    ProcessId Start(const LaunchRequest& request) override {
        requests.push_back(request);
        // Passes the request on to the real launcher, so the script actually runs.
        return real.Start(request);
    }
    bool IsRunning(ProcessId id) override { return real.IsRunning(id); }
    PosixProcessLauncher real;
    std::vector<LaunchRequest> requests;
};

struct VersionFixture : LogFixture {
    Options options;
    CountingLauncher launcher;
    TempDir emulators;

    // The trailing slash lets a name be appended directly, as requests[0].program shows.
    VersionFixture() { options.MamePath = emulators.path().string() + "/"; }

    // An emulator build in the emulator folder: the test emulator with a fixed banner.
    void AddEmulator(const std::string& name, const std::string& banner) {
        // The script execs the test emulator with a banner switch and passes on its own arguments,
        // such as -help.
        emulators.WriteScript(name, "exec '" + std::string(TEST_EMULATOR_PATH) + "' " + banner + " \"$@\"");
    }

    EmulatorVersionCheck Check() {
        return EmulatorVersionCheck(options, dir.path(), HostConventions::Posix(), log, launcher, yield);
    }
};

}  // namespace

TEST(VersionFromBanner, ClassicAndCurrentBanners) {
    // In the classic shape, v0.100 reads as "0.10", while the current shape keeps all of "0.251";
    // a banner without a version gives "#N/A".
    const struct { const char* banner; const char* text; bool current; } cases[] = {
        {"M.A.M.E. v0.78 (Nov  1 2003) - Multiple Arcade Machine Emulator", "0.78", false},
        {"M.A.M.E. v0.100 (Oct 2005) - Multiple Arcade Machine Emulator", "0.10", false},
        {"MAME v0.251 (unknown)", "0.251", true},
        {"MAME v", "#N/A", false},
        {"0.251 (unknown)", "#N/A", false},
        {"multiple arcade machine emulator 0.78", "#N/A", false},
        {"", "#N/A", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banner);
        const auto version = VersionFromBanner(c.banner);
        EXPECT_EQ(version.text, c.text);
        // current is checked only where a version was found.
        if (version.text != "#N/A") {
            EXPECT_EQ(version.current, c.current);
        }
    }
}

TEST(EmulatorVersionCheck, RunsEmulatorWithHelpAndReadsBothGenerations) {
    VersionFixture f;
    f.AddEmulator("mame", "--current");
    f.AddEmulator("oldmame", "--classic");
    auto check = f.Check();

    const auto current = check.Detect("mame", true);
    EXPECT_EQ(current.text, "0.251");
    EXPECT_TRUE(current.current);
    ASSERT_EQ(f.launcher.requests.size(), 1u);
    EXPECT_EQ(f.launcher.requests[0].program, f.options.MamePath + "mame");
    EXPECT_EQ(f.launcher.requests[0].arguments, std::vector<std::string>{"-help"});
    // The logs folder did not exist; it is created and the log stays there.
    EXPECT_EQ(f.dir.Read("logs/MAME.log").rfind("MAME v0.251 (unknown)\n", 0), 0u);

    // GetMAMEVer returns just the version text; this run reads the classic banner.
    EXPECT_EQ(check.GetMAMEVer("oldmame", true), "0.78");
    EXPECT_EQ(f.Lines().size(), 2u);
}

TEST(EmulatorVersionCheck, RefreshFalseReusesStaleLog) {
    VersionFixture f;
    f.AddEmulator("mame", "--current");
    f.dir.Write("logs/MAME.log", "M.A.M.E. v0.37 (Jul 2000) - Multiple Arcade Machine Emulator\r\n");
    auto check = f.Check();
    // With refresh false, the existing log is read without starting the emulator, even when it
    // comes from an older build.
    EXPECT_EQ(check.GetMAMEVer("mame", false), "0.37");
    EXPECT_TRUE(f.launcher.requests.empty());
    EXPECT_EQ(check.GetMAMEVer("mame", true), "0.251");
    EXPECT_EQ(f.launcher.requests.size(), 1u);
    // Without a log, refresh false still runs the emulator.
    EXPECT_EQ(check.GetMAMEVer("mame2", false), "#N/A");
    // Without a log for mame2, the run is attempted and still gives "#N/A".
    EXPECT_EQ(f.launcher.requests.size(), 2u);
}

TEST(EmulatorVersionCheck, WhatCannotRunGivesNotAvailableAndSaysWhy) {
    // started is the number of launches asked for. Only "ghost" reaches the launcher; names with a
    // path part, an empty name and ".." are refused first, as is a logs entry that is a plain
    // file.
    const struct { const char* name; const char* file; const char* logged; std::size_t started; } rows[] = {
        // A missing emulator: the old log is not its answer.
        {"ghost", "logs/GHOST.log", "Failed to run ", 1},
        {"../mame", "", "Version of ", 0},
        {"sub/mame", "", "Version of ", 0},
        {"", "", "Version of ", 0},
        {"..", "", "Version of ", 0},
        {"mame", "logs", " *** Globals GetMAMEVer Error 76: Cannot create ", 0},
    };
    for (const auto& r : rows) {
        VersionFixture f;
        f.AddEmulator("mame", "--current");
        if (*r.file) f.dir.Write(r.file, "MAME v0.200 (old)\n");
        EXPECT_EQ(f.Check().GetMAMEVer(r.name, true), "#N/A") << r.name;
        EXPECT_EQ(f.launcher.requests.size(), r.started) << r.name;
        EXPECT_NE(f.LogText().find(r.logged), std::string::npos) << r.name << ": " << f.LogText();
        // A refused name must not leave a logs folder behind.
        if (r.started == 0 && !*r.file) EXPECT_FALSE(std::filesystem::exists(f.dir / "logs")) << r.name;
    }
}

}  // namespace qv::test
