#include "library/ElementLine.h"

#include <array>
#include <cstring>

namespace qv {
namespace {

// Byte classes, looked up once a byte: the list is read at pipe speed.
enum : unsigned char { kNone = 0, kSpace = 1, kNameStart = 2, kName = 4, kValue = 8 };

constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> classes{};
    classes[' '] = classes['\t'] = kSpace;
    // '-' is left out of values: a pair of them is checked on its own
    for (int c = 0x20; c <= 0x7e; ++c)
        if (c != '"' && c != '<' && c != '>' && c != '&' && c != '-') classes[c] |= kValue;
    for (int c = 'a'; c <= 'z'; ++c) classes[c] |= kNameStart | kName;
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] |= kNameStart | kName;
    classes['_'] |= kNameStart | kName;
    for (int c = '0'; c <= '9'; ++c) classes[c] |= kName;
    classes['.'] |= kName;
    classes[':'] |= kName;
    return classes;
}
constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

bool Is(char c, unsigned char what) { return kClasses[static_cast<unsigned char>(c)] & what; }

// The line's '\n' (and a '\r') match no class, so the scans below stop there.
const char* Skip(const char* at, unsigned char what) {
    while (Is(*at, what)) ++at;
    return at;
}

}  // namespace

ElementLine ReadElementLine(std::string_view line) {
    if (line.empty() || line.back() != '\n') return {};
    const char* end = line.data() + line.size() - 1;
    if (end != line.data() && end[-1] == '\r') --end;
    const char* at = Skip(line.data(), kSpace);
    if (*at != '<') return {};
    ++at;
    ElementLine::Kind kind = ElementLine::Kind::Start;
    if (*at == '/') {
        kind = ElementLine::Kind::End;
        ++at;
    }
    if (!Is(*at, kNameStart)) return {};
    const char* name = at;
    at = Skip(at, kName);
    const std::string_view element(name, static_cast<std::size_t>(at - name));

    if (kind == ElementLine::Kind::End) {
        at = Skip(at, kSpace);
        if (*at != '>') return {};
    } else {
        constexpr int kMostAttributes = 16;
        const char* seenAt[kMostAttributes];  // left uninitialised: this runs for every line
        std::size_t seenSize[kMostAttributes];
        int count = 0;
        for (;;) {
            const char* gap = at;
            at = Skip(at, kSpace);
            if (*at == '>') break;
            if (*at == '/') {
                if (at[1] != '>') return {};
                kind = ElementLine::Kind::Empty;
                ++at;
                break;
            }
            if (at == gap || !Is(*at, kNameStart) || count == kMostAttributes) return {};
            const char* key = at;
            at = Skip(at, kName);
            const auto size = static_cast<std::size_t>(at - key);
            if (at[0] != '=' || at[1] != '"') return {};
            for (int i = 0; i < count; ++i)
                if (seenSize[i] == size && std::memcmp(seenAt[i], key, size) == 0) return {};
            seenAt[count] = key;
            seenSize[count++] = size;
            for (at += 2;; ++at) {
                at = Skip(at, kValue);
                if (*at != '-') break;
                if (at[1] == '-') return {};  // would end a comment the line sits in
            }
            if (*at != '"') return {};
            ++at;
        }
    }
    at = Skip(at + 1, kSpace);
    if (at != end) return {};
    return {kind, element};
}

}  // namespace qv
