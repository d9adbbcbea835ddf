// Index pages come from any web server the user names; the parser must survive every byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/KeyedCollection.h"
#include "net/IndexPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once and kept for the whole run, so every input is parsed against the same four
    // archive names.
    static qv::KeyedCollection* library = [] {
        auto* lib = new qv::KeyedCollection;
        for (const char* name : {"pacman.zip", "galaga.zip", "a.zip", "..zip"}) {
            qv::GameItem* entry = lib->Add(name);
            entry->RomFile = name;
        }
        return lib;
    }();
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    for (const qv::GameItem* entry : qv::ParseIndexPage(page, *library))
        if (!qv::IsPlainFileName(entry->RomFile)) __builtin_trap();
    const std::string name = qv::IndexLineArchive(page);
    // A returned name, unless empty, must run to at least five characters, the length of a.zip.
    if (!name.empty() && name.size() < 5) __builtin_trap();
    return 0;
}
