#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/LibraryEntry.h"

namespace qv {

// What kind of machine a library entry is. Only Game is shown by the "Games" filter.
enum class MachineKind : std::uint8_t { Game, Mechanical, Gambling, Computer, Calculator, System };
// The emulator's verdict on the driver, from the library; Unknown for a game it does not list.
enum class EmulationStatus : std::uint8_t { Unknown, Working, Imperfect, NotWorking };

// The library's eleventh column holds "key=value" fields separated by spaces, for example
// "cloneof=puckman players=2". Older files hold only "cloneof=..." or nothing; fields this
// version does not know are kept in the file and ignored.
std::string_view ExtraField(std::string_view extra, std::string_view key);

// "game", "mechanical", "gambling", "computer", "calculator", "system" and back; an unknown
// word is a game (a newer kind must not hide a machine from an older program).
const char* KindWord(MachineKind kind);
MachineKind KindFromWord(std::string_view word);

// The facts of a library entry (nullptr: a game the library does not know).
struct MachineFacts {
    MachineKind kind = MachineKind::Game;
    EmulationStatus status = EmulationStatus::Unknown;
    int players = 0;        // 0: not recorded
    std::string cloneOf;    // the parent's set name, empty for a parent
};
MachineFacts FactsOf(const LibraryEntry* libraryEntry);

// The year a "Year" text starts with: "1980" and "1980?" give 1980, "198?" gives 1980 (the
// decade), "19??", "" and "????" give 0.
int YearNumber(std::string_view year);

}  // namespace qv
