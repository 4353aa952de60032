/*
 * Copies each buffer the mixer finishes into a WAV file, while the device is paused and resumed to
 * match the time the caller gives. Begin writes a header with a zero size, pauses the device and
 * installs the hook; Follow lets the audio thread write more; End removes the hook and rewrites
 * the header with the real size. The byte count is atomic because the audio thread adds to it
 * while Follow polls it.
 */
#include "engine/audio/AudioCapture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/log/DebugLog.h"

namespace engine {

namespace {
constexpr uint32_t kHeaderBytes = 44;

// Lowest byte first on any machine: 44100 (0xAC44) in 4 bytes is 44 AC 00 00.
void PutLe(std::FILE* file, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xff), file);
}

void WriteHeader(std::FILE* file, int rate, int channels, uint32_t dataBytes) {
    std::fseek(file, 0, SEEK_SET);
    std::fputs("RIFF", file);
    // The RIFF size leaves out the file's first 8 bytes: 44 - 8 = 36, plus the sound.
    PutLe(file, 36 + dataBytes, 4);
    std::fputs("WAVEfmt ", file);
    PutLe(file, 16, 4);
    PutLe(file, 1, 2);  // PCM
    PutLe(file, static_cast<uint32_t>(channels), 2);
    PutLe(file, static_cast<uint32_t>(rate), 4);
    PutLe(file, static_cast<uint32_t>(rate * channels * 2), 4);
    PutLe(file, static_cast<uint32_t>(channels * 2), 2);
    PutLe(file, 16, 2);
    std::fputs("data", file);
    PutLe(file, dataBytes, 4);
}
}  // namespace

AudioCapture::~AudioCapture() { End(); }

// SDL2_mixer keeps its device's id to itself; it is the one open output device that plays (the
// ids of the legacy interface start at 1, those of SDL_OpenAudioDevice at 2).
uint32_t AudioCapture::MixerDevice() {
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
    return 0;
}

bool AudioCapture::Begin(const std::filesystem::path& file) {
    End();
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate_, &format, &channels_) || format != AUDIO_S16SYS) {
        DebugLog::Error("Audio capture: the mixer is not open as 16-bit sound");
        return false;
    }
    file_ = std::fopen(file.string().c_str(), "wb");
    if (!file_) {
        DebugLog::Error("Audio capture: cannot write {}", file.string());
        return false;
    }
    WriteHeader(file_, rate_, channels_, 0);
    bytes_ = 0;
    // Looked up before the pause below, since the search knows the device by its playing state.
    device_ = MixerDevice();
    if (!device_) {
        DebugLog::Error("Audio capture: cannot find the mixer's sound device");
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    SDL_PauseAudioDevice(device_, 1);
    Mix_SetPostMix(&AudioCapture::PostMix, this);
    DebugLog::Info("Audio capture: {} ({} Hz, {} channels)", file.string(), rate_, channels_);
    return true;
}

// On the audio thread, inside the mixer's lock.
void AudioCapture::PostMix(void* udata, uint8_t* stream, int bytes) {
    auto* self = static_cast<AudioCapture*>(udata);
    if (!self->file_ || bytes <= 0) return;
    std::fwrite(stream, 1, static_cast<size_t>(bytes), self->file_);
    self->bytes_.fetch_add(static_cast<uint64_t>(bytes), std::memory_order_release);
}

double AudioCapture::SecondsRecorded() const {
    // Two bytes a sample: at 44100 Hz stereo, 176400 bytes are one second.
    return static_cast<double>(bytes_.load(std::memory_order_acquire)) / (rate_ * channels_ * 2.0);
}

void AudioCapture::Follow(double realSeconds) {
    if (!file_ || SecondsRecorded() >= realSeconds) return;
    // Blocks the caller until the audio thread has written enough. Whole buffers arrive, so the
    // recording may end slightly past the time asked for.
    SDL_PauseAudioDevice(device_, 0);
    while (SecondsRecorded() < realSeconds) SDL_Delay(1);
    SDL_PauseAudioDevice(device_, 1);
}

void AudioCapture::End() {
    if (!file_) return;
    Mix_SetPostMix(nullptr, nullptr);  // takes the mixer's lock: no buffer is being written after it
    const uint64_t bytes = bytes_.load();
    // Header sizes have 32 bits, so the count is capped, which leaves room for the 36 added to it.
    WriteHeader(file_, rate_, channels_, static_cast<uint32_t>(std::min<uint64_t>(bytes, 0xffffffffu - kHeaderBytes)));
    std::fclose(file_);
    file_ = nullptr;
    SDL_PauseAudioDevice(device_, 0);
    DebugLog::Info("Audio capture: {:.2f} s recorded", static_cast<double>(bytes) / (rate_ * channels_ * 2.0));
}

}  // namespace engine
