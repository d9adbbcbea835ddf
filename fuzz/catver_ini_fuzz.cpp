// catver.ini comes from the community's downloads: any bytes must read without harm, the file
// must read as its bytes do, and what is kept is names with values from one line each, trimmed
// of spaces, tabs and CR. (A lone CR inside a line stays: the library line makes it a space.)
#include "FuzzSupport.h"
#include "library/CatverIni.h"

namespace {

bool Trimmed(const std::string& text) {
    if (text.find('\n') != std::string::npos) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    return text.empty() || (!blank(text.front()) && !blank(text.back()));
}

bool Sound(const std::unordered_map<std::string, std::string>& section) {
    for (const auto& [name, value] : section)
        if (name.empty() || !Trimmed(name) || !Trimmed(value)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = qv::fuzz::Bytes(data, size);
    const qv::Catver parsed = qv::ParseCatver(bytes);
    const auto read = qv::ReadCatver(qv::fuzz::WriteInput("catver.ini", bytes));
    if (!read || read->category != parsed.category || read->verAdded != parsed.verAdded)
        __builtin_trap();
    if (!Sound(parsed.category) || !Sound(parsed.verAdded)) __builtin_trap();
    return 0;
}
