#pragma once
#include <string>

namespace qv {

// A file name made from text read from a file (a game key, say) that stays inside the folder
// it is joined to: folder separators and NUL bytes become "_", and an empty name, "." or ".."
// gets a "_" in front.
std::string ConfinedFileName(std::string name);

}  // namespace qv
