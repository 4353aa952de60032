#pragma once
#include "engine/app/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/Scene.h"

namespace game {

// The shared base of the four event hubs: each is one scene component reached through its static
// Instance(). The cached `instance` outlives scenes, so it is tested for liveness before use and,
// when dead or empty, the current scene is searched again. Instance() never creates a hub.
template <class Hub>
class EventHub : public engine::Component {
public:
    static Hub* Instance() {
        if (Hub* live = instance.Get()) return live;
        instance.Reset(FindInCurrentScene());
        return instance.Get();
    }

    static inline engine::Ref<Hub> instance;

private:
    static Hub* FindInCurrentScene() {
        engine::Engine* running = engine::Engine::Current();
        engine::Scene* scene = running ? running->CurrentScene() : nullptr;
        return scene ? scene->FindFirstActive<Hub>() : nullptr;
    }
};

}  // namespace game
