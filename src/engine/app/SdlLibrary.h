#pragma once

namespace engine {

// SDL2 and SDL2_mixer are opened when a window, a sound device, a game controller or a
// browser is first asked for, not when the program starts: a headless run never loads them,
// nor the seventy-odd libraries (X11, Wayland, PulseAudio, FluidSynth...) they bring along,
// which otherwise are most of a headless process's start-up. The entry points the engine calls
// are our own forwarders (SdlEntryPoints.cpp, MixerEntryPoints.cpp) to the library's symbols.
class SdlLibrary {
public:
    enum Library { kSdl, kMixer };

    // The library's own definition of `name`, or null when the library (or the name) is missing:
    // then the forwarder answers as the call would on failure.
    static void* Symbol(Library library, const char* name);
    static bool Available(Library library);
};

}  // namespace engine
