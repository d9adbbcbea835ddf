#pragma once
#include <compare>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "catalogue/StoredText.h"

namespace qv {

// One text of a tree node in eight bytes: a pointer to a [32-bit size][bytes] block. The
// block is either kept by the tree's TextStore (a place, shared by copies: valid until the
// tree is cleared) or, when assigned outside the tree, owned by this text. A tree of 50,000
// nodes holds four texts a node; as std::strings they were most of its memory.
class NodeText {
public:
    NodeText() = default;
    explicit NodeText(std::string_view text) { Own(text); }
    // So that `found ? node.Key : ""` still reads as a text.
    NodeText(const char* text) { Own(text); }
    NodeText(const NodeText& other) { CopyFrom(other); }
    NodeText(NodeText&& other) noexcept : word_(other.word_) { other.word_ = 0; }
    NodeText& operator=(const NodeText& other) {
        if (this != &other) {
            NodeText copy(other);
            std::swap(word_, copy.word_);
        }
        return *this;
    }
    NodeText& operator=(NodeText&& other) noexcept {
        std::swap(word_, other.word_);
        return *this;
    }
    NodeText& operator=(std::string_view text) {
        NodeText copy(text);
        std::swap(word_, copy.word_);
        return *this;
    }
    NodeText& operator=(const std::string& text) { return *this = std::string_view(text); }
    NodeText& operator=(const char* text) { return *this = std::string_view(text); }
    ~NodeText() { Free(); }

    // A text at a block the store keeps.
    static NodeText Place(const char* block) {
        NodeText text;
        text.word_ = reinterpret_cast<std::uintptr_t>(block);
        return text;
    }

    std::string_view view() const {
        if (word_ == 0) return {};
        const char* block = reinterpret_cast<const char*>(word_ & ~kOwned);
        std::uint32_t size = 0;
        std::memcpy(&size, block, sizeof size);
        return std::string_view(block + sizeof size, size);
    }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }

    bool empty() const { return view().empty(); }
    std::size_t size() const { return view().size(); }
    const char* data() const { return view().data(); }
    char front() const { return view().front(); }
    char back() const { return view().back(); }
    auto begin() const { return view().begin(); }
    auto end() const { return view().end(); }
    std::size_t find(std::string_view what, std::size_t from = 0) const { return view().find(what, from); }
    std::string substr(std::size_t from, std::size_t count = std::string_view::npos) const {
        return std::string(view().substr(from, count));
    }
    bool starts_with(std::string_view what) const { return view().starts_with(what); }
    bool ends_with(std::string_view what) const { return view().ends_with(what); }
    bool ends_with(char what) const { return view().ends_with(what); }

private:
    static constexpr std::uintptr_t kOwned = 1;  // blocks are at least two-byte aligned
    void Own(std::string_view text);
    void CopyFrom(const NodeText& other);
    void Free();
    std::uintptr_t word_ = 0;  // 0: empty
};

// Blocks for a tree's texts, in chunks that never move; they go all at once with the store.
class TextStore {
public:
    // The text as a place in the store (the empty text needs none).
    NodeText Keep(std::string_view text);
    // The same for texts that repeat (pictures, makers): one block for each distinct text.
    NodeText KeepShared(std::string_view text);
    void Clear();

private:
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::vector<std::unique_ptr<char[]>> large_;
    std::size_t used_ = 0, capacity_ = 0;
    struct Shared {
        std::string_view text;  // in its block
        const char* block;
    };
    std::vector<std::vector<Shared>> shared_;  // a small hash table, by the text's hash
    std::size_t sharedCount_ = 0;
};

template <>
struct IsStoredText<NodeText> : std::true_type {};

}  // namespace qv
