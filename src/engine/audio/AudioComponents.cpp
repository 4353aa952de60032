/*
 * Registers AudioSource as a component and binds five of its methods to text names; the class and
 * method strings are separate from the C++ names, so renaming a method leaves its string
 * unchanged.
 */
#include "engine/app/EngineComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>();
    MethodRegistry::Bind<&AudioSource::Play>("AudioSource", "Play");
    MethodRegistry::Bind<&AudioSource::Stop>("AudioSource", "Stop");
    MethodRegistry::Bind<&AudioSource::Pause>("AudioSource", "Pause");
    MethodRegistry::Bind<&AudioSource::UnPause>("AudioSource", "UnPause");
    MethodRegistry::Bind<&AudioSource::SetMute>("AudioSource", "SetMute");
}

}  // namespace engine
