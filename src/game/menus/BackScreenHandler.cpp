/*
 * Switches between menu screens when a back button is pressed, or when the back key is released
 * over the level selection. Both handlers check their references, play the button sound, show the
 * earlier screen and then hide the one being left.
 */
#include "game/menus/BackScreenHandler.h"

#include "engine/input/Input.h"
#include "engine/object/MethodRegistry.h"
#include "game/menus/MenuRefs.h"

namespace game {

void BackScreenHandler::RegisterOperations() {
    using engine::MethodRegistry;
    MethodRegistry::Bind<&BackScreenHandler::LevelBackButtonPressed>(kTypeName, "LevelBackButtonPressed");
    MethodRegistry::Bind<&BackScreenHandler::VehicleBackButtonPressed>(kTypeName, "VehicleBackButtonPressed");
}

void BackScreenHandler::Reflect(engine::FieldVisitor& v) {
    v("levelSelection", levelSelection);
    v("vehicleSelection", vehicleSelection);
    v("menuScreen", menuScreen);
    v("modeScreen", modeScreen);
    v("buttonSound", buttonSound);
}

void BackScreenHandler::Update() {
    if (!engine::Input::GetKeyUp(engine::Input::kBackKey)) return;
    // The key is handled for the level selection only; VehicleBackButtonPressed is not reached
    // from here.
    if (levelSelection && levelSelection->ActiveInHierarchy()) LevelBackButtonPressed();
}

void BackScreenHandler::LevelBackButtonPressed() {
    // Checked before anything changes, so with a reference missing no sound plays and the screens
    // stay as they were.
    if (!MenuRefs::Check(*this, "LevelBackButtonPressed",
                         {MENU_REF(levelSelection), MENU_REF(vehicleSelection), MENU_REF(modeScreen),
                          MENU_REF(buttonSound)}))
        return;
    buttonSound->Play();
    modeScreen->SetActive(true);
    levelSelection->SetActive(false);
    vehicleSelection->SetActive(false);
}

void BackScreenHandler::VehicleBackButtonPressed() {
    if (!MenuRefs::Check(*this, "VehicleBackButtonPressed",
                         {MENU_REF(vehicleSelection), MENU_REF(menuScreen), MENU_REF(buttonSound)}))
        return;
    buttonSound->Play();
    menuScreen->SetActive(true);
    vehicleSelection->SetActive(false);
}

}  // namespace game
