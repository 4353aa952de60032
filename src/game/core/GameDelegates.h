/*
 * Offers one scene-wide meeting point for interface events, so the code raising an event and the
 * code showing the result need not know each other. Both sides reach the same hub through the
 * Instance() inherited from EventHub, which can return null when no active hub exists and so needs
 * a check. The hub keeps no game state of its own: what an event has to tell travels in its
 * argument, and most carry none.
 */
#pragma once
#include <string_view>

#include "engine/event/Event.h"
#include "game/core/EventHub.h"

namespace game {

// HUD, dialogs, loading and coin events of the gameplay scene.
class GameDelegates : public EventHub<GameDelegates> {
    CC_COMPONENT(GameDelegates)
public:
    using ObjectiveDialog = engine::Event<std::string_view>;
    using LevelFailDialog = engine::Event<>;
    using LevelSuccessDialog = engine::Event<>;
    using RateUsDialog = engine::Event<>;
    using TimeOverScreen = engine::Event<>;
    using CriminalEscapedScreen = engine::Event<>;
    using FuelEndedScreen = engine::Event<>;
    using CriminalLostScreen = engine::Event<>;
    using LoadingScreen = engine::Event<bool>;
    using LoadingFinish = engine::Event<>;
    using LogEventScreen = engine::Event<std::string_view>;
    using StopTime = engine::Event<>;
    using DangerBarShown = engine::Event<>;
    using DangerBarInit = engine::Event<bool>;
    using TimerShown = engine::Event<float>;
    using TimerInit = engine::Event<>;
    using FuelBarShown = engine::Event<float>;
    using FuelBarInit = engine::Event<>;
    using DamageBarShown = engine::Event<>;
    using DamageBarInit = engine::Event<>;
    using CoinBarShown = engine::Event<>;
    using CoinsCollectedBarShown = engine::Event<>;
    using RingsCollectedBarShown = engine::Event<>;
    using StuntsCollectedBarShown = engine::Event<>;
    using TasksCollectedBarShown = engine::Event<>;
    using ControlsReset = engine::Event<>;
    using CoinBarUpdate = engine::Event<int>;

    // Each event is built with its owning hub and a text name that repeats the class and member
    // names, so renaming a member means changing its string too. The text argument is a
    // string_view, which doesn't own its characters: a listener that keeps it for later must copy
    // it.
    ObjectiveDialog ShowObjectiveDialog{this, "GameDelegates.ShowObjectiveDialog"};
    LevelFailDialog ShowLevelFailDialog{this, "GameDelegates.ShowLevelFailDialog"};
    LevelSuccessDialog ShowLevelSuccessDialog{this, "GameDelegates.ShowLevelSuccessDialog"};
    RateUsDialog ShowRateUsDialog{this, "GameDelegates.ShowRateUsDialog"};
    TimeOverScreen ShowTimeOverScreen{this, "GameDelegates.ShowTimeOverScreen"};
    CriminalEscapedScreen ShowCriminalEscapedScreen{this, "GameDelegates.ShowCriminalEscapedScreen"};
    FuelEndedScreen ShowFuelEndedScreen{this, "GameDelegates.ShowFuelEndedScreen"};
    CriminalLostScreen ShowCriminalLostScreen{this, "GameDelegates.ShowCriminalLostScreen"};
    // Raised with a bool, unlike LoadingComplete below, which carries nothing.
    LoadingScreen ShowLoadingScreen{this, "GameDelegates.ShowLoadingScreen"};
    LoadingFinish LoadingComplete{this, "GameDelegates.LoadingComplete"};
    LogEventScreen LogEvent{this, "GameDelegates.LogEvent"};
    StopTime StopTimer{this, "GameDelegates.StopTimer"};
    // For the danger bar the argument belongs to the Init event and Show has none; the timer and
    // the fuel bar are the other way round, with a float on Show.
    DangerBarShown ShowDangerBar{this, "GameDelegates.ShowDangerBar"};
    DangerBarInit InitDangerBar{this, "GameDelegates.InitDangerBar"};
    TimerShown ShowTimer{this, "GameDelegates.ShowTimer"};
    TimerInit InitTimer{this, "GameDelegates.InitTimer"};
    FuelBarShown ShowFuelBar{this, "GameDelegates.ShowFuelBar"};
    FuelBarInit InitFuelBar{this, "GameDelegates.InitFuelBar"};
    DamageBarShown ShowDamageBar{this, "GameDelegates.ShowDamageBar"};
    DamageBarInit InitDamageBar{this, "GameDelegates.InitDamageBar"};
    CoinBarShown ShowCoinBar{this, "GameDelegates.ShowCoinBar"};
    CoinsCollectedBarShown ShowCoinsCollectedBar{this, "GameDelegates.ShowCoinsCollectedBar"};
    RingsCollectedBarShown ShowRingsCollectedBar{this, "GameDelegates.ShowRingsCollectedBar"};
    StuntsCollectedBarShown ShowStuntsCollectedBar{this, "GameDelegates.ShowStuntsCollectedBar"};
    TasksCollectedBarShown ShowTasksCollectedBar{this, "GameDelegates.ShowTasksCollectedBar"};
    ControlsReset ResetVehicleControls{this, "GameDelegates.ResetVehicleControls"};
    // The one event here that carries an int.
    CoinBarUpdate UpdateCoinBar{this, "GameDelegates.UpdateCoinBar"};
};

}  // namespace game
