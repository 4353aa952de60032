#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

// The game's own tracks, decoded by SDL2_mixer as the game streams them, on SDL's dummy driver.
class MusicTracksTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mixer.Open(true)); }

    // The left channel of a decoded track, and its rate.
    std::vector<int16_t> Decode(const std::string& name) {
        const std::string file = std::string(CITYCAB_ASSET_DIR) + "/sounds/" + name + ".ogg";
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        EXPECT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        std::vector<int16_t> left;
        if (!chunk) return left;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t frames = chunk->alen / (sizeof(int16_t) * channels);
        left.reserve(frames);
        for (size_t f = 0; f < frames; ++f) left.push_back(samples[f * channels]);
        Mix_FreeChunk(chunk);
        return left;
    }

    // Loudness of the sample-to-sample change in frames of 10 ms: it weighs the tunes and the
    // hats above the held pads and the bass, which follow the chords and so do come round again.
    std::vector<float> Envelope(const std::vector<int16_t>& samples) const {
        const size_t frame = static_cast<size_t>(rate) / 100;
        std::vector<float> out;
        for (size_t at = 0; at + frame <= samples.size(); at += frame) {
            double sum = 0;
            for (size_t i = std::max<size_t>(at, 1); i < at + frame; ++i) {
                const double change = static_cast<double>(samples[i]) - samples[i - 1];
                sum += change * change;
            }
            out.push_back(static_cast<float>(std::sqrt(sum / frame)));
        }
        return out;
    }

    engine::AudioMixer mixer;
    int rate = 44100, channels = 2;
};

// How unlike the 4 s from `at` is to the 4 s `lag` frames later: mean loudness difference over
// mean loudness (0 for a stretch played again).
float Unlikeness(const std::vector<float>& envelope, size_t at, size_t lag) {
    constexpr size_t kWindow = 400;
    double difference = 0, level = 0;
    for (size_t i = at; i < at + kWindow; ++i) {
        difference += std::fabs(envelope[i] - envelope[(i + lag) % envelope.size()]);
        level += envelope[i];
    }
    return static_cast<float>(difference / std::max(level, 1.0));
}

// The least unlike any 4 s of the first minute is to any other 4 s less than a minute away.
float LeastUnlikeness(const std::vector<float>& envelope) {
    float least = 1e9f;
    for (size_t at = 0; at + 400 < 6000 && at + 400 < envelope.size(); at += 250)
        for (size_t lag = 100; lag < 6000; ++lag) least = std::min(least, Unlikeness(envelope, at, lag));
    return least;
}

TEST_F(MusicTracksTest, EveryTrackLastsAMinuteIsHeardAndNeverRepeatsWithinIt) {
    for (const char* name : {"menu_music", "garage_music", "gameplay_music", "gameplay_music_2", "chase_music", "stunt_music"}) {
        SCOPED_TRACE(name);
        const std::vector<int16_t> left = Decode(name);
        ASSERT_GE(left.size(), static_cast<size_t>(rate) * 60);
        const std::vector<float> envelope = Envelope(left);
        const size_t silentFrames = std::count_if(envelope.begin(), envelope.end(), [](float e) { return e < 20; });
        EXPECT_LT(silentFrames, envelope.size() / 50) << "no stretch of silence";
        EXPECT_GT(LeastUnlikeness(envelope), 0.08f);
        // Looping: the last sample leads into the first like any two neighbours do.
        EXPECT_LT(std::abs(left.back() - left.front()), 6000);
    }
}

// The measure itself: a track made of one 8 s phrase played over and over is caught.
TEST_F(MusicTracksTest, APhrasePlayedAgainIsCaught) {
    std::vector<int16_t> left = Decode("gameplay_music");
    ASSERT_GE(left.size(), static_cast<size_t>(rate) * 60);
    for (size_t i = static_cast<size_t>(rate) * 8; i < left.size(); ++i) left[i] = left[i - static_cast<size_t>(rate) * 8];
    EXPECT_LT(LeastUnlikeness(Envelope(left)), 0.03f);
}

}  // namespace
