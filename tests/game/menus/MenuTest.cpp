/*
 * Gives the menu tests a clean process state and helpers that act on scene objects by path. The
 * helpers look objects up through Find, which records a failure for a missing object but still
 * returns null, so the callers fall back to false or empty text instead of crashing. The reset
 * runs after the engine's own setup and again after its teardown, so changes made during teardown
 * do not reach the next test.
 */
#include "MenuTest.h"

#include <algorithm>

#include "engine/app/WebPage.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/menus/MainMenuController.h"
#include "platform/ads/AdsUtility.h"
#include "platform/ads/BigBannerAd.h"
#include "platform/ads/LocalAdService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/native/NativeUtility.h"
#include "platform/rewards/DailyRewardClock.h"

namespace menus_test {

// These singletons and statics outlive a test. Any new process-wide state that a menu script
// touches has to be added here, or results will depend on test order.
void MenuTest::ResetProcessState() {
    platform::LocalAdService::Instance().Reset();
    platform::NativeUtility::Reset();
    platform::AdsUtility::adCounter = 0;
    platform::BigBannerAd::consent = true;
    platform::AnalyticsService::Instance().Clear();
    engine::WebPage::ClearOpened();
    game::GameConstants::isNext = false;
    game::MainMenuController::current.Reset();
}

void MenuTest::SetUp() {
    EngineTest::SetUp();
    ResetProcessState();
    platform::DailyRewardClock::SetToday(kToday);
}

void MenuTest::TearDown() {
    EngineTest::TearDown();
    ResetProcessState();
    platform::DailyRewardClock::UseSystemDate();
}

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
engine::GameObject* MenuTest::Find(const std::string& path) {
    engine::GameObject* object = Current().Find(path);
    EXPECT_NE(object, nullptr) << "no object at " << path;
    return object;
}

bool MenuTest::Shown(const std::string& path) {
    engine::GameObject* object = Find(path);
    return object && object->ActiveInHierarchy();
}

std::string MenuTest::TextAt(const std::string& path) {
    engine::GameObject* object = Find(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    EXPECT_NE(text, nullptr) << path << " has no Text";
    return text ? text->GetText() : std::string();
}

// A missing button records a failure, but a button that refuses the press only returns false.
// Tests can therefore expect false for a locked button.
bool MenuTest::Press(const std::string& path) {
    engine::GameObject* object = Find(path);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    EXPECT_NE(button, nullptr) << path << " has no Button";
    return button && button->Press();
}

// For "MainMenuController.MoreGames", the text before the dot selects the component and the full
// name goes to the registry. The first matching component gets the call; reaching the end of the
// loop means there was none. A failed ASSERT here leaves only this helper, so the calling test
// carries on.
void MenuTest::Call(const std::string& path, const std::string& method, const std::string& arg) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr);
    const std::string type = method.substr(0, method.find('.'));
    for (const auto& c : object->Components())
        if (type == c->TypeName()) {
            std::string error;
            EXPECT_TRUE(engine::MethodRegistry::Invoke(*c, method, arg, error)) << method << ": " << error;
            return;
        }
    ADD_FAILURE() << path << " has no " << type;
}

// An object without an AudioSource counts as silent and records no failure, unlike a missing
// object.
bool MenuTest::Playing(const std::string& soundPath) {
    engine::GameObject* object = Find(soundPath);
    auto* source = object ? object->GetComponent<engine::AudioSource>() : nullptr;
    return source && source->IsPlaying();
}

const std::vector<std::string>& MenuTest::Analytics() { return platform::AnalyticsService::Instance().Events(); }

bool MenuTest::Logged(const std::string& analyticsEvent) {
    const auto& events = Analytics();
    return std::find(events.begin(), events.end(), analyticsEvent) != events.end();
}

// Counts from the last time the captured log was cleared, so clear it just before the step under
// test.
size_t MenuTest::ErrorCount() {
    size_t errors = 0;
    for (const engine::LogLine& line : engine::DebugLog::Captured())
        if (line.level == engine::LogLevel::Error) ++errors;
    return errors;
}

}  // namespace menus_test
