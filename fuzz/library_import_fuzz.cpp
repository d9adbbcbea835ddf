// The library build as it runs: the emulator's -listxml output arrives from a pipe in two
// pieces of any size and becomes library lines; when the build would write the file, every
// game it read loads back from that file with the fields the machine list gave it.
#include <string>
#include <unordered_map>

#include "FuzzSupport.h"
#include "catalogue/RomLibrary.h"
#include "library/LibraryImport.h"

namespace {

// A text as a library column gives it back: tab, CR and LF were written as spaces, and the
// loader drops '"' from the title, year and company.
std::string AsLoaded(std::string_view text, bool dropQuotes) {
    std::string out;
    for (const char c : text) {
        if (dropQuotes && c == '"') continue;
        out += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::QuietLog quiet;
    if (size < 1) return 0;
    const std::string_view bytes = qv::fuzz::Bytes(data + 1, size - 1);
    const std::size_t split = bytes.size() * data[0] / 255;
    const qv::Catver catver;  // categories are looked up by name: not what is fuzzed here
    qv::LibraryImport import(catver);
    // The games the reader accepted, by key; a later machine of the same key is the one kept.
    std::unordered_map<std::string, qv::ListedMachine> games;
    qv::ListXmlReader reader([&](const qv::ListedMachine& m) {
        if (qv::IsLibraryGame(m)) games[qv::KeyedCollection::FoldKey(m.name + ".zip")] = m;
    });
    const bool imported = import.Feed(bytes.data(), split) &&
                          import.Feed(bytes.data() + split, bytes.size() - split) && import.Finish();
    const bool read = reader.Feed(bytes.data(), split) &&
                      reader.Feed(bytes.data() + split, bytes.size() - split) && reader.Finish();
    if (imported != read) __builtin_trap();
    if (!imported || import.Games() == 0) return 0;  // the build writes nothing

    const auto file = qv::fuzz::WriteInput("mame_rom_lib.inc",
                                           import.Document("/usr/games/mame", "2025-01-02 03:04:05"));
    qv::KeyedCollection library;
    qv::LoadRomLibrary(library, file.string(), quiet.log, quiet.status);
    if (library.Count() != static_cast<std::int32_t>(games.size())) __builtin_trap();
    for (const auto& [key, m] : games) {
        const qv::GameItem* e = library.Item(key);
        if (!e || e->RomFile != m.name + ".zip") __builtin_trap();
        if (e->Title != AsLoaded(m.description, true) || e->Year != AsLoaded(m.year, true) ||
            e->Company != AsLoaded(m.manufacturer, true))
            __builtin_trap();
        if (e->EmuWorking != (m.emulation != "preliminary") || e->EmuColors == m.coloursImperfect ||
            e->EmuSound == m.soundUnemulated || e->EmuScreenFlip != (m.cocktail != "preliminary"))
            __builtin_trap();
        if (!e->Category.empty() || !e->MameVersion.empty()) __builtin_trap();
        if (e->Extra != (qv::IsPlainName(m.cloneOf) ? "cloneof=" + m.cloneOf : "")) __builtin_trap();
    }
    return 0;
}
