// mame_rom_lib.inc may come from the update site; every byte must read without harm.
#include "FuzzSupport.h"
#include "catalogue/RomLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::QuietLog quiet;
    const auto file = qv::fuzz::WriteInput("mame_rom_lib.inc", qv::fuzz::Bytes(data, size));
    qv::KeyedCollection library;
    qv::LoadRomLibrary(library, file.string(), quiet.log, quiet.status);
    for (const qv::GameItem& entry : library) {
        const std::string& key = entry.RomFile;
        if (key.size() < 4 || key.compare(key.size() - 4, 4, ".zip") != 0) __builtin_trap();
        if (library.Item(entry.Key()) != &entry) __builtin_trap();
    }
    return 0;
}
