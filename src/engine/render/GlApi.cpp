/*
 * Holds the process's one table of GL entry points and fills it by name through the caller's
 * loader.
 */
#include "engine/render/GlApi.h"

#include "engine/log/DebugLog.h"

namespace engine {

GlApi& Gl() {
    static GlApi api;
    return api;
}

bool GlApi::Load(ProcLoader loader) {
    // Cleared first, so a load that stops halfway leaves the table marked unusable.
    loaded = false;
#define CC_GL_LOAD(type, name)                                          \
    name = reinterpret_cast<type>(loader("gl" #name));                  \
    if (!name) {                                                        \
        DebugLog::Error("OpenGL: the context has no gl{}", #name);      \
        return false;                                                   \
    }
    CC_GL_FUNCTIONS(CC_GL_LOAD)
#undef CC_GL_LOAD
    loaded = true;
    // Only a complete load counts; the first makes this 1.
    ++context;
    return true;
}

}  // namespace engine
