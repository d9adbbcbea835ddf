#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "library/CatverIni.h"
#include "library/ListXmlReader.h"

namespace qv {

// A name that a library line keeps as it is: not empty, no control characters, no space at
// either end and no "#" first (the loader trims lines and skips comments).
bool IsPlainName(std::string_view name);

// True for the machines the library lists: runnable, neither a device nor a BIOS, with a
// plain name.
bool IsLibraryGame(const ListedMachine& machine);

// One mame_rom_lib.inc line (with its CR LF) for a machine: ROM, Name, Year, Company,
// Working, Correct Colors, Sound, Screen Flip, Category, MAME Version, and "cloneof=" + the
// parent for clones (with a plain name). Tabs, CR and LF inside the texts become spaces.
std::string LibraryLine(const ListedMachine& machine, const Catver& catver);

// Turns a listxml document, fed in pieces, into the lines of the library file.
class LibraryImport {
public:
    explicit LibraryImport(const Catver& catver);

    bool Feed(const char* data, std::size_t size) { return reader_.Feed(data, size); }
    bool Finish() { return reader_.Finish(); }
    const std::string& Error() const { return reader_.Error(); }
    long Machines() const { return reader_.Machines(); }
    long Games() const { return games_; }
    // The emulator's version from the document, e.g. "0.251"; empty when it named none.
    std::string Version() const;
    // The whole file: two comment lines naming the emulator and the date, the revision line,
    // then the game lines.
    std::string Document(std::string_view emulator, std::string_view date) const;

private:
    const Catver& catver_;
    std::string lines_;
    long games_ = 0;
    ListXmlReader reader_;
};

}  // namespace qv
