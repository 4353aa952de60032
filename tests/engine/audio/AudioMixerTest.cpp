/*
 * Runs the mixer against SDL2_mixer and compares what sources ask for with what SDL reports about
 * channels, volumes and music. Sources reach the mixer through a static backend pointer, so Play
 * and Stop take effect without naming it, while volume, pitch and vanished sources are picked up
 * by the mixer's Update. Short clips take channels and long tracks share one music stream. The
 * second fixture covers sounds started while the device is still opening.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioVolumes.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace {

// A mono 16-bit WAV of `frames` samples at 22050 Hz: a quiet square wave.
std::string Wav(uint32_t frames) {
    std::string out;
    // Writes the low byte first, as WAV needs on any machine: 22050 in four bytes is 22 56 00 00
    // in hex.
    auto le = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    // Each mono sample takes two bytes, so 22050 frames make 44100 data bytes, one second of
    // sound.
    const uint32_t rate = 22050, dataBytes = frames * 2;
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field. The 36 is 4 for "WAVE", 24 for the
    // format chunk and 8 for the data header.
    le(36 + dataBytes, 4);
    out += "WAVEfmt ";
    le(16, 4);
    le(1, 2);  // PCM
    le(1, 2);  // mono
    le(rate, 4);
    le(rate * 2, 4);
    le(2, 2);
    le(16, 2);
    out += "data";
    le(dataBytes, 4);
    // The sign flips every 50 samples, so a cycle is 100 samples, about 220 Hz. The mask keeps the
    // low 16 bits of the negative level: -3000 becomes 62536, its two's complement form.
    for (uint32_t i = 0; i < frames; ++i) le((i / 50) % 2 ? 3000u : static_cast<uint32_t>(-3000) & 0xffff, 2);
    return out;
}

// The mixer on SDL's dummy driver: every call goes through SDL2_mixer, nothing is heard.
class AudioMixerTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteAsset("sounds/horn.wav", Wav(22050));
        // The library is static, so anything it remembers from an earlier test is dropped before
        // this test's file is used.
        engine::AudioClipLibrary::Clear();
        ASSERT_TRUE(mixer.Open(true)) << "SDL's dummy audio driver";
        auto& scene = NewScene();
        // The camera is the ear: distances in the spatial tests are measured from it.
        scene.CreateObject("Listener")->AddComponent<engine::Camera>();
        horn = NewSource(scene, "Horn");
    }
    void TearDown() override {
        // The volume settings are global, so a test that changes them must not leave later ones
        // quieter.
        engine::AudioVolumes::Set(1, 1);
        engine::AudioClipLibrary::Clear();
        EngineTest::TearDown();
    }
    static engine::AudioSource* NewSource(engine::Scene& scene, const char* name) {
        auto* object = scene.CreateObject(name);
        auto* source = object->AddComponent<engine::AudioSource>();
        source->clip = "horn";
        source->playOnAwake = false;
        return source;
    }
    int Volume(const engine::AudioSource& source) {
        // Volume changes reach SDL only in Update, so it runs before the channel is asked. Passing
        // -1 to Mix_Volume reads the level without changing it, and a result of -1 here means that
        // the source holds no channel.
        mixer.Update(Current());
        int channel = mixer.ChannelOf(source);
        return channel < 0 ? -1 : Mix_Volume(channel, -1);
    }

    engine::AudioMixer mixer;  // outlives the scene's sources
    engine::AudioSource* horn = nullptr;
};

TEST_F(AudioMixerTest, PlayTakesAChannelAndStopGivesItBack) {
    EXPECT_EQ(engine::AudioSource::Backend(), &mixer);
    horn->Play();
    ASSERT_EQ(mixer.ActiveChannels(), 1);
    // Kept before Stop, because afterwards the source no longer leads to the channel that has to
    // be silent.
    int channel = mixer.ChannelOf(*horn);
    EXPECT_TRUE(Mix_Playing(channel));
    horn->Play();  // again from the start, on the same channel
    EXPECT_EQ(mixer.ActiveChannels(), 1);
    horn->Stop();
    EXPECT_EQ(mixer.ActiveChannels(), 0);
    EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(AudioMixerTest, ChannelVolumeFollowsVolumeMuteAndDistance) {
    struct Case {
        const char* what;
        float volume;
        bool mute, spatial;
        float distance;
        int expected;
    };
    // SDL's full level is 128. Half volume gives 64, and at ten times the near distance 128 / 10 =
    // 12.8 is cut to 12. The first row is 50 away but not spatial, so distance leaves it alone.
    const Case cases[] = {
        {"flat, half volume", 0.5f, false, false, 50, 64},
        {"muted", 1.0f, true, false, 0, 0},
        {"spatial, inside the near distance", 1.0f, false, true, 0.5f, 128},
        {"spatial, ten times the near distance", 1.0f, false, true, 10, 12},
        {"spatial, beyond the far distance", 1.0f, false, true, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        horn->volume = c.volume;
        horn->mute = c.mute;
        horn->spatial = c.spatial;
        horn->GetTransform().SetPosition({0, 0, c.distance});
        horn->Play();
        EXPECT_EQ(Volume(*horn), c.expected);
    }
}

TEST_F(AudioMixerTest, TheVolumeSettingsReachTheMixer) {
    std::filesystem::copy_file(std::filesystem::path(CITYCAB_ASSET_DIR) / "sounds" / "menu_music.ogg",
                               assetDir_ / "sounds" / "menu_music.ogg");
    // The track plays on the music stream and the horn on a channel, so the two volume settings
    // can be told apart.
    auto* music = NewSource(Current(), "Music");
    music->clip = "menu_music";
    music->loop = true;
    music->Play();
    horn->Play();
    EXPECT_EQ(Volume(*horn), 128);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);

    // The first value is for music and the second for sounds: 0.5 * 128 = 64 and 0.25 * 128 = 32.
    // The second call swaps which of them is quiet, to show that neither affects the other.
    engine::AudioVolumes::Set(0.5f, 0.25f);
    mixer.Update(Current());
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_EQ(Mix_MasterVolume(-1), 32);
    EXPECT_EQ(Volume(*horn), 128) << "a channel keeps its own volume under the master one";
    engine::AudioVolumes::Set(0, 1);
    mixer.Update(Current());
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_MasterVolume(-1), 128);
}

// The gameplay scene's first camera is the map's, high over the car: the ear is the one that
// draws to the screen.
TEST_F(AudioMixerTest, TheEarIsTheCameraOnTheScreenNotTheMapsAboveIt) {
    auto& scene = NewScene("Map first");
    auto* map = scene.CreateObject("Map")->AddComponent<engine::Camera>();
    // A camera that draws into a texture is not the one on the screen, so it must be passed over
    // although it comes first.
    map->targetTexture = "MiniMap";
    map->GetTransform().SetPosition({0, 60, 0});
    scene.CreateObject("View")->AddComponent<engine::Camera>();
    auto* engineHum = NewSource(scene, "Engine");
    engineHum->spatial = true;
    // 6 m is within the near distance of 15, hence full level. Heard from the map, about 60 m off,
    // it would be near 15 / 60 of that, or 32.
    engineHum->minDistance = 15;
    engineHum->GetTransform().SetPosition({0, 0, 6});
    engineHum->Play();
    EXPECT_EQ(Volume(*engineHum), 128) << "heard at full strength 6 m from the view, not 60 m from the map";
}

TEST_F(AudioMixerTest, AGoneSourceLosesItsChannel) {
    horn->Play();
    ASSERT_EQ(mixer.ActiveChannels(), 1);
    engine::GameObject::Destroy(horn->GetGameObject());
    // A frame runs first so that the destruction is carried out; the next Update then finds the
    // source gone and frees its channel.
    RunFrames(1);
    mixer.Update(Current());
    EXPECT_EQ(mixer.ActiveChannels(), 0);
}

TEST_F(AudioMixerTest, ALoopFollowsItsPitchOnOneVoiceWithoutRestarting) {
    horn->loop = true;
    horn->Play();
    const int channel = mixer.ChannelOf(*horn);
    // The chunk pointer is kept to compare after the pitch changes: an equal pointer means that
    // the channel still plays the same recording.
    const Mix_Chunk* recorded = Mix_GetChunk(channel);
    for (float pitch : {0.7f, 0.93f, 1.21f, 1.5f}) {  // the engine revs up through its gears
        horn->pitch = pitch;
        mixer.Update(Current());
        ASSERT_EQ(mixer.ChannelOf(*horn), channel);
    }
    EXPECT_EQ(Mix_GetChunk(channel), recorded) << "the voice resamples as it plays; the clip is never swapped";
    // Four pitch changes later there is still only one start; a restart on each change would have
    // raised this count.
    EXPECT_EQ(mixer.StartsOf(*horn), 1);
    ASSERT_NE(mixer.VoiceOf(*horn), nullptr);
    horn->Play();  // a real restart is still counted
    EXPECT_EQ(mixer.StartsOf(*horn), 2);
    // The choice between a resampling voice and a plain channel is made when Play is called, so
    // the source is played again after the loop flag changes.
    horn->loop = false;
    horn->Play();
    EXPECT_EQ(mixer.VoiceOf(*horn), nullptr) << "one-shot clips play on a plain channel";
    EXPECT_EQ(engine::AudioMixer::PitchStep(1.0f), engine::AudioMixer::PitchStep(1.02f)) << "one-shots: steps of 1/20";
}

// A track streams on the mixer's music stream, a second one waits for the first to fade out, and
// a track whose source is gone fades away by itself. Two of the game's own tracks serve.
TEST_F(AudioMixerTest, MusicStreamsOneTrackAtATimeAndFadesAcrossChanges) {
    for (const char* track : {"menu_music", "chase_music"})
        std::filesystem::copy_file(std::filesystem::path(CITYCAB_ASSET_DIR) / "sounds" / (std::string(track) + ".ogg"),
                                   assetDir_ / "sounds" / (std::string(track) + ".ogg"));
    auto* menu = NewSource(Current(), "Menu");
    menu->clip = "menu_music";
    menu->loop = true;
    auto* chase = NewSource(Current(), "Chase");
    chase->clip = "chase_music";
    chase->loop = true;
    menu->Play();
    mixer.Update(Current());
    EXPECT_EQ(mixer.Music().Playing(), "menu_music");
    EXPECT_EQ(mixer.ActiveChannels(), 0) << "music takes no channel";
    chase->Play();
    // The handover begins inside Play: the new track is already waiting and the old one fading
    // before any Update.
    EXPECT_EQ(mixer.Music().Waiting(), "chase_music");
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    // SDL fades in real time on its own, which headless frames do not advance, so the test really
    // has to wait. The extra 200 ms is a margin, and the Update after it starts the waiting track.
    SDL_Delay(engine::MusicStream::kFadeOutMs + 200);
    mixer.Update(Current());
    EXPECT_EQ(mixer.Music().Playing(), "chase_music");
    EXPECT_EQ(mixer.Music().Waiting(), "");
    engine::GameObject::Destroy(chase->GetGameObject());
    RunFrames(1);
    mixer.Update(Current());
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT) << "its scene is gone: the track fades out";
}

// The window opens the device on a worker thread: what starts before the device is there
// starts on it once the mixer's Update takes the device up, unless it was stopped meanwhile.
class AudioMixerOpeningTest : public support::EngineTest {
protected:
    // The device is left closed here, since each test opens it itself and acts while that is still
    // going on.
    void SetUp() override {
        EngineTest::SetUp();
        WriteAsset("sounds/horn.wav", Wav(22050));
        engine::AudioClipLibrary::Clear();
        horn = NewScene().CreateObject("Horn")->AddComponent<engine::AudioSource>();
        horn->clip = "horn";
    }
    void TearDown() override {
        engine::AudioClipLibrary::Clear();
        EngineTest::TearDown();
    }
    // Frames until the device is taken up (the worker needs a few milliseconds).
    void UpdateUntilOpen() {
        // About five seconds at most, so a device that never opens ends in a failed check and not
        // in a hang. The caller has to check IsOpen, as running out of tries is not reported here.
        for (int i = 0; i < 5000 && !mixer.IsOpen(); ++i) {
            mixer.Update(Current());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    engine::AudioSource* horn = nullptr;
    engine::AudioMixer mixer;
};

TEST_F(AudioMixerOpeningTest, ASoundStartedWhileTheDeviceOpensIsHeardOnceItIsThere) {
    ASSERT_TRUE(mixer.BeginOpen(true));
    EXPECT_EQ(engine::AudioSource::Backend(), &mixer) << "the backend from the start";
    horn->Play();
    UpdateUntilOpen();
    ASSERT_TRUE(mixer.IsOpen());
    const int channel = mixer.ChannelOf(*horn);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
}

TEST_F(AudioMixerOpeningTest, ASoundStoppedBeforeTheDeviceIsThereStaysSilent) {
    ASSERT_TRUE(mixer.BeginOpen(true));
    horn->Play();
    horn->Stop();
    // Waiting for the device first gives the checks below their meaning: the missing channel comes
    // from the Stop and not from a device that is not ready yet.
    ASSERT_TRUE(mixer.WaitOpen());
    EXPECT_EQ(mixer.ChannelOf(*horn), -1);
    EXPECT_EQ(mixer.ActiveChannels(), 0);
}

}  // namespace
