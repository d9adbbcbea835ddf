#include "catalogue/ItemText.h"

#include <cstring>
#include <new>

namespace qv {

void ItemTexts::CheckLayout() {
#define QV_TEXT_AT(field, index)                                                     \
    static_assert(offsetof(ItemTexts, field) ==                                      \
                  sizeof(const TextBuffer*) + (index) * sizeof(std::uint64_t))
    QV_TEXT_AT(RomFile, 0);
    QV_TEXT_AT(Title, 1);
    QV_TEXT_AT(Notes, 2);
    QV_TEXT_AT(Year, 3);
    QV_TEXT_AT(Company, 4);
    QV_TEXT_AT(Rating, 5);
    QV_TEXT_AT(Categories, 6);
    QV_TEXT_AT(LastPlayed, 7);
    QV_TEXT_AT(Category, 8);
    QV_TEXT_AT(MameVersion, 9);
    QV_TEXT_AT(Extra, 10);
    QV_TEXT_AT(Resolution, 11);
    QV_TEXT_AT(StoredLine, 12);
    QV_TEXT_AT(key_, 13);
#undef QV_TEXT_AT
}

void ItemTextWord::Free() {
    if (word_ != 0 && !(word_ & kPlace)) ::operator delete(reinterpret_cast<void*>(word_));
    word_ = 0;
}

void ItemTextWord::Own(std::string_view text) {
    if (text.empty()) {
        Free();
        return;
    }
    // Copied before the old storage goes: the text may be this field's own.
    auto* block = static_cast<std::uint32_t*>(::operator new(sizeof(std::uint32_t) + text.size()));
    *block = static_cast<std::uint32_t>(text.size());
    std::memcpy(block + 1, text.data(), text.size());
    Free();
    word_ = reinterpret_cast<std::uintptr_t>(block);
}

void ItemTextWord::Refer(const TextBuffer* buffer, std::string_view text) {
    if (buffer && text.size() <= kLengthMask) {
        for (const std::string* area : {&buffer->file, &buffer->derived}) {
            const char* start = area->data();
            if (text.data() < start || text.data() + text.size() > start + area->size()) continue;
            const auto offset = static_cast<std::uint64_t>(text.data() - start);
            if (offset > UINT32_MAX) break;
            Free();
            word_ = (offset << 32) | (static_cast<std::uint64_t>(text.size()) << 2) |
                    (area == &buffer->derived ? kDerived : 0) | kPlace;
            return;
        }
    }
    Own(text);
}

}  // namespace qv
