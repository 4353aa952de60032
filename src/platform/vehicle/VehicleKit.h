#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace platform {

class CarController;
class Dashboard;
class FollowCamera;

// Scene look-ups the game makes of the vehicle kit. "Active" means an enabled component on an
// object that is active in the hierarchy; the first is the first in scene order (depth first).
class VehicleKit {
public:
    // The first active vehicle of the scene: the game takes it for the player's.
    static CarController* FindPlayerVehicle(const engine::Scene* scene);
    // Whether `object` belongs to a vehicle: it or one of its ancestors carries a CarController
    // (a collider on a child of the car counts).
    static bool IsVehicle(const engine::GameObject* object);
    static FollowCamera* FollowCameraOf(const engine::Scene* scene);
    static Dashboard* DashboardOf(const engine::Scene* scene);
};

}  // namespace platform
