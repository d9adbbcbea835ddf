/*
 * Checks at compile time that each text of a library entry sits at the offset its index gives,
 * since a text finds its entry from that offset.
 */
#include "catalogue/LibraryEntry.h"

namespace qv {

void LibraryEntryTexts::CheckLayout() {
#define QV_TEXT_AT(field, index) static_assert(offsetof(LibraryEntryTexts, field) == OffsetOf(index))
    QV_TEXT_AT(key_, 0);
    QV_TEXT_AT(Title, 1);
    QV_TEXT_AT(Extra, 2);
    QV_TEXT_AT(Year, 3);
    QV_TEXT_AT(Company, 4);
    QV_TEXT_AT(Category, 5);
    QV_TEXT_AT(MameVersion, 6);
    QV_TEXT_AT(RomFile, kRomFile);
#undef QV_TEXT_AT
}

}  // namespace qv
