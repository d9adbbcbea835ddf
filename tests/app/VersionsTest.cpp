/*
 * Tests the emulator version check, the emulator settings query and the support-file version
 * readers against emulator builds scripted in a temporary folder. VersionFixture points the
 * options at that folder and writes shell scripts that exec the test emulator with a chosen
 * banner. It hands every check a CountingLauncher, so a test can count how many processes were
 * asked for. The caching tests run a check once, then change the executable, a mame.ini or the
 * cache file, and compare the launches and log lines of a second run. The save tests fork a child
 * under a file-size limit, so that its cache write is killed partway.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/EmulatorLocations.h"
#include "app/EmulatorVersion.h"
#include "app/SupportFileVersions.h"
#include "platform/PosixProcessLauncher.h"
#include "support/FixedLog.h"
#include "support/TempDir.h"

namespace qv::test {

namespace {

// The real launcher, counting what it is asked to start.
class CountingLauncher final : public ProcessLauncher {
public:
    // The request is recorded before the real start, so every call is counted whatever the real
    // launcher returns.
    ProcessId Start(const LaunchRequest& request) override {
        requests.push_back(request);
        return real.Start(request);
    }
    bool IsRunning(ProcessId id) override { return real.IsRunning(id); }
    PosixProcessLauncher real;
    std::vector<LaunchRequest> requests;
};

// dir, log, yield, LogText and Lines come from LogFixture; dir is the application folder where
// logs and caches are written.
struct VersionFixture : LogFixture {
    Options options;
    CountingLauncher launcher;
    TempDir emulators;

    // The support files lie beside the emulator.
    VersionFixture() {
        // The trailing slash matters: the program started is MamePath plus the build name, as the
        // first version test checks.
        options.MamePath = emulators.path().string() + "/";
        options.CheatsFile = (emulators / "cheat.dat").string();
        options.MameInfoFile = (emulators / "mameinfo.dat").string();
        options.HistoryFile = (emulators / "history.dat").string();
        options.RomLibraryFile = (emulators / "mame_rom_lib.inc").string();
    }

    // An emulator build in the emulator folder: the test emulator with a fixed banner.
    void AddEmulator(const std::string& name, const std::string& banner) {
        // The banner flags come before "$@", so the arguments the check passes (-help,
        // -showconfig) still reach the test emulator after them.
        emulators.WriteScript(name, "exec '" + std::string(TEST_EMULATOR_PATH) + "' " + banner + " \"$@\"");
    }

    EmulatorVersionCheck Check() {
        return EmulatorVersionCheck(options, dir.path(), HostConventions::Posix(), log, launcher, yield);
    }
    // The start's -showconfig, $HOME being the application folder.
    std::optional<std::string> Settings() {
        EmulatorSettingsQuery query(dir.path(), HostConventions::Posix(), log, launcher, yield);
        // The application folder is passed as the home folder, so the '$HOME/.mame' entry in the
        // settings test's inipath resolves inside dir.
        return query.CachedShowConfig(options.MamePath, "mame", dir.path().string());
    }
};

}  // namespace

TEST(VersionFromBanner, ClassicAndCurrentBanners) {
    // A classic banner's version comes back cut, v0.100 to "0.10", with current false; a current
    // banner keeps all of 0.251 and sets current; a banner with nothing after the v, or an empty
    // one, gives "#N/A".
    const struct { const char* banner; const char* text; bool current; } cases[] = {
        {"M.A.M.E. v0.100 (Oct 2005) - Multiple Arcade Machine Emulator", "0.10", false},
        {"MAME v0.251 (unknown)", "0.251", true}, {"MAME v", "#N/A", false}, {"", "#N/A", false},
    };
    for (const auto& c : cases) {
        const auto version = VersionFromBanner(c.banner);
        EXPECT_EQ(version.text, c.text) << c.banner;
        EXPECT_EQ(version.current, c.current) << c.banner;
    }
}

// Without refresh an earlier log is the answer; with it, or without a log, the emulator runs.
TEST(EmulatorVersionCheck, RunsEmulatorWithHelpUnlessAnEarlierLogMayAnswer) {
    VersionFixture f;
    f.AddEmulator("mame", "--current");
    f.AddEmulator("oldmame", "--classic");
    auto check = f.Check();
    // With refresh the emulator is started once with -help, and the banner it prints is what
    // logs/MAME.log must begin with.
    EXPECT_TRUE(check.Detect("mame", true).current);
    ASSERT_EQ(f.launcher.requests.size(), 1u);
    EXPECT_EQ(f.launcher.requests[0].program, f.options.MamePath + "mame");
    EXPECT_EQ(f.launcher.requests[0].arguments, std::vector<std::string>{"-help"});
    // The logs folder did not exist; it is created and the log stays there.
    EXPECT_EQ(f.dir.Read("logs/MAME.log").rfind("MAME v0.251 (unknown)\n", 0), 0u);
    // The classic-banner build gives "0.78"; it is the second start counted below.
    EXPECT_EQ(check.GetMAMEVer("oldmame", true), "0.78");

    // A planted log with a CRLF ending answers without refresh: "0.37" comes back without a start,
    // and the line ending is not part of the version.
    f.dir.Write("logs/MAME.log", "M.A.M.E. v0.37 (Jul 2000) - Multiple Arcade Machine Emulator\r\n");
    EXPECT_EQ(check.GetMAMEVer("mame", false), "0.37");
    EXPECT_EQ(f.launcher.requests.size(), 2u);
    // With refresh the planted log is not used and the emulator runs again, the third start.
    EXPECT_EQ(check.GetMAMEVer("mame", true), "0.251");
    // mame2 has no logs/MAME2.log, so a start is attempted even without refresh; no such build
    // exists, so the answer is "#N/A" and starts reach four.
    EXPECT_EQ(check.GetMAMEVer("mame2", false), "#N/A");
    EXPECT_EQ(f.launcher.requests.size(), 4u);
}

TEST(EmulatorVersionCheck, WhatCannotRunGivesNotAvailableAndSaysWhy) {
    // Each row gives the name asked for, a file planted in dir first ("" for none), a text the log
    // must contain, and the starts expected. Names that climb out of the folder, and the empty
    // name, are refused before any start. A plain file named logs blocks creating the logs folder.
    const struct { const char* name; const char* file; const char* logged; std::size_t started; } rows[] = {
        // A missing emulator: the old log is not its answer.
        {"ghost", "logs/GHOST.log", "Failed to run ", 1},
        {"../mame", "", "Version of ", 0}, {"", "", "Version of ", 0}, {"..", "", "Version of ", 0},
        {"mame", "logs", " *** Globals GetMAMEVer Error 76: Cannot create ", 0},  // a file where the folder goes
    };
    for (const auto& r : rows) {
        VersionFixture f;
        f.AddEmulator("mame", "--current");
        // Rows with an empty file text plant nothing.
        if (*r.file) f.dir.Write(r.file, "MAME v0.200 (old)\n");
        EXPECT_EQ(f.Check().GetMAMEVer(r.name, true), "#N/A") << r.name;
        EXPECT_EQ(f.launcher.requests.size(), r.started) << r.name;
        EXPECT_NE(f.LogText().find(r.logged), std::string::npos) << r.name << ": " << f.LogText();
        // Only refused rows with nothing planted can check that no logs folder was created; in the
        // last row logs is the planted file.
        if (r.started == 0 && !*r.file) {
            EXPECT_FALSE(std::filesystem::exists(f.dir / "logs")) << r.name;
        }
    }
}

// The start's check runs the emulator only when its path, size or time changed, or its version
// log is gone; otherwise the cache answers with the same log line.
TEST(EmulatorVersionCheck, TheStartRunsTheEmulatorOnlyWhenItChanged) {
    namespace fs = std::filesystem;
    // The "none" row must start nothing; every other change must cost exactly one run.
    const struct { const char* change; std::size_t runs; } rows[] = {
        {"none", 0}, {"time", 1}, {"size", 1}, {"path", 1}, {"log", 1},
    };
    for (const auto& r : rows) {
        VersionFixture f;
        f.AddEmulator("mame", "--current");
        f.AddEmulator("other/mame", "--current");
        EXPECT_TRUE(f.Check().DetectAtStart("mame").current);
        // The log line of the first start-up check, which a later check answered from the cache
        // must repeat exactly.
        const std::string first = f.Lines().back();
        EXPECT_EQ(f.Check().GetMAMEVer("mame", false), "0.251");  // reads the log, never runs
        // Cleared so that only the second DetectAtStart's starts are counted.
        f.launcher.requests.clear();
        const std::string change = r.change;
        const fs::path emulator = f.emulators / "mame";
        const auto time = fs::last_write_time(emulator);
        if (change == "time") fs::last_write_time(emulator, time + std::chrono::seconds(1));
        if (change == "size") {
            // Writing the script again without "$@" changes its size; restoring the old write time
            // leaves size as the only difference.
            f.emulators.WriteScript("mame", "exec '" + std::string(TEST_EMULATOR_PATH) + "' --current");
            fs::last_write_time(emulator, time);
        }
        if (change == "log") fs::remove(f.dir / "logs/MAME.log");
        // Points at the other/mame build, which prints the same banner from a new path; its log
        // line is left out of the comparison below.
        if (change == "path") f.options.MamePath += "other/";
        EXPECT_EQ(f.Check().DetectAtStart("mame").text, "0.251") << r.change;
        EXPECT_EQ(f.launcher.requests.size(), r.runs) << r.change;
        if (change != "path") {
            EXPECT_EQ(f.Lines().back(), first) << r.change;
        }
    }
}

// The start's -showconfig runs again only when the executable or a mame.ini it reads changed;
// a damaged or foreign cache is never trusted, and a run rewrites it.
TEST(EmulatorSettingsQuery, TheStartRunsShowConfigOnlyWhenTheEmulatorOrItsIniChanged) {
    namespace fs = std::filesystem;
    // The rows touch the executable's time, create, change or remove mame.ini in the extra ini
    // folder, or add one under .mame in the home folder. Three further rows damage the cache: junk
    // appended, a foreign first line, the end cut off. Each of those three must be logged as
    // ignored, and every row except "none" costs one run.
    const struct { const char* change; std::size_t runs; bool logged; } rows[] = {
        {"none", 0, false}, {"exe", 1, false}, {"create", 1, false}, {"change", 1, false},
        {"remove", 1, false}, {"home", 1, false}, {"damaged", 1, true}, {"foreign", 1, true},
        {"cut", 1, true},
    };
    for (const auto& r : rows) {
        VersionFixture f;
        TempDir ini;
        const std::string change = r.change;
        // The inipath lists the home folder's .mame first and the temporary ini folder second, so
        // a mame.ini in either one counts as a change.
        f.AddEmulator("mame", "--current --inipath '$HOME/.mame;" + ini.path().string() + "'");
        if (change == "change" || change == "remove") ini.Write("mame.ini", "rompath /a\n");
        const auto first = f.Settings();
        // The first query must run the emulator once and return settings that include the inipath
        // line.
        ASSERT_TRUE(first && first->find("inipath ") != std::string::npos) << r.change;
        ASSERT_EQ(f.launcher.requests.size(), 1u);
        f.launcher.requests.clear();
        const fs::path emulator = f.emulators / "mame";
        const std::string cache = f.dir.Read("emulator_settings.inc");
        if (change == "exe") fs::last_write_time(emulator, fs::last_write_time(emulator) + std::chrono::seconds(1));
        if (change == "create") ini.Write("mame.ini", "rompath /a\n");
        if (change == "change") ini.Write("mame.ini", "rompath /b/c\n");
        if (change == "remove") fs::remove(ini / "mame.ini");
        if (change == "home") f.dir.Write(".mame/mame.ini", "");
        if (change == "damaged") f.dir.Write("emulator_settings.inc", cache + "x\r\n");
        if (change == "foreign")
            f.dir.Write("emulator_settings.inc", "# Emulator versions" + cache.substr(cache.find("\r\n")));
        // Drops the last nine bytes, cutting off the end of the last entry.
        if (change == "cut") f.dir.Write("emulator_settings.inc", cache.substr(0, cache.size() - 9));
        // Whatever changed, the answer must equal the first run's, since the test emulator prints
        // the same settings.
        EXPECT_EQ(f.Settings(), first) << r.change;
        EXPECT_EQ(f.launcher.requests.size(), r.runs) << r.change;
        EXPECT_EQ(f.LogText().find("Ignoring the damaged ") != std::string::npos, r.logged) << r.change;
        f.launcher.requests.clear();
        // A further query starts nothing, so the rerun has written the cache again to match the
        // new state.
        EXPECT_EQ(f.Settings(), first) << r.change;  // the run's answer was kept
        EXPECT_EQ(f.launcher.requests.size(), 0u) << r.change;
    }
}

// A save of a cache cut off (its process killed at a file size limit) leaves the old one.
TEST(EmulatorVersionCheck, AKilledSaveOfACacheLeavesTheOldOne) {
    namespace fs = std::filesystem;
    // Each row names a cache file and the call that writes it.
    const struct { const char* file; std::function<void(VersionFixture&)> start; } rows[] = {
        {"emulator_version.inc", [](VersionFixture& f) { f.Check().DetectAtStart("mame"); }},
        {"emulator_settings.inc", [](VersionFixture& f) { f.Settings(); }},
    };
    for (const auto& r : rows) {
        VersionFixture f;
        f.AddEmulator("mame", "--current");
        r.start(f);
        // A hundred lines of about 90 bytes each take the file well past the child's 4096-byte
        // limit, so rewriting it there cannot finish.
        std::string others;  // other builds' lines: the next save outgrows the limit
        for (int i = 0; i < 100; ++i)
            others += "/opt/mame" + std::to_string(i) + "/mame\t1\t2\tMAME v0.1" + std::string(60, 'x') + "\r\n";
        const std::string previous = f.dir.Read(r.file) + others;
        f.dir.Write(r.file, previous);
        const fs::path emulator = f.emulators / "mame";
        // A newer write time makes the cached entry stale, so the child's call must save the cache
        // again.
        fs::last_write_time(emulator, fs::last_write_time(emulator) + std::chrono::seconds(1));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // With RLIMIT_FSIZE at 4096, a write beyond that size raises SIGXFSZ, which kills the
            // child; a zero core limit keeps the kill from dumping core. Exit code 2 means the
            // limits could not be set, and that fails the signal check below.
            const rlimit small{4096, 4096}, none{0, 0};
            if (setrlimit(RLIMIT_FSIZE, &small) != 0 || setrlimit(RLIMIT_CORE, &none) != 0) ::_exit(2);
            r.start(f);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must have died of SIGXFSZ rather than exited, so the save was cut off partway.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << r.file << " " << status;
        // After the killed save the file still holds the previous content byte for byte.
        EXPECT_EQ(f.dir.Read(r.file), previous) << r.file;
    }
}

namespace {
using Getter = std::function<std::string(const Options&)>;
// Binds the Posix conventions so GetHiscoreVer fits the same Getter shape as the other readers.
const Getter hiscore = [](const Options& o) { return GetHiscoreVer(o, HostConventions::Posix()); };
}  // namespace

TEST(SupportFileVersions, EachFileGivesItsVersionOrNotAvailable) {
    // The markers lie deep in the file; a revision after both is not read.
    std::string history;
    // A thousand filler entries put the markers deep in the file.
    for (int i = 0; i < 1000; ++i) history += "$info=game" + std::to_string(i) + "\r\nbio line\r\n";
    history += "## Revision: 0.78a and more\r\n## Last update: 2003-11-02 by x\r\n## Revision: 9.99z\r\n";

    // The expected values show the rules: "Version 0.78" in the hiscore file comes back as "0.7".
    // A cheat date keeps its trailing space, while a date followed by a blank line gives "#N/A".
    // In the mameinfo file "01 Nov" becomes "1 Nov". In history.dat the first revision wins over
    // the later 9.99z. A ROM library revision is trimmed, and a second revision line gives "#N/A".
    const struct { const char* file; std::string text; Getter get; const char* expected; } cases[] = {
        {"HISCORE.DAT", ";Hiscore.dat Version 0.78 for MAME\r\nVersion 9.99\r\n", hiscore, "0.7"},
        {"HISCORE.DAT", "no marker\r\nVersion 9.99\r\n", hiscore, "#N/A"},
        {"hiscore.dat", "Version 0.80\n", hiscore, "0.8"},
        {"cheat.dat", "; cheat file\r\n; Release Date: 2004-03-01 by x\r\n", GetCheatVer, "2004-03-01 "},
        {"cheat.dat", "; Release Date: 2003-12-24", GetCheatVer, "2003-12-24"},
        {"cheat.dat", "; Release Date: 2003-12-24\r\n\r\n", GetCheatVer, "#N/A"},
        {"mameinfo.dat", "# MAMEINFO.DAT v0.78 - Last Update: 01 Nov 2003\r\nLast Update: never\r\n",
         GetMAMEInfoVer, "0.78  (Updated 1 Nov 2003)"},
        {"mameinfo.dat", "# info -- Last Update: 01 Nov 2003\r\n", GetMAMEInfoVer,
         "#N/A (Updated 1 Nov 2003)"},
        {"mameinfo.dat", "\r\nMAMEINFO.DAT v0.78\r\n", GetMAMEInfoVer, "#N/A"},
        {"history.dat", history, GetHistoryVer, "0.78a (Updated 2003-11-02)"},
        {"history.dat", "nothing here\n", GetHistoryVer, "#N/A"},
        {"history.dat", "\xEF\xBB\xBF# From history.xml version 2.73, generated on 2025-01-02.\n$info=a\n",
         GetHistoryVer, "2.73 (Updated 2025-01-02)"},
        {"history.dat", "# From history.xml version 2.73, generated on 2025-01-02.\nRevision: 0.77\n",
         GetHistoryVer, "0.77 (Updated )"},
        {"history.dat", "# history.xml version , generated on 2025-01-02.\n", GetHistoryVer, "#N/A"},
        {"mame_rom_lib.inc", "# Quorvane ROM library\r\n#\r\n# Revision:   12  \r\n", GetROMLibVer, "12"},
        {"mame_rom_lib.inc", "# Revision: 12\r\n# Revision: 13\r\n", GetROMLibVer, "#N/A"},
        {"mame_rom_lib.inc", "a\r\nb\r\nc # Revision: 14\r\n", GetROMLibVer, "14"},
        {"mame_rom_lib.inc", "a\r\nb\r\nRevision: 14\r\n", GetROMLibVer, "#N/A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text.substr(0, 60));
        VersionFixture f;
        // Each reader first runs with no file and must give "#N/A"; then the same fixture receives
        // the file.
        EXPECT_EQ(c.get(f.options), "#N/A");  // missing
        f.emulators.Write(c.file, c.text);
        EXPECT_EQ(c.get(f.options), c.expected);
    }
}

}  // namespace qv::test
