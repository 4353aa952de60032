// The two real gameplay scenes: every level of each mode opens without a single error line, and
// the level objects keep the arrangement the level controller, the vehicle manager and the HUD
// rely on (names by position, children 0 to 2, child 3 where a chase is set, countdowns on the
// pick-up points).
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "game/core/LevelModel.h"
#include "game/core/PointModel.h"
#include "game/core/SavedProgress.h"
#include "support/EngineTest.h"

namespace {

using game::SavedProgress;

// Joins the captured error lines, each on its own line. The result is empty when there are none,
// so comparing it with "" prints the offending lines on failure.
std::string ErrorLines() {
    std::string all;
    for (const engine::LogLine& line : engine::DebugLog::Captured())
        if (line.level == engine::LogLevel::Error) all += "\n  " + line.text;
    return all;
}

// The mode decides which preference holds the level number and how many levels are expected.
struct SceneCase {
    const char* scene;  // as the menus and the HUD spell it
    int mode;
};

class ScenesTest : public support::EngineTest, public ::testing::WithParamInterface<SceneCase> {
protected:
    // The preferences are written before the load so that the scene starts on the wanted level.
    // Clearing the log between the two keeps errors of an earlier level out of this one's result,
    // and the game second gives start-up code time to log its own.
    void OpenLevel(int level) {
        const SceneCase& c = GetParam();
        engine_->Prefs().SetInt(std::string(SavedProgress::kModeSelection), c.mode);
        engine_->Prefs().SetInt(std::string(c.mode == SavedProgress::kCityMode ? SavedProgress::kCurrentLevel
                                                                               : SavedProgress::kCurrentLevelChallenge),
                                level);
        engine::DebugLog::ClearCaptured();
        LoadRealScene(c.scene);
        RunGameSeconds(1.0);
    }
};

TEST_P(ScenesTest, EveryLevelOpensWithoutAnErrorLine) {
    const int levels = SavedProgress::LevelCount(GetParam().mode);
    // Levels count from 1, so the last one is included.
    for (int level = 1; level <= levels; ++level) {
        OpenLevel(level);
        const std::string active = "LevelController/Level_" + std::to_string(level);
        ASSERT_NE(Current().Find(active), nullptr) << active;
        EXPECT_TRUE(Current().Find(active)->ActiveInHierarchy()) << active;
        EXPECT_EQ(ErrorLines(), "") << GetParam().scene << " level " << level;
    }
}

TEST_P(ScenesTest, LevelObjectsKeepTheirArrangement) {
    OpenLevel(1);
    engine::GameObject* controller = Current().Find("LevelController");
    ASSERT_NE(controller, nullptr);
    // One child per level and nothing else, because a level is found by its position: child 0 must
    // be Level_1.
    ASSERT_EQ(controller->ChildCount(), static_cast<size_t>(SavedProgress::LevelCount(GetParam().mode)));
    for (size_t i = 0; i < controller->ChildCount(); ++i) {
        engine::GameObject* level = controller->GetChild(i);
        SCOPED_TRACE(level->Path());
        EXPECT_EQ(level->Name(), "Level_" + std::to_string(i + 1));
        auto* model = level->GetComponent<game::LevelModel>();
        ASSERT_NE(model, nullptr);
        ASSERT_GE(level->ChildCount(), 3u);
        // A chase of any kind needs a fourth child, at index 3.
        if (model->isCop || model->isSpy || model->isCriminal) {
            EXPECT_GE(level->ChildCount(), 4u);
        }
        // Pick-ups and drop-offs are told apart by PointModel: every child of child 1 carries one,
        // and no child of child 2 may.
        engine::GameObject* pickups = level->GetChild(1);
        for (size_t k = 0; k < pickups->ChildCount(); ++k)
            EXPECT_NE(pickups->GetChild(k)->GetComponent<game::PointModel>(), nullptr) << pickups->GetChild(k)->Path();
        engine::GameObject* dropoffs = level->GetChild(2);
        for (size_t k = 0; k < dropoffs->ChildCount(); ++k)
            EXPECT_EQ(dropoffs->GetChild(k)->GetComponent<game::PointModel>(), nullptr) << dropoffs->GetChild(k)->Path();
        // Each customer needs a drop-off, so a customerCount of 3 asks for at least three; extra
        // ones are allowed. Parking levels are exempt.
        if (model->isCustomer && !model->parkingLevel) {
            EXPECT_GE(dropoffs->ChildCount(), static_cast<size_t>(model->customerCount));
        }
        // The flag promises a cut scene, so the reference beside it must be set. A reference
        // without the flag is accepted.
        if (model->hasStartCutScene) {
            EXPECT_TRUE(model->startCutScene);
        }
        if (model->hasEndCutScene) {
            EXPECT_TRUE(model->endCutScene);
        }
    }
}

// The last two scene names differ only in the case of one letter, and so do the test names made
// from them.
INSTANTIATE_TEST_SUITE_P(Gameplay, ScenesTest,
                         ::testing::Values(SceneCase{"GamePlay", SavedProgress::kCityMode},
                                           SceneCase{"GamePlay_stunt", SavedProgress::kChallengeMode},
                                           SceneCase{"Gameplay_stunt", SavedProgress::kChallengeMode}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
