/*
 * Runs a small state machine over SDL2_mixer's single music slot. current_ is the source being
 * heard, next_ the one waiting, and playingClip_ the name of the started track, which outlives
 * current_ while that track fades. Play and Stop on a busy mixer only ask for a fade; Update then
 * notices that the mixer has gone quiet and calls Start for the waiting source. Start alone loads
 * files, and Update alone sets the volume.
 */
#include "engine/audio/MusicStream.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <system_error>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioVolumes.h"
#include "engine/log/DebugLog.h"
#include "engine/scene/AssetPath.h"

namespace engine {

MusicStream::~MusicStream() { CloseAll(); }

void MusicStream::CloseAll() {
    if (music_) {
        // Halting ends a running fade at once; Mix_FreeMusic by itself would block until the fade
        // was over.
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
    }
    music_ = nullptr;
    playingClip_.clear();
    current_ = {};
    next_ = {};
}

std::filesystem::path MusicStream::TrackFile(std::string_view clip) {
    const Engine* engine = Engine::Current();
    std::filesystem::path assets = engine ? engine->Options().assetDir : std::filesystem::path(CITYCAB_ASSET_DIR);
    return AssetPath::Named(assets, "sounds", clip, ".ogg");
}

bool MusicStream::IsMusic(std::string_view clip) {
    if (clip.empty()) return false;
    // Keyed by the bare name: a hit costs no file-system call.
    if (auto it = isMusic_.find(clip); it != isMusic_.end()) return it->second;
    // With the error code passed in, a file-system failure counts as "no such track" instead of
    // throwing.
    std::error_code error;
    const std::filesystem::path file = TrackFile(clip);
    const bool exists = !file.empty() && std::filesystem::is_regular_file(file, error);
    // A "no" is remembered as well, and CloseAll keeps the answers, so a file added later under a
    // name already asked for is not noticed.
    isMusic_.emplace(std::string(clip), exists);
    return exists;
}

std::string_view MusicStream::Waiting() const {
    const AudioSource* next = next_.Get();
    return next ? std::string_view(next->clip) : std::string_view();
}

// Only one source can wait: a second Play before the fade ends replaces the first. Playing the
// source that is already streaming fades it out and starts it again.
void MusicStream::Play(AudioSource& source) {
    if (Mix_PlayingMusic()) {
        // Whatever plays (or still fades) makes way first; Update starts this one after it.
        if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(kFadeOutMs);
        current_ = {};
        next_ = Ref<AudioSource>(&source);
        return;
    }
    Start(source);
}

void MusicStream::Stop(AudioSource& source) {
    if (next_.Get() == &source) next_ = {};
    if (current_.Get() != &source) return;
    current_ = {};
    if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(kFadeOutMs);
}

void MusicStream::Pause(AudioSource& source) {
    if (current_.Get() == &source) Mix_PauseMusic();
}

void MusicStream::UnPause(AudioSource& source) {
    if (current_.Get() == &source) Mix_ResumeMusic();
}

void MusicStream::Start(AudioSource& source) {
    // Both callers come here only when no music is playing, so this does not wait for a fade.
    // music_ is overwritten right after, with null if loading fails, and never keeps the freed
    // pointer.
    if (music_) Mix_FreeMusic(music_);
    const std::filesystem::path file = TrackFile(source.clip);
    music_ = Mix_LoadMUS(file.string().c_str());
    playingClip_.clear();
    current_ = {};
    if (!music_) {
        DebugLog::Error("Music {}: {}", file.string(), Mix_GetError());
        return;
    }
    // No mixer level equals -1, so the next Update sets the volume even if it is the same as the
    // last track's.
    volume_ = -1;
    if (Mix_FadeInMusic(music_, source.loop ? -1 : 1, kFadeInMs) != 0) {
        DebugLog::Error("Music {}: {}", file.string(), Mix_GetError());
        return;
    }
    current_ = Ref<AudioSource>(&source);
    playingClip_ = source.clip;
}

void MusicStream::Update(const Vec3& listener) {
    // Play and Stop also empty current_, but they leave the track fading out, which the last test
    // excludes.
    if (!current_ && !playingClip_.empty() && Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT)
        Mix_FadeOutMusic(kFadeOutMs);  // its source went with its scene
    if (!Mix_PlayingMusic()) {
        playingClip_.clear();
        current_ = {};
        if (AudioSource* next = next_.Get()) {
            // Emptied before Start, so a track that fails to load is reported once and not retried
            // every frame.
            next_ = {};
            Start(*next);
        }
    }
    if (const AudioSource* source = current_.Get()) {
        // The player's music volume on top of the source's own.
        const int volume = static_cast<int>(std::clamp(source->VolumeAt(listener), 0.0f, 1.0f) * AudioVolumes::Music() * MIX_MAX_VOLUME);
        // The mixer is called only on a change. A source at 0.5 with the music volume at 0.8 gives
        // 0.5 * 0.8 * 128 = 51.2, cut to 51.
        if (volume != volume_) Mix_VolumeMusic(volume_ = volume);
    }
}

bool MusicStream::Holds(const AudioSource& source) const {
    return current_.Get() == &source || next_.Get() == &source;
}

}  // namespace engine
