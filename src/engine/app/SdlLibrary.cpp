#include "engine/app/SdlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// The run-time names: Debian's sonames first, then the plain names an Android package ships.
constexpr const char* kSdlNames[] = {"libSDL2-2.0.so.0", "libSDL2.so"};
constexpr const char* kMixerNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

void* Open(SdlLibrary::Library library) {
    for (const char* name : library == SdlLibrary::kSdl ? kSdlNames : kMixerNames)
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return handle;
    // Said on stderr, not through the debug log: the log may itself be on its way up.
    std::fprintf(stderr, "%s could not be loaded: %s\n", library == SdlLibrary::kSdl ? "SDL2" : "SDL2_mixer", dlerror());
    return nullptr;
}

void* Handle(SdlLibrary::Library library) {
    static std::once_flag once[2];
    static void* handles[2] = {};
    std::call_once(once[library], [library] { handles[library] = Open(library); });
    return handles[library];
}

}  // namespace

void* SdlLibrary::Symbol(Library library, const char* name) {
    void* handle = Handle(library);
    return handle ? dlsym(handle, name) : nullptr;
}

bool SdlLibrary::Available(Library library) { return Handle(library) != nullptr; }

}  // namespace engine
