#pragma once
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "support/EngineTest.h"

namespace menus_test {

// A headless engine for the menu screens, with the process-wide state they touch (ads, native
// dialogs, analytics, the opened web pages, the next-level flag, the reward date) set back to a
// fresh start before and after each test.
class MenuTest : public support::EngineTest {
protected:
    static constexpr int kToday = 20000;  // days since 1970, fixed so rewards do not follow the clock

    void SetUp() override;
    void TearDown() override;

    engine::GameObject* Find(const std::string& path);
    bool Shown(const std::string& path);  // active in the hierarchy
    std::string TextAt(const std::string& path);
    // Presses the button at `path` as a tap would; false when it did not act.
    bool Press(const std::string& path);
    // Calls a bound operation ("Type.Method") on the object at `path`; fails the test if it cannot.
    void Call(const std::string& path, const std::string& method, const std::string& arg = "");
    bool Playing(const std::string& soundPath);

    static const std::vector<std::string>& Analytics();
    static bool Logged(const std::string& analyticsEvent);
    static size_t ErrorCount();

private:
    static void ResetProcessState();
};

}  // namespace menus_test
