// Index pages come from any web server the user names; the parser must survive every byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/MyClass.h"
#include "net/IndexPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::MyClass* library = [] {
        auto* lib = new qv::MyClass;
        for (const char* name : {"pacman.zip", "galaga.zip", "a.zip", "..zip"}) {
            qv::MyClass* entry = lib->Add(name);
            entry->RomFile = name;
        }
        return lib;
    }();
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    for (const qv::MyClass* entry : qv::ParseIndexPage(page, *library))
        if (!qv::IsPlainFileName(entry->RomFile)) __builtin_trap();
    const std::string name = qv::IndexLineArchive(page);
    if (!name.empty() && name.size() < 5) __builtin_trap();
    return 0;
}
