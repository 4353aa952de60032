#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelController.h"

namespace platform {
class PathMover;
}

namespace game {

// The opening phone call of some levels: the driver walks, his phone rings, he answers, the
// customer asks for a ride and he agrees (voices with typed subtitles), he walks to his car and
// gets in; then the controls and the minimap come on and the countdown starts. The HUD activates
// this component's object when the objective dialog of a level with hasCutScene closes.
//
// The driver's path calls OnCall and OnCarReach through waypoint events; the answer control calls
// OnCallPicked and a skip control SkipCutScene. Every wait is in game time. Both endings
// deactivate this object, which cancels whatever routine of the other is still waiting, so the
// countdown starts once. A reference left empty skips only its own step, with one error line
// naming it, so the scene always reaches its end.
class StartingCutScene final : public engine::Component {
    CC_COMPONENT(StartingCutScene)
public:
    static constexpr std::string_view kCustomerLine = "Hello Captain! Can you pick me from my location?";
    static constexpr std::string_view kDriverLine = "Yeah Sure! I'll be there as soon as possible.";
    static constexpr size_t kCameraStations = 4;
    static constexpr double kOpeningWait = 6;
    static constexpr double kPhoneToLinesWait = 2.5;
    static constexpr double kAfterVoiceWait = 1;
    static constexpr double kWalkOnWait = 3;
    static constexpr double kEnteringCarWait = 2;
    static constexpr double kSkipWait = 0.7;
    static constexpr float kTypingSeconds = 1;      // nominal
    static constexpr float kTypingSpeed = 0.3f;     // so a line takes 1 / 0.3 s to appear
    // The answering clip runs faster than authored; the driver's other clips at their own speed.
    static constexpr float kCellPhoneClipSpeed = 1.4f;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    void OnCall();
    void OnCallPicked();
    void OnCarReach();
    void SkipCutScene();
    // Types `endVal` into `text` over kTypingSeconds / kTypingSpeed of game time, on a tween of its
    // own that outlives this object's deactivation. `startingVal` is not used.
    void TypeText(engine::Text* text, std::string_view endVal, std::string_view startingVal);

    engine::Ref<engine::GameObject> driverFigure;
    engine::Ref<engine::Animation> driverAnimation;
    engine::Ref<engine::GameObject> cellPhoneUi;
    engine::Ref<engine::GameObject> cellPhoneModel;
    engine::Ref<engine::GameObject> blurScreen;
    engine::Ref<engine::GameObject> cutSceneCamera;
    std::vector<engine::Ref<engine::GameObject>> cameraStations;
    std::string customerVoice;
    std::string driverVoice;
    engine::Ref<engine::Text> customerText;
    engine::Ref<engine::Text> driverText;
    engine::Ref<engine::GameObject> cutSceneCanvas;
    engine::Ref<engine::GameObject> gameControls;
    engine::Ref<engine::GameObject> mapCamera;
    engine::Ref<LevelController> levelController;

private:
    engine::Routine WalkAfterOpeningShot();
    engine::Routine Conversation();
    engine::Routine GetIntoCar();
    engine::Routine SkipAfterDelay();

    void CameraGlide(size_t station, float seconds);
    void PlayDriverClip(std::string_view clip);
    // Plays a spoken line once on this object's sound source; returns its length in seconds.
    double PlayVoice(const std::string& clip);
    void Show(const engine::Ref<engine::GameObject>& object, bool shown, const char* field);
    platform::PathMover* DriverMover();
    // The common end: controls and minimap on, canvas off, this object off, countdown started.
    void HandOverToPlayer();
};

}  // namespace game
