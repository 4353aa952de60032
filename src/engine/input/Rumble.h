#pragma once

namespace engine {

// A short vibration of the player's hands: a game controller's rumble motors, or a phone's
// haptics. The window's input (SdlInput) plays it; headless runs keep the last request, so
// tests can see it.
class Rumble {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void Play(float strength, int milliseconds) = 0;
    };

    // strength 0..1 for `seconds`; a weaker request while a stronger one runs still plays.
    static void Request(float strength, float seconds);
    static void SetBackend(Backend* backend) { backend_ = backend; }
    static Backend* CurrentBackend() { return backend_; }

    static float LastStrength() { return lastStrength_; }
    static int Requests() { return requests_; }
    static void Reset() { lastStrength_ = 0, requests_ = 0; }

private:
    static inline Backend* backend_ = nullptr;
    static inline float lastStrength_ = 0;
    static inline int requests_ = 0;
};

}  // namespace engine
