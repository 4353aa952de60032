// The SDL2 functions the engine calls, forwarded to the library opened on first use (see
// SdlLibrary.h). The declarations in SDL's headers check every signature here.
#include <SDL.h>

#include "engine/app/SdlForward.h"

namespace {
// Passed as the first argument of each forwarder below to say which library the function comes
// from. A function added here needs its return type, name, parameter list and the matching
// argument list. The _OR form takes one more value, the answer to give without the library, and
// suits calls that can come before a successful start. Those answers follow SDL's own conventions:
// -1 from SDL_InitSubSystem reads as a failed start, so callers need no separate check for a
// missing library, and SDL_GetCPUCount answers 1, a count that can still be used.
constexpr auto kSdl = engine::SdlLibrary::kSdl;
}  // namespace

// Without the library, starting a subsystem fails and says why; everything else is reached
// only after a start succeeded.
CITYCAB_SDL_FORWARD_OR(kSdl, int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
CITYCAB_SDL_FORWARD_OR(kSdl, const char*, SDL_GetError, (void), (), "SDL2 is not installed")
CITYCAB_SDL_FORWARD_OR(kSdl, int, SDL_OpenURL, (const char* url), (url), -1)
CITYCAB_SDL_FORWARD_OR(kSdl, int, SDL_GetCPUCount, (void), (), 1)
CITYCAB_SDL_FORWARD(kSdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
CITYCAB_SDL_FORWARD(kSdl, Uint32, SDL_WasInit, (Uint32 flags), (flags))
CITYCAB_SDL_FORWARD(kSdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
CITYCAB_SDL_FORWARD(kSdl, const char*, SDL_GetHint, (const char* name), (name))
CITYCAB_SDL_FORWARD(kSdl, void, SDL_Delay, (Uint32 ms), (ms))
CITYCAB_SDL_FORWARD(kSdl, void*, SDL_malloc, (size_t size), (size))
CITYCAB_SDL_FORWARD(kSdl, void, SDL_free, (void* mem), (mem))
CITYCAB_SDL_FORWARD(kSdl, void*, SDL_realloc, (void* mem, size_t size), (mem, size))
CITYCAB_SDL_FORWARD(kSdl, int, SDL_PollEvent, (SDL_Event* event), (event))
CITYCAB_SDL_FORWARD(kSdl, const char*, SDL_GetKeyName, (SDL_Keycode key), (key))

// The window and its GL context.
CITYCAB_SDL_FORWARD(kSdl, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                    (title, x, y, w, h, flags))
CITYCAB_SDL_FORWARD(kSdl, void, SDL_DestroyWindow, (SDL_Window* window), (window))
CITYCAB_SDL_FORWARD(kSdl, void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h))
CITYCAB_SDL_FORWARD_OR(kSdl, int, SDL_GetDisplayDPI, (int displayIndex, float* ddpi, float* hdpi, float* vdpi),
                       (displayIndex, ddpi, hdpi, vdpi), -1)
CITYCAB_SDL_FORWARD(kSdl, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window* window), (window))
CITYCAB_SDL_FORWARD(kSdl, void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
CITYCAB_SDL_FORWARD(kSdl, SDL_GLContext, SDL_GL_GetCurrentContext, (void), ())
CITYCAB_SDL_FORWARD(kSdl, void, SDL_GL_GetDrawableSize, (SDL_Window* window, int* w, int* h), (window, w, h))
CITYCAB_SDL_FORWARD(kSdl, void*, SDL_GL_GetProcAddress, (const char* proc), (proc))
CITYCAB_SDL_FORWARD_OR(kSdl, int, SDL_GL_MakeCurrent, (SDL_Window* window, SDL_GLContext context), (window, context), -1)
CITYCAB_SDL_FORWARD(kSdl, void, SDL_GL_ResetAttributes, (void), ())
CITYCAB_SDL_FORWARD_OR(kSdl, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
CITYCAB_SDL_FORWARD_OR(kSdl, int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
CITYCAB_SDL_FORWARD(kSdl, void, SDL_GL_SwapWindow, (SDL_Window* window), (window))

// Sound devices.
CITYCAB_SDL_FORWARD_OR(kSdl, int, SDL_AudioInit, (const char* driver_name), (driver_name), -1)
CITYCAB_SDL_FORWARD(kSdl, const char*, SDL_GetCurrentAudioDriver, (void), ())
CITYCAB_SDL_FORWARD(kSdl, void, SDL_LockAudio, (void), ())
CITYCAB_SDL_FORWARD(kSdl, void, SDL_UnlockAudio, (void), ())
CITYCAB_SDL_FORWARD(kSdl, SDL_AudioStatus, SDL_GetAudioDeviceStatus, (SDL_AudioDeviceID dev), (dev))
CITYCAB_SDL_FORWARD(kSdl, void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))

// Game controllers, their sensors and rumble. Name lookups of a missing library find nothing.
CITYCAB_SDL_FORWARD_OR(kSdl, SDL_GameControllerAxis, SDL_GameControllerGetAxisFromString, (const char* str), (str),
                       SDL_CONTROLLER_AXIS_INVALID)
CITYCAB_SDL_FORWARD_OR(kSdl, SDL_GameControllerButton, SDL_GameControllerGetButtonFromString, (const char* str), (str),
                       SDL_CONTROLLER_BUTTON_INVALID)
CITYCAB_SDL_FORWARD(kSdl, SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
CITYCAB_SDL_FORWARD(kSdl, void, SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))
CITYCAB_SDL_FORWARD(kSdl, SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * gamecontroller),
                    (gamecontroller))
CITYCAB_SDL_FORWARD(kSdl, SDL_bool, SDL_GameControllerHasSensor, (SDL_GameController * gamecontroller, SDL_SensorType type),
                    (gamecontroller, type))
CITYCAB_SDL_FORWARD(kSdl, int, SDL_GameControllerSetSensorEnabled,
                    (SDL_GameController * gamecontroller, SDL_SensorType type, SDL_bool enabled),
                    (gamecontroller, type, enabled))
CITYCAB_SDL_FORWARD(kSdl, int, SDL_GameControllerRumble,
                    (SDL_GameController * gamecontroller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble,
                     Uint32 duration_ms),
                    (gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms))
CITYCAB_SDL_FORWARD(kSdl, SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick))
CITYCAB_SDL_FORWARD(kSdl, int, SDL_NumHaptics, (void), ())
CITYCAB_SDL_FORWARD(kSdl, SDL_Haptic*, SDL_HapticOpen, (int device_index), (device_index))
CITYCAB_SDL_FORWARD(kSdl, void, SDL_HapticClose, (SDL_Haptic * haptic), (haptic))
CITYCAB_SDL_FORWARD(kSdl, int, SDL_HapticRumbleInit, (SDL_Haptic * haptic), (haptic))
CITYCAB_SDL_FORWARD(kSdl, int, SDL_HapticRumblePlay, (SDL_Haptic * haptic, float strength, Uint32 length),
                    (haptic, strength, length))
CITYCAB_SDL_FORWARD(kSdl, int, SDL_NumSensors, (void), ())
CITYCAB_SDL_FORWARD(kSdl, SDL_Sensor*, SDL_SensorOpen, (int device_index), (device_index))
CITYCAB_SDL_FORWARD(kSdl, void, SDL_SensorClose, (SDL_Sensor * sensor), (sensor))
CITYCAB_SDL_FORWARD(kSdl, SDL_Sensor*, SDL_SensorFromInstanceID, (SDL_SensorID instance_id), (instance_id))
CITYCAB_SDL_FORWARD(kSdl, SDL_SensorType, SDL_SensorGetDeviceType, (int device_index), (device_index))
CITYCAB_SDL_FORWARD(kSdl, SDL_SensorType, SDL_SensorGetType, (SDL_Sensor * sensor), (sensor))
