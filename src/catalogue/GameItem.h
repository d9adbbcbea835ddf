#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/ItemText.h"

namespace qv {

template <typename Element>
class BasicKeyedCollection;

// One game record (the resolution cycle and the update list use some of the fields for their
// own values; the ROM library keeps the smaller LibraryEntry). Texts start empty, flags false,
// numbers zero. Texts read from a file are places in that file's buffer (ItemText); an
// assigned text gets storage of its own.
class GameItem : public ItemTexts {
public:
    using ItemTexts::RomFile;
    using ItemTexts::Title;
    using ItemTexts::Notes;
    // Four bytes a text, the numbers and flags in bits: 80 bytes an item, 10,000 of them in a
    // large home's records.
    std::int64_t FileSize = 0;  // archives over 2 GB exist
    std::int32_t PlaySeconds = 0;
    std::int16_t Plays = 0;
    bool Working : 1 = false;
    bool Mouse : 1 = false;
    bool Hidden : 1 = false;
    bool EmuWorking : 1 = false;
    bool EmuColors : 1 = false;
    bool EmuSound : 1 = false;
    bool EmuScreenFlip : 1 = false;
    bool Present : 1 = false;
    using ItemTexts::Year;
    using ItemTexts::Company;
    using ItemTexts::Rating;
    using ItemTexts::Categories;
    using ItemTexts::LastPlayed;
    using ItemTexts::Category;
    using ItemTexts::MameVersion;
    using ItemTexts::Extra;
    using ItemTexts::Resolution;
    // The games.inc line a record was read from. The record is saved as that line while its
    // fields still match it, so columns and texts the reader does not keep are not lost.
    using ItemTexts::StoredLine;

    GameItem() = default;
    GameItem(const GameItem&) = delete;
    GameItem& operator=(const GameItem&) = delete;
    GameItem(GameItem&&) = default;

    // Set once: the first assignment stores the key, later ones are ignored.
    const Text<0>& Key() const { return key_; }
    void SetKey(std::string_view key) {
        if (keySet_) return;
        key_ = key;
        keySet_ = true;
    }

    // The buffer the item's texts may refer into (ItemText::Refer); set once, by the reader.
    void UseBuffer(const TextBuffer* buffer) { SetBuffer(buffer); }
    const TextBuffer* Buffer() const { return ItemTexts::Buffer(); }

private:
    template <typename Element>
    friend class BasicKeyedCollection;
    bool keySet_ : 1 = false;
};
static_assert(sizeof(void*) != 8 || sizeof(GameItem) <= 80, "a large home holds 10,000 records");

}  // namespace qv
