/*
 * Translates SDL's events into the engine's own input state. Poll stores the current sizes first,
 * since the pixel conversions depend on them, then drains the event queue through Handle. Keys,
 * buttons, sticks and tilt go to Input under names, mouse and fingers go to TouchInput in drawable
 * pixels, and application events become flags in the returned Frame. The object is also Rumble's
 * backend from its constructor to its destructor, and plays requests on the controllers that
 * Handle has opened and on the haptic device, if there is one.
 */
#include "engine/input/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"

namespace engine {

namespace {
// As a key, the stick must pass this value; as an axis, it steers from half of it.
constexpr float kStickDeadZone = 0.35f;
constexpr float kTriggerPressed = 0.3f;
// SDL's axes run from -32768 to 32767, so full left comes out slightly below -1; Input::SetAxis
// clamps it.
constexpr float kAxisScale = 1.0f / 32767.0f;
// Tilting the phone this far from level (gravity's share along its long side, about 25
// degrees) is full lock.
constexpr float kFullLockGravity = 9.80665f * 0.42f;
}  // namespace

SdlInput::SdlInput() {
    // Touches come as fingers only and the mouse only as the mouse, never each as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With this hint Android's back button arrives as an SDLK_AC_BACK key event, which Handle
    // turns into the back key, instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    OpenAccelerometers();
    // A phone's vibrator is SDL's first haptic device; a desktop usually has none.
    if (SDL_WasInit(SDL_INIT_HAPTIC) != 0 || SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0)
        if (SDL_NumHaptics() > 0 && (haptic_ = SDL_HapticOpen(0)) && SDL_HapticRumbleInit(haptic_) != 0) {
            // A device that cannot do simple rumble is given up, so a non-null haptic_ means that
            // Play can use it.
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    Rumble::SetBackend(this);
}

SdlInput::~SdlInput() {
    // Another backend may have been set since; only this object's own registration is withdrawn,
    // so that Rumble keeps no pointer to a destroyed object.
    if (Rumble::CurrentBackend() == this) Rumble::SetBackend(nullptr);
    if (haptic_) SDL_HapticClose(haptic_);
    for (auto* c : controllers_) SDL_GameControllerClose(c);
    for (auto* s : sensors_) SDL_SensorClose(s);
}

void SdlInput::Play(float strength, int milliseconds) {
    // Controller motors take 0 to 0xffff, so a strength of 0.5 becomes 32767, sent to both motors
    // alike. The haptic call below takes the strength as a fraction.
    const auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
    for (auto* c : controllers_) SDL_GameControllerRumble(c, motor, motor, static_cast<Uint32>(milliseconds));
    if (haptic_) SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(milliseconds));
}

void SdlInput::OpenAccelerometers() {
    // Tilt is optional: if the sensor subsystem does not start, sensors_ stays empty and the rest
    // of the input still works.
    if (SDL_WasInit(SDL_INIT_SENSOR) == 0 && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
            if (SDL_Sensor* sensor = SDL_SensorOpen(i)) sensors_.push_back(sensor);
}

// Measured in the phone's own frame, held upright: y runs along its long side. Held sideways
// like a wheel, lowering the right-hand end moves gravity's pull towards +y: steer right.
void SdlInput::Accelerometer(const float* data) { Input::SetAxis("Tilt", data[1] / kFullLockGravity); }

void SdlInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // A size of zero or less becomes 1, which keeps the divisions in MousePixels defined.
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
    drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
}

SdlInput::Frame SdlInput::Poll(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    SetSizes(windowWidth, windowHeight, drawableWidth, drawableHeight);
    Frame frame;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, frame);
    return frame;
}

Vec2 SdlInput::MousePixels(int x, int y) const {
    // Mouse positions come in window units from the top, and the result is in drawable pixels from
    // the bottom. With an 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100).
    float sx = static_cast<float>(drawableWidth_) / windowWidth_;
    float sy = static_cast<float>(drawableHeight_) / windowHeight_;
    return {x * sx, drawableHeight_ - y * sy};
}

// SDL gives fingers as fractions of the window, so only the drawable size is needed: (0.25, 0.25)
// on 1600x1200 becomes (400, 900).
Vec2 SdlInput::FingerPixels(float x, float y) const { return {x * drawableWidth_, (1 - y) * drawableHeight_}; }

void SdlInput::Handle(const SDL_Event& e, Frame& frame) {
    switch (e.type) {
        case SDL_QUIT: frame.quit = true; break;
        case SDL_APP_WILLENTERBACKGROUND: frame.enteredBackground = true; break;
        case SDL_APP_DIDENTERFOREGROUND: frame.enteredForeground = true; break;
        case SDL_RENDER_DEVICE_RESET: frame.contextReset = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped here, so a key that is held down reports one press.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (e.key.keysym.sym == SDLK_AC_BACK) Input::SetKey(Input::kBackKey, down);
            else Input::SetKey(SDL_GetKeyName(e.key.keysym.sym), down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                TouchInput::Down(TouchInput::kMouseId, MousePixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                TouchInput::Up(TouchInput::kMouseId, MousePixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) TouchInput::Move(TouchInput::kMouseId, MousePixels(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN: TouchInput::Down(e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERMOTION: TouchInput::Move(e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERUP: TouchInput::Up(e.tfinger.fingerId, FingerPixels(e.tfinger.x, e.tfinger.y)); break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event "which" is a device index, as the open call expects; in the removal
            // event below it is an instance id, hence the different lookup there.
            if (auto* c = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers_.push_back(c);
                if (SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL)) SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE);
            }
            break;
        case SDL_SENSORUPDATE: {
            // Only accelerometers are opened; a gyroscope's events never come here.
            SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which);
            // An event whose sensor cannot be looked up is still taken as an accelerometer's.
            if (!sensor || SDL_SensorGetType(sensor) == SDL_SENSOR_ACCEL) Accelerometer(e.sensor.data);
            break;
        }
        case SDL_CONTROLLERSENSORUPDATE:
            if (e.csensor.sensor == SDL_SENSOR_ACCEL) Accelerometer(e.csensor.data);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    controllers_.erase(it);
                    // The erase has invalidated the iterator, so the loop must end here.
                    break;
                }
            break;
        case SDL_CONTROLLERAXISMOTION: ControllerAxis(e.caxis.axis, e.caxis.value * kAxisScale); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: ControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN); break;
        default: break;
    }
}

void SdlInput::ControllerAxis(int axis, float value) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        float steer = std::fabs(value) < kStickDeadZone * 0.5f ? 0.0f : value;
        Input::SetAxis("Horizontal", steer);
        // Both keys are set on every motion, so a stick thrown from left to right also releases
        // "Left". At 0.2 the axis steers but neither key is down; at 0.4 "Right" is down too.
        Input::SetKey("Left", value < -kStickDeadZone);
        Input::SetKey("Right", value > kStickDeadZone);
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // Up and down on the stick move through menus only: the arrow keys' names would be the pedals.
        Input::SetKey("StickUp", value < -kStickDeadZone);
        Input::SetKey("StickDown", value > kStickDeadZone);
    } else if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT || axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
        // The triggers are the pedals, analogue: gas less brake on the "Vertical" axis.
        float& trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? gasTrigger_ : brakeTrigger_;
        // SDL reports one trigger per event, so each value is kept for the subtraction below. Gas
        // at 0.8 with brake at 0.5 gives about 0.3, and a trigger at 0.3 or less counts as
        // released.
        trigger = value > kTriggerPressed ? value : 0.0f;
        Input::SetAxis("Vertical", gasTrigger_ - brakeTrigger_);
    }
}

void SdlInput::ControllerButton(int button, bool down) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Input::SetKey("Left", down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Input::SetKey("Right", down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Input::SetKey("Up", down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Input::SetKey("Down", down); break;
        case SDL_CONTROLLER_BUTTON_A: Input::SetKey("Space", down); break;
        case SDL_CONTROLLER_BUTTON_Y: Input::SetKey("C", down); break;
        // Both buttons feed the same key name, so letting go of either one releases it.
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: Input::SetKey(Input::kBackKey, down); break;
        default: break;
    }
}

}  // namespace engine
