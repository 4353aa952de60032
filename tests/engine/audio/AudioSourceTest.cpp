/*
 * Checks what a source reports about its own playback when no mixer is opened: whether it is
 * playing, from where, and how loud it is at a point. Playing ends once real time multiplied by
 * pitch reaches the clip length. That length comes from the component's field, from a value set in
 * the clip library or from the header of a sound file. The library is static, so the fixture
 * clears it before and after every test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/DebugLog.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using engine::AudioClipLibrary;
using engine::AudioSource;

namespace {

class AudioSourceTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioClipLibrary::Clear();
    }
    void TearDown() override {
        AudioClipLibrary::Clear();
        EngineTest::TearDown();
    }
    AudioSource* AddSource(const std::string& clip, bool playOnAwake = false) {
        // Every call makes a new scene, so a test holds one source at a time and must not use an
        // earlier pointer after calling this again.
        auto* source = NewScene().CreateObject("Horn")->AddComponent<AudioSource>();
        source->playOnAwake = playOnAwake;
        source->clip = clip;
        return source;
    }
    // A 16-bit mono WAV at 8 kHz (16000 bytes per second) with a chunk before "fmt ", which
    // readers must step over.
    void WriteWav(const std::string& name, uint32_t dataBytes) {
        std::filesystem::create_directories(assetDir_ / "sounds");
        std::ofstream out(assetDir_ / "sounds" / (name + ".wav"), std::ios::binary);
        auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i))); };
        auto u16 = [&](uint16_t v) { out.put(static_cast<char>(v)); out.put(static_cast<char>(v >> 8)); };
        out << "RIFF";
        // The terms are "WAVE", the padded LIST chunk, the format chunk and the data chunk, each
        // chunk with its 8-byte header. For 8000 data bytes that is 4 + 12 + 24 + 8008 = 8048.
        u32(4 + (8 + 3 + 1) + (8 + 16) + (8 + dataBytes));
        out << "WAVE" << "LIST";
        // The size says 3 although 4 bytes follow, because RIFF does not count the padding byte. A
        // reader that moved on by 3 alone would miss the next tag by one byte.
        u32(3);
        out << "abc" << '\0';  // odd chunk, padded
        out << "fmt ";
        u32(16);
        u16(1);      // PCM
        u16(1);      // mono
        u32(8000);   // sample rate
        u32(16000);  // byte rate
        u16(2);      // block align
        u16(16);     // bits per sample
        out << "data";
        u32(dataBytes);
        // Silence is enough, since the length depends on the sizes and rates in the header and not
        // on the samples.
        out << std::string(dataBytes, '\0');
    }
};

// One row of the playback table. Rows mostly come in pairs, one frame before the end and exactly
// at it, so an error of a single frame shows.
struct PlayCase {
    float pitch;
    bool loop;
    bool mute;
    int frames;  // headless frames of 1/60 s real time
    bool playing;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTimeTimesPitch) {
    // Set once before the loop: the library keeps the length while the engine is started again for
    // each case.
    AudioClipLibrary::SetLength("horn", 0.5f);
    const PlayCase cases[] = {
        {1, false, false, 29, true},  {1, false, false, 30, false},  // 0.5 s at pitch 1
        {2, false, false, 14, true},  {2, false, false, 15, false},  // double pitch: 0.25 s
        {1, true, false, 120, true},                                 // looping never ends
        {1, false, true, 29, true},   {1, false, true, 30, false},   // muted still runs its course
    };
    for (const PlayCase& c : cases) {
        // Each case begins with a newly started engine, and the time scale is set after that so
        // that it applies to the run.
        StartEngine();
        engine::Time::SetTimeScale(0.001f);  // slow motion must not stretch the clip
        AudioSource* source = AddSource("horn");
        source->pitch = c.pitch;
        source->loop = c.loop;
        source->SetMute(c.mute);
        source->Play();
        // 29 frames are 0.483 s, just short of the 0.5 s clip, and 30 reach it. At pitch 2 the
        // same edge lies between 14 and 15 frames.
        RunFrames(c.frames);
        EXPECT_EQ(source->IsPlaying(), c.playing)
            << "pitch " << c.pitch << " loop " << c.loop << " mute " << c.mute << " after " << c.frames << " frames";
        EXPECT_EQ(source->IsMuted(), c.mute);
    }
}

TEST_F(AudioSourceTest, ClipOfUnknownLengthPlaysOnlyInTheFrameItStarted) {
    AudioSource* source = AddSource("nothing_on_disk");
    source->Play();
    // With no length to go by, the source still counts as playing until the frame is over, so a
    // script that asks right after Play gets a yes.
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableAndDisablingStops) {
    auto& scene = LoadScene("Sound", R"({"name": "Sound", "objects": [
        {"name": "Radio", "components": [{"type": "AudioSource", "clip": "music", "clipLength": 10}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "music", "clipLength": 10,
                                          "playOnAwake": false}]}]})");
    auto* radio = scene.Find("Radio")->GetComponent<AudioSource>();
    RunFrames(5);
    EXPECT_TRUE(radio->IsPlaying());
    EXPECT_FALSE(scene.Find("Quiet")->GetComponent<AudioSource>()->IsPlaying());
    // Switching the object off stops the sound at once, and switching it on starts it again
    // because playOnAwake applies to every enable, not just the first.
    radio->GetGameObject()->SetActive(false);
    EXPECT_FALSE(radio->IsPlaying());
    radio->GetGameObject()->SetActive(true);
    EXPECT_TRUE(radio->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayRestarts) {
    AudioClipLibrary::SetLength("horn", 0.5f);
    AudioSource* source = AddSource("horn");
    source->Play();
    RunFrames(15);
    source->Pause();
    // These 60 frames are twice the clip's length, so the sound would be over if paused time
    // counted. 15 frames before the pause and 14 after make 29, still playing; one more makes 30
    // and ends it.
    RunFrames(60);
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    RunFrames(14);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Play after the end begins at zero again, unlike UnPause, which went on from the held place.
    EXPECT_FLOAT_EQ(source->PlaybackPosition(), 0);
}

TEST_F(AudioSourceTest, LengthComesFromTheWavHeaderInTheAssetFolder) {
    WriteWav("beep", 8000);  // half a second
    // 8000 data bytes at 16000 bytes per second. A clip with no file gives 0 here, the same answer
    // as for an unknown length.
    EXPECT_FLOAT_EQ(AudioClipLibrary::Length("beep"), 0.5f);
    EXPECT_FLOAT_EQ(AudioClipLibrary::Length("absent"), 0);

    AudioSource* source = AddSource("beep");
    source->Play();
    RunFrames(29);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(source->IsPlaying());

    source->clipLength = 2;  // the field wins over the file
    source->Play();
    // 60 frames are one second: past the file's 0.5 s but within the 2 s of the field, so only the
    // field can explain that it still plays.
    RunFrames(60);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, FileThatIsNotWaveGivesZeroWithAnError) {
    WriteAsset("sounds/broken.wav", "this is not a sound");
    EXPECT_FLOAT_EQ(AudioClipLibrary::Length("broken"), 0);
    EXPECT_EQ(engine::DebugLog::Count("not a RIFF/WAVE file"), 1u);
}

TEST_F(AudioSourceTest, ACompressedTrackTellsItsLengthFromItsLastPage) {
    // 80 s of music: 32 bars of 2.5 s at 22050 Hz.
    std::filesystem::create_directories(assetDir_ / "sounds");
    // The game's own track is used because the length has to be read from a real Ogg stream.
    std::filesystem::copy_file(std::filesystem::path(CITYCAB_ASSET_DIR) / "sounds/menu_music.ogg",
                               assetDir_ / "sounds/menu_music.ogg");
    // The last page of an Ogg Vorbis file carries the total sample count: 80 s at 22050 Hz is
    // 1,764,000 samples.
    EXPECT_NEAR(AudioClipLibrary::Length("menu_music"), 80.0f, 0.001f);
    // Begins with the right four letters but has no page behind them, so checking the tag alone
    // would not be enough to refuse it.
    WriteAsset("sounds/odd.ogg", "OggS but nothing more");
    EXPECT_FLOAT_EQ(AudioClipLibrary::Length("odd"), 0);
    EXPECT_EQ(engine::DebugLog::Count("not an Ogg Vorbis file"), 1u);
}

TEST_F(AudioSourceTest, SpatialVolumeFallsOffBetweenMinAndMaxDistance) {
    AudioSource* source = AddSource("horn");
    source->spatial = true;
    source->volume = 0.8f;
    source->minDistance = 2;
    source->maxDistance = 50;
    EXPECT_FLOAT_EQ(source->VolumeAt({1, 0, 0}), 0.8f);
    // Past the near distance the volume falls as near distance over distance: 0.8 * 2 / 8 = 0.2.
    // At 1 it stays at the full 0.8, and at 60, beyond the far distance of 50, it is cut to zero.
    EXPECT_FLOAT_EQ(source->VolumeAt({8, 0, 0}), 0.2f);
    EXPECT_FLOAT_EQ(source->VolumeAt({60, 0, 0}), 0);
    // Muting wins even within the near distance, where the volume would otherwise be full.
    source->SetMute(true);
    EXPECT_FLOAT_EQ(source->VolumeAt({1, 0, 0}), 0);
}

}  // namespace
