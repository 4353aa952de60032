#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class LevelModel;
class RacingLine;

// What the built-in driver heads for, read off the scene as a player reads the screen: the
// racing line of a stunt level; in a police chase, once the customer is aboard and the chase
// vehicle is out, that vehicle; otherwise the first shown, unreached parking spot of the level
// (its pick-up container first, then its drop-off container; a parking level's goal sits in the
// former).
class MissionPicker {
public:
    enum class Kind { None, Park, Ram, FollowLine };

    struct Goal {
        Kind kind = Kind::None;
        engine::GameObject* object = nullptr;  // the spot, the chase vehicle or the line's object
        RacingLine* line = nullptr;
        bool dropOff = false;  // a spot of the drop-off container
        bool operator==(const Goal&) const = default;
    };

    static Goal Pick(const engine::Scene& scene);
    // The level object in play: the active one carrying a LevelModel.
    static LevelModel* ActiveLevel(const engine::Scene& scene);

private:
    static engine::GameObject* ChaseVehicle();
    static engine::GameObject* OpenSpot(engine::GameObject* container);
};

}  // namespace game
