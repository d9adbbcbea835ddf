#pragma once
#include <string_view>

namespace qv {

// One line of the machine list that is surely one well-formed tag and nothing else, such as
// `\t\t<rom name="a.bin" size="4096"/>`, `\t\t<dipswitch name="Lives">` or `\t\t</dipswitch>`:
// double-quoted values of printable ASCII without '<', '>', '&' or "--", whitespace before
// each attribute, no attribute twice. Anything else, also what might be well-formed, is Other:
// such lines go to the XML parser, which alone judges them.
struct ElementLine {
    enum class Kind { Other, Empty, Start, End };
    Kind kind = Kind::Other;
    std::string_view name;
};

// `line` ends with its '\n' (a '\r' before it is allowed); without one it is Other.
ElementLine ReadElementLine(std::string_view line);

}  // namespace qv
