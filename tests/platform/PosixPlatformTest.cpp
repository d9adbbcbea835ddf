#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

#include "platform/BackgroundThread.h"
#include "platform/PosixHostInfo.h"
#include "platform/PosixProcessLauncher.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

namespace qv::test {

namespace fs = std::filesystem;

TEST(PosixHostInfo, HostNameMatchesSystemAndAddressIsDottedOrReported) {
    ScriptedPrompt prompt;
    PosixHostInfo info(&prompt);
    char expected[256] = {};
    ASSERT_EQ(::gethostname(expected, sizeof expected - 1), 0);
    EXPECT_EQ(info.GetLocalHostName(), expected);

    // Four parts of 0-255 without leading zeros, or, where the name does not resolve to IPv4,
    // none and the user is told why.
    const std::string address = info.GetLocalIP();
    const std::string part = "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])";
    EXPECT_NE(std::regex_match(address, std::regex(part + "(\\." + part + "){3}")), address.empty()) << address;
    EXPECT_EQ(prompt.asked.size(), address.empty() ? 1u : 0u);
    const unsigned char bytes[] = {255, 1, 100, 0};  // each byte unsigned, in network order
    EXPECT_EQ(DottedAddress(bytes, 4), "255.1.100.0");
}

// Reading ahead gives way to the window's thread: the marked thread alone becomes nicer.
TEST(BackgroundThread, OnlyTheMarkedThreadGivesWay) {
    const auto niceOf = [] {
        return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
    };
    const int before = niceOf();
    int marked = before;
    std::thread([&] {
        RunThisThreadInBackground();
        marked = niceOf();
    }).join();
    EXPECT_EQ(marked, std::min(before + 10, 19));
    EXPECT_EQ(niceOf(), before);
}

// A relative program path resolves against the working directory; arguments arrive as they
// are, output goes to a file in a folder made for it, and the ended process is reaped. An old
// output is emptied even when nothing starts, so it never passes for a new one.
TEST(PosixProcessLauncher, RunsInItsFolderWithVerbatimArgumentsAndIsReapedOrStartsNothing) {
    TempDir dir;
    PosixProcessLauncher launcher;
    fs::create_directories(dir / "work");
    fs::copy_file(TEST_EMULATOR_PATH, dir / "work" / "emu");
    const auto log = dir / "logs" / "game.log";
    const ProcessId id = launcher.Start({"./emu", {"--classic", "--seconds", "0.5", "a;b $(x).zip", "`id`", "*"},
                                         log.string(), (dir / "work").string()});
    ASSERT_GT(id, 0);
    EXPECT_TRUE(launcher.IsRunning(id));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (launcher.IsRunning(id) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(launcher.IsRunning(id));
    // Reaped: the id no longer names a process (not even a zombie).
    EXPECT_FALSE(fs::exists("/proc/" + std::to_string(id)));
    EXPECT_FALSE(launcher.IsRunning(0));  // a failed start's id: waiting on it would reap any child
    const std::string output = ReadAll(log);
    EXPECT_EQ(output.rfind("M.A.M.E. v0.78", 0), 0u) << output;
    EXPECT_NE(output.find("arguments: [--classic] [--seconds] [0.5] [a;b $(x).zip] [`id`] [*]"), std::string::npos)
        << output;

    dir.Write("blocked", "a file where a folder should be");
    struct Row { const char* name; std::string program; std::string output; };
    const Row rows[] = {
        {"missing program", (dir / "no-such-emulator").string(), dir.Write("old.log", "stale output\n").string()},
        {"output below a file", TEST_EMULATOR_PATH, (dir / "blocked" / "x.log").string()},
    };
    for (const Row& row : rows) EXPECT_EQ(launcher.Start({row.program, {}, row.output, ""}), 0) << row.name;
    EXPECT_EQ(dir.Read("old.log"), "");
}

}  // namespace qv::test
