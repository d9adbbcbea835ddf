#pragma once
#include <filesystem>
#include <string>
#include <vector>

// A module's entry name as a string: QV_MODULE_STRING(quorvane_http_client_1).
#define QV_MODULE_STRING2(name) #name
#define QV_MODULE_STRING(name) QV_MODULE_STRING2(name)

namespace qv {

// Where the program looks for its module `file`: beside the executable (the build tree), then
// at the installed place relative to it. Found through /proc/self/exe, never through the
// working folder or the environment.
std::vector<std::filesystem::path> ModulePaths(const char* file);

// The address of the function `entry` in the first of `candidates` that loads and has it; that
// module stays loaded until the program ends, since what it makes lives in its code. nullptr
// when no candidate serves, and then `problem` says why of each ("no place to look for FILE"
// when there is none).
void* LoadModuleEntry(const std::vector<std::filesystem::path>& candidates, const char* file,
                      const char* entry, std::string& problem);

}  // namespace qv
