/*
 * Feeds hand-built SDL events to SdlInput::Handle and checks what they become: named keys and axes
 * in Input, touches in TouchInput, and window-level flags in Frame. Input and TouchInput hold
 * static state that outlives a test, so the fixture resets both before and after. Events handled
 * without an EndFrame between them belong to the same frame; EndFrame is what turns a fresh press
 * into a held key and drops touches that have ended.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/input/TouchInput.h"

using engine::Input;
using engine::TouchInput;

namespace {

// SDL events made by hand, as the window would deliver them: a 640 x 360 window drawn at
// 1280 x 720 pixels (a high-density screen).
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        TouchInput::Reset();
        // Window size first, then pixels: mouse coordinates are scaled by 2 on both axes and y is
        // flipped to count from the bottom.
        input.SetSizes(640, 360, 1280, 720);
    }
    void TearDown() override {
        Input::Reset();
        TouchInput::Reset();
    }
    void Key(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        input.Handle(e, frame);
    }
    // SDL_Event is a union, so the position has to go into the member that matches the type:
    // motion for a move, button for a press or release.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        input.Handle(e, frame);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.Handle(e, frame);
    }
    void Axis(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        input.Handle(e, frame);
    }

    engine::SdlInput input;
    engine::SdlInput::Frame frame;
};

TEST_F(SdlInputTest, DrivingKeysReachInputByName) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    for (Case c : {Case{SDLK_UP, "Up"}, Case{SDLK_LEFT, "Left"}, Case{SDLK_w, "W"}, Case{SDLK_a, "A"},
                   Case{SDLK_SPACE, "Space"}, Case{SDLK_c, "C"}, Case{SDLK_ESCAPE, Input::kBackKey},
                   Case{SDLK_AC_BACK, Input::kBackKey}}) {
        SCOPED_TRACE(c.name);
        Key(c.key, true);
        EXPECT_TRUE(Input::GetKeyDown(c.name));
        // Ends the frame of the press; until then GetKeyDown would stay true and the repeat check
        // below would prove nothing.
        Input::EndFrame();
        Key(c.key, true, true);  // the keyboard's auto-repeat is not a new press
        EXPECT_FALSE(Input::GetKeyDown(c.name));
        EXPECT_TRUE(Input::GetKey(c.name));
        Key(c.key, false);
        EXPECT_TRUE(Input::GetKeyUp(c.name));
        Input::EndFrame();
    }
}

TEST_F(SdlInputTest, TheMouseIsOneTouchInPixelsFromTheLowerLeft) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
    ASSERT_EQ(TouchInput::Count(), 1u);
    EXPECT_EQ(TouchInput::Get(0).id, TouchInput::kMouseId);
    // x is 100 * 2 = 200; y is (360 - 60) * 2 = 600.
    EXPECT_EQ(TouchInput::Get(0).position, (engine::Vec2{200, 600}));
    Mouse(SDL_MOUSEMOTION, 110, 60);
    EXPECT_EQ(TouchInput::Get(0).phase, engine::TouchPhase::Began) << "still the frame it went down in";
    EXPECT_EQ(TouchInput::Get(0).position.x, 220);
    Mouse(SDL_MOUSEBUTTONUP, 110, 60);
    EXPECT_EQ(TouchInput::Get(0).phase, engine::TouchPhase::Ended);
}

TEST_F(SdlInputTest, EveryFingerIsATouch) {
    Finger(SDL_FINGERDOWN, 11, 0.9f, 0.9f);
    Finger(SDL_FINGERDOWN, 12, 0.1f, 0.9f);
    ASSERT_EQ(TouchInput::Count(), 2u);
    // x is 0.9 * 1280 = 1152; y is (1 - 0.9) * 720 = 72, measured from the bottom.
    EXPECT_NEAR(TouchInput::Get(0).position.x, 1152, 0.5);
    EXPECT_NEAR(TouchInput::Get(0).position.y, 72, 0.5);
    Finger(SDL_FINGERUP, 12, 0.1f, 0.9f);
    // A lifted finger stays listed as ended until the frame closes; afterwards finger 11 is the
    // only one left.
    TouchInput::EndFrame();
    ASSERT_EQ(TouchInput::Count(), 1u);
    EXPECT_EQ(TouchInput::Get(0).id, 11);
}

TEST_F(SdlInputTest, AControllerSteersAndPressesThePedals) {
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    EXPECT_TRUE(Input::GetKey("Left"));
    // -30000 / 32767 is about -0.916. The stick drives both the analogue axis and the "Left" key.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.92f, 0.01f);
    // 2000 / 32767 is about 0.06, a small offset that counts as centred: the axis reads exactly 0
    // and the key is released.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 2000);  // back to the middle
    EXPECT_FALSE(Input::GetKey("Left"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    // The triggers are analogue pedals on one axis: gas less brake, nothing below a light touch.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 24000);
    // 24000 / 32767 is about 0.732.
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.73f, 0.01f);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32000);
    // The brake adds 32000 / 32767, about 0.977, so gas less brake is 0.732 - 0.977 = -0.244.
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.25f, 0.01f);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    // About 0.15 of the travel, still below the light touch at which the pedal begins to count.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 5000);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST_F(SdlInputTest, ClosingAndBackgroundingAreReported) {
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    input.Handle(e, frame);
    EXPECT_TRUE(frame.enteredBackground);
    e.type = SDL_QUIT;
    input.Handle(e, frame);
    EXPECT_TRUE(frame.quit);
}

}  // namespace
