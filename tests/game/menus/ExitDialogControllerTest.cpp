/*
 * Checks the menu's own exit dialog against the platform's request to leave: the request is raised
 * through NativeUtility, the controller shows its Dialog child on the next frame, and No or Yes
 * settles it.
 */
#include <gtest/gtest.h>

#include "MenuTest.h"
#include "engine/app/Engine.h"
#include "platform/native/NativeUtility.h"

namespace {

using platform::NativeUtility;

// The controller sits on the active parent, so it runs while its Dialog child is hidden.
const char* kScene = R"({"name": "Exit", "objects": [
    {"name": "ExitDialog", "components": [{"type": "ExitDialogController"}], "children": [{"name": "Dialog", "active": false}]}
]})";

class ExitDialogControllerTest : public menus_test::MenuTest {
protected:
    void Open() {
        LoadScene("Exit", kScene);
        RunFrames(1);
    }
};

TEST_F(ExitDialogControllerTest, TheDialogShowsWhileThePlatformAsks) {
    Open();
    EXPECT_FALSE(Shown("ExitDialog/Dialog"));
    NativeUtility::ShowExitDialog();
    RunFrames(1);
    EXPECT_TRUE(Shown("ExitDialog/Dialog"));
}

TEST_F(ExitDialogControllerTest, ThePlatformDrawsNoDialogOverTheMenusOwnWhileTheMenuIsUp) {
    Open();
    NativeUtility::ShowExitDialog();
    RunFrames(1);
    EXPECT_TRUE(Shown("ExitDialog/Dialog"));
    EXPECT_FALSE(NativeUtility::IsPlatformExitDialogShown());
    Find("ExitDialog")->SetActive(false);  // the menu is gone: the platform asks by itself
    EXPECT_TRUE(NativeUtility::IsPlatformExitDialogShown());
}

TEST_F(ExitDialogControllerTest, NoClosesTheDialogAndTheGameGoesOn) {
    Open();
    NativeUtility::ShowExitDialog();
    RunFrames(1);
    Call("ExitDialog", "ExitDialogController.No");
    // No has to end the platform's request as well as hide the child, and no frame is needed for
    // either.
    EXPECT_FALSE(NativeUtility::IsExitDialogShown());
    EXPECT_FALSE(Shown("ExitDialog/Dialog"));
    EXPECT_FALSE(engine_->QuitRequested());
}

TEST_F(ExitDialogControllerTest, YesQuitsTheGame) {
    Open();
    NativeUtility::ShowExitDialog();
    RunFrames(1);
    Call("ExitDialog", "ExitDialogController.Yes");
    // The engine notes a quit request here, so the scene can still be checked after it.
    EXPECT_TRUE(engine_->QuitRequested());
    EXPECT_FALSE(Shown("ExitDialog/Dialog"));
}

}  // namespace
