#pragma once
#include <string>
#include <string_view>

namespace qv {

// Bytes shown to a person, decoded sequence by sequence: each valid UTF-8 sequence stays as it
// is, each other byte is read as Windows-1252, so one stray byte never garbles the rest.
std::string DisplayUtf8(std::string_view bytes);

}  // namespace qv
