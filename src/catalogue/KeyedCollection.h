#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/GameItem.h"
#include "catalogue/LibraryEntry.h"
#include "catalogue/StoredText.h"

namespace qv {

// Items in insertion order under unique keys that ignore ASCII letter case: game items (the
// game records, the resolution cycle and the update list) or the ROM library's entries. Items
// never move, so callers may keep pointers to them across Adds. Made for GameItem and
// LibraryEntry (KeyedCollection.cpp).
template <typename Element>
class BasicKeyedCollection {
public:
    BasicKeyedCollection() = default;
    ~BasicKeyedCollection();
    BasicKeyedCollection(const BasicKeyedCollection&) = delete;
    BasicKeyedCollection& operator=(const BasicKeyedCollection&) = delete;
    BasicKeyedCollection(BasicKeyedCollection&&) noexcept = default;
    BasicKeyedCollection& operator=(BasicKeyedCollection&&) noexcept = default;

    std::int32_t Count() const {
        return inner_ ? static_cast<std::int32_t>(inner_->order.size()) : 0;
    }

    // Removes by key or by 1-based position; throws std::out_of_range when there is none.
    void Delete(std::string_view key);
    void Delete(std::int32_t position);

    // The item by key or 1-based position, or nullptr.
    Element* Item(std::string_view key);
    const Element* Item(std::string_view key) const;
    Element* Item(std::int32_t position);
    const Element* Item(std::int32_t position) const;
    Element* Item(const char* key) { return Item(std::string_view(key)); }
    const Element* Item(const char* key) const { return Item(std::string_view(key)); }
    Element* Item(const std::string& key) { return Item(std::string_view(key)); }
    const Element* Item(const std::string& key) const { return Item(std::string_view(key)); }
    template <StoredText Key>
    Element* Item(const Key& key) { return Item(std::string_view(key)); }
    template <StoredText Key>
    const Element* Item(const Key& key) const { return Item(std::string_view(key)); }

    bool exists(std::string_view key) const { return Item(key) != nullptr; }
    bool exists(std::int32_t position) const { return Item(position) != nullptr; }

    // A new item under the key, or nullptr (and nothing added) when the key is taken.
    Element* Add(std::string key);
    // The same for a reader: the item's texts may refer into the buffer, and the key, when it
    // lies in it, is kept as a place there.
    Element* AddIn(const TextBuffer& buffer, std::string_view key);

    // Keeps a file's bytes for as long as the collection, at a fixed address, for AddIn;
    // places can reach derivedRoom bytes of texts made while reading beyond them.
    TextBuffer& AdoptBuffer(std::string fileBytes, std::size_t derivedRoom);

    // Empties the collection.
    void Clear();
    // Room for count items in all, so that filling it neither moves the index nor allocates
    // item by item. A hint: when that much memory cannot be had, nothing changes.
    void Reserve(std::size_t count);

    // Enumeration in insertion order.
    template <typename Shown, typename Inner>
    class BasicIterator {
    public:
        explicit BasicIterator(Inner it) : it_(it) {}
        Shown& operator*() const { return **it_; }
        Shown* operator->() const { return *it_; }
        BasicIterator& operator++() { ++it_; return *this; }
        bool operator==(const BasicIterator& other) const { return it_ == other.it_; }
        bool operator!=(const BasicIterator& other) const { return it_ != other.it_; }
    private:
        Inner it_;
    };
    using iterator = BasicIterator<Element, Element* const*>;
    using const_iterator = BasicIterator<const Element, const Element* const*>;
    iterator begin() { return iterator(First()); }
    iterator end() { return iterator(First() + Count()); }
    const_iterator begin() const { return const_iterator(First()); }
    const_iterator end() const { return const_iterator(First() + Count()); }

    // Case-folded form of a key, as used for lookups.
    static std::string FoldKey(std::string_view key);

private:
    // bench_collection, 45k keys added and found again in capitals: unordered_map + owned
    // game items 17 ms/11.7 MiB, this 5.5 ms/8.8 MiB with game items (80 bytes, texts four
    // bytes each: see ItemText), 4.4 ms/5.4 MiB with library entries (32 bytes).
    struct Storage {
        // Items live in chunks that never move, so callers may keep pointers across Adds.
        struct Chunk {
            Element* items = nullptr;
            std::size_t capacity = 0;
        };
        // Open addressing over positions in `order`; keys are compared with the items' own.
        // A slot holds the 1-based position in its low bits (as many as the table's size
        // needs) and the high bits of the key's hash above them; 0 is an empty slot. Four
        // bytes a slot keep the table of a large library small enough to stay in cache.
        using Slot = std::uint32_t;
        std::vector<Element*> order;  // insertion order
        std::vector<Chunk> chunks;
        std::size_t usedInLastChunk = 0;
        std::vector<Element*> freed;  // destroyed items whose storage may be used again
        std::vector<Slot> keyTable;   // size is a power of two, at most three quarters full
        std::vector<std::unique_ptr<TextBuffer>> buffers;  // what the items' texts refer into

        Storage() = default;
        Storage(const Storage&) = delete;
        Storage& operator=(const Storage&) = delete;
        ~Storage();
    };

    Element* const* First() const { return inner_ ? inner_->order.data() : nullptr; }
    Storage& Inner();
    const Element* Find(std::string_view key, std::uint32_t hash, std::size_t& slot) const;
    Element* NewItem();
    template <typename SetKey>
    Element* AddWith(std::string_view key, const SetKey& setKey);
    void GrowIndex(std::size_t count);
    void RebuildIndex();

    // Created on first use; moving a collection moves this one pointer.
    std::unique_ptr<Storage> inner_;
};

// The game records, the resolution cycle and the update list.
using KeyedCollection = BasicKeyedCollection<GameItem>;
// The ROM library (mame_rom_lib.inc).
using LibraryEntries = BasicKeyedCollection<LibraryEntry>;

}  // namespace qv
