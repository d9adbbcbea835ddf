#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/TextFile.h"

namespace qv {

// The lines of a file's bytes as ForEachLine sees them, for comparing whole files in tests.
inline std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    ForEachLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

}  // namespace qv
