/*
 * Keeps each source's play state as a clock on real time and passes changes on to the backend when
 * one is set. Elapsed adds the clip seconds banked by Pause to the stretch now running, scaled by
 * pitch. IsPlaying and PlaybackPosition are worked out from that clock, so they need no sound
 * device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    playing_ = true;
    paused_ = false;
    segmentStart_ = Time::RealNow();
    elapsedBefore_ = 0;
    startFrame_ = Time::FrameCount();
    playLength_ = ClipLength();
    if (backend_) backend_->Play(*this);
}

void AudioSource::Stop() {
    // Must come before playing_ is cleared: the check keeps a Stop on an idle source, such as from
    // OnDisable, away from the backend.
    if (backend_ && playing_) backend_->Stop(*this);
    playing_ = false;
    paused_ = false;
    elapsedBefore_ = 0;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    // Read before paused_ is set, because a paused Elapsed returns only the banked time and the
    // running stretch would be lost.
    elapsedBefore_ = Elapsed();
    paused_ = true;
    if (backend_) backend_->Pause(*this);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    segmentStart_ = Time::RealNow();
    if (backend_) backend_->UnPause(*this);
}

double AudioSource::Elapsed() const {
    if (!playing_) return 0;
    if (paused_) return elapsedBefore_;
    // A negative pitch counts as 0, so the clock stands still instead of running backwards.
    return elapsedBefore_ + (Time::RealNow() - segmentStart_) * std::max(pitch, 0.0f);
}

bool AudioSource::IsPlaying() const {
    if (!playing_ || paused_) return false;
    if (loop) return true;
    if (playLength_ <= 0) return Time::FrameCount() == startFrame_;
    return Elapsed() + Time::kEpsilon < playLength_;
}

float AudioSource::PlaybackPosition() const {
    double elapsed = Elapsed();
    if (playLength_ <= 0) return 0;
    if (loop) elapsed = std::fmod(elapsed, static_cast<double>(playLength_));
    return static_cast<float>(std::min(elapsed, static_cast<double>(playLength_)));
}

float AudioSource::ClipLength() const { return clipLength > 0 ? clipLength : AudioClipLibrary::Length(clip); }

float AudioSource::VolumeAt(const Vec3& listener) const {
    if (mute) return 0;
    const float level = volume * gain;
    if (!spatial) return level;
    float distance = Distance(GetTransform().Position(), listener);
    if (distance > maxDistance) return 0;
    if (distance <= minDistance || distance <= 0) return level;
    // With minDistance 2, a level of 0.8 heard from 8 away gives 0.2.
    return level * minDistance / distance;
}

}  // namespace engine
