#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVolumes.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/AssetPath.h"

namespace engine {

namespace {
constexpr int kPitchBase = 20;  // steps per unit of pitch: step 20 is pitch 1
constexpr float kMinPitch = 0.25f, kMaxPitch = 3.0f;
constexpr int kRate = 44100;
constexpr int kDeviceFrames = 1024;
// The dummy driver plays to nowhere, so its buffer may be short: SDL lets a closing device drain
// for two buffers' time, 46 ms at 1024 frames, 10 ms at 256.
constexpr int kDummyFrames = 256;

bool OpenMixer(int frames) { return Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, frames) == 0; }

// Starts the subsystem and opens the device on the calling thread; false leaves the subsystem off.
bool OpenHere(int frames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (OpenMixer(frames)) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
// SDL converts a clip to the device's format in a buffer sized for its converter's worst case,
// four times what a mono 22 kHz clip becomes at 44.1 kHz stereo: keep only the sound.
Mix_Chunk* Fitted(Mix_Chunk* chunk) {
    if (chunk && chunk->allocated && chunk->alen > 0)
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(fitted);
    return chunk;
}
}  // namespace

AudioMixer::~AudioMixer() {
    BeginClose();
    if (closing_.joinable()) closing_.join();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::BeginClose() {
    if (opening_.joinable()) opening_.join();
    if (AudioSource::Backend() == this) AudioSource::SetBackend(nullptr);
    waiting_.clear();
    const bool close = open_ || openedThere_;  // the latter opened, but never taken up
    if (open_) {
        music_.CloseAll();
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : clips_) Mix_FreeChunk(chunk);
        clips_.clear();
    }
    open_ = openedThere_ = false;
    // The subsystem's count stays with this thread, for the destructor.
    if (close && !closing_.joinable()) closing_ = std::thread([] { Mix_CloseAudio(); });
}

bool AudioMixer::BeginOpen(bool dummyDriver) {
    if (open_ || opening_.joinable()) return true;
    if (dummyDriver) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioStarted_ && !dummyDriver) {
        DebugLog::Info("Audio: no sound driver ({}); playing to SDL's dummy driver", SDL_GetError());
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        dummyDriver = true;
        audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!audioStarted_) {
        DebugLog::Error("Audio: cannot start SDL's audio: {}", SDL_GetError());
        return false;
    }
    AudioSource::SetBackend(this);
    openingDone_ = false;
    waiting_.reserve(8);
    // Only the device and the mixer here; SDL keeps its errors per thread, so they are read here.
    opening_ = std::thread([this, dummyDriver] {
        openedThere_ = OpenMixer(dummyDriver ? kDummyFrames : kDeviceFrames);
        if (!openedThere_ && !dummyDriver) {
            fallbackReason_ = SDL_GetError();
            // Changes the driver without touching the subsystem counts, which are the main thread's.
            openedThere_ = SDL_AudioInit("dummy") == 0 && OpenMixer(kDummyFrames);
        }
        if (!openedThere_) openError_ = SDL_GetError();
        openingDone_ = true;
    });
    return true;
}

bool AudioMixer::WaitOpen() {
    if (opening_.joinable()) {
        opening_.join();
        TakeOpenedDevice();
        StartWaiting();
    }
    return open_;
}

// What was started while the device was opening and still plays now, from its beginning.
void AudioMixer::StartWaiting() {
    std::vector<Ref<AudioSource>> waiting = std::move(waiting_);
    waiting_.clear();
    if (!open_) return;
    for (const Ref<AudioSource>& ref : waiting) {
        AudioSource* source = ref.Get();
        if (!source || !(source->IsPlaying() || source->IsPaused())) continue;
        Play(*source);
        if (source->IsPaused()) Pause(*source);
    }
}

// On the main thread, once the worker is done: what it found is said, and the device set up.
void AudioMixer::TakeOpenedDevice() {
    if (!fallbackReason_.empty())
        DebugLog::Info("Audio: no sound device ({}); playing to SDL's dummy driver", fallbackReason_);
    open_ = openedThere_;
    openedThere_ = false;
    if (!open_) {
        DebugLog::Error("Audio: cannot open SDL2_mixer: {}", openError_);
        if (AudioSource::Backend() == this) AudioSource::SetBackend(nullptr);
        return;
    }
    FinishOpen();
}

bool AudioMixer::OpenForCapture() {
    if (open_ || opening_.joinable()) return WaitOpen();
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // milliseconds between buffers: as fast as it is let
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    open_ = OpenHere(kDeviceFrames);
    if (!open_) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open_ = OpenHere(kDeviceFrames);
    }
    audioStarted_ = open_;
    if (!open_) {
        DebugLog::Error("Audio: cannot open SDL2_mixer: {}", Mix_GetError());
        return false;
    }
    return FinishOpen();
}

bool AudioMixer::FinishOpen() {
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
        std::filesystem::path file = AssetPath::Named(assets, "sounds", name, ".wav");
        chunk = file.empty() ? nullptr : Fitted(Mix_LoadWAV(file.string().c_str()));
        if (!chunk && !file.empty()) DebugLog::Error("Audio clip {}: {}", file.string(), Mix_GetError());
    } else if (Mix_Chunk* original = Clip(name, kPitchBase)) {
        chunk = Resampled(*original, static_cast<float>(pitchStep) / kPitchBase);
    }
    // A missing clip is remembered too, so it costs one error line. The key is made again:
    // loading the original above reused it.
    clips_.emplace(KeyFor(name, pitchStep), chunk);
    return chunk;
}

void AudioMixer::Start(AudioSource& source, int channel) {
    const int previous = channel >= 0 && channels_[channel].source.Get() == &source ? channels_[channel].starts : 0;
    int playing = -1, step = kPitchBase;
    if (source.loop) {
        playing = StartLoop(source, channel);
    } else {
        step = PitchStep(source.pitch);
        Mix_Chunk* chunk = Clip(source.clip, step);
        if (!chunk) return;
        playing = Mix_PlayChannel(channel, chunk, 0);
        if (playing >= 0) Mix_Volume(playing, 0);  // Update sets the real volume this frame
    }
    if (playing < 0) return;  // every channel busy: this sound is dropped
    channels_[playing] = {Ref<AudioSource>(&source), step, source.loop, previous + 1};
    if (recording_) {
        ClipStats& stats = StatsOf(source.clip);
        ++stats.plays;
        stats.mostStarts = std::max(stats.mostStarts, previous + 1);
    }
}

AudioMixer::ClipStats& AudioMixer::StatsOf(std::string_view clip) {
    auto it = stats_.find(clip);
    if (it == stats_.end()) it = stats_.emplace(std::string(clip), ClipStats{}).first;
    return it->second;
}

void AudioMixer::LogStats() const {
    for (const auto& [clip, s] : stats_)
        DebugLog::Info("Audio clip {}: {} plays, {} starts at most on one source, pitch {:.2f} to {:.2f}, loudest {:.2f}",
                       clip, s.plays, s.mostStarts, s.lowestPitch, s.highestPitch, s.loudest);
}

// The channel plays the clip as recorded underneath, only to keep it busy: the voice's effect
// replaces every buffer. All of it under the audio lock, so no buffer mixes before the voice is on.
int AudioMixer::StartLoop(AudioSource& source, int channel) {
    Mix_Chunk* chunk = Clip(source.clip, kPitchBase);
    if (!chunk) return -1;
    SDL_LockAudio();
    const int playing = Mix_PlayChannel(channel, chunk, -1);
    if (playing >= 0) {
        Mix_Volume(playing, MIX_MAX_VOLUME);  // the voice carries the volume, smoothly
        voices_[playing].Begin(*chunk, deviceChannels_, source.pitch);
        Mix_RegisterEffect(playing, &LoopVoice::Effect, nullptr, &voices_[playing]);
    }
    SDL_UnlockAudio();
    return playing;
}

void AudioMixer::Play(AudioSource& source) {
    if (!open_ && Opening() && !openingDone_) {
        if (std::none_of(waiting_.begin(), waiting_.end(), [&](const Ref<AudioSource>& r) { return r.Get() == &source; }))
            waiting_.emplace_back(&source);
        return;
    }
    if (!open_ && !WaitOpen()) return;
    if (music_.IsMusic(source.clip)) return music_.Play(source);
    Start(source, ChannelOf(source));
}

void AudioMixer::Stop(AudioSource& source) {
    std::erase_if(waiting_, [&](const Ref<AudioSource>& r) { return r.Get() == &source; });
    if (open_) music_.Stop(source);
    int channel = ChannelOf(source);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[channel] = {};
}

void AudioMixer::Pause(AudioSource& source) {
    if (open_) music_.Pause(source);
    if (int channel = ChannelOf(source); channel >= 0) Mix_Pause(channel);
}

void AudioMixer::UnPause(AudioSource& source) {
    if (open_) music_.UnPause(source);
    if (int channel = ChannelOf(source); channel >= 0) Mix_Resume(channel);
}

int AudioMixer::StartsOf(const AudioSource& source) const {
    const int channel = ChannelOf(source);
    return channel < 0 ? 0 : channels_[channel].starts;
}

const LoopVoice* AudioMixer::VoiceOf(const AudioSource& source) const {
    const int channel = ChannelOf(source);
    return channel >= 0 && channels_[channel].looped ? &voices_[channel] : nullptr;
}

int AudioMixer::ActiveChannels() const {
    int count = 0;
    for (const Channel& c : channels_) count += c.source.Get() != nullptr;
    return count;
}

void AudioMixer::ApplyVolumes() {
    if (volumesApplied_ == AudioVolumes::Version()) return;
    volumesApplied_ = AudioVolumes::Version();
    // Sounds through the channels' master volume; the music stream scales its own (MusicStream).
    Mix_MasterVolume(static_cast<int>(AudioVolumes::Sounds() * MIX_MAX_VOLUME + 0.5f));
    DebugLog::Info("Audio: music volume {}%, sounds {}%", static_cast<int>(AudioVolumes::Music() * 100 + 0.5f),
                   static_cast<int>(AudioVolumes::Sounds() * 100 + 0.5f));
}

void AudioMixer::Update(Scene& scene) {
    if (!open_ && (!openingDone_ || !WaitOpen())) return;
    ApplyVolumes();
    const Camera* listener = Listener(scene);
    const Vec3 ear = listener ? listener->GetTransform().Position() : Vec3::Zero();
    const Vec3 right = listener ? listener->GetTransform().Right() : Vec3::Right();
    music_.Update(ear);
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
        const float volume = std::clamp(source->VolumeAt(ear), 0.0f, 1.0f);
        if (recording_) {
            ClipStats& stats = StatsOf(source->clip);
            const float pitch = c.looped ? source->pitch : static_cast<float>(c.pitchStep) / kPitchBase;
            stats.lowestPitch = std::min(stats.lowestPitch, pitch);
            stats.highestPitch = std::max(stats.highestPitch, pitch);
            stats.loudest = std::max(stats.loudest, volume);
        }
        if (c.looped)
            voices_[i].SetTargets(source->pitch, volume);
        else
            Mix_Volume(i, static_cast<int>(volume * MIX_MAX_VOLUME));
        if (source->spatial) Pan(i, *source, ear, right);
    }
}

const Camera* AudioMixer::Listener(Scene& scene) {
    if (&scene != listenerScene_ || scene.StructureEpoch() != listenerEpoch_ || !listener_) {
        listener_.Reset(Camera::ScreenView(scene));
        listenerScene_ = &scene;
        listenerEpoch_ = scene.StructureEpoch();
    }
    return listener_.Get();
}

void AudioMixer::PauseDevice(bool paused) {
    if (!WaitOpen() || paused == devicePaused_) return;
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

void AudioMixer::Pan(int channel, const AudioSource& source, const Vec3& ear, const Vec3& right) {
    Vec3 to = (source.GetTransform().Position() - ear).Normalized();
    float pan = std::clamp(to.Dot(right), -1.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(127 + 127 * std::min(1.0f, 1 - pan)),
                   static_cast<Uint8>(127 + 127 * std::min(1.0f, 1 + pan)));
}

}  // namespace engine
