#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/math/Vec3.h"
#include "engine/object/Ref.h"

struct Mix_Chunk;

namespace engine {

class Scene;

// Sound on SDL2_mixer: each playing AudioSource holds one mixer channel. Play starts its clip
// (assets/sounds/NAME.wav) from the beginning, looping sources loop, Stop and Pause act on the
// channel; every frame Update sets each channel's volume from AudioSource::VolumeAt (mute,
// volume, 3D falloff from the main camera), pans spatial sources, and follows pitch changes.
// The mixer has no pitch control, so a pitched clip is resampled once per pitch step (steps of
// 1/20) and a looping source moves to the step its pitch is on, as the engine hum does.
//
// Without a sound card (CI, the offscreen window), SDL's dummy driver plays to nowhere, so
// every call still goes through the mixer.
class AudioMixer final : public AudioBackend {
public:
    static constexpr int kChannels = 48;
    static constexpr float kPitchStep = 0.05f;

    AudioMixer() = default;
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the device (SDL's dummy driver when asked, or when no real device opens) and
    // becomes AudioSource's backend. False, with one error line, when no device opens at all:
    // sources then keep their state only.
    bool Open(bool dummyDriver);
    bool IsOpen() const { return open_; }
    const char* DriverName() const;
    void Update(Scene& scene);

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void Pause(AudioSource& source) override;
    void UnPause(AudioSource& source) override;
    // Silences every channel and the music while the app is in the background (true), and
    // resumes what this paused on return (false); what a source paused itself stays paused.
    void PauseDevice(bool paused);

    // How many channels are playing a source now, and which one a source holds (-1: none).
    int ActiveChannels() const;
    int ChannelOf(const AudioSource& source) const;
    // The pitch step a pitch plays at (1 is the clip as recorded).
    static int PitchStep(float pitch);

private:
    struct Channel {
        Ref<AudioSource> source;
        int pitchStep = 0;
    };

    Mix_Chunk* Clip(std::string_view name, int pitchStep);
    const std::string& KeyFor(std::string_view name, int pitchStep);
    Mix_Chunk* Resampled(const Mix_Chunk& original, float pitch) const;
    void Start(AudioSource& source, int channel);

    bool open_ = false;
    bool devicePaused_ = false;
    bool pausedByDevice_[kChannels] = {};
    bool musicPausedByDevice_ = false;
    int deviceRate_ = 44100;
    int deviceChannels_ = 2;
    std::array<Channel, kChannels> channels_{};
    std::map<std::string, Mix_Chunk*, std::less<>> clips_;  // "name" and "name@step"
    std::string key_;  // reused for lookups
};

}  // namespace engine
