#include "game/menus/BackScreenHandler.h"

#include "engine/input/Input.h"
#include "engine/object/MethodRegistry.h"
#include "game/menus/MenuRefs.h"

namespace game {

void BackScreenHandler::RegisterOperations() {
    using engine::MethodRegistry;
    MethodRegistry::Bind<&BackScreenHandler::level_backButtonPressed>(kTypeName, "level_backButtonPressed");
    MethodRegistry::Bind<&BackScreenHandler::vehicle_backButtonPressed>(kTypeName, "vehicle_backButtonPressed");
}

void BackScreenHandler::Reflect(engine::FieldVisitor& v) {
    v("levelselection", levelselection);
    v("bikeselection", bikeselection);
    v("menuscreen", menuscreen);
    v("modeScreen", modeScreen);
    v("buttonSound", buttonSound);
}

void BackScreenHandler::Update() {
    if (!engine::Input::GetKeyUp(engine::Input::kBackKey)) return;
    if (levelselection && levelselection->ActiveInHierarchy()) level_backButtonPressed();
}

void BackScreenHandler::level_backButtonPressed() {
    if (!MenuRefs::Check(*this, "level_backButtonPressed",
                         {MENU_REF(levelselection), MENU_REF(bikeselection), MENU_REF(modeScreen),
                          MENU_REF(buttonSound)}))
        return;
    buttonSound->Play();
    modeScreen->SetActive(true);
    levelselection->SetActive(false);
    bikeselection->SetActive(false);
}

void BackScreenHandler::vehicle_backButtonPressed() {
    if (!MenuRefs::Check(*this, "vehicle_backButtonPressed",
                         {MENU_REF(bikeselection), MENU_REF(menuscreen), MENU_REF(buttonSound)}))
        return;
    buttonSound->Play();
    menuscreen->SetActive(true);
    bikeselection->SetActive(false);
}

}  // namespace game
