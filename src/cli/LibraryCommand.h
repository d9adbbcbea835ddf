#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ProcessStream.h"

namespace qv {

// What the command sees of its surroundings.
struct CommandSurroundings {
    std::function<int()> stopSignal;  // 0, or the signal that asks the command to stop
    bool terminal = false;            // err is a terminal: show how far the build is
};

// quorvane-library's command line: the arguments after the program name. Writes the result
// line to out and a one-line error to err; returns the exit code (0 on success, 128 + the
// signal when a signal stopped it).
int RunLibraryCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err, ProcessStream& process,
                      const CommandSurroundings& surroundings = {});

}  // namespace qv
