#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class LevelModel;

// The parking spot at a pick-up point, a drop-off point or a parking level's goal: a trigger
// volume where the player's vehicle ("Bike") must stay while the fill indicator fills, which
// takes 2 seconds of game time. Then the spot reports once: the customer reached (a pick-up
// point, the one carrying a PointModel) or the destination reached, at once or after the level's
// start or end cut-scene object has been shown for a while.
class ParkingManagerController : public engine::Component {
    CC_COMPONENT(ParkingManagerController)
public:
    static constexpr float kFillPerSecond = 0.5f;     // of game time
    static constexpr double kEndCutSceneSeconds = 5;  // game time, whatever the level says

    void Reflect(engine::FieldVisitor& v) override { v("parkingFill", parkingFill); }
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    // A spot hidden while its cut scene plays (the countdown ran out) takes the cut scene, and
    // its camera, away with it.
    void OnDisable() override;

    engine::Routine CutSceneStartDisable();
    engine::Routine CutSceneEndDisable();
    // Removes the spot; for a scene that wants it gone once used.
    void LevelComplete();

    engine::Ref<engine::Image> parkingFill;
    bool isReached = false;

private:
    static bool IsPlayersVehicle(const engine::Collider* other);
    void ShowFill(bool shown, bool resetAmount);
    void Arrive();
    void ArriveInParkingLevel(LevelModel& level);
    void ArriveAtPoint(LevelModel& level);
    static void Report(bool customer);
    void PlayCutScene(engine::GameObject& cutScene, bool pickup);

    engine::Ref<engine::GameObject> playingCutScene_;
};

}  // namespace game
