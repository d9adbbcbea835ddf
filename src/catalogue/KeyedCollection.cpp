/*
 * Items live in chunks that never move and are indexed by a hash table of four-byte slots over
 * their positions in insertion order, with keys compared without ASCII case. AddWith grows the
 * table first, builds the item while its slot is prefetched, and then calls Find, which either
 * finds the key (the item is undone) or leaves the empty slot for the new position. Delete
 * destroys the item, keeps its storage in freed for the next NewItem, and rebuilds the table
 * because later positions shift down.
 */
#include "catalogue/KeyedCollection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace qv {

namespace {

// Each new chunk holds 16 more items than all earlier chunks together, up to kLargestChunk: 16,
// 32, 64, 128 and so on.
constexpr std::size_t kFirstChunk = 16;
constexpr std::size_t kLargestChunk = 8192;

inline unsigned char Fold(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// Eight bytes with the ASCII capitals lowered; other bytes (including non-ASCII) unchanged.
inline std::uint64_t FoldWord(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    const std::uint64_t low7 = w & (0x7f * ones);
    // A byte's top bit ends up set here only for low7 >= 'A', and below only for low7 > 'Z'; low7
    // is at most 0x7f, so no sum carries into the next byte. For 'Q' (0x51): 0x90 has the top bit,
    // 0x76 has not, so 0x20 is added and gives 'q'.
    const std::uint64_t atLeastA = low7 + (0x80 - 'A') * ones;
    const std::uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * ones;
    const std::uint64_t capitals = atLeastA & ~aboveZ & ~w & (0x80 * ones);
    return w | (capitals >> 2);
}

inline std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

// A hash of the folded key, eight bytes at a time.
std::uint32_t KeyHash(std::string_view key) {
    // The length goes in first, so a key and the same key with trailing zero bytes, whose last
    // words read alike, start apart.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ key.size();
    const char* p = key.data();
    std::size_t left = key.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ FoldWord(w)) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    if (left > 0) {
        // The last bytes without a call to memcpy: one load that overlaps bytes already hashed,
        // shifted out, or byte by byte for short keys.
        std::uint64_t w = 0;
        if (key.size() >= 8) {
            std::memcpy(&w, key.data() + key.size() - 8, 8);
            // For an 11-byte key the loop hashed bytes 0 to 7 and left is 3; the load reads bytes
            // 3 to 10, and on a little-endian machine the 40-bit shift keeps only bytes 8 to 10.
            w >>= (8 - left) * 8;
        } else {
            for (std::size_t i = 0; i < left; ++i)
                w |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
        }
        h = (h ^ FoldWord(w)) * 0x9e3779b97f4a7c15ull;
    }
    return static_cast<std::uint32_t>(Mix(h));
}

inline bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    std::size_t left = a.size();
    for (; left >= 8; x += 8, y += 8, left -= 8) {
        std::uint64_t u, v;
        std::memcpy(&u, x, 8);
        std::memcpy(&v, y, 8);
        // Equal words skip folding; unequal words can still match, because folding changes only
        // the bytes A to Z.
        if (u != v && FoldWord(u) != FoldWord(v)) return false;
    }
    for (std::size_t i = 0; i < left; ++i)
        if (Fold(x[i]) != Fold(y[i])) return false;
    return true;
}

// Positions never reach the table's size (it is at most three quarters full), so they fit
// in the bits that the mask covers.
inline std::uint32_t SlotFor(std::uint32_t hash, std::size_t position, std::size_t mask) {
    const auto positionBits = static_cast<std::uint32_t>(mask);
    // Positions are 1-based, so a used slot is never 0, the empty mark. With mask 15, hash
    // 0x12345678 and position 3, the slot is 0x12345673.
    return (hash & ~positionBits) | static_cast<std::uint32_t>(position);
}

inline void PrefetchSlot(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

}  // namespace

template <typename Element>
BasicKeyedCollection<Element>::~BasicKeyedCollection() = default;

template <typename Element>
BasicKeyedCollection<Element>::Storage::~Storage() {
    // Only the items in order are live; those in freed were destroyed already, so the chunks are
    // freed as raw memory.
    for (Element* item : order) item->~Element();
    for (const Chunk& chunk : chunks) ::operator delete(chunk.items);
}

template <typename Element>
std::string BasicKeyedCollection<Element>::FoldKey(std::string_view key) {
    std::string folded(key);
    for (char& c : folded) c = static_cast<char>(Fold(c));
    return folded;
}

template <typename Element>
typename BasicKeyedCollection<Element>::Storage& BasicKeyedCollection<Element>::Inner() {
    if (!inner_) inner_ = std::make_unique<Storage>();
    return *inner_;
}

template <typename Element>
const Element* BasicKeyedCollection<Element>::Find(std::string_view key, std::uint32_t hash,
                                                  std::size_t& slot) const {
    // Needs a non-empty table, which callers ensure by checking order first. The table is never
    // full, so linear probing always meets an empty slot; on a miss, slot is left there for
    // AddWith.
    const auto& keyTable = inner_->keyTable;
    const std::size_t mask = keyTable.size() - 1;
    const auto positionBits = static_cast<std::uint32_t>(mask);
    const std::uint32_t tag = hash & ~positionBits;
    for (slot = hash & mask;; slot = (slot + 1) & mask) {
        const typename Storage::Slot entry = keyTable[slot];
        if (entry == 0) return nullptr;
        if ((entry & ~positionBits) == tag) {
            const Element* item = inner_->order[(entry & positionBits) - 1];
            if (SameKey(item->key_, key)) return item;
        }
    }
}

template <typename Element>
void BasicKeyedCollection<Element>::GrowIndex(std::size_t count) {
    // For 13 items, 16*3 = 48 < 52 gives 32 slots. The table never shrinks, and a new size
    // rehashes everything because slots depend on the mask.
    std::size_t size = 16;
    while (size * 3 < count * 4) size *= 2;  // at most three quarters full
    if (size <= inner_->keyTable.size()) return;
    inner_->keyTable.resize(size);
    RebuildIndex();
}

template <typename Element>
void BasicKeyedCollection<Element>::RebuildIndex() {
    Storage& c = *inner_;
    // Also runs after each delete, because erasing from order shifts every later position down by
    // one; it hashes every key.
    std::fill(c.keyTable.begin(), c.keyTable.end(), typename Storage::Slot{});
    const std::size_t mask = c.keyTable.size() - 1;
    for (std::size_t i = 0; i < c.order.size(); ++i) {
        const std::uint32_t hash = KeyHash(c.order[i]->key_);
        std::size_t slot = hash & mask;
        while (c.keyTable[slot] != 0) slot = (slot + 1) & mask;
        c.keyTable[slot] = SlotFor(hash, i + 1, mask);
    }
}

template <typename Element>
Element* BasicKeyedCollection<Element>::NewItem() {
    Storage& c = *inner_;
    if (!c.freed.empty()) {
        Element* storage = c.freed.back();
        c.freed.pop_back();
        return new (storage) Element();
    }
    if (c.chunks.empty() || c.usedInLastChunk == c.chunks.back().capacity) {
        std::size_t capacity = kFirstChunk;
        for (const typename Storage::Chunk& chunk : c.chunks) capacity += chunk.capacity;
        if (capacity > kLargestChunk) capacity = kLargestChunk;
        // Room is made before the raw allocation, so push_back cannot throw afterwards and lose
        // the memory.
        c.chunks.reserve(c.chunks.size() + 1);
        c.chunks.push_back(typename Storage::Chunk{
            static_cast<Element*>(::operator new(capacity * sizeof(Element))), capacity});
        c.usedInLastChunk = 0;
    }
    return new (c.chunks.back().items + c.usedInLastChunk++) Element();
}

template <typename Element>
void BasicKeyedCollection<Element>::Delete(std::string_view key) {
    const Element* found = nullptr;
    if (inner_ && !inner_->order.empty()) {
        std::size_t slot = 0;
        found = Find(key, KeyHash(key), slot);
    }
    // The found pointer is then matched in order, a linear scan, to get its 1-based position.
    if (!found) throw std::out_of_range("No item with key " + std::string(key));
    auto& order = inner_->order;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == found) return Delete(static_cast<std::int32_t>(i + 1));
}

template <typename Element>
void BasicKeyedCollection<Element>::Delete(std::int32_t position) {
    if (position < 1 || position > Count())
        throw std::out_of_range("No item at position " + std::to_string(position));
    Storage& c = *inner_;
    const auto at = static_cast<std::size_t>(position - 1);
    Element* item = c.order[at];
    // Reserved before anything changes, so the push_back after the destructor cannot throw and
    // leave storage untracked.
    c.freed.reserve(c.freed.size() + 1);
    c.order.erase(c.order.begin() + static_cast<std::ptrdiff_t>(at));
    item->~Element();
    c.freed.push_back(item);
    RebuildIndex();
}

template <typename Element>
Element* BasicKeyedCollection<Element>::Item(std::string_view key) {
    return const_cast<Element*>(static_cast<const BasicKeyedCollection*>(this)->Item(key));
}

template <typename Element>
const Element* BasicKeyedCollection<Element>::Item(std::string_view key) const {
    if (!inner_ || inner_->order.empty()) return nullptr;
    std::size_t slot = 0;
    return Find(key, KeyHash(key), slot);
}

template <typename Element>
Element* BasicKeyedCollection<Element>::Item(std::int32_t position) {
    return const_cast<Element*>(static_cast<const BasicKeyedCollection*>(this)->Item(position));
}

template <typename Element>
const Element* BasicKeyedCollection<Element>::Item(std::int32_t position) const {
    if (position < 1 || position > Count()) return nullptr;
    return inner_->order[static_cast<std::size_t>(position - 1)];
}

template <typename Element>
template <typename SetKey>
Element* BasicKeyedCollection<Element>::AddWith(std::string_view key, const SetKey& setKey) {
    Storage& c = Inner();
    const std::uint32_t hash = KeyHash(key);
    // Grown before Find, so the slot Find returns belongs to the final table: with 12 items in 16
    // slots, 48 < 52 grows it to 32.
    if (c.keyTable.size() * 3 < (c.order.size() + 1) * 4) GrowIndex(c.order.size() + 1);
    // The index slot is rarely in cache in a large collection: ask for it now and build the
    // new item meanwhile. A taken key (rare) gives the item's storage back.
    PrefetchSlot(c.keyTable.data() + (hash & (c.keyTable.size() - 1)));
    // Room first, so that a failed allocation cannot leave an item outside the order.
    if (c.order.size() == c.order.capacity()) c.order.reserve(c.order.capacity() * 2 + 16);
    Element* item = NewItem();
    std::size_t slot = 0;
    // Built before the lookup to overlap the prefetch; a taken key destroys the item and parks its
    // storage in freed.
    if (Find(key, hash, slot)) {
        item->~Element();
        c.freed.push_back(item);
        return nullptr;
    }
    setKey(*item);
    // A game item's SetKey must leave the key that the index holds.
    if constexpr (std::is_same_v<Element, GameItem>) item->keySet_ = true;
    c.order.push_back(item);
    // After push_back, order.size() is the new item's 1-based position.
    c.keyTable[slot] = SlotFor(hash, c.order.size(), c.keyTable.size() - 1);
    return item;
}

template <typename Element>
Element* BasicKeyedCollection<Element>::Add(std::string key) {
    return AddWith(key, [&](Element& item) { item.key_ = key; });
}

template <typename Element>
Element* BasicKeyedCollection<Element>::AddIn(const TextBuffer& buffer, std::string_view key) {
    return AddWith(key, [&](Element& item) {
        // The buffer goes to the item first, so that Refer can tell whether the key lies inside it
        // and keep a place rather than a copy.
        item.UseBuffer(&buffer);
        item.key_.Refer(key);
    });
}

template <typename Element>
TextBuffer& BasicKeyedCollection<Element>::AdoptBuffer(std::string fileBytes, std::size_t derivedRoom) {
    Storage& c = Inner();
    // Held by unique_ptr, so the buffer's address stays fixed when buffers grows and items can
    // keep referring into it.
    c.buffers.push_back(std::make_unique<TextBuffer>());
    c.buffers.back()->file = std::move(fileBytes);
    c.buffers.back()->PlanPlaces(c.buffers.back()->file.size() + derivedRoom);
    return *c.buffers.back();
}

// Dropping Storage destroys the live items and frees chunks, index and buffers; the next Add makes
// a new one.
template <typename Element>
void BasicKeyedCollection<Element>::Clear() { inner_.reset(); }

template <typename Element>
void BasicKeyedCollection<Element>::Reserve(std::size_t count) {
    Storage& c = Inner();
    // A hint only: when the memory cannot be had, Add grows the collection as it fills.
    try {
        c.order.reserve(count);
        GrowIndex(count);
    } catch (const std::bad_alloc&) {
        return;
    } catch (const std::length_error&) {
        return;
    }
    const std::size_t have = c.order.size() + c.freed.size();
    const std::size_t rest = c.chunks.empty() ? 0 : c.chunks.back().capacity - c.usedInLastChunk;
    if (count > have + rest) {
        // One chunk for all that is asked for; the rest of the last chunk stays unused.
        const std::size_t more = count - have;
        // Stops when the byte size would overflow; for count 1000 with nothing held, one chunk of
        // 1000 items is made.
        if (more > SIZE_MAX / sizeof(Element)) return;
        try {
            c.chunks.reserve(c.chunks.size() + 1);
        } catch (const std::bad_alloc&) {
            return;
        }
        void* items = ::operator new(more * sizeof(Element), std::nothrow);
        if (!items) return;
        c.chunks.push_back(typename Storage::Chunk{static_cast<Element*>(items), more});
        c.usedInLastChunk = 0;
    }
}

// The member definitions exist only in this file, so these two element types are the only ones the
// collection builds for.
template class BasicKeyedCollection<GameItem>;
template class BasicKeyedCollection<LibraryEntry>;

}  // namespace qv
