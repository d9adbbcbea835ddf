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
// items' texts are places in it rather than copies. `derived` holds the texts made while
// reading (a library key is the short name + ".zip"); it only grows.
struct TextBuffer {
    std::string file;
    std::string derived;

    // A place is 31 bits: an offset into `file` followed by `derived`, and a length. The split
    // follows the span the places must reach (set once, before any place is made), so that a
    // 1 MB file keeps texts up to 1023 bytes and a 3 MB one up to 255. A text that does not fit
    // gets storage of its own.
    void PlanPlaces(std::size_t span);
    unsigned LengthBits() const { return lengthBits_; }

    std::string_view Read(std::uint32_t place) const {
        const std::uint32_t length = place & ((1u << lengthBits_) - 1);
        const std::uint32_t offset = place >> lengthBits_;
        return offset < file.size() ? std::string_view(file.data() + offset, length)
                                    : std::string_view(derived.data() + (offset - file.size()), length);
    }
    // The place of a text that lies inside the buffer and fits the split, if it has one.
    bool PlaceOf(std::string_view text, std::uint32_t& place) const;

private:
    unsigned lengthBits_ = 10;
};

struct ItemTexts;

// One text of a game item, in four bytes: 0 for empty, a place in the item's TextBuffer
// (odd), or the number of a slot among the item's own texts (even). Reads as a
// std::string_view; assigning a string copies it. A text only exists inside its item: it
// finds the item from its own address, so it is neither copied nor moved on its own.
class ItemTextWord {
public:
    ItemTextWord() = default;
    ItemTextWord(const ItemTextWord&) = delete;
    ItemTextWord& operator=(const ItemTextWord&) = delete;

protected:
    friend struct ItemTexts;
    std::uint32_t word_ = 0;
};

// Index: the text's position in ItemTexts, by which it finds its item.
template <int Index>
class ItemText : public ItemTextWord {
public:
    ItemText() = default;
    ItemText& operator=(std::string_view text);
    ItemText& operator=(const std::string& text) { return *this = std::string_view(text); }
    ItemText& operator=(const char* text) { return *this = std::string_view(text); }
    ItemText& operator=(const ItemText& other) { return *this = other.view(); }
    template <int Other>
    ItemText& operator=(const ItemText<Other>& other) { return *this = other.view(); }

    std::string_view view() const;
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
    void Refer(std::string_view text);

private:
    const ItemTexts& Texts() const;
    ItemTexts& Texts() { return const_cast<ItemTexts&>(static_cast<const ItemText*>(this)->Texts()); }
};

template <int Index>
struct IsStoredText<ItemText<Index>> : std::true_type {};

// The texts of a game item behind what they refer to. Standard layout, so that a text finds
// the item from its own place (checked in ItemText.cpp).
struct ItemTexts {
protected:
    ItemTexts() = default;
    ItemTexts(const ItemTexts&) = delete;
    ItemTexts& operator=(const ItemTexts&) = delete;
    // The texts go with the item: places and slots mean the same in the new one.
    ItemTexts(ItemTexts&& other) noexcept;
    ~ItemTexts();

    const TextBuffer* Buffer() const {
        return (store_ & kOwned) ? OwnedBlock()->buffer : reinterpret_cast<const TextBuffer*>(store_);
    }
    void SetBuffer(const TextBuffer* buffer);

    // The buffer, or (low bit set) the item's own texts, which know the buffer. Beside the
    // key, which a lookup reads with it.
    std::uintptr_t store_ = 0;
    ItemText<0> key_;
    ItemText<1> RomFile;
    ItemText<2> Title;
    ItemText<3> Notes;
    ItemText<4> Year;
    ItemText<5> Company;
    ItemText<6> Rating;
    ItemText<7> Categories;
    ItemText<8> LastPlayed;
    ItemText<9> Category;
    ItemText<10> MameVersion;
    ItemText<11> Extra;
    ItemText<12> Resolution;
    ItemText<13> StoredLine;

    template <int Index>
    friend class ItemText;
    static constexpr int kTexts = 14;
    static void CheckLayout();  // ItemText.cpp: each text at its index

    // The item's own texts (assigned ones: rare), made on the first: a header and then
    // `room` slots. Each text is a block of its own ([size][bytes]), so a view of one
    // stays valid while another is assigned.
    struct Owned {
        const TextBuffer* buffer;
        std::uint32_t room;
    };
    static constexpr std::uintptr_t kOwned = 1;
    const Owned* OwnedBlock() const { return reinterpret_cast<const Owned*>(store_ & ~kOwned); }
    Owned* OwnedBlock() { return reinterpret_cast<Owned*>(store_ & ~kOwned); }
    static std::uint32_t* const* Slots(const Owned* block) {
        return reinterpret_cast<std::uint32_t* const*>(block + 1);
    }
    static std::uint32_t** Slots(Owned* block) { return reinterpret_cast<std::uint32_t**>(block + 1); }

    std::string_view Read(std::uint32_t word) const {
        if (word & 1) return Buffer()->Read(word >> 1);
        if (word == 0) return {};
        const std::uint32_t* text = Slots(OwnedBlock())[(word >> 1) - 1];
        return std::string_view(reinterpret_cast<const char*>(text + 1), *text);
    }
    void Own(ItemTextWord& text, std::string_view value);
    void Refer(ItemTextWord& text, std::string_view value);
    void Free(ItemTextWord& text);
};

template <int Index>
const ItemTexts& ItemText<Index>::Texts() const {
    static_assert(std::is_standard_layout_v<ItemTexts>);
    static_assert(sizeof(ItemText<Index>) == sizeof(std::uint32_t));
    // A text lives only inside an item, at its index from the item's start.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    return *reinterpret_cast<const ItemTexts*>(self - sizeof(std::uintptr_t) -
                                              static_cast<std::size_t>(Index) * sizeof(std::uint32_t));
}

template <int Index>
std::string_view ItemText<Index>::view() const {
    return Texts().Read(word_);
}

template <int Index>
ItemText<Index>& ItemText<Index>::operator=(std::string_view text) {
    Texts().Own(*this, text);
    return *this;
}

template <int Index>
void ItemText<Index>::Refer(std::string_view text) {
    Texts().Refer(*this, text);
}

}  // namespace qv
