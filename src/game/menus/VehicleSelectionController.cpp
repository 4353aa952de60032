/*
 * Lets the player browse, buy and choose a vehicle, and turns the camera around it. mainCar is the
 * vehicle on show, and the member-pointer tables below lead from its number to its model, price,
 * ownership flag and stat bars. Start loads the saved choice and ownership flags before the first
 * ShowVehicle, which the arrow buttons then call with the neighbouring number. Purchases and video
 * rewards go to the saved store first and are then read back into the coin label. Update gathers
 * one frame of touches and hands them to TurnShowroom, unless the back key closes the screen
 * first.
 */
#include "game/menus/VehicleSelectionController.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"
#include "engine/log/DebugLog.h"
#include "engine/object/MethodRegistry.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/SavedProgress.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/MenuRefs.h"
#include "platform/ads/AdsUtility.h"
#include "platform/ads/LocalAdService.h"
#include "platform/analytics/CustomAnalytics.h"

namespace game {

namespace {

using VSC = VehicleSelectionController;
using IntField = int VSC::*;
using ObjectField = engine::Ref<engine::GameObject> VSC::*;

// In this and the following tables, position i belongs to vehicle i + 1. The orders must agree, or
// one vehicle would appear with another's price, flag or bars.
constexpr std::array<ObjectField, 6> kModels = {&VSC::taxi1, &VSC::taxi2, &VSC::taxi3,
                                                &VSC::taxi4, &VSC::taxi5, &VSC::taxi6};
constexpr std::array<IntField, 6> kUnlocked = {&VSC::taxi1Unlocked, &VSC::taxi2Unlocked, &VSC::taxi3Unlocked,
                                               &VSC::taxi4Unlocked, &VSC::taxi5Unlocked, &VSC::taxi6Unlocked};
constexpr std::array<IntField, 6> kPrices = {&VSC::taxi1Amount, &VSC::taxi2Amount, &VSC::taxi3Amount,
                                             &VSC::taxi4Amount, &VSC::taxi5Amount, &VSC::taxi6Amount};
// One row for each stat, one column for each vehicle. ShowStatBars asks for the rows by number, so
// reordering them here would put values on the wrong bars.
constexpr std::array<std::array<IntField, 6>, 4> kBars = {{
    {&VSC::taxi1Acceleration, &VSC::taxi2Acceleration, &VSC::taxi3Acceleration, &VSC::taxi4Acceleration, &VSC::taxi5Acceleration, &VSC::taxi6Acceleration},
    {&VSC::taxi1Control, &VSC::taxi2Control, &VSC::taxi3Control, &VSC::taxi4Control, &VSC::taxi5Control, &VSC::taxi6Control},
    {&VSC::taxi1Strength, &VSC::taxi2Strength, &VSC::taxi3Strength, &VSC::taxi4Strength, &VSC::taxi5Strength, &VSC::taxi6Strength},
    {&VSC::taxi1Fuel, &VSC::taxi2Fuel, &VSC::taxi3Fuel, &VSC::taxi4Fuel, &VSC::taxi5Fuel, &VSC::taxi6Fuel},
}};

// Vehicle numbers outside 2 to 6 count as vehicle 1.
size_t IndexOf(int n) { return n >= 2 && n <= VSC::kVehicleCount ? static_cast<size_t>(n - 1) : 0; }

// The clamp matters because callers derive t from the frame time: 5 * dt passes 1 once a frame
// takes longer than 0.2 seconds, and the result would then overshoot b.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Skips an empty reference silently, for places where one missing object should not keep the
// remaining steps from running.
void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The registry gets the quoted names, not the C++ identifiers, so renaming a method alone leaves
// its registered name as it was.
void VehicleSelectionController::RegisterOperations() {
    using engine::MethodRegistry;
    MethodRegistry::Bind<&VSC::LeftButtonClicked>(kTypeName, "LeftButtonClicked");
    MethodRegistry::Bind<&VSC::RightButtonClicked>(kTypeName, "RightButtonClicked");
    MethodRegistry::Bind<&VSC::SelectButtonClicked>(kTypeName, "SelectButtonClicked");
    MethodRegistry::Bind<&VSC::UnlockButtonClicked>(kTypeName, "UnlockButtonClicked");
    MethodRegistry::Bind<&VSC::BackButtonClicked>(kTypeName, "BackButtonClicked");
    MethodRegistry::Bind<&VSC::WatchVideoForCoins>(kTypeName, "WatchVideoForCoins");
    MethodRegistry::Bind<&VSC::RewardedVideoComplete>(kTypeName, "RewardedVideoComplete");
    MethodRegistry::Bind<&VSC::ShowInfoDialog>(kTypeName, "ShowInfoDialog");
    MethodRegistry::Bind<&VSC::ClosePurchasePanel>(kTypeName, "ClosePurchasePanel");
    MethodRegistry::Bind<&VSC::Drag>(kTypeName, "Drag");
    MethodRegistry::Bind<&VSC::HoldStill>(kTypeName, "HoldStill");
}

// mainCar and the unlocked flags are left out on purpose of the saved store: Start fills both from
// it. turnRate is left out too, and builds up from 0 in TurnShowroom.
void VehicleSelectionController::Reflect(engine::FieldVisitor& v) {
    v("taxi1", taxi1); v("taxi2", taxi2); v("taxi3", taxi3);
    v("taxi4", taxi4); v("taxi5", taxi5); v("taxi6", taxi6);
    v("taxi1Amount", taxi1Amount); v("taxi2Amount", taxi2Amount); v("taxi3Amount", taxi3Amount);
    v("taxi4Amount", taxi4Amount); v("taxi5Amount", taxi5Amount); v("taxi6Amount", taxi6Amount);
    v("taxi1Acceleration", taxi1Acceleration); v("taxi2Acceleration", taxi2Acceleration); v("taxi3Acceleration", taxi3Acceleration);
    v("taxi4Acceleration", taxi4Acceleration); v("taxi5Acceleration", taxi5Acceleration); v("taxi6Acceleration", taxi6Acceleration);
    v("taxi1Control", taxi1Control); v("taxi2Control", taxi2Control); v("taxi3Control", taxi3Control);
    v("taxi4Control", taxi4Control); v("taxi5Control", taxi5Control); v("taxi6Control", taxi6Control);
    v("taxi1Strength", taxi1Strength); v("taxi2Strength", taxi2Strength); v("taxi3Strength", taxi3Strength);
    v("taxi4Strength", taxi4Strength); v("taxi5Strength", taxi5Strength); v("taxi6Strength", taxi6Strength);
    v("taxi1Fuel", taxi1Fuel); v("taxi2Fuel", taxi2Fuel); v("taxi3Fuel", taxi3Fuel);
    v("taxi4Fuel", taxi4Fuel); v("taxi5Fuel", taxi5Fuel); v("taxi6Fuel", taxi6Fuel);
    v("btnLeft", btnLeft); v("btnRight", btnRight);
    v("iconLock", iconLock); v("priceLabel", priceLabel); v("btnUnlock", btnUnlock); v("btnSelect", btnSelect);
    v("acceleration", acceleration); v("controls", controls); v("strength", strength); v("fuel", fuel);
    v("myCoinsTxt", myCoinsTxt); v("taxiCoinsTxt", taxiCoinsTxt); v("strengthTxt", strengthTxt);
    v("infoDialog", infoDialog);
    v("mainMenuCanvas", mainMenuCanvas); v("levelSelectionCanvas", levelSelectionCanvas);
    v("vehicleSelectionCanvas", vehicleSelectionCanvas); v("garage", garage);
    v("selectionMusic", selectionMusic); v("mainMenuMusic", mainMenuMusic);
    v("buttonSound", buttonSound); v("scrollSound", scrollSound); v("trailBikeSound", trailBikeSound);
    v("cameraRotateSpeed", cameraRotateSpeed);
}

engine::Ref<engine::GameObject>& VSC::Model(int n) { return this->*kModels[IndexOf(n)]; }
// Returns a reference so that Start and UnlockButtonClicked can write the flag through the same
// table that Unlocked reads.
int& VSC::UnlockedFlag(int n) { return this->*kUnlocked[IndexOf(n)]; }
int VSC::Unlocked(int n) const { return this->*kUnlocked[IndexOf(n)]; }
int VSC::Price(int n) const { return this->*kPrices[IndexOf(n)]; }

// An unknown bar gives length 0, while an unknown vehicle falls back to vehicle 1. BarLength(2,
// 4), for example, takes row 2 and column 3, which is taxi4Strength.
int VSC::BarLength(int bar, int n) const {
    if (bar < 0 || bar >= static_cast<int>(kBars.size())) return 0;
    return this->*kBars[static_cast<size_t>(bar)][IndexOf(n)];
}

// --- Lifecycle ---------------------------------------------------------------------------------

void VSC::OnEnable() {
    if (MenuRefs::Check(*this, "opening the garage", {MENU_REF(mainMenuCanvas), MENU_REF(levelSelectionCanvas)})) {
        mainMenuCanvas->SetActive(false);
        levelSelectionCanvas->SetActive(false);
    }
    // Every entry, not just the first: the back action switched the menu music back on.
    SwitchMusicToGarage();
    // Paired with the Unsubscribe in OnDisable: the subscription refers to this object, and it
    // lasts only while the component is enabled.
    platform::LocalAdService::Instance().RewardedVideoCompleted.Subscribe<&VSC::RewardedVideoComplete>(this);
}

// Hiding the garage stops the message box's timer, which would leave the box up on the next visit.
void VSC::OnDisable() {
    platform::LocalAdService::Instance().RewardedVideoCompleted.Unsubscribe(this);
    SetShown(infoDialog, false);
}

// The flags must be loaded before ShowVehicle runs, because it chooses between the lock and the
// select button from them. A scene with missing references still gets its music and coin label
// before the vehicle display is given up.
void VSC::Start() {
    SetShown(mainMenuCanvas, false);
    SetShown(levelSelectionCanvas, false);
    SwitchMusicToGarage();
    mainCar = SavedProgress::CurrentTaxi();
    engine::PrefsStore& prefs = engine::Prefs();
    for (int n = 1; n <= kVehicleCount; ++n) UnlockedFlag(n) = prefs.GetInt(SavedProgress::TaxiUnlockedKey(n));
    ShowMyCoins();
    if (CanShowVehicles("showing the first vehicle")) ShowVehicle(mainCar);
}

// Sets both objects to a fixed state instead of toggling them, so running it from OnEnable and
// again from Start does no harm.
void VSC::SwitchMusicToGarage() {
    SetShown(selectionMusic, true);
    SetShown(mainMenuMusic, false);
}

// Reads the amount from the store each time and keeps no copy, so callers must save a new balance
// before calling this.
void VSC::ShowMyCoins() {
    if (!MenuRefs::Check(*this, "the coin label", {MENU_REF(myCoinsTxt)})) return;
    myCoinsTxt->SetText(std::to_string(engine::Prefs().GetInt(SavedProgress::kMyCoins)));
}

// --- Showing a vehicle -------------------------------------------------------------------------

bool VSC::CanShowVehicles(std::string_view operation) {
    // Covers every reference that ShowVehicle, ShowLock and ShowStatBars use without a test of
    // their own. Anything new that they dereference has to be added to this list as well.
    return MenuRefs::Check(*this, operation,
                           {MENU_REF(taxi1), MENU_REF(taxi2), MENU_REF(taxi3), MENU_REF(taxi4), MENU_REF(taxi5),
                            MENU_REF(taxi6), MENU_REF(taxiCoinsTxt), MENU_REF(strengthTxt), MENU_REF(iconLock),
                            MENU_REF(priceLabel), MENU_REF(btnUnlock), MENU_REF(btnSelect), MENU_REF(acceleration),
                            MENU_REF(controls), MENU_REF(strength), MENU_REF(fuel), MENU_REF(btnLeft),
                            MENU_REF(btnRight)});
}

// Callers must have passed CanShowVehicles first. This is also where browsing moves mainCar, so
// the current number and the visible model change together.
void VSC::ShowVehicle(int n) {
    // Brings the number into 1 to 6 before it is stored: 4 becomes index 3 and then 4 again, while
    // 9 becomes index 0 and then 1.
    n = static_cast<int>(IndexOf(n)) + 1;
    mainCar = n;
    for (int i = 1; i <= kVehicleCount; ++i) Model(i)->SetActive(i == n);
    taxiCoinsTxt->SetText(std::to_string(Price(n)));
    strengthTxt->SetText("Strength: " + std::to_string(SavedProgress::TaxiStrength(n)));
    ShowLock(Unlocked(n));
    ShowStatBars(n);
    // The arrows vanish at the two ends, which matches the range tests in LeftButtonClicked and
    // RightButtonClicked.
    btnLeft->SetActive(n != 1);
    btnRight->SetActive(n != kVehicleCount);
}

// Only the value 1 means owned; any other stored number shows the lock, the price and the unlock
// button. The select button is always the opposite of those three.
void VSC::ShowLock(int flag) {
    const bool owned = flag == 1;
    iconLock->SetActive(!owned);
    priceLabel->SetActive(!owned);
    btnUnlock->SetActive(!owned);
    btnSelect->SetActive(owned);
}

void VSC::ShowStatBars(int n) {
    ShowBar(*acceleration, BarLength(0, n));
    ShowBar(*controls, BarLength(1, n));
    ShowBar(*strength, BarLength(2, n));
    ShowBar(*fuel, BarLength(3, n));
}

// The bar's children are its segments, lit from child 0 upwards. All are switched off first, or a
// shorter bar would keep segments from the vehicle shown before. With 14 children, a length of 9
// lights children 0 to 8, a length of 20 lights all 14, and 0 or less lights none.
void VSC::ShowBar(engine::GameObject& bar, int length) {
    const int segments = static_cast<int>(bar.ChildCount());
    for (int i = 0; i < segments; ++i) bar.GetChild(static_cast<size_t>(i))->SetActive(false);
    for (int i = 0; i < std::min(length, segments); ++i) bar.GetChild(static_cast<size_t>(i))->SetActive(true);
}

// --- Browsing ----------------------------------------------------------------------------------

void VSC::LeftButtonClicked() {
    if (mainCar <= 1) {
        engine::DebugLog::Error("VehicleSelectionController: no vehicle left of vehicle {}", mainCar);
        return;
    }
    // Everything is checked before the sound plays, so a missing reference leaves both the view
    // and mainCar unchanged.
    if (!CanShowVehicles("LeftButtonClicked") || !MenuRefs::Check(*this, "LeftButtonClicked",
                                                                  {MENU_REF(scrollSound), MENU_REF(trailBikeSound)}))
        return;
    scrollSound->Play();
    ShowVehicle(mainCar - 1);
    // ShowVehicle has already updated mainCar, so this tests the vehicle arrived at: the sound
    // plays on the step from 3 to 2.
    if (mainCar == 2) trailBikeSound->Play();
}

void VSC::RightButtonClicked() {
    // Without this test, ShowVehicle(7) would fall back to vehicle 1 and a press at the last
    // vehicle would jump to the first.
    if (mainCar >= kVehicleCount) {
        engine::DebugLog::Error("VehicleSelectionController: no vehicle right of vehicle {}", mainCar);
        return;
    }
    if (!CanShowVehicles("RightButtonClicked") ||
        !MenuRefs::Check(*this, "RightButtonClicked", {MENU_REF(scrollSound)}))
        return;
    scrollSound->Play();
    ShowVehicle(mainCar + 1);
}

// --- Choosing and buying -----------------------------------------------------------------------

void VSC::SelectButtonClicked() {
    // The next screen belongs to another controller. A missing controller and a missing canvas
    // both end as a null pointer here, so the single named entry in the check below covers either
    // case.
    MainMenuController* menu = MainMenuController::current.Get();
    engine::GameObject* modeSelection = menu ? menu->modeSelectionCanvas.Get() : nullptr;
    if (!MenuRefs::Check(*this, "SelectButtonClicked",
                         {MENU_REF(buttonSound), MENU_REF(vehicleSelectionCanvas), MENU_REF(garage),
                          {"MainMenuController.current.modeSelectionCanvas", modeSelection != nullptr}}))
        return;
    buttonSound->Play();
    engine::Prefs().SetInt(SavedProgress::kCurrentTaxi, mainCar);
    // Hiding the canvas this component sits on disables it, so OnDisable then ends the video
    // subscription and closes the message box.
    vehicleSelectionCanvas->SetActive(false);
    garage->SetActive(false);
    modeSelection->SetActive(true);
}

void VSC::UnlockButtonClicked() {
    // All references are checked up front, including those only one outcome needs, so no missing
    // object can interrupt the work after the coins are spent.
    if (!MenuRefs::Check(*this, "UnlockButtonClicked",
                         {MENU_REF(iconLock), MENU_REF(priceLabel), MENU_REF(btnUnlock), MENU_REF(btnSelect),
                          MENU_REF(levelSelectionCanvas), MENU_REF(buttonSound), MENU_REF(infoDialog)}))
        return;
    // Normalised once, so that the price, the saved key and the flag all refer to the same
    // vehicle.
    const int n = static_cast<int>(IndexOf(mainCar)) + 1;
    const int price = Price(n);
    engine::PrefsStore& prefs = engine::Prefs();
    const int coins = SavedProgress::Coins();
    // Having exactly the price is enough: 300 coins against a price of 300 go through and leave 0.
    if (coins < price) {
        ShowInfoDialog(kNotEnoughCoins);
        return;
    }
    {
        // The coins and the vehicle they bought land together or not at all.
        engine::PrefsTransaction purchase(prefs);
        prefs.SetInt(SavedProgress::kMyCoins, coins - price);
        prefs.SetInt(SavedProgress::TaxiUnlockedKey(n), 1);
        // Buying also makes the vehicle the saved current one, without a press on the select
        // button.
        prefs.SetInt(SavedProgress::kCurrentTaxi, n);
    }
    // Start is the only place that loads the flags from the store, so the copy in memory must
    // follow here. Otherwise the vehicle would look locked again after browsing away and back.
    UnlockedFlag(n) = 1;
    ShowLock(1);
    // The coins just spent show at once; the label would otherwise wait for the next menu load.
    ShowMyCoins();
    levelSelectionCanvas->SetActive(true);
    buttonSound->Play();
}

void VSC::ClosePurchasePanel() {
    if (!MenuRefs::Check(*this, "ClosePurchasePanel", {MENU_REF(levelSelectionCanvas), MENU_REF(buttonSound)}))
        return;
    buttonSound->Play();
    levelSelectionCanvas->SetActive(false);
}

// Also runs from the back key in Update. The check comes before any change, so a missing object
// cannot leave the player with the garage hidden and no menu in its place.
void VSC::BackButtonClicked() {
    if (!MenuRefs::Check(*this, "BackButtonClicked",
                         {MENU_REF(buttonSound), MENU_REF(mainMenuCanvas), MENU_REF(selectionMusic),
                          MENU_REF(mainMenuMusic), MENU_REF(vehicleSelectionCanvas), MENU_REF(garage)}))
        return;
    buttonSound->Play();
    mainMenuCanvas->SetActive(true);
    selectionMusic->SetActive(false);
    mainMenuMusic->SetActive(true);
    vehicleSelectionCanvas->SetActive(false);
    garage->SetActive(false);
}

// --- Coins from a video ------------------------------------------------------------------------

void VSC::WatchVideoForCoins() {
    if (!MenuRefs::Check(*this, "WatchVideoForCoins", {MENU_REF(buttonSound)})) return;
    buttonSound->Play();
    // This only asks for the video. The coins come from RewardedVideoComplete, which runs when the
    // ad service raises its completion event.
    platform::AdsUtility::ShowRewardedVideo();
}

void VSC::RewardedVideoComplete() {
    engine::DebugLog::Info("User has been rewarded.");
    engine::PrefsStore& prefs = engine::Prefs();
    // Must come before ShowMyCoins, which reads the balance back from the store.
    SavedProgress::AddCoins(kVideoCoins);
    ShowMyCoins();
    platform::CustomAnalytics::LogDesignEvent("Video_Reward_for_Coins_Level_No_" +
                                              std::to_string(prefs.GetInt(SavedProgress::kCurrentLevel, 1)));
}

void VSC::ShowInfoDialog(std::string_view txt) {
    // The label is found by its child name, so renaming that child breaks the message. Each lookup
    // passes null along, which lets the one check below report any missing link.
    engine::GameObject* label = infoDialog ? infoDialog->FindChild("Text") : nullptr;
    engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!MenuRefs::Check(*this, "ShowInfoDialog",
                         {MENU_REF(infoDialog), {"infoDialog's child \"Text\" with a Text", text != nullptr}}))
        return;
    text->SetText(txt);
    infoDialog->SetActive(true);
    StartRoutine(HideInfoDialogLater());
}

engine::Routine VSC::HideInfoDialogLater() {
    co_await engine::WaitForSeconds(kInfoSeconds);
    // The check in ShowInfoDialog is two game seconds old by now, so the reference is tested again
    // through SetShown.
    SetShown(infoDialog, false);
}

// --- The showroom ------------------------------------------------------------------------------

void VSC::SetTouches(int count, float dx, bool moved) {
    // The values last for one Update, which uses them in place of the screen and clears the flag.
    // If several calls arrive before that, the last one wins.
    touches_ = {count, dx, moved};
    touchesGiven_ = true;
}

void VSC::Update() {
    if (!touchesGiven_) ReadScreenTouches();
    touchesGiven_ = false;
    if (engine::Input::GetKeyUp(engine::Input::kBackKey)) {
        // The frame ends here because the garage is being hidden, so its touches must not turn the
        // showroom.
        touches_ = {};
        BackButtonClicked();
        return;
    }
    TurnShowroom();
    touches_ = {};  // a finger reports again next frame, or there is none
}

// One finger's move is measured from where it was last frame; a new finger has not moved yet.
void VSC::ReadScreenTouches() {
    const size_t count = engine::TouchInput::Count();
    touches_ = {static_cast<int>(count), 0, false};
    // With no finger or several, the tracked finger is forgotten. A lone finger later starts
    // afresh instead of being measured from an outdated position.
    if (count != 1) {
        fingerSeen_ = false;
        return;
    }
    const engine::Touch& finger = engine::TouchInput::Get(0);
    // The phase is tested as well as the id, so a new touch that reuses an old id does not count
    // as a move.
    const bool sameFinger = fingerSeen_ && finger.id == fingerId_ && finger.phase != engine::TouchPhase::Began;
    touches_.moved = sameFinger && finger.phase == engine::TouchPhase::Moved;
    // A finger at x 120 last frame and 135 now gives 15, positive to the right.
    touches_.dx = touches_.moved ? finger.position.x - fingerX_ : 0;
    fingerSeen_ = finger.phase != engine::TouchPhase::Ended;
    fingerId_ = finger.id;
    // Stored even for a finger that has just landed, as the starting point for the next frame's
    // measurement.
    fingerX_ = finger.position.x;
}

void VSC::TurnShowroom() {
    // Looked up once: a walk through the whole menu scene every frame is wasted work.
    if (!showroomCamera_ || !showroomCamera_->IsActiveAndEnabled())
        showroomCamera_.Reset(engine::Camera::Main(*GetScene()));
    engine::Camera* camera = showroomCamera_.Get();
    engine::GameObject* pivot = camera ? camera->GetGameObject()->Parent() : nullptr;
    if (!pivot) {
        // The flag keeps this error to a single report; otherwise it would be logged again every
        // frame.
        if (!reportedNoCamera_)
            engine::DebugLog::Error("VehicleSelectionController {}: {}; the showroom does not turn",
                                    GetGameObject()->Path(),
                                    camera ? "the main camera has no parent to turn" : "the scene has no main camera");
        reportedNoCamera_ = true;
        return;
    }
    const float dt = engine::Time::DeltaTime();
    // One moving finger steers and zooms in; no finger or several let the view drift back to idle.
    // A single finger held still matches neither branch, so the turn rate and the zoom stay as
    // they are.
    if (touches_.count == 1 && touches_.moved) {
        const float d = std::clamp(touches_.dx, -kMaxDragPixels, kMaxDragPixels);
        // With the default speed of 5, a 15 pixel drag is cut to 2 and aims for a rate of 10. At a
        // frame time of 0.02 seconds the step is a tenth of the way, so a rate of 0 becomes 1.
        turnRate = Lerp(turnRate, d * cameraRotateSpeed, 5 * dt);
        // A camera set outside the 50 to 60 range is pulled to its nearer end before the zoom
        // begins.
        const float fov = std::clamp(camera->fieldOfView, kZoomedFov, kWideFov);
        camera->fieldOfView = Lerp(fov, kZoomedFov, dt);
    } else if (touches_.count != 1) {
        // At the default speed the idle target is 5 * 0.01, or 0.05 degrees per frame.
        turnRate = Lerp(turnRate, cameraRotateSpeed * kIdleFactor, 5 * dt);
        camera->fieldOfView = Lerp(camera->fieldOfView, kWideFov, dt);
    }
    // The rate is applied as degrees per frame; the frame time affects only how quickly it
    // approaches its target.
    pivot->GetTransform().Rotate(engine::Vec3{0, turnRate, 0});
}

}  // namespace game
