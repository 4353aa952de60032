#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Vec3.h"
#include "engine/object/Ref.h"

typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioSource;

// The one music track SDL2_mixer streams (Mix_LoadMUS on assets/sounds/NAME.ogg). A source whose
// clip is such a file plays here rather than on a channel. A new track waits for the old one to
// fade out and then fades in, so a scene change or a switch to the chase music never cuts; a
// track whose source is gone (its scene unloaded) fades out by itself.
class MusicStream {
public:
    static constexpr int kFadeOutMs = 600;
    static constexpr int kFadeInMs = 900;

    MusicStream() = default;
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Whether the clip is a compressed track to stream (the answer is kept per asset folder).
    bool IsMusic(std::string_view clip);
    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void Pause(AudioSource& source);
    void UnPause(AudioSource& source);
    // Once a frame: starts a waiting track, follows the volume, lets a gone source's track go.
    void Update(const Vec3& listener);

    // The clip streaming now, or waiting for its turn ("" when none).
    std::string_view Playing() const { return playingClip_; }
    std::string_view Waiting() const;
    // Whether the source's track is streaming or waiting its turn.
    bool Holds(const AudioSource& source) const;
    void CloseAll();

private:
    static std::filesystem::path TrackFile(std::string_view clip);
    void Start(AudioSource& source);

    Ref<AudioSource> current_;
    Ref<AudioSource> next_;
    Mix_Music* music_ = nullptr;
    std::string playingClip_;
    int volume_ = -1;
    std::map<std::string, bool, std::less<>> isMusic_;  // by clip name
};

}  // namespace engine
