// Every screen and dialog of the game, walked as a player reaches them, on the desktop window
// sizes and the phone shapes: no control a finger can reach (nor a garage stat bar) lies under an
// ad frame that is on screen at that moment.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiTree.h"
#include "game/core/GameSettings.h"
#include "game/hud/SteeringWheel.h"
#include "game/menus/MenuTest.h"
#include "platform/ads/AdFrames.h"
#include "platform/ads/BigBannerAd.h"
#include "platform/ads/LocalAdService.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
    float dpi;
};

// Each name also becomes part of a test name, so two names must still differ once their
// punctuation has turned into underscores.
constexpr Shape kShapes[] = {
    {"desktop 1280x720", 1280, 720, 160}, {"desktop 1366x768", 1366, 768, 160}, {"desktop 1024x768", 1024, 768, 160},
    {"phone 16:9", 1920, 1080, 480},      {"phone 19.5:9", 2340, 1080, 420},    {"tablet 4:3", 2048, 1536, 320},
};

// The comparisons are strict, so rectangles that merely touch do not overlap: a banner from y 0 to
// 50 leaves a button that starts at y 50 clear.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class AdLayoutTest : public menus_test::MenuTest {
protected:
    // A control on screen: an active button (or the steering wheel) that nothing covers at its
    // centre. A modal dialog's buttons count, and so do those it shuts out for a while (the pedals
    // beside the pause dialog): an ad over them looks no better.
    static bool Reachable(const engine::UiTree& tree, const engine::UiElement& e) {
        // The wheel counts wherever it is in the tree, without the hit test that buttons go
        // through.
        if (e.object->GetComponent<game::SteeringWheel>()) return true;
        auto* button = e.object->GetComponent<engine::Button>();
        // Comparing with this very button, not just with null, drops one whose centre is taken by
        // another button.
        return button && button->Enabled() && engine::UiEventSystem::ButtonAt(tree, e.screen.Center()) == button;
    }

    // Stat bars are not buttons, so Reachable passes them over; they are picked out by path
    // instead. Both parts must match: the prefix alone would also take in whatever else sits under
    // Stats.
    static bool MustStayClear(const engine::UiElement& e) {
        static const std::string kStats = "/Menu/Garage/Stats";
        return e.object->Path().starts_with(kStats) && e.object->Path().find("/Segment_") != std::string::npos;
    }

    // Checks the screen as it is; `what` names it in a failure.
    void Check(const std::string& what) {
        SCOPED_TRACE(what);
        // A frame runs first so that a change made just before the call, such as a SetActive, is
        // in place when the ads and the controls are read.
        RunFrames(1);
        const platform::AdFrames::Shown ads = platform::AdFrames::OnScreen(engine_->Device());
        std::vector<engine::UiRect> frames;
        // Either frame may be absent. With neither on screen the list stays empty and the loop
        // below only counts reachable controls.
        if (ads.banner) frames.push_back(*ads.banner);
        if (ads.largeBanner) frames.push_back(*ads.largeBanner);
        engine::UiTree tree;
        tree.Collect(Current());
        int reachable = 0;
        for (const engine::UiElement& e : tree.Elements()) {
            const bool reach = Reachable(tree, e);
            reachable += reach ? 1 : 0;
            if (!reach && !MustStayClear(e)) continue;
            for (const engine::UiRect& frame : frames) EXPECT_FALSE(Overlap(e.screen, frame)) << "an ad covers " << e.object->Path();
        }
        // Guards against an empty pass: a screen that failed to open would have no control for an
        // ad to cover.
        EXPECT_GT(reachable, 0) << "nothing to tap";
        ++checked_;
    }

    // Holds the key for one frame and releases it for another, so that a later call is a fresh
    // press and not a key still held down.
    void Back() {
        engine::Input::SetKey(engine::Input::kBackKey, true);
        RunFrames(1);
        engine::Input::SetKey(engine::Input::kBackKey, false);
        RunFrames(1);
    }

    // Gives the scene change up to 600 frames. A failed ASSERT leaves only this helper, so the
    // calling walk carries on and may report further failures that follow from the first.
    void WaitForScene(const std::string& name) {
        for (int i = 0; i < 600 && Current().Name() != name; ++i) RunFrames(1);
        ASSERT_EQ(Current().Name(), name);
        RunFrames(1);
    }

    // Walks from a first start to the press that opens level 1, which WalkLevel then waits for.
    // The order matters: each press relies on the screen that the step before it left open.
    void WalkMenus() {
        LoadRealScene("MainMenu");
        RunFrames(2);
        ASSERT_TRUE(Shown("Consent/Dialog"));
        Check("consent");
        Press("Consent/Dialog/No");
        ASSERT_TRUE(Shown("DailyRewards/Panel"));
        Check("daily reward calendar");
        Press("DailyRewards/Panel/Claim");
        Check("daily reward pop-up");
        Press("DailyRewards/Popup/OK");
        Press("DailyRewards/Panel/Close");
        Check("main menu");
        Back();
        ASSERT_TRUE(Shown("ExitDialog/Dialog"));
        Check("exit dialog");
        Press("ExitDialog/Dialog/No");
        Press("Menu/MainMenu/Settings");
        Check("settings");
        Press("Menu/Settings/Close");

        Press("Menu/MainMenu/Play");
        Check("garage");
        // The panel is switched on by hand, so no car has to be bought, and off again before the
        // walk goes on so that it cannot cover the controls pressed next.
        Find("Menu/Garage/Purchased")->SetActive(true);
        Check("garage purchase panel");
        Find("Menu/Garage/Purchased")->SetActive(false);
        Press("Menu/Garage/Back");
        Check("main menu after the garage");
        Press("Menu/MainMenu/Play");
        Press("Menu/Garage/Select");
        Check("mode selection");
        Press("Menu/ModeSelection/CityCard");
        Check("city levels");
        // Level 4 answers with the video offer and the level list stays open, so the walk can go
        // on from there.
        Press("Menu/CityLevels/Levels/Level_4");
        ASSERT_TRUE(Shown("Menu/CityLevels/WatchVideo"));
        Check("city levels with the video offer");
        // The challenge list is swapped in directly instead of going back through mode selection.
        // The city list has to return afterwards, because the Level_1 button pressed last belongs
        // to it.
        Find("Menu/CityLevels")->SetActive(false);
        Find("Menu/ChallengeLevels")->SetActive(true);
        Check("challenge levels");
        Find("Menu/ChallengeLevels")->SetActive(false);
        Find("Menu/CityLevels")->SetActive(true);
        Press("Menu/CityLevels/Levels/Level_1");
    }

    // Finishes a rewarded video if one is the current overlay and otherwise does nothing.
    void Complete() {
        auto& ads = platform::LocalAdService::Instance();
        if (ads.CurrentOverlay() == platform::LocalAdService::Overlay::RewardedVideo) ads.CompleteRewardedVideo();
    }

    // Needs the level that WalkMenus started. It takes one level through pause, both ways of
    // failing, a restart and completion, then returns to the menus to repeat their checks with the
    // banner on.
    void WalkLevel() {
        WaitForScene("GamePlay");
        RunGameSeconds(1.5);
        ASSERT_TRUE(Shown("HUD/ObjectiveDialog"));
        Check("objective");
        Press("HUD/ObjectiveDialog/OkButton");
        RunGameSeconds(0.5);
        Check("in play");
        // Setting 2 brings up the wheel, as the ASSERT confirms. It goes back to 0 after the check
        // so that the remaining screens are seen without it.
        game::GameSettings::Set(game::GameSettings::Setting::Steering, 2);
        RunFrames(1);
        ASSERT_TRUE(Shown("HUD/GameControls/Wheel"));
        Check("in play with the steering wheel");
        game::GameSettings::Set(game::GameSettings::Setting::Steering, 0);
        Call("HUD", "HudController.ShowRateUsDialog");
        Check("rate prompt");
        Press("HUD/RateUsDialog/LaterButton");
        Press("HUD/GameControls/PauseButton");
        Check("pause");
        Press("HUD/PauseDialog/ResumeButton");
        Check("in play after the pause");
        // End states are called by name on the HUD, which spares the test from playing until time
        // or fuel runs out. The fail dialog is then given three game seconds to appear.
        Call("HUD", "HudController.ShowTimeOverScreen");
        RunGameSeconds(3);
        ASSERT_TRUE(Shown("HUD/LevelFailDialog/ExtraTimeOffer"));
        Check("fail dialog with the extra-time offer");
        Press("HUD/LevelFailDialog/ExtraTimeOffer");
        Complete();
        Check("in play after the extra time");
        Call("HUD", "HudController.ShowFuelEndedScreen");
        RunGameSeconds(3);
        Check("fail dialog after running dry");
        Call("HUD", "HudController.RestartLevel");
        // The scene being left has the same name as the one awaited, so WaitForScene alone could
        // return before the reload. These frames let the restart begin first.
        RunFrames(2);
        WaitForScene("GamePlay");
        RunGameSeconds(1.5);
        Press("HUD/ObjectiveDialog/OkButton");
        Call("HUD", "HudController.ShowCompleteDialog");
        Check("complete dialog");
        // Back in the menus the small banner stays on: the garage, then the main menu below it.
        Press("HUD/LevelCompleteDialog/NextButton");
        RunFrames(2);
        WaitForScene("MainMenu");
        ASSERT_TRUE(Shown("Menu/Garage"));
        Check("garage after a level");
        Press("Menu/Garage/Back");
        // Without a banner on screen the checks that follow would have no frame to compare with
        // and would prove nothing about it.
        ASSERT_TRUE(platform::LocalAdService::Instance().IsBannerShown());
        Check("main menu after a level");
        Press("Menu/MainMenu/Settings");
        Check("settings after a level");
        Press("Menu/Settings/Close");
        Press("Menu/MainMenu/DailyReward");
        ASSERT_TRUE(Shown("DailyRewards/Panel"));
        Check("daily reward calendar after a level");
        Press("DailyRewards/Panel/Close");
        Back();
        ASSERT_TRUE(Shown("ExitDialog/Dialog"));
        Check("exit dialog after a level");
    }

    int checked_ = 0;
};

// One shape a run, so the shapes are walked side by side.
class AdLayoutOnShapeTest : public AdLayoutTest, public ::testing::WithParamInterface<Shape> {};

// The device has to be complete before StartEngine, since the engine starts with it. A full walk
// makes 28 checks, 13 in the menus and 15 in the level, so the floor of 20 cannot be met by the
// menus alone.
TEST_P(AdLayoutOnShapeTest, NoAdFrameCoversAControlOnAnyScreen) {
    const Shape& shape = GetParam();
    engine::DeviceInfo device = DefaultDevice();
    device.screenWidth = shape.width;
    device.screenHeight = shape.height;
    device.dpi = shape.dpi;
    StartEngine(device);
    WalkMenus();
    WalkLevel();
    EXPECT_GE(checked_, 20);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "phone 19.5:9"
// becomes "phone_19_5_9".
INSTANTIATE_TEST_SUITE_P(Shapes, AdLayoutOnShapeTest, ::testing::ValuesIn(kShapes), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The walk above means something only if the frames are where the overlay draws them: the banner
// along the bottom edge, the large banner at the right, both inside the screen.
TEST_F(AdLayoutTest, TheFramesLieInsideTheScreen) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        const engine::DeviceInfo device{0, shape.width, shape.height, shape.dpi};
        const engine::UiRect banner = platform::AdFrames::Banner(device);
        // UiRect counts y upwards from the bottom of the screen, so 0 means flush with the lower
        // edge.
        EXPECT_EQ(banner.y, 0);
        EXPECT_NEAR(banner.Center().x, shape.width / 2.0f, 1);
        EXPECT_LT(banner.width, shape.width);
        const engine::UiRect large =
            platform::AdFrames::LargeBanner(platform::BigBannerAd::Geometry(platform::BigBannerPosition::Right, device), device);
        // On a 1280 x 720 screen the large banner must start right of x 768, end by 1280 and be
        // about 360 high.
        EXPECT_GT(large.x, shape.width * 0.6f);
        EXPECT_LE(large.x + large.width, static_cast<float>(shape.width));
        EXPECT_NEAR(large.Center().y, shape.height / 2.0f, 4);
        EXPECT_NEAR(large.height, shape.height / 2.0f, 4);
    }
}

}  // namespace
