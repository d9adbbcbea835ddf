#pragma once
#include <SDL.h>

#include <string>

namespace qv {

// SDL2, loaded when the pad source first starts it rather than with the program: SDL and the
// thirty libraries it needs (sound servers, codecs, Wayland, X extensions) cost a start with no
// pad 2.4 MB. A process that links SDL itself (the tests) gets that same copy.
struct SdlLibrary {
#define QV_SDL_FUNCTIONS(X)                                                                      \
    X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_PumpEvents) \
    X(SDL_PeepEvents) X(SDL_FlushEvents) X(SDL_JoystickGetDeviceInstanceID)                      \
    X(SDL_IsGameController) X(SDL_GameControllerOpen) X(SDL_GameControllerClose)                \
    X(SDL_JoystickOpen) X(SDL_JoystickClose)
#define QV_SDL_POINTER(name) decltype(&::name) name = nullptr;
    QV_SDL_FUNCTIONS(QV_SDL_POINTER)
#undef QV_SDL_POINTER

    // The library, loaded on the first call; nullptr (and why) when it cannot be had.
    static const SdlLibrary* Get(std::string& problem);
};

}  // namespace qv
