#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "catalogue/StoredText.h"

namespace qv {

// The bytes of one file a collection was read from, kept for as long as the collection: the
// items' texts are places in it rather than copies. `derived` holds the texts made while
// reading (a library key is the short name + ".zip"); it only grows.
struct TextBuffer {
    std::string file;
    std::string derived;
    // The places of texts that many items share, for items that name them by number (two
    // bytes) rather than by place (four): a library's years, makers, categories and versions.
    std::vector<std::uint32_t> numbered;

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

// What a text kept elsewhere offers to its readers, as a std::string_view would: Text::view()
// gives the text.
template <typename Text>
class ReadsAsText {
public:
    std::string str() const { return std::string(View()); }
    operator std::string_view() const { return View(); }
    operator std::string() const { return str(); }

    bool empty() const { return View().empty(); }
    std::size_t size() const { return View().size(); }
    std::size_t length() const { return View().size(); }
    const char* data() const { return View().data(); }
    char front() const { return View().front(); }
    char back() const { return View().back(); }
    char operator[](std::size_t at) const { return View()[at]; }
    auto begin() const { return View().begin(); }
    auto end() const { return View().end(); }
    std::size_t find(std::string_view what, std::size_t from = 0) const { return View().find(what, from); }
    std::size_t find(char what, std::size_t from = 0) const { return View().find(what, from); }
    std::size_t rfind(std::string_view what, std::size_t from = std::string_view::npos) const {
        return View().rfind(what, from);
    }
    std::string substr(std::size_t from, std::size_t count = std::string_view::npos) const {
        return std::string(View().substr(from, count));
    }
    bool starts_with(std::string_view what) const { return View().starts_with(what); }
    bool starts_with(char what) const { return View().starts_with(what); }
    bool ends_with(std::string_view what) const { return View().ends_with(what); }

private:
    std::string_view View() const { return static_cast<const Text&>(*this).view(); }
};

// What an item's texts refer into: the buffer of the file it was read from, or (low bit set) a
// block of the item's own texts (assigned ones: rare), which knows the buffer. Own texts sit in
// numbered slots, each a block of its own ([size][bytes]), so that a view of one stays valid
// while another is assigned; the block grows to at most one slot a text.
//
// A text word of four bytes reads: 0 for empty, a place in the buffer (odd), or an own slot
// (even). Items with narrower words use the slots directly.
class ItemTextStore {
public:
    ItemTextStore() = default;
    ItemTextStore(const ItemTextStore&) = delete;
    ItemTextStore& operator=(const ItemTextStore&) = delete;
    // The own texts go along: slots mean the same in the new store.
    ItemTextStore(ItemTextStore&& other) noexcept : word_(other.word_) { other.word_ = 0; }
    ~ItemTextStore();

    const TextBuffer* Buffer() const {
        return (word_ & kOwned) ? OwnedBlock()->buffer : reinterpret_cast<const TextBuffer*>(word_);
    }
    void SetBuffer(const TextBuffer* buffer);

    std::string_view Read(std::uint32_t word) const {
        if (word & 1) return Buffer()->Read(word >> 1);
        if (word == 0) return {};
        return Slot((word >> 1) - 1);
    }
    // A copy of the text (none for an empty one); in its slot, when it has one.
    void Own(std::uint32_t& word, std::string_view text) {
        if (text.empty())
            FreeWord(word);
        else
            word = (Keep(OwnSlot(word) ? (word >> 1) - 1 : kNewSlot, text) + 1) << 1;
    }
    // Text inside the buffer is kept as a place in it; other text is copied.
    void Refer(std::uint32_t& word, std::string_view text);

    // The slots themselves, numbered from 0.
    static constexpr std::uint32_t kNewSlot = UINT32_MAX;
    std::string_view Slot(std::uint32_t slot) const {
        const std::uint32_t* text = Slots(OwnedBlock())[slot];
        return std::string_view(reinterpret_cast<const char*>(text + 1), *text);
    }
    // Copies the text into the slot, or (kNewSlot) into a free one; returns the slot.
    std::uint32_t Keep(std::uint32_t slot, std::string_view text);
    void Free(std::uint32_t slot);

private:
    struct Owned {
        const TextBuffer* buffer;
        std::uint32_t room;
    };
    static constexpr std::uintptr_t kOwned = 1;
    const Owned* OwnedBlock() const { return reinterpret_cast<const Owned*>(word_ & ~kOwned); }
    Owned* OwnedBlock() { return reinterpret_cast<Owned*>(word_ & ~kOwned); }
    static std::uint32_t* const* Slots(const Owned* block) {
        return reinterpret_cast<std::uint32_t* const*>(block + 1);
    }
    static std::uint32_t** Slots(Owned* block) { return reinterpret_cast<std::uint32_t**>(block + 1); }
    static bool OwnSlot(std::uint32_t word) { return word != 0 && !(word & 1); }
    void FreeWord(std::uint32_t& word) {
        if (OwnSlot(word)) Free((word >> 1) - 1);
        word = 0;
    }

    std::uintptr_t word_ = 0;
};

// One text of an item (Owner), in a word of its own. Reads as a std::string_view; assigning a
// string copies it. A text only exists inside its item: it finds the item from its own address
// (OffsetOf(Index) past the item's start), so it is neither copied nor moved on its own. A
// four-byte word means what the item's store_ reads; the item says what a narrower one means
// (Read, Own and Refer for the text at Index).
template <typename Owner, int Index, typename Word = std::uint32_t>
class ItemText : public ReadsAsText<ItemText<Owner, Index, Word>> {
public:
    ItemText() = default;
    ItemText(const ItemText&) = delete;
    ItemText& operator=(std::string_view text) {
        if constexpr (kStored) Item().store_.Own(word_, text);
        else Item().template Own<Index>(word_, text);
        return *this;
    }
    ItemText& operator=(const std::string& text) { return *this = std::string_view(text); }
    ItemText& operator=(const char* text) { return *this = std::string_view(text); }
    ItemText& operator=(const ItemText& other) { return *this = other.view(); }
    template <typename OtherOwner, int OtherIndex, typename OtherWord>
    ItemText& operator=(const ItemText<OtherOwner, OtherIndex, OtherWord>& other) {
        return *this = other.view();
    }

    std::string_view view() const {
        if constexpr (kStored) return Item().store_.Read(word_);
        else return Item().template Read<Index>(word_);
    }

    // For the readers: what the item can refer to rather than copy (a place in its buffer, the
    // number of a shared text).
    template <typename What>
    void Refer(const What& what) {
        if constexpr (kStored) Item().store_.Refer(word_, what);
        else Item().template Refer<Index>(word_, what);
    }

private:
    friend Owner;
    static constexpr bool kStored = std::is_same_v<Word, std::uint32_t>;
    const Owner& Item() const {
        static_assert(std::is_standard_layout_v<Owner>);
        static_assert(sizeof(ItemText) == sizeof(Word));
        const auto self = reinterpret_cast<std::uintptr_t>(this);
        return *reinterpret_cast<const Owner*>(self - Owner::OffsetOf(Index));
    }
    Owner& Item() { return const_cast<Owner&>(static_cast<const ItemText*>(this)->Item()); }

    Word word_ = 0;
};

template <typename Owner, int Index, typename Word>
struct IsStoredText<ItemText<Owner, Index, Word>> : std::true_type {};

// The texts of a game item behind what they refer to: four bytes a text. Standard layout, so
// that a text finds the item from its own place (checked in ItemText.cpp).
struct ItemTexts {
protected:
    ItemTexts() = default;
    ItemTexts(const ItemTexts&) = delete;
    ItemTexts& operator=(const ItemTexts&) = delete;
    // The texts go with the item: places and slots mean the same in the new one.
    ItemTexts(ItemTexts&& other) noexcept;
    ~ItemTexts() = default;

    const TextBuffer* Buffer() const { return store_.Buffer(); }
    void SetBuffer(const TextBuffer* buffer) { store_.SetBuffer(buffer); }

    template <int Index>
    using Text = ItemText<ItemTexts, Index>;

    // Beside the key, which a lookup reads with it.
    ItemTextStore store_;
    Text<0> key_;
    Text<1> RomFile;
    Text<2> Title;
    Text<3> Notes;
    Text<4> Year;
    Text<5> Company;
    Text<6> Rating;
    Text<7> Categories;
    Text<8> LastPlayed;
    Text<9> Category;
    Text<10> MameVersion;
    Text<11> Extra;
    Text<12> Resolution;
    Text<13> StoredLine;

    template <typename, int, typename>
    friend class ItemText;
    static constexpr int kTexts = 14;
    static constexpr std::size_t OffsetOf(int index) {
        return sizeof(ItemTextStore) + static_cast<std::size_t>(index) * sizeof(std::uint32_t);
    }
    static void CheckLayout();  // ItemText.cpp: each text at its offset
};

}  // namespace qv
