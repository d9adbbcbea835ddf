/*
 * Loads SDL2 at run time with dlopen and fills an SdlLibrary table with its functions through
 * dlsym. Get keeps the result in a function-local static, so the load runs only on the first call.
 * Every later call returns the same table or the same problem text.
 */
#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

namespace qv {
namespace {

struct Loaded {
    SdlLibrary functions;
    std::string problem;
    bool ok = false;
};

Loaded Load() {
    Loaded out;
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        out.problem = why ? why : "libSDL2-2.0.so.0 cannot be loaded";
        return out;
    }
// Each listed name is looked up in turn; the first one missing ends the load with ok still false
// and names that function.
#define QV_SDL_FIND(name)                                                                   \
    out.functions.name = reinterpret_cast<decltype(out.functions.name)>(dlsym(handle, #name)); \
    if (!out.functions.name) {                                                              \
        out.problem = "libSDL2-2.0.so.0 has no " #name;                                     \
        return out;                                                                         \
    }
    QV_SDL_FUNCTIONS(QV_SDL_FIND)
#undef QV_SDL_FIND
    out.ok = true;  // kept loaded for the rest of the program
    return out;
}

}  // namespace

const SdlLibrary* SdlLibrary::Get(std::string& problem) {
    // The language initialises this static once, even when the first calls come at the same time.
    static const Loaded loaded = Load();
    // problem is written only on failure; on success the caller's text is left as it was.
    if (!loaded.ok) problem = loaded.problem;
    return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace qv
