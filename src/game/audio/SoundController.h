#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class LevelModel;

// The gameplay scene's music and cues: plays or stops its sources when the sound hub raises the
// matching event. Clips, volumes and loops are settings of the sources in the scene; nothing here
// touches them. A source that is not set is reported once per event and skipped.
//
// The level's music is the level's own: once a level is set, the opening of play starts the chase
// track in chase levels (with the voice cue that sends the driver off), the stunt track on the
// stunt courses, and one of the two city tracks by turns elsewhere; the police levels have their
// siren too. Customers say they are in a
// hurry when they get in, and the driver cheers at the drop-off.
class SoundController : public engine::Component {
    CC_COMPONENT(SoundController)
public:
    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;

    // Music and jingles: true plays from the start, false stops.
    void PlayNormalMusic(bool flag);
    void PlayPoliceChaseMusic(bool flag);
    void PlayCriminalChaseMusic(bool flag);
    void PlayLevelComplete(bool flag);
    void PlayLevelFail(bool flag);

    // Cues, each restarted from the beginning when already playing. The checkpoint cue is the
    // button click.
    void PlayButtonClick();
    void PlayCoinsSound();
    void PlayInHurry();
    void PlayCatchCar();
    void PlayKeepQuiet();
    void PlayGoGo();
    void PlayOhYeah();

    // The track the opening of play starts for the level set now (normalMusic when none is set).
    engine::AudioSource* LevelTrack() const;

    engine::Ref<engine::AudioSource> normalMusic;
    engine::Ref<engine::AudioSource> cityMusicAlternate;
    engine::Ref<engine::AudioSource> stuntMusic;
    engine::Ref<engine::AudioSource> policeSiren;  // wails through the police levels
    engine::Ref<engine::AudioSource> policeChaseMusic;
    engine::Ref<engine::AudioSource> criminalChaseMusic;
    engine::Ref<engine::AudioSource> buttonClick;
    engine::Ref<engine::AudioSource> coinSound;
    engine::Ref<engine::AudioSource> checkound;  // no event plays it; the checkpoint uses buttonClick
    engine::Ref<engine::AudioSource> levelCompleteSound;
    engine::Ref<engine::AudioSource> levelFailSound;
    engine::Ref<engine::AudioSource> goGoGo;
    engine::Ref<engine::AudioSource> catchCar;
    engine::Ref<engine::AudioSource> inHurry;
    engine::Ref<engine::AudioSource> keepQuiet;
    engine::Ref<engine::AudioSource> ohYeah;

private:
    void SubscribeHandlers();
    void OnLevelSet(engine::GameObject* levelObject);
    void OnCustomerIn();
    void OnReachedDestination();
    void PlayLevelOpeningCue();
    void PlayOrStop(const engine::Ref<engine::AudioSource>& source, const char* field, bool flag);
    void Play(const engine::Ref<engine::AudioSource>& source, const char* field);

    engine::Ref<LevelModel> level_;
    int levelNumber_ = 1;
};

}  // namespace game
