#pragma once
#include "engine/event/Event.h"
#include "game/core/EventHub.h"

namespace game {

// Music and sound cues.
class SoundDelegate : public EventHub<SoundDelegate> {
    CC_COMPONENT(SoundDelegate)
public:
    using GamePlayNormal = engine::Event<bool>;
    using GamePlayPoliceChase = engine::Event<bool>;
    using GamePlayCriminalChase = engine::Event<bool>;
    using ButtonClick = engine::Event<>;
    using CoinsSound = engine::Event<>;
    using LevelSuccess = engine::Event<bool>;
    using LevelFail = engine::Event<bool>;
    using GoGo = engine::Event<>;
    using CatchCar = engine::Event<>;
    using KeepQuite = engine::Event<>;
    using InHurry = engine::Event<>;
    using StopBikeSound = engine::Event<>;
    using StartBikeSound = engine::Event<>;
    using PlayOhYee = engine::Event<>;
    using checkPoint = engine::Event<>;

    GamePlayNormal GamePlayNormalSound{this, "SoundDelegate.GamePlayNormalSound"};
    GamePlayPoliceChase GamePlayPoliceChaseSound{this, "SoundDelegate.GamePlayPoliceChaseSound"};
    GamePlayCriminalChase GamePlayCriminalChaseSound{this, "SoundDelegate.GamePlayCriminalChaseSound"};
    ButtonClick ButtonClickSound{this, "SoundDelegate.ButtonClickSound"};
    CoinsSound coincollectedsound{this, "SoundDelegate.coincollectedsound"};
    LevelSuccess LevelSuccessSound{this, "SoundDelegate.LevelSuccessSound"};
    LevelFail LevelFailSound{this, "SoundDelegate.LevelFailSound"};
    GoGo GoGoSound{this, "SoundDelegate.GoGoSound"};
    CatchCar CatchCarSound{this, "SoundDelegate.CatchCarSound"};
    KeepQuite KeepQuiteSound{this, "SoundDelegate.KeepQuiteSound"};
    InHurry InHurrySound{this, "SoundDelegate.InHurrySound"};
    StopBikeSound StopBikeSounds{this, "SoundDelegate.StopBikeSounds"};
    StartBikeSound StartBikeSounds{this, "SoundDelegate.StartBikeSounds"};
    PlayOhYee OhYeaSound{this, "SoundDelegate.OhYeaSound"};
    checkPoint CheckPoitSound{this, "SoundDelegate.CheckPoitSound"};
};

}  // namespace game
