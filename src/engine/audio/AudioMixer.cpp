#include "engine/audio/AudioMixer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr int kPitchBase = 20;  // steps per unit of pitch: step 20 is pitch 1
constexpr float kMinPitch = 0.25f, kMaxPitch = 3.0f;

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

AudioMixer::~AudioMixer() {
    if (AudioSource::Backend() == this) AudioSource::SetBackend(nullptr);
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::Open(bool dummyDriver) {
    if (open_) return true;
    if (dummyDriver) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    open_ = OpenDevice();
    if (!open_ && !dummyDriver) {
        DebugLog::Info("Audio: no sound device ({}); playing to SDL's dummy driver", SDL_GetError());
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open_ = OpenDevice();
    }
    if (!open_) {
        DebugLog::Error("Audio: cannot open SDL2_mixer: {}", Mix_GetError());
        return false;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&deviceRate_, &format, &deviceChannels_);
    Mix_AllocateChannels(kChannels);
    AudioSource::SetBackend(this);
    return true;
}

const char* AudioMixer::DriverName() const {
    const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "none";
}

int AudioMixer::PitchStep(float pitch) {
    pitch = std::clamp(std::isnan(pitch) ? 1.0f : pitch, kMinPitch, kMaxPitch);
    return static_cast<int>(std::lround(pitch * kPitchBase));
}

int AudioMixer::ChannelOf(const AudioSource& source) const {
    for (int i = 0; i < kChannels; ++i)
        if (channels_[i].source.Get() == &source) return i;
    return -1;
}

Mix_Chunk* AudioMixer::Resampled(const Mix_Chunk& original, float pitch) const {
    // Linear interpolation over 16-bit frames: a higher pitch is a shorter clip.
    const int channels = std::max(deviceChannels_, 1);
    const size_t frames = original.alen / (sizeof(Sint16) * channels);
    const auto outFrames = static_cast<size_t>(static_cast<double>(frames) / pitch);
    if (frames < 2 || outFrames < 1) return nullptr;
    auto* out = static_cast<Sint16*>(SDL_malloc(outFrames * channels * sizeof(Sint16)));
    if (!out) return nullptr;
    const auto* in = reinterpret_cast<const Sint16*>(original.abuf);
    for (size_t f = 0; f < outFrames; ++f) {
        double at = f * static_cast<double>(pitch);
        auto i = std::min(static_cast<size_t>(at), frames - 2);
        double t = std::min(at - i, 1.0);
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] = static_cast<Sint16>(in[i * channels + c] * (1 - t) + in[(i + 1) * channels + c] * t);
    }
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(outFrames * channels * sizeof(Sint16));
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

const std::string& AudioMixer::KeyFor(std::string_view name, int pitchStep) {
    key_.assign(name);
    if (pitchStep != kPitchBase) {
        key_ += '@';
        key_ += std::to_string(pitchStep);
    }
    return key_;
}

Mix_Chunk* AudioMixer::Clip(std::string_view name, int pitchStep) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(KeyFor(name, pitchStep)); it != clips_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (pitchStep == kPitchBase) {
        const Engine* engine = Engine::Current();
        std::filesystem::path assets = engine ? engine->Options().assetDir : std::filesystem::path(CITYCAB_ASSET_DIR);
        std::filesystem::path file = assets / "sounds" / (std::string(name) + ".wav");
        chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) DebugLog::Error("Audio clip {}: {}", file.string(), Mix_GetError());
    } else if (Mix_Chunk* original = Clip(name, kPitchBase)) {
        chunk = Resampled(*original, static_cast<float>(pitchStep) / kPitchBase);
    }
    // A missing clip is remembered too, so it costs one error line. The key is made again:
    // loading the original above reused it.
    clips_.emplace(KeyFor(name, pitchStep), chunk);
    return chunk;
}

void AudioMixer::Start(AudioSource& source, int channel) {
    int step = PitchStep(source.pitch);
    Mix_Chunk* chunk = Clip(source.clip, step);
    if (!chunk) return;
    int playing = Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0);
    if (playing < 0) return;  // every channel busy: this sound is dropped
    Mix_Volume(playing, 0);   // Update sets the real volume this frame
    channels_[playing] = {Ref<AudioSource>(&source), step};
}

void AudioMixer::Play(AudioSource& source) {
    if (!open_) return;
    Start(source, ChannelOf(source));
}

void AudioMixer::Stop(AudioSource& source) {
    int channel = ChannelOf(source);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[channel] = {};
}

void AudioMixer::Pause(AudioSource& source) {
    if (int channel = ChannelOf(source); channel >= 0) Mix_Pause(channel);
}

void AudioMixer::UnPause(AudioSource& source) {
    if (int channel = ChannelOf(source); channel >= 0) Mix_Resume(channel);
}

int AudioMixer::ActiveChannels() const {
    int count = 0;
    for (const Channel& c : channels_) count += c.source.Get() != nullptr;
    return count;
}

void AudioMixer::Update(Scene& scene) {
    if (!open_) return;
    const Camera* listener = Camera::ScreenView(scene);
    const Vec3 ear = listener ? listener->GetTransform().Position() : Vec3::Zero();
    const Vec3 right = listener ? listener->GetTransform().Right() : Vec3::Right();
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = channels_[i];
        AudioSource* source = c.source.Get();
        if (!source) {
            if (Mix_Playing(i)) Mix_HaltChannel(i);  // its source is gone
            c = {};
            continue;
        }
        if (!Mix_Playing(i)) {
            c = {};  // the clip ran out
            continue;
        }
        if (source->loop && PitchStep(source->pitch) != c.pitchStep) {
            Start(*source, i);
            if (!channels_[i].source) continue;
        }
        Mix_Volume(i, static_cast<int>(std::clamp(source->VolumeAt(ear), 0.0f, 1.0f) * MIX_MAX_VOLUME));
        if (source->spatial) {
            Vec3 to = (source->GetTransform().Position() - ear).Normalized();
            float pan = std::clamp(to.Dot(right), -1.0f, 1.0f);
            Mix_SetPanning(i, static_cast<Uint8>(127 + 127 * std::min(1.0f, 1 - pan)), static_cast<Uint8>(127 + 127 * std::min(1.0f, 1 + pan)));
        }
    }
}

void AudioMixer::PauseDevice(bool paused) {
    if (!open_ || paused == devicePaused_) return;
    devicePaused_ = paused;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (paused && Mix_Playing(channel) && !Mix_Paused(channel)) {
            Mix_Pause(channel);
            pausedByDevice_[channel] = true;
        } else if (!paused && pausedByDevice_[channel]) {
            Mix_Resume(channel);
            pausedByDevice_[channel] = false;
        }
    }
    if (paused && Mix_PlayingMusic() && !Mix_PausedMusic()) {
        Mix_PauseMusic();
        musicPausedByDevice_ = true;
    } else if (!paused && musicPausedByDevice_) {
        Mix_ResumeMusic();
        musicPausedByDevice_ = false;
    }
}

}  // namespace engine
