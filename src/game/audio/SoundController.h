#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace game {

// The gameplay scene's music and cues: plays or stops its sources when the sound hub raises the
// matching event. Clips, volumes and loops are settings of the sources in the scene; nothing here
// touches them. A source that is not set is reported once per event and skipped.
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

    engine::Ref<engine::AudioSource> normalMusic;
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
    void PlayOrStop(const engine::Ref<engine::AudioSource>& source, const char* field, bool flag);
    void Play(const engine::Ref<engine::AudioSource>& source, const char* field);
};

}  // namespace game
