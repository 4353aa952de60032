#pragma once
#include "engine/app/SdlLibrary.h"

// Defines the entry point `name` as a call of the library's own definition, found on first use;
// while the library is missing it answers `fallback` (a failure the callers already handle).
#define CITYCAB_SDL_FORWARD_OR(library, result, name, params, args, fallback)                                 \
    extern "C" result SDLCALL name params {                                                                  \
        static const auto real = reinterpret_cast<decltype(&name)>(engine::SdlLibrary::Symbol(library, #name)); \
        using Result = result;                                                                               \
        if (!real) return static_cast<Result>(fallback);                                                     \
        return real args;                                                                                    \
    }
// Calls that only follow a successful start (or that nothing checks) answer zero, null or nothing.
#define CITYCAB_SDL_FORWARD(library, result, name, params, args)                                              \
    extern "C" result SDLCALL name params {                                                                  \
        static const auto real = reinterpret_cast<decltype(&name)>(engine::SdlLibrary::Symbol(library, #name)); \
        using Result = result;                                                                               \
        if (!real) return Result();                                                                          \
        return real args;                                                                                    \
    }
