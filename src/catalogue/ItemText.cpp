/*
 * Keeps an item's texts either as places in a shared TextBuffer or as heap copies the item owns.
 * PlanPlaces picks how a 31-bit place splits into offset and length bits for the buffer's span.
 * PlaceOf encodes a text found in the buffer's `file` or `derived` area. Refer stores that place
 * in a word, and falls back to Own when no place fits. An ItemTextStore's word is either the
 * buffer pointer itself or, with kOwned set, a pointer to a block that holds the buffer and the
 * owned copies' slots.
 */
#include "catalogue/ItemText.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

namespace qv {

void TextBuffer::PlanPlaces(std::size_t span) {
    // Offsets up to the span; what is left of the 31 bits holds the length, never less than
    // 7 bits (127 bytes: most texts), so beyond 16 MB the far texts are copies.
    const int offsetBits = std::bit_width(span);
    lengthBits_ = static_cast<unsigned>(std::clamp(31 - offsetBits, 7, 30));
}

bool TextBuffer::PlaceOf(std::string_view text, std::uint32_t& place) const {
    const std::size_t longest = (std::size_t{1} << lengthBits_) - 1;
    const std::size_t farthest = (std::size_t{1} << (31 - lengthBits_)) - 1;
    if (text.size() > longest) return false;
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    const auto inside = [&](const std::string& area) {
        const auto start = reinterpret_cast<std::uintptr_t>(area.data());
        return at >= start && at + text.size() <= start + area.size();
    };
    std::size_t offset = 0;
    // `derived` counts as laid out after `file`, so one offset range covers both. An empty text,
    // or one outside both areas, gets no place.
    if (!text.empty() && inside(file)) {
        offset = at - reinterpret_cast<std::uintptr_t>(file.data());
    } else if (!text.empty() && inside(derived)) {
        offset = file.size() + (at - reinterpret_cast<std::uintptr_t>(derived.data()));
    } else {
        return false;
    }
    if (offset > farthest) return false;
    // Example with 11 length bits: offset 5000 and length 12 give 5000·2048+12 = 10,240,012. The
    // place fits in 31 bits, so Refer can shift it left by one.
    place = static_cast<std::uint32_t>((offset << lengthBits_) | text.size());
    return true;
}

void ItemTexts::CheckLayout() {
// Each field must sit at the offset of its index. Reordering the fields or adding one means
// changing these indices and kTexts together, or the build stops.
#define QV_TEXT_AT(field, index) static_assert(offsetof(ItemTexts, field) == OffsetOf(index))
    QV_TEXT_AT(key_, 0);
    QV_TEXT_AT(RomFile, 1);
    QV_TEXT_AT(Title, 2);
    QV_TEXT_AT(Notes, 3);
    QV_TEXT_AT(Year, 4);
    QV_TEXT_AT(Company, 5);
    QV_TEXT_AT(Rating, 6);
    QV_TEXT_AT(Categories, 7);
    QV_TEXT_AT(LastPlayed, 8);
    QV_TEXT_AT(Category, 9);
    QV_TEXT_AT(MameVersion, 10);
    QV_TEXT_AT(Extra, 11);
    QV_TEXT_AT(Resolution, 12);
    QV_TEXT_AT(StoredLine, 13);
#undef QV_TEXT_AT
    static_assert(sizeof(ItemTexts) == OffsetOf(kTexts));
}

ItemTexts::ItemTexts(ItemTexts&& other) noexcept : store_(std::move(other.store_)) {
    std::uint32_t* const mine[] = {&key_.word_, &RomFile.word_, &Title.word_, &Notes.word_,
                                   &Year.word_, &Company.word_, &Rating.word_, &Categories.word_,
                                   &LastPlayed.word_, &Category.word_, &MameVersion.word_,
                                   &Extra.word_, &Resolution.word_, &StoredLine.word_};
    std::uint32_t* const theirs[] = {
        &other.key_.word_,      &other.RomFile.word_,  &other.Title.word_,      &other.Notes.word_,
        &other.Year.word_,      &other.Company.word_,  &other.Rating.word_,     &other.Categories.word_,
        &other.LastPlayed.word_, &other.Category.word_, &other.MameVersion.word_, &other.Extra.word_,
        &other.Resolution.word_, &other.StoredLine.word_};
    static_assert(std::size(mine) == kTexts);
    // The source's words are zeroed, so it keeps nothing that refers to the moved store.
    for (int i = 0; i < kTexts; ++i) {
        *mine[i] = *theirs[i];
        *theirs[i] = 0;
    }
}

ItemTextStore::~ItemTextStore() {
    if (!(word_ & kOwned)) return;
    Owned* block = OwnedBlock();
    // Freed slots are null, so deleting them does nothing.
    for (std::uint32_t i = 0; i < block->room; ++i) ::operator delete(Slots(block)[i]);
    ::operator delete(block);
}

void ItemTextStore::SetBuffer(const TextBuffer* buffer) {
    if (word_ & kOwned)
        OwnedBlock()->buffer = buffer;
    else
        word_ = reinterpret_cast<std::uintptr_t>(buffer);
}

void ItemTextStore::Free(std::uint32_t slot) {
    std::uint32_t*& text = Slots(OwnedBlock())[slot];
    ::operator delete(text);
    // Keep finds a free slot by looking for null.
    text = nullptr;
}

std::uint32_t ItemTextStore::Keep(std::uint32_t slot, std::string_view text) {
    // Copied before anything goes: the text may be one of this item's own.
    auto* copy = static_cast<std::uint32_t*>(::operator new(sizeof(std::uint32_t) + text.size()));
    *copy = static_cast<std::uint32_t>(text.size());
    std::memcpy(copy + 1, text.data(), text.size());
    if (slot != kNewSlot) {
        std::uint32_t*& old = Slots(OwnedBlock())[slot];
        ::operator delete(old);
        old = copy;
        return slot;
    }
    // A free slot, or a block with room for twice as many (at most one slot a text).
    const Owned* old = (word_ & kOwned) ? OwnedBlock() : nullptr;
    std::uint32_t at = 0;
    if (old)
        while (at < old->room && Slots(old)[at]) ++at;
    if (!old || at == old->room) {
        const std::uint32_t room = old ? old->room * 2 : 2;
        // The block grows from 2 slots and then doubles; existing slots keep their index.
        void* memory = ::operator new(sizeof(Owned) + room * sizeof(std::uint32_t*), std::nothrow);
        if (!memory) {
            ::operator delete(copy);
            throw std::bad_alloc();
        }
        auto* block = new (memory) Owned{Buffer(), room};
        std::uint32_t** to = Slots(block);
        for (std::uint32_t i = 0; i < room; ++i) to[i] = old && i < old->room ? Slots(old)[i] : nullptr;
        ::operator delete(const_cast<Owned*>(old));
        word_ = reinterpret_cast<std::uintptr_t>(block) | kOwned;
    }
    Slots(OwnedBlock())[at] = copy;
    return at;
}

void ItemTextStore::Refer(std::uint32_t& word, std::string_view text) {
    const TextBuffer* buffer = Buffer();
    std::uint32_t place = 0;
    if (buffer && buffer->PlaceOf(text, place)) {
        FreeWord(word);
        // A low bit of 1 marks a place in the buffer. The word is freed only after the place is
        // known, so when no place fits, Own gets the word untouched.
        word = (place << 1) | 1;
        return;
    }
    Own(word, text);
}

}  // namespace qv
