// updates.txt comes from the update site; reading it must survive every byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/KeyedCollection.h"
#include "net/UpdatesTxt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qv::KeyedCollection list;
    for (const char* name : {"cheat.dat", "history.dat", "mame_rom_lib.inc"}) list.Add(name);
    const qv::UpdatesTxtResult result =
        qv::ApplyUpdatesTxt(std::string_view(reinterpret_cast<const char*>(data), size), list);
    if (result.applied < 0 || result.htmlLines < 0) __builtin_trap();
    return 0;
}
