/*
 * Stores node texts as one word that points to a [size][bytes] block. An owned block comes from
 * malloc and is marked by the low bit. A place points into a TextStore, which cuts blocks from 64
 * KiB chunks, gives long texts a block of their own, and uses a bucket hash table so that
 * KeepShared stores each repeated text once.
 */
#include "catalogue/NodeText.h"

#include <cstdlib>
#include <new>

namespace qv {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

void WriteBlock(char* block, std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    std::memcpy(block, &size, sizeof size);
    if (!text.empty()) std::memcpy(block + sizeof size, text.data(), text.size());
}

std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

void NodeText::Own(std::string_view text) {
    if (text.empty()) return;
    char* block = static_cast<char*>(std::malloc(sizeof(std::uint32_t) + text.size()));
    if (!block) throw std::bad_alloc();
    WriteBlock(block, text);
    // malloc's alignment leaves the low bit clear, so the OR marks ownership, and view and Free
    // mask it off again.
    word_ = reinterpret_cast<std::uintptr_t>(block) | kOwned;
}

void NodeText::CopyFrom(const NodeText& other) {
    // An owned block gets a fresh copy so that each text frees only its own block.
    if (other.word_ & kOwned)
        Own(other.view());
    else
        word_ = other.word_;  // a place: the store keeps it for every copy
}

void NodeText::Free() {
    if (word_ & kOwned) std::free(reinterpret_cast<void*>(word_ & ~kOwned));
    word_ = 0;
}

NodeText TextStore::Keep(std::string_view text) {
    if (text.empty()) return {};
    // Blocks start four-byte aligned, so a place never looks like an owned text.
    const std::size_t need = (sizeof(std::uint32_t) + text.size() + 3) & ~std::size_t{3};
    // Anything over 16 KiB is treated as long.
    if (need > kChunk / 4) {
        // A long text gets a block of its own; the current chunk stays in use.
        large_.push_back(std::make_unique<char[]>(need));
        WriteBlock(large_.back().get(), text);
        return NodeText::Place(large_.back().get());
    }
    // The first call finds capacity_ at 0 and makes a chunk. Otherwise the rest of the old chunk
    // is left unused.
    if (need > capacity_ - used_) {
        chunks_.push_back(std::make_unique<char[]>(kChunk));
        used_ = 0;
        capacity_ = kChunk;
    }
    char* block = chunks_.back().get() + used_;
    used_ += need;
    WriteBlock(block, text);
    return NodeText::Place(block);
}

NodeText TextStore::KeepShared(std::string_view text) {
    if (text.empty()) return {};
    // The table grows once there are as many distinct texts as buckets. Sizes stay powers of two
    // (16, 32, 64…), so masking the hash picks a bucket.
    if (shared_.empty() || sharedCount_ >= shared_.size()) {
        // Regrow: twice the buckets for the texts so far.
        std::vector<std::vector<Shared>> grown(shared_.empty() ? 16 : shared_.size() * 2);
        for (const auto& bucket : shared_)
            for (const Shared& entry : bucket) grown[HashOf(entry.text) & (grown.size() - 1)].push_back(entry);
        shared_ = std::move(grown);
    }
    auto& bucket = shared_[HashOf(text) & (shared_.size() - 1)];
    for (const Shared& entry : bucket)
        if (entry.text == text) return NodeText::Place(entry.block);
    NodeText kept = Keep(text);
    // The view points into the kept block, so it stays valid until Clear.
    bucket.push_back(Shared{kept.view(), kept.data() - sizeof(std::uint32_t)});
    ++sharedCount_;
    return kept;
}

// This frees every block at once, so no place handed out earlier may be read after it.
void TextStore::Clear() {
    chunks_.clear();
    large_.clear();
    used_ = capacity_ = 0;
    shared_.clear();
    sharedCount_ = 0;
}

}  // namespace qv
