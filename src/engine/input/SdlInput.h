#pragma once
#include <vector>

#include "engine/input/Rumble.h"
#include "engine/math/Vec3.h"

struct _SDL_GameController;
struct _SDL_Sensor;
struct _SDL_Haptic;
union SDL_Event;

namespace engine {

// The player's hands, from SDL's events into engine::Input and TouchInput:
//   keyboard      keys by SDL's names ("Up", "Left", "W", "Space", "C", "Escape"...);
//                 the phone's back key arrives as Escape, the back key;
//   mouse         the left button is one touch (TouchInput::kMouseId);
//   touch screen  every finger is a touch;
//   controllers   stick and d-pad steer ("Left"/"Right", axis "Horizontal"), right trigger
//                 is gas ("Up"), left trigger brake ("Down"), A the hand brake ("Space"),
//                 Y the camera ("C"), B and Back the back key; the stick's up and down
//                 are "StickUp" / "StickDown" (menus only);
//   accelerometer the phone's (or a controller's) tilt, axis "Tilt" -1..1.
// Positions become drawable pixels with the origin at the lower left, like the UI's.
// It is also the Rumble backend while it exists: every open controller's motors, and the
// device's own haptics (a phone's vibration) when SDL has one.
class SdlInput final : public Rumble::Backend {
public:
    struct Frame {
        bool quit = false;             // the window was closed
        bool enteredBackground = false;  // the phone put the app away: save now
        bool enteredForeground = false;
        bool contextReset = false;       // the GL context was taken: make it again
    };

    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Drains SDL's queue. Window and drawable sizes map mouse and finger positions to pixels.
    Frame Poll(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // One event; public so tests can feed events by hand.
    void Handle(const SDL_Event& event, Frame& frame);
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    void Play(float strength, int milliseconds) override;

private:
    Vec2 MousePixels(int x, int y) const;
    Vec2 FingerPixels(float x, float y) const;
    void ControllerAxis(int axis, float value);
    void OpenAccelerometers();
    static void Accelerometer(const float* data);
    float gasTrigger_ = 0, brakeTrigger_ = 0;
    static void ControllerButton(int button, bool down);

    std::vector<_SDL_GameController*> controllers_;
    std::vector<_SDL_Sensor*> sensors_;
    _SDL_Haptic* haptic_ = nullptr;  // the device's own, when it has one
    int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
};

}  // namespace engine
