#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/math/Vec3.h"
#include "engine/object/Component.h"

namespace engine {

// Plays one named clip. Headless there is no sound, but the playing state is the one a windowed
// run has: a clip plays for its length (from the field, else AudioClipLibrary) in real time
// times pitch, so slow motion and a paused game do not stretch a horn or a jingle. A clip of
// unknown length plays for the frame it started in only. Muting keeps the clip running silently.
class AudioSource final : public Component {
    CC_COMPONENT(AudioSource)
public:
    void Reflect(FieldVisitor& v) override {
        v("clip", clip);
        v("clipLength", clipLength);
        v("volume", volume);
        v("pitch", pitch);
        v("loop", loop);
        v("mute", mute);
        v("playOnAwake", playOnAwake);
        v("spatial", spatial);
        v("minDistance", minDistance);
        v("maxDistance", maxDistance);
    }
    void OnEnable() override;
    void OnDisable() override;

    // From the start of the clip, also when it is already playing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return playing_ && paused_; }

    void SetMute(bool muted) { mute = muted; }
    bool IsMuted() const { return mute; }

    // Seconds into the clip (wrapped for a looping clip).
    float PlaybackPosition() const;
    // The clip length in use: the field when set, else the library's (0 = unknown).
    float ClipLength() const;
    // The sound device's backend, or null (headless: state only).
    static void SetBackend(AudioBackend* backend) { backend_ = backend; }
    static AudioBackend* Backend() { return backend_; }

    // What the mixer will apply: 0 when muted, volume times gain, and distance falloff for
    // spatial sources (full inside minDistance, then minDistance / distance, silent beyond
    // maxDistance).
    float VolumeAt(const Vec3& listener) const;

    std::string clip;
    float clipLength = 0;  // seconds; 0 asks AudioClipLibrary
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool spatial = false;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // Set by code every frame on top of volume (an engine's idle and load layers crossfading);
    // not a setting of the file.
    float gain = 1.0f;

private:
    double Elapsed() const;

    static inline AudioBackend* backend_ = nullptr;

    bool playing_ = false;
    bool paused_ = false;
    double segmentStart_ = 0;   // real time the current unpaused stretch began
    double elapsedBefore_ = 0;  // clip seconds played before that stretch
    int64_t startFrame_ = 0;
    float playLength_ = 0;      // resolved once per Play, so a steady frame reads no files
};

}  // namespace engine
