// The command line: --help and --version answer and end; anything else is one error line and
// exit code 2; no argument opens the windows.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ProgramArguments.h"

namespace qv::test {
namespace {

TEST(ProgramArguments, HelpAndVersionEndTheProgramAndEverythingElseIsOneErrorLine) {
    const struct {
        std::vector<std::string> arguments;
        bool run;
        int exitCode;
        std::string outStart;  // the start of standard output
        std::string err;
    } rows[] = {
        {{}, true, 0, "", ""},
        {{"--help"}, false, 0, "Usage: quorvane [OPTION]\n", ""},
        {{"-h"}, false, 0, "Usage: quorvane [OPTION]\n", ""},
        {{"--version"}, false, 0, "quorvane 2.25\nBuild ", ""},
        {{"--cabinet"}, true, 0, "", ""},
        {{"--cabinet", "now"}, false, 2, "", "quorvane: unexpected argument 'now' (try --help)\n"},
        {{"--bogus"}, false, 2, "", "quorvane: unknown option '--bogus' (try --help)\n"},
        {{"-platform", "xcb"}, false, 2, "", "quorvane: unknown option '-platform' (try --help)\n"},
        {{"games.inc"}, false, 2, "", "quorvane: unexpected argument 'games.inc' (try --help)\n"},
        {{""}, false, 2, "", "quorvane: unexpected argument '' (try --help)\n"},
        {{"--help", "now"}, false, 2, "", "quorvane: unexpected argument 'now' (try --help)\n"},
        {{"--version", "--help"}, false, 2, "", "quorvane: unknown option '--help' (try --help)\n"},
        // A line break in the argument cannot split the error line.
        {{"-x\nError: forged"}, false, 2, "", "quorvane: unknown option '-x?Error: forged' (try --help)\n"},
    };
    for (const auto& row : rows) {
        const std::string name = row.arguments.empty() ? "(none)" : row.arguments[0];
        const ArgumentsOutcome outcome = ReadProgramArguments(row.arguments);
        EXPECT_EQ(outcome.run, row.run) << name;
        EXPECT_EQ(outcome.exitCode, row.exitCode) << name;
        EXPECT_EQ(outcome.out.substr(0, row.outStart.size()), row.outStart) << name;
        EXPECT_EQ(outcome.out.empty(), row.outStart.empty()) << name;
        EXPECT_EQ(outcome.err, row.err) << name;
        EXPECT_EQ(outcome.cabinet, row.run && name == "--cabinet") << name;
    }
}

// The manual page is made from the help text by help2man, which needs the usual layout.
TEST(ProgramArguments, HelpListsTheOptionsAndTheApplicationFolderForTheManualPage) {
    const std::string help = ReadProgramArguments({"--help"}).out;
    for (const char* line : {"\n  -h, --help     print this help and exit\n",
                             "\n      --version  print the version and exit\n",
                             "\n      --cabinet  open in the Cabinet view",
                             "\n  QUORVANE_HOME  the application folder"})
        EXPECT_NE(help.find(line), std::string::npos) << line;
    const auto longest = [&] {
        std::size_t widest = 0, start = 0;
        for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
            widest = std::max(widest, end - start);
        return widest;
    };
    EXPECT_LE(longest(), 80u) << "fits a terminal";
}

}  // namespace
}  // namespace qv::test
