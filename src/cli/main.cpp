#include <iostream>

#include "cli/LibraryCommand.h"
#include "platform/PosixProcessStream.h"

int main(int argc, char** argv) {
    qv::PosixProcessStream process;
    return qv::RunLibraryCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                 std::cerr, process);
}
