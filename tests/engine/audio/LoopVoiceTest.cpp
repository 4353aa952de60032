#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/LoopVoice.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// One second of a stereo 441 Hz sine: exactly 441 cycles, so it loops without a seam.
struct SineClip {
    std::vector<int16_t> samples;
    Mix_Chunk chunk{};
    SineClip() {
        for (int f = 0; f < kRate; ++f) {
            auto value = static_cast<int16_t>(std::lround(16000 * std::sin(2 * kPi * 441.0 * f / kRate)));
            samples.push_back(value);
            samples.push_back(value);
        }
        chunk.abuf = reinterpret_cast<Uint8*>(samples.data());
        chunk.alen = static_cast<Uint32>(samples.size() * sizeof(int16_t));
        chunk.volume = MIX_MAX_VOLUME;
    }
};

// Renders `buffers` mixer buffers of 1024 frames, the rate target moving from `from` to `to`.
std::vector<int16_t> Render(engine::LoopVoice& voice, int buffers, float from, float to) {
    std::vector<int16_t> out;
    std::vector<int16_t> buffer(1024 * 2);
    for (int b = 0; b < buffers; ++b) {
        voice.SetTargets(from + (to - from) * static_cast<float>(b + 1) / static_cast<float>(buffers), 1.0f);
        engine::LoopVoice::Effect(0, buffer.data(), static_cast<int>(buffer.size() * sizeof(int16_t)), &voice);
        out.insert(out.end(), buffer.begin(), buffer.end());
    }
    return out;
}

// Upward zero crossings of the left channel in [begin, end) frames, per second.
double Frequency(const std::vector<int16_t>& stereo, size_t begin, size_t end) {
    int crossings = 0;
    for (size_t f = begin + 1; f < end; ++f) crossings += stereo[2 * (f - 1)] < 0 && stereo[2 * f] >= 0;
    return crossings * static_cast<double>(kRate) / static_cast<double>(end - begin);
}

int LargestStep(const std::vector<int16_t>& stereo, size_t from) {
    int largest = 0;
    for (size_t f = from + 1; f < stereo.size() / 2; ++f) largest = std::max(largest, std::abs(stereo[2 * f] - stereo[2 * (f - 1)]));
    return largest;
}

TEST(LoopVoiceTest, ThePitchGlidesWithTheRateAndTheWaveNeverJumps) {
    SineClip clip;
    engine::LoopVoice voice;
    voice.Begin(clip.chunk, 2, 1.0f);
    // 2 s of revs rising from idle to twice the pitch, past the clip's loop point twice over.
    const std::vector<int16_t> out = Render(voice, 86, 1.0f, 2.0f);
    const size_t frames = out.size() / 2, tenth = kRate / 10;
    double previous = 0;
    for (size_t at = tenth; at + tenth <= frames; at += tenth) {
        const double hz = Frequency(out, at, at + tenth);
        EXPECT_GE(hz, previous - 15) << "at frame " << at;
        previous = hz;
    }
    EXPECT_NEAR(Frequency(out, tenth, 2 * tenth), 441 * 1.05, 40);
    EXPECT_NEAR(Frequency(out, frames - tenth, frames), 441 * 1.97, 40);
    // A restart or a jump in the read position shows as a step far steeper than the sine's
    // own steepest slope at the highest pitch (16000 * 2 pi * 882 / 44100, about 2010).
    EXPECT_LT(LargestStep(out, 1024), 2200);
    EXPECT_NEAR(voice.FramesRead(), kRate * 1.5 * 86 * 1024 / kRate, 1024 * 2);
}

TEST(LoopVoiceTest, TheFirstBufferFadesInAndSilentClipsStaySilent) {
    SineClip clip;
    engine::LoopVoice voice;
    voice.Begin(clip.chunk, 2, 1.0f);
    const std::vector<int16_t> out = Render(voice, 1, 1.0f, 1.0f);
    EXPECT_LT(std::abs(out[2 * 10]), 400) << "starts from silence, not at full volume";
    EXPECT_LT(LargestStep(out, 0), 1100);

    Mix_Chunk empty{};
    engine::LoopVoice nothing;
    nothing.Begin(empty, 2, 1.0f);
    const std::vector<int16_t> quiet = Render(nothing, 1, 1.0f, 1.0f);
    for (int16_t s : quiet) ASSERT_EQ(s, 0);
}

}  // namespace
