#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace engine {

// Records what the mixer sends to the device into a 16-bit WAV file, through SDL2_mixer's
// post-mix hook. The sound device runs on its own clock, so Follow keeps the two together: the
// device is paused whenever it has caught up with the game's real time and let run while it lags,
// so a recording of a run that is drawn faster or slower than real time still has the game's
// sounds where they happened (within a mixer buffer).
class AudioCapture {
public:
    AudioCapture() = default;
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    // After the mixer is open. False with an error line when the file cannot be written.
    bool Begin(const std::filesystem::path& file);
    // Runs the device until it has produced `realSeconds` of sound since Begin.
    void Follow(double realSeconds);
    // Writes the header's sizes and closes the file; the device runs on by itself again.
    void End();

    double SecondsRecorded() const;
    bool Active() const { return file_ != nullptr; }

private:
    static void PostMix(void* udata, uint8_t* stream, int bytes);
    static uint32_t MixerDevice();

    std::FILE* file_ = nullptr;
    uint32_t device_ = 0;  // SDL_AudioDeviceID
    int rate_ = 44100;
    int channels_ = 2;
    std::atomic<uint64_t> bytes_{0};
};

}  // namespace engine
