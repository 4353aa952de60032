#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/LoopVoice.h"
#include "engine/audio/MusicStream.h"
#include "engine/math/Vec3.h"
#include "engine/object/Ref.h"

struct Mix_Chunk;

namespace engine {

class Camera;
class Scene;

// Sound on SDL2_mixer: each playing AudioSource holds one mixer channel. Play starts its clip
// (assets/sounds/NAME.wav) from the beginning, looping sources loop, Stop and Pause act on the
// channel; every frame Update sets each channel's volume from AudioSource::VolumeAt (mute,
// volume, 3D falloff from the main camera), pans spatial sources, and follows pitch changes.
// A looping clip plays through a LoopVoice, which resamples it as it plays, so an engine's hum
// follows its revs continuously without restarting. The mixer has no pitch control for one-shot
// clips, so a pitched one is resampled once per pitch step (steps of 1/20) when it starts.
// A clip with a compressed track (assets/sounds/NAME.ogg) is music: it streams through the
// MusicStream, one track at a time, fading across changes.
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
    bool Open(bool dummyDriver) { return BeginOpen(dummyDriver) && WaitOpen(); }
    // The same, with the slow work on a worker thread (finding that there is no sound card costs
    // SDL about 100 ms), so the window and the first frames come up meanwhile. It becomes the
    // backend at once: sources started before the device is there start on it when the first
    // Update after its opening takes it up (those still playing by then, from their beginning).
    // SDL's subsystem start stays on this thread, as do SDL's hints: set none until the device
    // is open. False when SDL's audio cannot start at all.
    bool BeginOpen(bool dummyDriver);
    // Waits for a device BeginOpen is opening and takes it up; whether one is open.
    bool WaitOpen();
    // Stops every sound and closes the device on a worker thread (SDL lets a closing device
    // drain for two buffers' time), so the window can be taken down meanwhile; the destructor
    // waits for it. The mixer plays nothing more after it.
    void BeginClose();
    // Opens SDL's disk driver writing to nowhere, which runs as fast as it is let, for
    // AudioCapture to pace (the dummy driver, on the wall clock, when there is no disk driver).
    bool OpenForCapture();
    bool IsOpen() const { return open_; }
    const char* DriverName() const;
    // Applies the volume settings when they have changed, then each channel's own volume.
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
    // Whether the device plays the source: on a channel, or as the music track.
    bool Holds(const AudioSource& source) const { return ChannelOf(source) >= 0 || music_.Holds(source); }
    // The pitch step a one-shot pitch plays at (1 is the clip as recorded).
    static int PitchStep(float pitch);
    // How often a source's clip was started on its channel since it took the channel, and the
    // loop voice of a looping one (null for a one-shot clip or no channel).
    int StartsOf(const AudioSource& source) const;
    const LoopVoice* VoiceOf(const AudioSource& source) const;
    MusicStream& Music() { return music_; }

    // What each clip did while recording was on, for a recorded run's report: how often it was
    // started, the most restarts one source made of it, and the pitch and level it spanned.
    struct ClipStats {
        int plays = 0;
        int mostStarts = 0;
        float lowestPitch = 1e9f, highestPitch = 0, loudest = 0;
    };
    void RecordClipStats(bool on) { recording_ = on; }
    const std::map<std::string, ClipStats, std::less<>>& Stats() const { return stats_; }
    // One log line a clip, in name order.
    void LogStats() const;

private:
    struct Channel {
        Ref<AudioSource> source;
        int pitchStep = 0;
        bool looped = false;
        int starts = 0;
    };

    Mix_Chunk* Clip(std::string_view name, int pitchStep);
    const std::string& KeyFor(std::string_view name, int pitchStep);
    Mix_Chunk* Resampled(const Mix_Chunk& original, float pitch) const;
    void Start(AudioSource& source, int channel);
    int StartLoop(AudioSource& source, int channel);
    bool FinishOpen();
    void TakeOpenedDevice();
    void Pan(int channel, const AudioSource& source, const Vec3& ear, const Vec3& right);
    void ApplyVolumes();
    const Camera* Listener(Scene& scene);

    bool open_ = false;
    bool audioStarted_ = false;  // SDL's audio subsystem, ended with the mixer
    // The worker opening the device, what it found, and whether it is done.
    std::thread opening_;
    std::thread closing_;
    std::atomic<bool> openingDone_{false};
    bool openedThere_ = false;
    std::string fallbackReason_, openError_;
    std::vector<Ref<AudioSource>> waiting_;  // started before the device was there
    bool Opening() const { return opening_.joinable(); }
    void StartWaiting();
    bool devicePaused_ = false;
    bool pausedByDevice_[kChannels] = {};
    bool musicPausedByDevice_ = false;
    unsigned volumesApplied_ = ~0u;  // the AudioVolumes version on the device
    // The ear, looked for again only when the scene's structure changes (a camera added,
    // enabled or activated), not by walking the scene every frame.
    Ref<Camera> listener_;
    const Scene* listenerScene_ = nullptr;
    uint64_t listenerEpoch_ = 0;
    int deviceRate_ = 44100;
    int deviceChannels_ = 2;
    std::array<Channel, kChannels> channels_{};
    std::array<LoopVoice, kChannels> voices_{};
    MusicStream music_;
    std::map<std::string, Mix_Chunk*, std::less<>> clips_;  // "name" and "name@step"
    std::string key_;  // reused for lookups
    bool recording_ = false;
    std::map<std::string, ClipStats, std::less<>> stats_;
    ClipStats& StatsOf(std::string_view clip);
};

}  // namespace engine
