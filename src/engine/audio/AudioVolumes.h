#pragma once

namespace engine {

// The player's two volume settings, 0..1: music (the streamed tracks) and sounds (every
// source's channel). The mixer applies them when they change; headless runs keep them.
class AudioVolumes {
public:
    static void Set(float music, float sounds);
    static float Music() { return music_; }
    static float Sounds() { return sounds_; }
    // Moves on every change, so the mixer applies a change once.
    static unsigned Version() { return version_; }

private:
    static inline float music_ = 1;
    static inline float sounds_ = 1;
    static inline unsigned version_ = 0;
};

}  // namespace engine
