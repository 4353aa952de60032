/*
 * Registers the concrete physics components with the component registry; the abstract Collider is
 * left out because it cannot be instantiated.
 */
#include "engine/app/EngineComponents.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<ConstantForce>();
}

}  // namespace engine
