/*
 * Tests buttons whose action is given in scene JSON as a target path, a "Type.Method" name and a
 * text argument. The fixture registers a small component with two bound methods and loads a menu
 * holding two working buttons and two with bad bindings. A press looks up the component and
 * method, converts the argument and reports success as a bool. Tests then check the meter's total,
 * the click count and the captured log.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/log/DebugLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MethodRegistry.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"

using engine::Button;
using engine::DebugLog;

namespace {

// Something a button drives: a fare meter that adds the pressed amount.
class FareMeter : public engine::Component {
    CC_COMPONENT(FareMeter)
public:
    void Add(int amount) { total += amount; }
    void Reset() { total = 0; }
    int total = 0;
};

class ButtonTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The type has to be registered before the scene is loaded, because the JSON names it. The
        // methods are bound under the same "Type" and "Method" strings that the buttons use.
        engine::ComponentRegistry::Register<FareMeter>();
        engine::MethodRegistry::Bind<&FareMeter::Add>("FareMeter", "Add");
        engine::MethodRegistry::Bind<&FareMeter::Reset>("FareMeter", "Reset");
        // Broken names a method that is not bound, and Stray a component that its target lacks.
        // The scene loads all the same, since such bindings are reported when the button is
        // pressed.
        auto& scene = LoadScene("Menu", R"({"name": "Menu", "objects": [
            {"name": "Meter", "components": [{"type": "FareMeter"}]},
            {"name": "Canvas", "children": [
                {"name": "AddFive", "components": [
                    {"type": "Button", "target": "/Meter", "method": "FareMeter.Add", "argument": "5"}]},
                {"name": "Clear", "components": [{"type": "FareMeter"}, {"type": "Button", "method": "FareMeter.Reset"}]},
                {"name": "Broken", "components": [{"type": "Button", "target": "/Meter", "method": "FareMeter.Fly"}]},
                {"name": "Stray", "components": [{"type": "Button", "target": "/Meter", "method": "Radio.Play"}]}
            ]}]})");
        meter = scene.Find("Meter")->GetComponent<FareMeter>();
        addFive = scene.Find("Canvas/AddFive")->GetComponent<Button>();
    }
    FareMeter* meter = nullptr;
    Button* addFive = nullptr;
};

TEST_F(ButtonTest, PressCallsTheBoundMethodWithItsArgument) {
    int clicks = 0;
    addFive->onClick.Subscribe([&] { ++clicks; });
    EXPECT_TRUE(addFive->Press());
    EXPECT_TRUE(addFive->Press());
    // The argument is the text "5", converted to the int that Add takes, so two presses give 5 + 5
    // = 10.
    EXPECT_EQ(meter->total, 10);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, WithoutATargetTheButtonCallsItsOwnObject) {
    auto* clear = Current().Find("Canvas/Clear");
    // A total other than zero is needed first, or the reset could not be seen.
    clear->GetComponent<FareMeter>()->total = 7;
    EXPECT_TRUE(clear->GetComponent<Button>()->Press());
    EXPECT_EQ(clear->GetComponent<FareMeter>()->total, 0);
}

TEST_F(ButtonTest, RefusesWhenNotInteractableDisabledOrInactive) {
    addFive->interactable = false;
    EXPECT_FALSE(addFive->Press());
    addFive->interactable = true;
    addFive->SetEnabled(false);
    EXPECT_FALSE(addFive->Press());
    addFive->SetEnabled(true);
    // The parent is switched off here, not the button: a button is inactive as soon as an object
    // above it is.
    Current().Find("Canvas")->SetActive(false);
    EXPECT_FALSE(addFive->Press());
    // None of the three refused presses may have reached the meter.
    EXPECT_EQ(meter->total, 0);
    EXPECT_EQ(DebugLog::Count("Button", engine::LogLevel::Error), 0u) << "refusing is not an error";
}

TEST_F(ButtonTest, BindingThatCannotBeCalledLogsOneErrorNamingButtonAndBinding) {
    struct Case {
        const char* button;
        const char* expected;
    };
    const Case cases[] = {
        {"Canvas/Broken", "Button /Canvas/Broken: binding FareMeter.Fly on /Meter failed: no operation FareMeter.Fly"},
        {"Canvas/Stray", "Button /Canvas/Stray: binding Radio.Play has no Radio component on /Meter"},
    };
    for (const Case& c : cases) {
        // The captured log is emptied for each case, so the size of 1 below counts the messages of
        // this press alone and rules out a second message at any level.
        DebugLog::ClearCaptured();
        EXPECT_FALSE(Current().Find(c.button)->GetComponent<Button>()->Press()) << c.button;
        EXPECT_EQ(DebugLog::Count(c.expected, engine::LogLevel::Error), 1u) << c.button;
        EXPECT_EQ(DebugLog::Captured().size(), 1u) << c.button;
    }
    // Here the binding itself is right and just the text cannot be read as an int. The method must
    // not be called with some default, so the total stays 0.
    addFive->argument = "five";
    EXPECT_FALSE(addFive->Press());
    EXPECT_TRUE(DebugLog::Contains("cannot read the argument \"five\""));
    EXPECT_EQ(meter->total, 0);
}

}  // namespace
