#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/ItemText.h"

namespace qv {

template <typename Element>
class BasicKeyedCollection;

// The texts and flags of a library entry behind what they refer to. Standard layout, so that a
// text finds the entry from its own place (checked in LibraryEntry.cpp).
struct LibraryEntryTexts {
protected:
    LibraryEntryTexts() = default;
    LibraryEntryTexts(const LibraryEntryTexts&) = delete;
    LibraryEntryTexts& operator=(const LibraryEntryTexts&) = delete;
    ~LibraryEntryTexts() = default;

    // An entry's own texts, four bytes each, read as a game item's: a place in the buffer or an
    // own slot.
    template <int Index>
    using Text = ItemText<LibraryEntryTexts, Index>;
    // Texts that many entries share (a full library has about 60 years and a few thousand
    // makers), two bytes each: 0 for empty, below kFirstSlot one more than the number of one of
    // the buffer's numbered texts, from kFirstSlot on an own slot.
    template <int Index>
    using SharedText = ItemText<LibraryEntryTexts, Index, std::uint16_t>;

    // Beside the key, which a lookup reads with it.
    ItemTextStore store_;
    Text<0> key_;
    Text<1> Title;
    Text<2> Extra;
    SharedText<3> Year;
    SharedText<4> Company;
    SharedText<5> Category;
    SharedText<6> MameVersion;
    // The key, unless a later line named the game in other letter case: 0 reads as the key,
    // anything else is an own slot.
    ItemText<LibraryEntryTexts, 7, std::uint16_t> RomFile;
    bool EmuWorking : 1 = false;
    bool EmuColors : 1 = false;
    bool EmuSound : 1 = false;
    bool EmuScreenFlip : 1 = false;

    template <typename, int, typename>
    friend class ItemText;
    static constexpr int kRomFile = 7;
    static constexpr std::uint16_t kFirstSlot = 0xfff0;  // room for a slot a text
    static constexpr std::size_t OffsetOf(int index) {
        return index < 3 ? sizeof(ItemTextStore) + static_cast<std::size_t>(index) * sizeof(std::uint32_t)
                         : sizeof(ItemTextStore) + 3 * sizeof(std::uint32_t) +
                               static_cast<std::size_t>(index - 3) * sizeof(std::uint16_t);
    }
    static void CheckLayout();  // LibraryEntry.cpp: each text at its offset

    // The two-byte texts.
    template <int Index>
    std::string_view Read(std::uint16_t word) const {
        if (word >= kFirstSlot) return store_.Slot(word - kFirstSlot);
        if constexpr (Index == kRomFile) {
            return key_.view();
        } else {
            if (word == 0) return {};
            const TextBuffer* buffer = store_.Buffer();
            return buffer->Read(buffer->numbered[word - 1]);
        }
    }
    template <int Index>
    void Own(std::uint16_t& word, std::string_view text) {
        // A RomFile that is the key needs no copy; an empty one is a copy like any other.
        const bool none = Index == kRomFile ? text == key_.view() : text.empty();
        if (none) {
            FreeSlot(word);
            return;
        }
        word = static_cast<std::uint16_t>(
            kFirstSlot + store_.Keep(word >= kFirstSlot ? word - kFirstSlot : ItemTextStore::kNewSlot, text));
    }
    // The buffer's numbered text `number`; a number beyond the two bytes gets a copy.
    template <int Index>
    void Refer(std::uint16_t& word, std::size_t number) {
        static_assert(Index != kRomFile, "RomFile is the key or a copy");
        if (number + 1 < kFirstSlot) {
            FreeSlot(word);
            word = static_cast<std::uint16_t>(number + 1);
            return;
        }
        const TextBuffer* buffer = store_.Buffer();
        Own<Index>(word, buffer->Read(buffer->numbered[number]));
    }
    void FreeSlot(std::uint16_t& word) {
        if (word >= kFirstSlot) store_.Free(word - kFirstSlot);
        word = 0;
    }
};

// One game of the ROM library (mame_rom_lib.inc) as the library file gives it, in 32 bytes: a
// full library holds 39,000 of them. The library's loader is its only writer. Texts read from
// the file are places in the library's buffer or numbers of texts many entries share; an
// assigned text gets storage of its own. Texts start empty, flags false.
class LibraryEntry : public LibraryEntryTexts {
public:
    using LibraryEntryTexts::RomFile;
    using LibraryEntryTexts::Title;
    using LibraryEntryTexts::Year;
    using LibraryEntryTexts::Company;
    using LibraryEntryTexts::EmuWorking;
    using LibraryEntryTexts::EmuColors;
    using LibraryEntryTexts::EmuSound;
    using LibraryEntryTexts::EmuScreenFlip;
    using LibraryEntryTexts::Category;
    using LibraryEntryTexts::MameVersion;
    using LibraryEntryTexts::Extra;

    LibraryEntry() = default;

    const Text<0>& Key() const { return key_; }

    // The buffer the entry's texts may refer into; set once, by the reader.
    void UseBuffer(const TextBuffer* buffer) { store_.SetBuffer(buffer); }

private:
    template <typename Element>
    friend class BasicKeyedCollection;
};
static_assert(sizeof(void*) != 8 || sizeof(LibraryEntry) <= 32, "a full library holds 39,000 entries");

}  // namespace qv
