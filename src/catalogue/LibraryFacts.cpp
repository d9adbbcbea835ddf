/*
 * Reads a library entry's facts from its Extra text, a run of space-separated key=value fields,
 * and turns machine kinds into words and back. FactsOf takes each field from ExtraField, and
 * YearNumber reads a Year text on its own.
 */
#include "catalogue/LibraryFacts.h"

#include <charconv>

namespace qv {

namespace {
// These are in the order of MachineKind's values, because KindWord indexes by the value and
// KindFromWord casts the position back.
constexpr const char* kKindWords[] = {"game", "mechanical", "gambling", "computer", "calculator",
                                      "system"};
}  // namespace

std::string_view ExtraField(std::string_view extra, std::string_view key) {
    std::size_t at = 0;
    while (at < extra.size()) {
        const std::size_t end = std::min(extra.find(' ', at), extra.size());
        const std::string_view field = extra.substr(at, end - at);
        // The length test rules out a bare key and keeps field[key.size()] in range. With key
        // "players", "players=2" gives "2", while "playersx=2" fails on the '='.
        if (field.size() > key.size() && field.compare(0, key.size(), key) == 0 &&
            field[key.size()] == '=')
            return field.substr(key.size() + 1);
        at = end + 1;
    }
    return {};
}

const char* KindWord(MachineKind kind) { return kKindWords[static_cast<int>(kind)]; }

MachineKind KindFromWord(std::string_view word) {
    for (int i = 0; i < static_cast<int>(std::size(kKindWords)); ++i)
        if (word == kKindWords[i]) return static_cast<MachineKind>(i);
    return MachineKind::Game;
}

MachineFacts FactsOf(const LibraryEntry* entry) {
    MachineFacts facts;
    if (entry == nullptr) return facts;
    const std::string_view extra = entry->Extra;
    facts.kind = KindFromWord(ExtraField(extra, "kind"));
    // A cleared working flag means NotWorking, whatever the status field says.
    facts.status = !entry->EmuWorking                           ? EmulationStatus::NotWorking
                   : ExtraField(extra, "status") == "imperfect" ? EmulationStatus::Imperfect
                                                                : EmulationStatus::Working;
    const std::string_view players = ExtraField(extra, "players");
    int count = 0;
    const auto [end, error] = std::from_chars(players.data(), players.data() + players.size(), count);
    // The whole field must be a number from 1 to 99, so "2a", "0" or an empty field leave players
    // at 0.
    if (error == std::errc() && end == players.data() + players.size() && count > 0 && count < 100)
        facts.players = count;
    facts.cloneOf = std::string(ExtraField(extra, "cloneof"));
    return facts;
}

int YearNumber(std::string_view year) {
    if (year.size() < 3) return 0;
    int value = 0;
    // A three-character text is read as if it ended in '?': "198" gives 1, 9 and 8, which make
    // 198, and the '?' in the fourth place makes it 1980.
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = i < year.size() ? year[i] : '?';
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
        else if (c == '?' && i == 3) value *= 10;  // "198?": the decade
        else return 0;
    }
    return value >= 1000 ? value : 0;
}

}  // namespace qv
