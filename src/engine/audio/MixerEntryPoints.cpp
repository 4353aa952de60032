// The SDL2_mixer functions the engine calls, forwarded to the library opened on first use (see
// engine/app/SdlLibrary.h). The declarations in SDL_mixer.h check every signature here.
#include <SDL_mixer.h>

#include "engine/app/SdlForward.h"

namespace {
// Passed as the first argument of the forwards below and to the lookup in Mix_OpenAudio, so that
// they name the same library.
constexpr auto kMixer = engine::SdlLibrary::kMixer;
}  // namespace

// Without the library the device does not open (SDL_GetError says why); every other call
// follows a successful open.
extern "C" int SDLCALL Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    // The lookup runs once, on the first call, and the static keeps its result, a null one too, so
    // a failed lookup is not tried again. The pointer's type comes from the header's declaration,
    // but the name in the string is plain text to the compiler and must match the library's symbol
    // exactly.
    static const auto real = reinterpret_cast<decltype(&Mix_OpenAudio)>(engine::SdlLibrary::Symbol(kMixer, "Mix_OpenAudio"));
    // Written out by hand because the fallback matters here: Mix_OpenAudio returns 0 on success,
    // so a missing function must give -1, which callers can treat like a device that failed to
    // open.
    return real ? real(frequency, format, channels, chunksize) : -1;
}
// The arguments are the library, the return type, the function, its parameters and the names
// passed on. The parentheses around the last two keep their commas from splitting the macro's
// arguments. When adding a function, keep the passed names in the same order as the parameters.
CITYCAB_SDL_FORWARD(kMixer, void, Mix_CloseAudio, (void), ())
CITYCAB_SDL_FORWARD(kMixer, int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels), (frequency, format, channels))
CITYCAB_SDL_FORWARD(kMixer, int, Mix_AllocateChannels, (int numchans), (numchans))
CITYCAB_SDL_FORWARD(kMixer, int, Mix_MasterVolume, (int volume), (volume))
CITYCAB_SDL_FORWARD(kMixer, void, Mix_SetPostMix, (void(SDLCALL * mix_func)(void* udata, Uint8* stream, int len), void* arg),
                    (mix_func, arg))

// Sounds on channels.
CITYCAB_SDL_FORWARD(kMixer, Mix_Chunk*, Mix_LoadWAV, (const char* file), (file))
CITYCAB_SDL_FORWARD(kMixer, void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
CITYCAB_SDL_FORWARD(kMixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops))
CITYCAB_SDL_FORWARD(kMixer, int, Mix_HaltChannel, (int channel), (channel))
CITYCAB_SDL_FORWARD(kMixer, void, Mix_Pause, (int channel), (channel))
CITYCAB_SDL_FORWARD(kMixer, void, Mix_Resume, (int channel), (channel))
CITYCAB_SDL_FORWARD(kMixer, int, Mix_Paused, (int channel), (channel))
CITYCAB_SDL_FORWARD(kMixer, int, Mix_Playing, (int channel), (channel))
CITYCAB_SDL_FORWARD(kMixer, int, Mix_Volume, (int channel, int volume), (channel, volume))
CITYCAB_SDL_FORWARD(kMixer, int, Mix_SetPanning, (int channel, Uint8 left, Uint8 right), (channel, left, right))
CITYCAB_SDL_FORWARD(kMixer, int, Mix_RegisterEffect, (int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void* arg),
                    (chan, f, d, arg))
CITYCAB_SDL_FORWARD(kMixer, Mix_Chunk*, Mix_GetChunk, (int channel), (channel))

// The streamed music track.
CITYCAB_SDL_FORWARD(kMixer, Mix_Music*, Mix_LoadMUS, (const char* file), (file))
CITYCAB_SDL_FORWARD(kMixer, void, Mix_FreeMusic, (Mix_Music * music), (music))
CITYCAB_SDL_FORWARD(kMixer, int, Mix_FadeInMusic, (Mix_Music * music, int loops, int ms), (music, loops, ms))
CITYCAB_SDL_FORWARD(kMixer, int, Mix_FadeOutMusic, (int ms), (ms))
CITYCAB_SDL_FORWARD(kMixer, Mix_Fading, Mix_FadingMusic, (void), ())
CITYCAB_SDL_FORWARD(kMixer, int, Mix_HaltMusic, (void), ())
CITYCAB_SDL_FORWARD(kMixer, void, Mix_PauseMusic, (void), ())
CITYCAB_SDL_FORWARD(kMixer, void, Mix_ResumeMusic, (void), ())
CITYCAB_SDL_FORWARD(kMixer, int, Mix_PausedMusic, (void), ())
CITYCAB_SDL_FORWARD(kMixer, int, Mix_PlayingMusic, (void), ())
CITYCAB_SDL_FORWARD(kMixer, int, Mix_VolumeMusic, (int volume), (volume))
