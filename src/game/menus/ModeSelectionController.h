#pragma once
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

// The mode selection screen (this component's own object): the city card, and the challenge
// card that opens once "LevelUnlocked" reaches 4, that is after the third city level. The scene
// starts with the challenge card's button not interactable, its lock overlay shown and the hint
// hidden; only the operations below change them. Back (its button, or the back key released)
// returns to the main menu with the menu music; leaving the screen hides the hint.
class ModeSelectionController : public engine::Component {
    CC_COMPONENT(ModeSelectionController)
public:
    static constexpr int kChallengeOpensAt = 4;   // "LevelUnlocked"
    static constexpr double kUnlockDelay = 1.0;   // real seconds
    static constexpr double kHintSeconds = 3.0;   // real seconds

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void CityCard();
    void StuntCard();
    void InfoHint();
    void BackButtonClicked();

    static void RegisterOperations();

    engine::Ref<engine::GameObject> stuntCard;
    engine::Ref<engine::GameObject> locked;
    engine::Ref<engine::GameObject> infoText;
    engine::Ref<engine::GameObject> levelSelectionCanvas;
    engine::Ref<engine::GameObject> challengeLevelSelectionCanvas;
    engine::Ref<engine::GameObject> mainMenuCanvas;
    engine::Ref<engine::GameObject> selectionMusic;
    engine::Ref<engine::GameObject> mainMenuMusic;
    engine::Ref<engine::AudioSource> buttonSound;
    int unlockedCityLevel = 0;
    int64_t shownAtFrame = -1;

private:
    void ChooseMode(int mode, engine::Ref<engine::GameObject>& screen, const char* operation, const char* event);
    engine::Routine UnlockChallenge();
    engine::Routine ShowHint();
};

}  // namespace game
