#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

struct Mix_Chunk;

namespace engine {

// A looping clip resampled as it plays, for sounds whose pitch follows the game (an engine's
// revs): the read position runs on through every pitch change, so the loop never restarts, and
// pitch and gain glide from one mixer buffer to the next instead of stepping, so nothing clicks.
// The game sets targets from its thread; the mixer's effect callback renders on the audio thread.
class LoopVoice {
public:
    static constexpr float kMinRate = 0.25f, kMaxRate = 3.0f;

    // Under the audio lock, before the channel mixes: the clip in the device's 16-bit format.
    void Begin(const Mix_Chunk& clip, int channels, float rate);
    void SetTargets(float rate, float gain);
    // The mixer's effect callback (udata is the voice): overwrites the channel's buffer.
    static void Effect(int channel, void* stream, int bytes, void* udata);

    // Clip frames read since Begin, for tests and the capture report.
    double FramesRead() const { return framesRead_.load(std::memory_order_relaxed); }
    float Rate() const { return rate_; }

private:
    void Render(int16_t* out, size_t frames);

    const int16_t* samples_ = nullptr;
    size_t frames_ = 0;
    int channels_ = 2;
    double position_ = 0;  // fractional frame in the clip
    float rate_ = 1, gain_ = 0;  // where the last buffer ended; the first one fades in from silence
    std::atomic<float> targetRate_{1}, targetGain_{0};
    std::atomic<double> framesRead_{0};
};

}  // namespace engine
