#pragma once
#include <cstdint>
#include <string>

#include "app/ActivityLog.h"
#include "catalogue/KeyedCollection.h"
#include "platform/Regional.h"
#include "platform/StatusDisplay.h"

namespace qv {

// Reads mame_rom_lib.inc into the library collection (keys: short name + ".zip"). A later line
// with the same key overwrites the earlier entry's fields; the collection is not emptied first.
void LoadRomLibrary(LibraryEntries& library, const std::string& libraryFile, ActivityLog& log,
                    StatusDisplay& status);

// Starts reading the library file on a thread of its own while the start builds its windows.
// The next LoadRomLibrary of that file into an empty collection takes what was read, when the
// file is still the one read (same size and time); otherwise it reads the file itself.
void LoadRomLibraryAhead(const std::string& libraryFile);

// "0 KB", "1,000 KB", "1.0 MB": the size text of archives and of the whole ROM folder.
std::string SizeText(std::int64_t bytes, const Regional& regional);

}  // namespace qv
