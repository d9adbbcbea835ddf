#pragma once
#include <compare>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace qv {

// Texts kept as places in a buffer (an item's texts, a tree node's) compare, join and print as
// the text they read as. Each such type says so by specialising IsStoredText.
template <typename T>
struct IsStoredText : std::false_type {};

// Anything that reads as text, for the comparisons and joins below.
template <typename T>
concept TextLike = std::is_convertible_v<const T&, std::string_view>;
template <typename T>
concept StoredText = IsStoredText<std::remove_cvref_t<T>>::value;
template <typename A, typename B>
concept StoredTextOperands = TextLike<A> && TextLike<B> && (StoredText<A> || StoredText<B>);

template <typename A, typename B>
    requires StoredTextOperands<A, B>
bool operator==(const A& a, const B& b) {
    return std::string_view(a) == std::string_view(b);
}
template <typename A, typename B>
    requires StoredTextOperands<A, B>
std::strong_ordering operator<=>(const A& a, const B& b) {
    return std::string_view(a).compare(std::string_view(b)) <=> 0;
}
template <typename A, typename B>
    requires StoredTextOperands<A, B>
std::string operator+(const A& a, const B& b) {
    std::string out(std::string_view{a});
    out += std::string_view(b);
    return out;
}
template <StoredText T>
std::string operator+(const T& a, char b) {
    std::string out(std::string_view{a});
    out += b;
    return out;
}
template <StoredText T>
std::string operator+(char a, const T& b) {
    std::string out(1, a);
    out += std::string_view(b);
    return out;
}
template <StoredText T>
std::ostream& operator<<(std::ostream& out, const T& text) {
    return out << std::string_view(text);
}

}  // namespace qv
