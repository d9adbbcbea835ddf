/*
 * Installs the stop-signal handlers first, then runs the library command with a watched emulator
 * process, showing progress only when stderr is a terminal.
 */
#include <iostream>
#include <unistd.h>

#include "cli/LibraryCommand.h"
#include "cli/StopSignals.h"

int main(int argc, char** argv) {
    qv::stop_signals::Install();
    qv::WatchedProcessStream process;
    const qv::CommandSurroundings surroundings{&qv::stop_signals::Received, ::isatty(2) == 1};
    return qv::RunLibraryCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                 std::cerr, process, surroundings);
}
