#include <gtest/gtest.h>

#include <filesystem>

#include "platform/PosixProcessStream.h"
#include "support/TempDir.h"

namespace qv {
namespace {

struct Outcome { int code; std::string out, err; };

// Runs the real quorvane-library executable.
Outcome Library(const std::vector<std::string>& arguments) {
    PosixProcessStream process;
    if (!process.Start(QUORVANE_LIBRARY_PATH, arguments)) return {-2, "", process.StartError()};
    Outcome run{0, "", ""};
    char buffer[4096];
    while (true) {
        const auto read = process.Read(buffer, sizeof buffer, 1000);
        if (read.status == ProcessStream::ReadStatus::Data) run.out.append(buffer, read.bytes);
        else if (read.status != ProcessStream::ReadStatus::Idle) break;
    }
    run.code = process.Wait();
    run.err = process.ErrorOutput();
    return run;
}

TEST(LibraryCommand, ExitCodesAndOneLineMessages) {
    test::TempDir dir;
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
        {"unreadable catver", {"build", "--out", out, "--emulator", emulator, "--catver", (dir / "no.ini").string()}, 1,
         "quorvane-library: Cannot read "},
        {"build", {"build", "--emulator", emulator, "--out", out}, 0, "Built the ROM library from MAME 0.251: 1 games in "},
    };
    for (const auto& row : rows) {
        const Outcome run = Library(row.args);
        EXPECT_EQ(run.code, row.code) << row.name;
        const std::string& said = run.code == 0 ? run.out : run.err;
        EXPECT_EQ(said.substr(0, std::string(row.text).size()), row.text) << row.name << ": " << said;
        if (row.code == 1) {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << row.name;
        }
    }
    EXPECT_NE(dir.Read("lib.inc").find("\r\npong\tPong\t"), std::string::npos);
}

}  // namespace
}  // namespace qv
