#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace game {

// A level selection screen (this component's own object), for whichever mode "ModeSelection"
// holds: the levels reached are open, the others keep their lock (the child "Lock" of each button).
// Choosing an open level stores it, shows the loading screen and loads the mode's gameplay scene
// in the background. A locked level can be played once after a rewarded video: the video's
// completion starts the level last tapped, without unlocking it. The video offer is shown only
// while a locked level is chosen, naming it. A level won shows its stars and its fastest win
// (children "Stars" and "BestTime"). On the challenge screen the unlock burst (the child
// "Unlock" of each button) plays once, over the newest open level only.
class LevelSelectionController : public engine::Component {
    CC_COMPONENT(LevelSelectionController)
public:
    static constexpr std::string_view kCityScene = "GamePlay";
    static constexpr std::string_view kChallengeScene = "GamePlay_stunt";
    static constexpr float kMissingStarAlpha = 0.25f;  // a star not yet earned, dimmed
    static constexpr double kMarkerSeconds = 0.5;  // real seconds per challenge unlock marker
    // The newest challenge level whose unlock burst has played.
    static constexpr std::string_view kBurstShownKey = "ChallengeUnlockBurstShown";

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void SelectButtonClicked(int level);
    void BackButtonClicked();
    void WatchVideo();
    void RewardedVideoComplete();
    void PlayUnlockedByVideo();
    void InitCityLevels();
    void InitChallengeLevels();
    void RevealCityLevels();
    void RevealChallengeLevels();

    static void RegisterOperations();
    static std::string_view GameplaySceneOf(int mode);

    std::vector<engine::Ref<engine::GameObject>> cityLevel;
    std::vector<engine::Ref<engine::GameObject>> challengeLevel;
    int unlockedCityLevels = 1;
    int unlockedChallengeLevels = 1;
    int currentLevelSelected = 1;
    int levelNumber = 0;
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::GameObject> vehicleSelectionCanvas;
    engine::Ref<engine::AudioSource> buttonSound;
    engine::Ref<engine::GameObject> videoOffer;
    engine::Ref<engine::Text> videoOfferText;

private:
    void ResetTimeScale();
    void Reveal(std::vector<engine::Ref<engine::GameObject>>& buttons, int open);
    void ShowRecords(std::vector<engine::Ref<engine::GameObject>>& buttons, int mode, int open);
    static void ShowStars(engine::GameObject& stars, int earned);
    void HideMarkers();
    void OfferVideo(int level);
    engine::GameObject* ChildOf(std::vector<engine::Ref<engine::GameObject>>& buttons, int index, std::string_view part);
    bool StartLevel(int mode, int level);
    engine::Routine StagedCityReveal();
    engine::Routine StagedChallengeReveal();

    std::shared_ptr<engine::SceneLoadOperation> loading_;
    bool videoOffered_ = false;
    bool lockedLevelChosen_ = false;
};

}  // namespace game
