/*
 * Renders a loop at a changing rate by stepping a fractional read position through the clip. Begin
 * resets the voice, SetTargets leaves the wanted rate and gain in atomics, and Effect passes the
 * mixer's buffer to Render. Render reads each target once per buffer and ramps to it, so a change
 * made during a buffer is heard from the next one.
 */
#include "engine/audio/LoopVoice.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN is caught first because clamp would let it through, and it would then stick in the read
// position.
float CleanRate(float rate) { return std::isnan(rate) ? 1.0f : std::clamp(rate, LoopVoice::kMinRate, LoopVoice::kMaxRate); }
}  // namespace

void LoopVoice::Begin(const Mix_Chunk& clip, int channels, float rate) {
    channels_ = std::max(channels, 1);
    // Points into the clip without copying, so the chunk must outlive its use by this voice.
    samples_ = reinterpret_cast<const int16_t*>(clip.abuf);
    // In stereo a frame takes 4 bytes, so 400 bytes make 100 frames.
    frames_ = clip.alen / (sizeof(int16_t) * channels_);
    position_ = 0;
    rate_ = CleanRate(rate);
    gain_ = 0;
    targetRate_.store(rate_, std::memory_order_relaxed);
    targetGain_.store(0, std::memory_order_relaxed);
    framesRead_.store(0, std::memory_order_relaxed);
}

void LoopVoice::SetTargets(float rate, float gain) {
    targetRate_.store(CleanRate(rate), std::memory_order_relaxed);
    targetGain_.store(std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed);
}

void LoopVoice::Effect(int, void* stream, int bytes, void* udata) {
    auto* voice = static_cast<LoopVoice*>(udata);
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(int16_t) * voice->channels_);
    voice->Render(static_cast<int16_t*>(stream), frames);
}

// Linear interpolation between neighbouring frames, wrapping at the loop point; the rate and the
// gain move in a straight line across the buffer to their targets.
void LoopVoice::Render(int16_t* out, size_t frames) {
    // Interpolation needs two frames; a shorter clip writes silence.
    if (frames_ < 2 || frames == 0) {
        std::fill(out, out + frames * channels_, int16_t{0});
        return;
    }
    const float rateTo = targetRate_.load(std::memory_order_relaxed);
    const float gainTo = targetGain_.load(std::memory_order_relaxed);
    const float rateStep = (rateTo - rate_) / static_cast<float>(frames);
    const float gainStep = (gainTo - gain_) / static_cast<float>(frames);
    double read = 0;
    for (size_t f = 0; f < frames; ++f) {
        // Counting from f + 1 makes the last frame land on the target: gain 0 to 1 over 4 frames
        // goes 0.25, 0.5, 0.75, 1.
        const float rate = rate_ + rateStep * static_cast<float>(f + 1);
        const float gain = gain_ + gainStep * static_cast<float>(f + 1);
        const auto at = static_cast<size_t>(position_);
        // The clip's last frame blends into frame 0, which keeps the loop point smooth.
        const size_t next = at + 1 < frames_ ? at + 1 : 0;
        const auto t = static_cast<float>(position_ - static_cast<double>(at));
        for (int c = 0; c < channels_; ++c) {
            const float a = samples_[at * channels_ + c], b = samples_[next * channels_ + c];
            const float value = (a + (b - a) * t) * gain;
            out[f * channels_ + c] = static_cast<int16_t>(std::clamp(value, -32768.0f, 32767.0f));
        }
        // The wrap keeps the fraction and may take several turns: in a 2-frame clip, 1.5 plus rate
        // 3 is 4.5, which wraps to 0.5.
        position_ += rate;
        read += rate;
        while (position_ >= static_cast<double>(frames_)) position_ -= static_cast<double>(frames_);
    }
    rate_ = rateTo;
    gain_ = gainTo;
    framesRead_.store(framesRead_.load(std::memory_order_relaxed) + read, std::memory_order_relaxed);
}

}  // namespace engine
