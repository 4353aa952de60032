/*
 * Gathers the game's audio cues as events on one hub, so that code which wants a sound raises an
 * event and needs no reference to whatever plays it. Raisers fetch the hub with Instance() and
 * check it for null, as GameManagerController does before it raises GamePlayNormalSound. Cues
 * declared with a bool pass a flag to their subscribers; the rest carry nothing.
 */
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
    using KeepQuiet = engine::Event<>;
    using InHurry = engine::Event<>;
    using EngineSoundsStop = engine::Event<>;
    using EngineSoundsStart = engine::Event<>;
    using PlayOhYeah = engine::Event<>;
    using CheckpointCue = engine::Event<>;

    // Raised with true by GameManagerController::LoadingComplete when the level opens. The alias
    // is plain engine::Event<bool>, the same type as the other bool cues, so the compiler does not
    // notice one cue used in place of another.
    GamePlayNormal GamePlayNormalSound{this, "SoundDelegate.GamePlayNormalSound"};
    GamePlayPoliceChase GamePlayPoliceChaseSound{this, "SoundDelegate.GamePlayPoliceChaseSound"};
    GamePlayCriminalChase GamePlayCriminalChaseSound{this, "SoundDelegate.GamePlayCriminalChaseSound"};
    ButtonClick ButtonClickSound{this, "SoundDelegate.ButtonClickSound"};
    CoinsSound CoinCollectedSound{this, "SoundDelegate.CoinCollectedSound"};
    LevelSuccess LevelSuccessSound{this, "SoundDelegate.LevelSuccessSound"};
    LevelFail LevelFailSound{this, "SoundDelegate.LevelFailSound"};
    GoGo GoGoSound{this, "SoundDelegate.GoGoSound"};
    CatchCar CatchCarSound{this, "SoundDelegate.CatchCarSound"};
    KeepQuiet KeepQuietSound{this, "SoundDelegate.KeepQuietSound"};
    InHurry InHurrySound{this, "SoundDelegate.InHurrySound"};
    EngineSoundsStop StopEngineSounds{this, "SoundDelegate.StopEngineSounds"};
    EngineSoundsStart StartEngineSounds{this, "SoundDelegate.StartEngineSounds"};
    PlayOhYeah OhYeahSound{this, "SoundDelegate.OhYeahSound"};
    CheckpointCue CheckpointSound{this, "SoundDelegate.CheckpointSound"};
};

}  // namespace game
