/*
 * Makes a name safe to join to a folder, for example ".." becomes "_..".
 */
#include "app/FileNames.h"

namespace qv {

std::string ConfinedFileName(std::string name) {
    for (char& c : name)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    if (name.empty() || name == "." || name == "..") name = "_" + name;
    return name;
}

}  // namespace qv
