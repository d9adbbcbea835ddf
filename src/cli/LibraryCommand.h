#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "platform/ProcessStream.h"

namespace qv {

// quorvane-library's command line: the arguments after the program name. Writes the result
// line to out and a one-line error to err; returns the exit code (0 on success).
int RunLibraryCommand(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err, ProcessStream& process);

}  // namespace qv
