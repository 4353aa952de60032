#pragma once

namespace engine {

class AudioSource;

// Where AudioSource sends its sound when there is a sound device (the SDL2_mixer backend);
// without one (headless) sources keep only their playing state.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual void Pause(AudioSource& source) = 0;
    virtual void UnPause(AudioSource& source) = 0;
};

}  // namespace engine
