#pragma once
#include <cstdint>
#include <string>

namespace qv {

class KeyedCollection;

// One game: a ROM library entry or a game record (the resolution cycle and the update list use
// some of the fields for their own values). Texts start empty, flags false, numbers zero.
class GameItem {
public:
    std::string RomFile;
    std::string Title;
    std::string Notes;
    bool Working = false;
    bool Mouse = false;
    std::string Year;
    std::string Company;
    std::string Rating;
    std::string Categories;
    bool Hidden = false;
    bool EmuWorking = false;
    bool EmuColors = false;
    bool EmuSound = false;
    bool EmuScreenFlip = false;
    std::int64_t FileSize = 0;  // archives over 2 GB exist
    bool Present = false;
    std::int16_t Plays = 0;
    std::string LastPlayed;
    std::string Category;
    std::string MameVersion;
    std::string Extra;
    std::string Resolution;
    std::int32_t PlaySeconds = 0;
    // The games.inc line a record was read from. The record is saved as that line while its
    // fields still match it, so columns and texts the reader does not keep are not lost.
    std::string StoredLine;

    GameItem() = default;
    GameItem(const GameItem&) = delete;
    GameItem& operator=(const GameItem&) = delete;
    GameItem(GameItem&&) noexcept = default;
    GameItem& operator=(GameItem&&) noexcept = default;

    // Set once: the first assignment stores the key, later ones are ignored.
    const std::string& Key() const { return key_; }
    void SetKey(std::string key) {
        if (keySet_) return;
        key_ = std::move(key);
        keySet_ = true;
    }

private:
    friend class KeyedCollection;
    std::string key_;
    bool keySet_ = false;
};

}  // namespace qv
