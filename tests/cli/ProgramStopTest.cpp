// The window program told to stop (logout, shutdown, a closed terminal, Ctrl+C) ends as a
// confirmed Quit does: the records are saved and the exit is a normal one. Until then Qt's
// speech library is mapped only when speech is on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/PosixProcessStream.h"
#include "support/TempDir.h"

namespace qv {
namespace {
namespace fs = std::filesystem;

bool WaitFor(const std::function<bool()>& done, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string Maps(int pid) {
    std::ostringstream text;
    text << std::ifstream("/proc/" + std::to_string(pid) + "/maps").rdbuf();
    return text.str();
}

TEST(ProgramStop, AStopSignalSavesTheRecordsAndEndsNormally) {
    // starting: the signal comes while the start waits for a slow emulator's version, before
    // anything is loaded; the program must still end, and write nothing of the user's.
    // speak: the program speaks its greeting, so its voice check runs and the speech module loads.
    const struct { const char* name; int signal; bool saveOnExit; bool starting; bool speak; } rows[] = {
        {"SIGTERM", SIGTERM, true, false, false}, {"SIGHUP", SIGHUP, true, false, false},
        {"SIGINT", SIGINT, true, false, false}, {"SIGTERM with saving on exit off", SIGTERM, false, false, false},
        {"SIGTERM during the start", SIGTERM, true, true, false}, {"SIGTERM with speech on", SIGTERM, true, false, true},
    };
    for (const auto& row : rows) {
        test::TempDir home;
        home.Write("slow-mame", "#!/bin/sh\ntouch \"$(dirname \"$0\")/asked\"\nsleep 1\nexec /usr/games/mame \"$@\"\n");
        fs::permissions(home / "slow-mame", fs::perms::owner_all);
        home.Write("config.inc", std::string("    Speak = ") + (row.speak ? "Yes\n" : "No\n") +
                                     (row.starting ? "    MamePath = " + home.path().string() + "/\n    MameExec = slow-mame\n"
                                                   : "    MamePath = /usr/games/\n    MameExec = mame\n") +
                                     "    SaveOnExit = " + (row.saveOnExit ? "Yes" : "No") + "\n" +
                                     "    DefaultROMdir = " + (home / "roms").string() + "\n");
        home.Write("roms/pong.zip", "PK");
        ::setenv("QUORVANE_HOME", home.path().c_str(), 1);
        ::setenv("QUORVANE_READY_PROBE", (home / "ready").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        PosixProcessStream program;
        ASSERT_TRUE(program.Start(QUORVANE_PATH, {})) << program.StartError();
        if (row.starting) EXPECT_TRUE(WaitFor([&] { return fs::exists(home / "asked"); }, 30000)) << row.name;
        else EXPECT_TRUE(WaitFor([&] { return home.Read("ready").find("idle") != std::string::npos; }, 30000)) << row.name;
        if (row.speak) {
            EXPECT_TRUE(WaitFor([&] {
                const std::string log = home.Read("quorvane.log");
                return log.find("Voice using: ") != std::string::npos || log.find("CheckVoice Error") != std::string::npos;
            }, 30000)) << row.name;
        }
        if (!row.starting) {
            const std::string maps = Maps(program.Pid());
            EXPECT_EQ(maps.find("/quorvane-speech.so") != std::string::npos, row.speak) << row.name;
            EXPECT_EQ(maps.find("/libQt6TextToSpeech.so") != std::string::npos, row.speak) << row.name;
        }
        ::kill(program.Pid(), row.signal);
        // A program that does not end is stopped here, so the test fails instead of hanging.
        std::atomic<bool> ended{false};
        std::thread watchdog([&, pid = program.Pid()] {
            if (!WaitFor([&] { return ended.load(); }, 20000)) ::kill(pid, SIGKILL);
        });
        EXPECT_EQ(program.Wait(), 0) << row.name;
        ended = true;
        watchdog.join();
        const std::string log = home.Read("quorvane.log");
        EXPECT_NE(log.find(std::string("Ending on ") + (row.signal == SIGTERM ? "SIGTERM" : row.name) + "."), std::string::npos)
            << row.name << "\n" << log;
        EXPECT_EQ(home.Read("games.inc").find("pong.zip") != std::string::npos, row.saveOnExit && !row.starting) << row.name;
        EXPECT_EQ(home.Read("window.inc").empty(), row.starting) << row.name;
    }
    ::unsetenv("QUORVANE_HOME");
    ::unsetenv("QUORVANE_READY_PROBE");
}

}  // namespace
}  // namespace qv
