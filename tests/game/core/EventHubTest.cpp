/*
 * Checks the event hubs, components reached through a static Instance(), for the order in which
 * handlers run, for survival of a scene change and for the trace that raising an event leaves. The
 * small components here subscribe in Start and append a line to one shared log, so a test can
 * compare a whole sequence of calls at once. Subscriptions exist only once a frame has run Start,
 * which is why the tests that expect handlers to answer run frames before they raise anything. The
 * lookup and trace tests need no listeners and work on hubs added directly to an empty scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameDelegates.h"
#include "game/core/LevelDelegates.h"
#include "game/core/SoundDelegate.h"
#include "game/core/VehicleDelegates.h"
#include "support/EngineTest.h"

namespace {

using game::GameDelegates;
using game::LevelDelegates;
using game::SoundDelegate;
using game::VehicleDelegates;

// The log is a function static, so it outlives a test; SetUp empties it to keep one test's calls
// out of the next one's comparison.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Subscribes like the level controller: its pick-up handler raises the boarding event, whose
// handler brings in the chase vehicle.
class PickupFlow : public engine::Component {
    CC_COMPONENT(PickupFlow)
public:
    void Start() override {
        LevelDelegates::Instance()->ReachedCustomer.Subscribe<&PickupFlow::Reached>(this);
        LevelDelegates::Instance()->CustomerInTaxi.Subscribe<&PickupFlow::Boarded>(this);
    }
    void Reached() {
        Calls().push_back("level: reached begins");
        // Raise returns only after every handler of CustomerInTaxi has run, including the ones of
        // other components. That is what puts "reached ends" behind their lines in the log.
        LevelDelegates::Instance()->CustomerInTaxi.Raise();
        Calls().push_back("level: reached ends");
    }
    void Boarded() {
        Calls().push_back("level: boarded");
        VehicleDelegates::Instance()->InitChaseVehicle.Raise();
    }
};

// Subscribes like the vehicle manager, after the level controller.
class ChaseFlow : public engine::Component {
    CC_COMPONENT(ChaseFlow)
public:
    void Start() override {
        VehicleDelegates::Instance()->InitChaseVehicle.Subscribe<&ChaseFlow::Chase>(this);
        // This component subscribes to the same two level events as PickupFlow, so the log shows
        // which of two handlers of one event goes first.
        LevelDelegates::Instance()->ReachedCustomer.Subscribe<&ChaseFlow::Reached>(this);
        LevelDelegates::Instance()->CustomerInTaxi.Subscribe<&ChaseFlow::Boarded>(this);
    }
    void Chase() { Calls().push_back("vehicle: chase placed"); }
    void Reached() { Calls().push_back("vehicle: reached"); }
    void Boarded() { Calls().push_back("vehicle: boarded"); }
};

// A listener that names the scene load it belongs to.
class LoadListener : public engine::Component {
    CC_COMPONENT(LoadListener)
public:
    void Reflect(engine::FieldVisitor& v) override { v("label", label); }
    void Start() override { GameDelegates::Instance()->ShowLoadingScreen.Subscribe<&LoadListener::Heard>(this); }
    void Heard(bool) { Calls().push_back(label); }
    std::string label;
};

// The capitals LABEL are a placeholder that HubScene fills in. The search is case-sensitive, so
// the "label" field name before it is not touched.
const char* kHubScene = R"({"name": "Hubs", "objects": [
    {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                         {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
    {"name": "Listener", "components": [{"type": "LoadListener", "label": "LABEL"}]}
]})";

// Builds the scene text with a given label, so that two loads of the same scene can be told apart
// by what their listener logs. The 5 is the length of the placeholder, while the label itself may
// have any length.
std::string HubScene(const std::string& label) {
    std::string json = kHubScene;
    json.replace(json.find("LABEL"), 5, label);
    return json;
}

class EventHubTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene text names LoadListener by its type, so the type has to be registered before a
        // scene is loaded. The two flow components are added from code instead.
        engine::ComponentRegistry::Register<LoadListener>();
        Calls().clear();
    }
};

TEST_F(EventHubTest, NestedRaisesFinishBeforeTheNextHandlerOfTheOuterEvent) {
    engine::Scene& scene = NewScene();
    engine::GameObject* hubs = scene.CreateObject("Delegates");
    hubs->AddComponent<LevelDelegates>();
    hubs->AddComponent<VehicleDelegates>();
    scene.CreateObject("LevelController")->AddComponent<PickupFlow>();
    scene.CreateObject("VehicleManager")->AddComponent<ChaseFlow>();
    // Runs Start on both flow components. The level controller was created first, so its handlers
    // stand ahead of the vehicle manager's.
    RunFrames(1);

    LevelDelegates::Instance()->ReachedCustomer.Raise();

    // The outer event calls PickupFlow first, which raises CustomerInTaxi. That runs both Boarded
    // handlers, the first of which places the chase vehicle before the second gets its turn. Only
    // then does the outer event reach ChaseFlow, so "vehicle: reached" comes last.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"level: reached begins", "level: boarded", "vehicle: chase placed",
                                                 "vehicle: boarded", "level: reached ends", "vehicle: reached"}));
}

TEST_F(EventHubTest, AfterASecondLoadInstanceIsTheNewHubAndOldHandlersAreNeverCalled) {
    LoadScene("Hubs", HubScene("first load"));
    RunFrames(1);
    // A Ref tests false once its object is destroyed, so it can show later that the first hub went
    // away with its scene.
    engine::Ref<GameDelegates> firstHub(GameDelegates::Instance());
    ASSERT_TRUE(firstHub);

    WriteAsset("scenes/Hubs.scene.json", HubScene("second load"));
    engine_->Scenes().LoadScene("Hubs");
    RunFrames(2);  // the switch happens at the end of the first frame; the listener starts in the next

    EXPECT_FALSE(firstHub);
    engine::GameObject* hubs = Current().Find("Delegates");
    EXPECT_EQ(GameDelegates::Instance(), hubs->GetComponent<GameDelegates>());
    EXPECT_EQ(LevelDelegates::Instance(), hubs->GetComponent<LevelDelegates>());
    EXPECT_EQ(SoundDelegate::Instance(), hubs->GetComponent<SoundDelegate>());
    EXPECT_EQ(VehicleDelegates::Instance(), hubs->GetComponent<VehicleDelegates>());

    // One raise must log one line. A handler left over from the first scene would add "first load"
    // to the list.
    GameDelegates::Instance()->ShowLoadingScreen.Raise(false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"second load"}));
}

TEST_F(EventHubTest, WithoutAHubInstanceIsNullAndSearchesAgainOnEveryCall) {
    engine::Scene& scene = NewScene();
    EXPECT_EQ(GameDelegates::Instance(), nullptr);
    // Asking twice while nothing is there, and finding a hub further down, shows that a failed
    // search is not remembered.
    EXPECT_EQ(GameDelegates::Instance(), nullptr);

    engine::GameObject* hidden = scene.CreateObject("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<GameDelegates>();
    EXPECT_EQ(GameDelegates::Instance(), nullptr) << "only a hub on an active object serves";

    auto* added = scene.CreateObject("Delegates")->AddComponent<GameDelegates>();
    EXPECT_EQ(GameDelegates::Instance(), added);
    // The successful search also stored its result in the static reference.
    EXPECT_EQ(GameDelegates::instance.Get(), added);
}

TEST_F(EventHubTest, EventsAreTracedUnderTheirHubAndName) {
    engine::Scene& scene = NewScene();
    engine::GameObject* hubs = scene.CreateObject("Delegates");
    auto* game = hubs->AddComponent<GameDelegates>();
    auto* sound = hubs->AddComponent<SoundDelegate>();
    auto* vehicle = hubs->AddComponent<VehicleDelegates>();
    // Clears the trace after the hubs are in place, so the comparison below holds just the six
    // raises.
    engine::EventTrace::Clear();

    game->ShowObjectiveDialog.Raise("Drive safely");
    game->UpdateCoinBar.Raise(100);
    sound->CheckpointSound.Raise();
    sound->CoinCollectedSound.Raise();
    vehicle->DestinationVisible.Raise(true);
    // An object argument is traced by its name, here "Delegates". Text appears in quotes, numbers
    // and booleans plainly, and an event without an argument ends at its name.
    vehicle->VehicleIsSet.Raise(hubs);

    EXPECT_EQ(engine::EventTrace::Lines(),
              (std::vector<std::string>{"event GameDelegates.ShowObjectiveDialog \"Drive safely\"",
                                        "event GameDelegates.UpdateCoinBar 100", "event SoundDelegate.CheckpointSound",
                                        "event SoundDelegate.CoinCollectedSound",
                                        "event VehicleDelegates.DestinationVisible true",
                                        "event VehicleDelegates.VehicleIsSet Delegates"}));
}

}  // namespace
