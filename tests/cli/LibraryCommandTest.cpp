/*
 * Runs the built quorvane-library executable as a child process and checks what a user sees: exit
 * codes, one-line messages, stopping on signals or the idle limit, and the progress line on a
 * terminal. RunProgram drains the child's standard output through PosixProcessStream, then
 * collects its exit code and error output. Each test writes a small shell script into a TempDir
 * and passes it as --emulator, so the tool reads known XML without a real emulator. The signal
 * test also reads that script's process id from a file, so it can check that the emulator ended
 * with the tool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/PosixProcessStream.h"
#include "support/TempDir.h"

namespace qv {
namespace {

// code is the exit status, or -2 when the program could not be started, in which case err holds
// the start error.
struct Outcome { int code; std::string out, err; };

// Reads standard output to its end before waiting, so the exit code and error output are only
// taken once the child has stopped writing.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    PosixProcessStream process;
    if (!process.Start(program, arguments)) return {-2, "", process.StartError()};
    Outcome run{0, "", ""};
    char buffer[4096];
    while (true) {
        // Data is appended and Idle keeps polling; any other status ends the loop.
        const auto read = process.Read(buffer, sizeof buffer, 1000);
        if (read.status == ProcessStream::ReadStatus::Data) run.out.append(buffer, read.bytes);
        else if (read.status != ProcessStream::ReadStatus::Idle) break;
    }
    // Called only after output is drained, so a child blocked on a full pipe cannot stall Wait.
    run.code = process.Wait();
    run.err = process.ErrorOutput();
    return run;
}

// Runs the real quorvane-library executable.
Outcome Library(const std::vector<std::string>& arguments) { return RunProgram(QUORVANE_LIBRARY_PATH, arguments); }

// Each row gives arguments, the expected exit code and the expected start of the message; usage
// errors exit 2, a failed build exits 1, and success exits 0.
TEST(LibraryCommand, ExitCodesAndOneLineMessages) {
    test::TempDir dir;
    // The script fails with 9 unless asked for -listxml, then prints one machine; the build "0.251
    // (x)" is reported as "MAME 0.251".
    const auto emulator = dir.WriteScript("mame", "[ \"$1\" = -listxml ] || exit 9\n"
        "echo '<mame build=\"0.251 (x)\"><machine name=\"pong\"><description>Pong</description>"
        "</machine></mame>'").string();
    const std::string out = (dir / "lib.inc").string();
    const struct { const char* name; std::vector<std::string> args; int code; const char* text; } rows[] = {
        {"help", {"--help"}, 0, "Usage: quorvane-library build --out FILE"}, {"nothing", {}, 2, "Usage:"},
        {"other command", {"list"}, 2, "quorvane-library: unknown command 'list' (try --help)\n"},
        {"no out", {"build", "--emulator", emulator}, 2, "quorvane-library: --out FILE is required (try --help)\n"},
        {"no value", {"build", "--out"}, 2, "quorvane-library: --out needs a value\n"},
        {"unknown option", {"build", "--fast"}, 2, "quorvane-library: unknown option '--fast' (try --help)\n"},
        {"unknown short option", {"build", "-q"}, 2, "quorvane-library: unknown option '-q' (try --help)\n"},
        {"idle limit half a number", {"build", "--out", out, "--idle-timeout", "5x"}, 2,
         "quorvane-library: --idle-timeout needs a number of seconds, not '5x'\n"},
        {"idle limit below zero", {"build", "--out", out, "--idle-timeout", "-1"}, 2,
         "quorvane-library: --idle-timeout needs a number of seconds, not '-1'\n"},
        {"unreadable catver", {"build", "--out", out, "--emulator", emulator, "--catver", (dir / "no.ini").string()}, 1,
         "quorvane-library: Cannot read "},
        {"build", {"build", "--emulator", emulator, "--out", out}, 0, "Built the ROM library from MAME 0.251: 1 games in "},
    };
    for (const auto& row : rows) {
        const Outcome run = Library(row.args);
        EXPECT_EQ(run.code, row.code) << row.name;
        // Success is reported on standard output and failures on error output, so the compared
        // text depends on the exit code.
        const std::string& said = run.code == 0 ? run.out : run.err;
        // Only the prefix is compared, so "Cannot read " passes whatever path follows it, while
        // rows ending in "\n" are matched whole.
        EXPECT_EQ(said.substr(0, std::string(row.text).size()), row.text) << row.name << ": " << said;
        if (row.code == 1) {
            // A failed build must still fit its message on exactly one line.
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << row.name;
        }
    }
    // The library file uses CRLF line endings, and each game line starts with its key and title
    // separated by tabs.
    EXPECT_NE(dir.Read("lib.inc").find("\r\npong\tPong\t"), std::string::npos);
}

// Signal 0 only tests whether the process exists; pid > 0 is needed because kill with 0 or a
// negative id targets a process group.
bool Alive(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

// The emulator's process id, once its script has written it (0 after five seconds).
pid_t EmulatorPid(const std::filesystem::path& file) {
    // Polls 500 times, 10 ms apart, which gives the five seconds; an empty or half-written file
    // fails the read and is retried.
    for (int wait = 0; wait < 500; ++wait) {
        std::ifstream in(file);
        pid_t pid = 0;
        if (in >> pid && pid > 0) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

// A stalled emulator, after printing part of its list or nothing at all, is stopped by a
// signal to the tool or by the idle limit: the emulator ends with the tool, the library stays
// as it was and nothing else is left in its folder.
TEST(LibraryCommand, SignalsAndTheIdleLimitStopTheEmulatorAndChangeNothing) {
    // signal 0 means no signal is sent and the idle limit must stop the build instead; the
    // expected codes are 128 plus the signal number (SIGINT 2 gives 130, SIGTERM 15 gives 143,
    // SIGHUP 1 gives 129); prints says whether the script writes partial XML before stalling.
    const struct { const char* name; int signal; std::vector<std::string> extra; int code; const char* text; bool prints; } rows[] = {
        {"Ctrl+C", SIGINT, {}, 130, "quorvane-library: stopped by SIGINT; the ROM library was not changed\n", true},
        {"SIGTERM", SIGTERM, {}, 143, "quorvane-library: stopped by SIGTERM; the ROM library was not changed\n", false},
        {"terminal closed", SIGHUP, {}, 129, "quorvane-library: stopped by SIGHUP; the ROM library was not changed\n", true},
        {"silent", 0, {"--idle-timeout", "0.5"}, 1, "printed nothing for 0.5 seconds and was stopped", false},
        {"stalled", 0, {"--idle-timeout", "1"}, 1, "printed nothing for 1 seconds and was stopped", true},
    };
    for (const auto& row : rows) {
        test::TempDir dir;
        const auto pidFile = dir / "emulator.pid";
        // exec keeps the shell's process id, so the id written from $$ is the id of the sleeping
        // process the tool must end.
        const auto emulator = dir.WriteScript("mame", "echo $$ > '" + pidFile.string() + "'\n" +
            (row.prints ? "printf '<mame build=\"0.251\"><machine name=\"a\">'\n" : "") + "exec sleep 1000").string();
        // Known previous content lets the test show that an interrupted build leaves the library
        // untouched.
        dir.Write("lib.inc", "previous\r\n");
        std::vector<std::string> args{"build", "--emulator", emulator, "--out", (dir / "lib.inc").string()};
        args.insert(args.end(), row.extra.begin(), row.extra.end());
        const auto started = std::chrono::steady_clock::now();
        PosixProcessStream tool;
        ASSERT_TRUE(tool.Start(QUORVANE_LIBRARY_PATH, args)) << row.name;
        // Waiting for the id means the emulator is running before any signal is sent.
        const pid_t emulatorPid = EmulatorPid(pidFile);
        ASSERT_GT(emulatorPid, 0) << row.name;
        if (row.signal) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well into the build
            ::kill(tool.Pid(), row.signal);
        }
        char buffer[256];
        // After 20 seconds the tool is stopped, so a hung tool fails the checks below instead of
        // blocking the test run.
        while (tool.Read(buffer, sizeof buffer, 100).status != ProcessStream::ReadStatus::End) {
            if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) tool.Stop();
        }
        EXPECT_EQ(tool.Wait(), row.code) << row.name;
        const std::string said = tool.ErrorOutput();
        EXPECT_NE(said.find(row.text), std::string::npos) << row.name << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << row.name << ": " << said;
        EXPECT_FALSE(Alive(emulatorPid)) << row.name;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8)) << row.name;
        EXPECT_EQ(dir.Read("lib.inc"), "previous\r\n") << row.name;
        // Three entries are the script, the pid file and lib.inc, so no temporary output is left
        // in the folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3) << row.name;
        // Clears a surviving emulator, so a failing row does not leave a sleeping process behind.
        if (Alive(emulatorPid)) ::kill(emulatorPid, SIGKILL);
    }
}

// On a terminal the tool shows how far it is: machines, bytes read and seconds.
TEST(LibraryCommand, OnATerminalShowsMachinesBytesAndSeconds) {
    // script(1) runs the tool on a pseudo-terminal, which is what makes it draw progress.
    if (!std::filesystem::exists("/usr/bin/script")) GTEST_SKIP() << "no script(1) for a terminal";
    test::TempDir dir;
    // The 1.2 second pause after the header lets the progress line appear while no machine has
    // been read yet.
    const auto emulator = dir.WriteScript("mame", "echo '<mame build=\"0.251 (x)\">'; sleep 1.2\n"
        "echo '<machine name=\"pong\"><description>Pong</description></machine></mame>'").string();
    const std::string command = std::string(QUORVANE_LIBRARY_PATH) + " build --emulator " + emulator +
                                " --out " + (dir / "lib.inc").string();
    // -q keeps script quiet, -e returns the command's exit code, -c gives the command, and
    // /dev/null discards the typescript.
    const Outcome run = RunProgram("/usr/bin/script", {"-qec", command, "/dev/null"});
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    // The leading "\r" shows the progress line being redrawn in place on the terminal.
    EXPECT_NE(run.out.find("\rReading 0 machines, 0.0 MB read, 1 s"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Built the ROM library from MAME 0.251: 1 games in "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace qv
