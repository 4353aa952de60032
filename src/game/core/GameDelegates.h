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
    using DangerBar_S = engine::Event<>;
    using DangerBar_I = engine::Event<bool>;
    using Timer_S = engine::Event<float>;
    using Timer_I = engine::Event<>;
    using FuelBar_S = engine::Event<float>;
    using FuelBar_I = engine::Event<>;
    using DamageBar_S = engine::Event<>;
    using DamageBar_I = engine::Event<>;
    using CoinBar_S = engine::Event<>;
    using CoinBarCollected_S = engine::Event<>;
    using RingBarCollected_S = engine::Event<>;
    using StuntBarCollected_S = engine::Event<>;
    using TaskBarCollected_S = engine::Event<>;
    using BikeControls = engine::Event<>;
    using CoinBar_M = engine::Event<int>;

    ObjectiveDialog ShowObjectiveDialog{this, "GameDelegates.ShowObjectiveDialog"};
    LevelFailDialog ShowLevelFailDialog{this, "GameDelegates.ShowLevelFailDialog"};
    LevelSuccessDialog ShowLevelSuccessDialog{this, "GameDelegates.ShowLevelSuccessDialog"};
    RateUsDialog ShowRateUsDialog{this, "GameDelegates.ShowRateUsDialog"};
    TimeOverScreen ShowTimeOverScreen{this, "GameDelegates.ShowTimeOverScreen"};
    CriminalEscapedScreen ShowCriminalEscapedScreen{this, "GameDelegates.ShowCriminalEscapedScreen"};
    FuelEndedScreen ShowFuelEndedScreen{this, "GameDelegates.ShowFuelEndedScreen"};
    CriminalLostScreen ShowCriminalLostScreen{this, "GameDelegates.ShowCriminalLostScreen"};
    LoadingScreen ShowLoadingScreen{this, "GameDelegates.ShowLoadingScreen"};
    LoadingFinish LoadingComplete{this, "GameDelegates.LoadingComplete"};
    LogEventScreen LogTheEvent{this, "GameDelegates.LogTheEvent"};
    StopTime StopTimerAnim{this, "GameDelegates.StopTimerAnim"};
    DangerBar_S ShowDangerBar{this, "GameDelegates.ShowDangerBar"};
    DangerBar_I InitDangerBar{this, "GameDelegates.InitDangerBar"};
    Timer_S ShowTimer{this, "GameDelegates.ShowTimer"};
    Timer_I InitTimer{this, "GameDelegates.InitTimer"};
    FuelBar_S ShowFuelBar{this, "GameDelegates.ShowFuelBar"};
    FuelBar_I InitFuelBar{this, "GameDelegates.InitFuelBar"};
    DamageBar_S ShowDamageBar{this, "GameDelegates.ShowDamageBar"};
    DamageBar_I InitDamageBar{this, "GameDelegates.InitDamageBar"};
    CoinBar_S ShowCoinBar{this, "GameDelegates.ShowCoinBar"};
    CoinBarCollected_S ShowCoinCollectedBar{this, "GameDelegates.ShowCoinCollectedBar"};
    RingBarCollected_S ShowRingsCollectedBar{this, "GameDelegates.ShowRingsCollectedBar"};
    StuntBarCollected_S ShowStuntCollectedBar{this, "GameDelegates.ShowStuntCollectedBar"};
    TaskBarCollected_S ShowTaskCollectedBar{this, "GameDelegates.ShowTaskCollectedBar"};
    BikeControls ResetBikeControls{this, "GameDelegates.ResetBikeControls"};
    CoinBar_M ManageCoinBar{this, "GameDelegates.ManageCoinBar"};
};

}  // namespace game
