#pragma once
#include <string>
#include <vector>

namespace qv {

// What the command line asks for. --cabinet opens the windows in the Cabinet view; --help and
// --version answer on the terminal and end at once, before any window, display or
// application folder.
struct ArgumentsOutcome {
    bool run = true;    // open the windows; otherwise print and end with exitCode
    int exitCode = 0;
    std::string out;    // for standard output
    std::string err;    // for standard error (one line for a wrong argument)
    bool cabinet = false;  // --cabinet
};

ArgumentsOutcome ReadProgramArguments(const std::vector<std::string>& arguments);

}  // namespace qv
