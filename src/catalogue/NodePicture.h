#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "catalogue/StoredText.h"

namespace qv {

// A node's picture name in one byte. The tree's pictures are a handful of names ("fclosed",
// "fopen", "good", "bad", "romsbad"), so each distinct name is kept once for the whole
// program and a node holds its number. Names are kept for the program's life; past 255
// distinct ones a new name reads as no picture.
class NodePicture {
public:
    NodePicture() = default;
    explicit NodePicture(std::string_view name);

    std::string_view view() const;
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }
    bool empty() const { return number_ == 0; }

private:
    std::uint8_t number_ = 0;  // 0: no picture
};

template <>
struct IsStoredText<NodePicture> : std::true_type {};

}  // namespace qv
