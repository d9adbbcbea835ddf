#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "catalogue/StoredText.h"

namespace qv {

// The bytes of one file a collection was read from, kept for as long as the collection: the
// items' texts are places in it rather than copies. `derived` holds the few texts made while
// reading (a library key is the short name + ".zip"); it only grows.
struct TextBuffer {
    std::string file;
    std::string derived;
};

struct ItemTexts;

// One text of a game item, in eight bytes: either a place in the item's TextBuffer (32-bit
// offset and length) or, once assigned, storage of its own. Reads as a std::string_view;
// assigning a string copies it.
class ItemTextWord {
public:
    ItemTextWord() = default;
    ItemTextWord(const ItemTextWord&) = delete;
    ItemTextWord& operator=(const ItemTextWord&) = delete;
    ~ItemTextWord() { Free(); }

protected:
    bool IsPlace() const { return (word_ & kPlace) != 0; }
    std::string_view ReadPlace(const TextBuffer* buffer) const {
        const std::string& area = (word_ & kDerived) ? buffer->derived : buffer->file;
        return std::string_view(area.data() + (word_ >> 32), (word_ >> 2) & kLengthMask);
    }
    std::string_view ReadOwn() const {
        if (word_ == 0) return {};
        const auto* block = reinterpret_cast<const std::uint32_t*>(word_);
        return std::string_view(reinterpret_cast<const char*>(block + 1), *block);
    }
    // A place when the text lies in the buffer and fits the word; a copy otherwise.
    void Refer(const TextBuffer* buffer, std::string_view text);
    void Own(std::string_view text);
    void Free();

private:
    static constexpr std::uint64_t kPlace = 1;    // else: a pointer to [size][bytes], or 0
    static constexpr std::uint64_t kDerived = 2;  // the place is in `derived`
    static constexpr std::uint64_t kLengthMask = (1u << 30) - 1;
    std::uint64_t word_ = 0;
};

// Index: the text's position in ItemTexts, by which it finds the item's buffer.
template <int Index>
class ItemText : public ItemTextWord {
public:
    ItemText() = default;
    // A copy holds its own text: outside its item a place could not be read.
    ItemText(const ItemText& other) { Own(other.view()); }
    ItemText(ItemText&& other) { Own(other.view()); }
    ItemText& operator=(std::string_view text) {
        Own(text);
        return *this;
    }
    ItemText& operator=(const std::string& text) { return *this = std::string_view(text); }
    ItemText& operator=(const char* text) { return *this = std::string_view(text); }
    ItemText& operator=(const ItemText& other) { return *this = other.view(); }
    ItemText& operator=(ItemText&& other) { return *this = other.view(); }
    template <int Other>
    ItemText& operator=(const ItemText<Other>& other) { return *this = other.view(); }

    std::string_view view() const { return IsPlace() ? ReadPlace(Buffer()) : ReadOwn(); }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }

    bool empty() const { return view().empty(); }
    std::size_t size() const { return view().size(); }
    std::size_t length() const { return view().size(); }
    const char* data() const { return view().data(); }
    char front() const { return view().front(); }
    char back() const { return view().back(); }
    char operator[](std::size_t at) const { return view()[at]; }
    auto begin() const { return view().begin(); }
    auto end() const { return view().end(); }
    std::size_t find(std::string_view what, std::size_t from = 0) const { return view().find(what, from); }
    std::size_t find(char what, std::size_t from = 0) const { return view().find(what, from); }
    std::size_t rfind(std::string_view what, std::size_t from = std::string_view::npos) const {
        return view().rfind(what, from);
    }
    std::string substr(std::size_t from, std::size_t count = std::string_view::npos) const {
        return std::string(view().substr(from, count));
    }
    bool starts_with(std::string_view what) const { return view().starts_with(what); }
    bool starts_with(char what) const { return view().starts_with(what); }
    bool ends_with(std::string_view what) const { return view().ends_with(what); }

    // For the readers: text inside the item's buffer is kept as a place in it.
    void Refer(std::string_view text) { ItemTextWord::Refer(Buffer(), text); }

private:
    const TextBuffer* Buffer() const;
};

template <int Index>
struct IsStoredText<ItemText<Index>> : std::true_type {};

// The texts of a game item behind the buffer they refer into. Standard layout, so that a text
// finds the buffer from its own place (checked below).
struct ItemTexts {
protected:
    ItemTexts() = default;
    const TextBuffer* buffer_ = nullptr;
    ItemText<0> RomFile;
    ItemText<1> Title;
    ItemText<2> Notes;
    ItemText<3> Year;
    ItemText<4> Company;
    ItemText<5> Rating;
    ItemText<6> Categories;
    ItemText<7> LastPlayed;
    ItemText<8> Category;
    ItemText<9> MameVersion;
    ItemText<10> Extra;
    ItemText<11> Resolution;
    ItemText<12> StoredLine;
    ItemText<13> key_;

    template <int Index>
    friend class ItemText;
    static void CheckLayout();  // ItemText.cpp: each text at its index
};

template <int Index>
const TextBuffer* ItemText<Index>::Buffer() const {
    static_assert(std::is_standard_layout_v<ItemTexts>);
    static_assert(sizeof(ItemText<Index>) == sizeof(std::uint64_t));
    // Only a text inside an item is ever a place (a copy owns its text), so the item is there.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    const auto* texts = reinterpret_cast<const ItemTexts*>(
        self - sizeof(const TextBuffer*) - static_cast<std::size_t>(Index) * sizeof(std::uint64_t));
    return texts->buffer_;
}

}  // namespace qv
