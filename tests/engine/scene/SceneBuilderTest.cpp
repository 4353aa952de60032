/*
 * Tests how scene JSON turns into live objects: hierarchy, component fields, references by path,
 * prefabs with overrides, error text, lookup by name and loading spread over frames. A test writes
 * scene or prefab text as an asset, loads it through the engine's scene manager and then inspects
 * the objects built or the error returned. The Recorder component supplies typed fields for the
 * JSON to fill and a shared log of lifecycle calls, which shows what ran and in what order. That
 * log is common to the tests, so the fixture clears it before each one.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using support::Recorder;

namespace {

class SceneBuilderTest : public support::EngineTest {
protected:
    // Recorder has to be registered before a test loads JSON that names it, because components are
    // created from their type string. The base fixture comes first, as the tests work on the
    // engine it sets up.
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::Register();
        Recorder::Log().clear();
    }
    // Loads scenes/Bad.scene.json and returns the error (empty when it loaded).
    std::string LoadError(const std::string& json) {
        WriteAsset("scenes/Bad.scene.json", json);
        std::string error;
        // The outcome is read from the error text alone. The scene is named without its folder and
        // suffix: "Bad" stands for scenes/Bad.scene.json, the file just written.
        engine_->Scenes().LoadNow("Bad", error);
        return error;
    }
};

TEST_F(SceneBuilderTest, BuildsObjectsComponentsAndReferencesByPath) {
    // The references use two path forms. A leading slash starts at the scene's roots, while "../"
    // starts at the object that holds the component, so from Seat it gives Taxi. Fade is inactive,
    // and both the reference and Find must reach it all the same.
    auto& scene = LoadScene("Town", R"({"name": "Town", "objects": [
        {"name": "HUD", "children": [{"name": "Fade", "active": false}]},
        {"name": "Taxi", "tag": "Bike", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Recorder", "label": "taxi", "count": 4, "other": "/HUD/Fade"}],
         "children": [{"name": "Seat", "components": [{"type": "Recorder", "label": "seat", "other": "../"}]}]}
    ]})");
    auto* taxi = scene.Find("Taxi");
    ASSERT_NE(taxi, nullptr);
    EXPECT_EQ(taxi->Tag(), "Bike");
    EXPECT_NEAR(taxi->GetTransform().Position().y, 2, 1e-6);
    EXPECT_NEAR(taxi->GetTransform().EulerAngles().y, 90, 1e-3);
    auto* r = taxi->GetComponent<Recorder>();
    EXPECT_EQ(r->count, 4);
    EXPECT_EQ(r->other.Get(), scene.Find("HUD/Fade"));
    EXPECT_EQ(scene.Find("Taxi/Seat")->GetComponent<Recorder>()->other.Get(), taxi);
    EXPECT_FALSE(scene.Find("HUD/Fade")->ActiveSelf());
}

TEST_F(SceneBuilderTest, EachFaultGivesOneErrorNamingFileObjectAndField) {
    struct Case {
        const char* what;
        const char* json;
        std::vector<std::string> mentions;
    };
    // Each entry of mentions must occur somewhere in the error, so the wording around them is free
    // to change. In "unknown type" the fault lies in a nested object, and the full path /A/B is
    // expected rather than the bare name B.
    const Case cases[] = {
        {"malformed JSON", R"({"objects": [ {"name": "A", ]})", {"Bad.scene.json", "malformed JSON", "line 1"}},
        {"unknown type", R"({"objects": [{"name": "A", "children": [{"name": "B",
            "components": [{"type": "NoSuchThing"}]}]}]})", {"Bad.scene.json", "/A/B", "NoSuchThing"}},
        {"wrong field type", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": "seven"}]}]})",
         {"Bad.scene.json", "/A", "Recorder.count", "expected an integer"}},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "cuont": 1}]}]})",
         {"/A", "Recorder.cuont", "no such field"}},
        {"reference to no object", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "other": "/Nowhere"}]}]})",
         {"Bad.scene.json", "/A", "Recorder.other", "/Nowhere"}},
        {"bad position", R"({"objects": [{"name": "A", "position": [1, 2]}]})", {"/A", "position"}},
        {"missing prefab", R"({"objects": [{"name": "A", "prefab": "prefabs/Gone.json"}]})", {"/A", "Gone.json"}},
    };
    for (const Case& c : cases) {
        std::string error = LoadError(c.json);
        // The assertion ends the test at the first case that loads without an error, and c.what
        // tells which one it was.
        ASSERT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line";
        for (const auto& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
    }
    // Some cases hold a valid Recorder next to the fault, such as the one whose reference leads
    // nowhere. An entry here would mean that its lifecycle calls ran although the load failed.
    EXPECT_TRUE(Recorder::Log().empty()) << "nothing of a failed scene ever runs";
}

TEST_F(SceneBuilderTest, PrefabInstancesTakeOverridesAndRelativeReferences) {
    // "Marker" has no leading slash, so it is resolved from the object holding the component. That
    // lets each instance point at its own child instead of at a fixed place in the scene.
    WriteAsset("prefabs/Spot.json", R"({"name": "Spot", "components": [{"type": "Recorder", "label": "spot",
        "count": 1, "other": "Marker"}], "children": [{"name": "Marker",
        "components": [{"type": "Recorder", "label": "marker"}]}]})");
    // An override key that is just a type addresses the component on the instance's root, and
    // "Marker:Recorder" the one on its child Marker. The second entry gives neither a name nor
    // overrides, so it keeps the prefab's name Spot and its count of 1.
    auto& scene = LoadScene("Lot", R"({"objects": [
        {"prefab": "prefabs/Spot.json", "name": "Spot_A", "position": [5, 0, 0],
         "overrides": {"Recorder": {"count": 9}, "Marker:Recorder": {"label": "flag"}},
         "components": [{"type": "Recorder", "label": "extra"}]},
        {"prefab": "prefabs/Spot.json"}
    ]})");
    auto* a = scene.Find("Spot_A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<Recorder>()->count, 9);
    EXPECT_EQ(a->GetComponent<Recorder>()->other.Get(), scene.Find("Spot_A/Marker"));
    EXPECT_EQ(scene.Find("Spot_A/Marker")->GetComponent<Recorder>()->label, "flag");
    // Components added by the instance come after those of the prefab, so index 0 is "spot" and
    // index 1 is "extra". The size is asserted first because the next line indexes into the list.
    ASSERT_EQ(a->Components().size(), 2u) << "an instance may add components of its own";
    EXPECT_EQ(static_cast<Recorder*>(a->Components()[1].get())->label, "extra");
    EXPECT_EQ(scene.Find("Spot")->GetComponent<Recorder>()->count, 1) << "the prefab itself is unchanged";
    EXPECT_EQ(scene.Find("Spot")->Components().size(), 1u);

    std::string error;
    // A prefab can also be instantiated after the scene has loaded. By now the scene already holds
    // the Markers of Spot_A and Spot, and the new object must still refer to its own child.
    engine::GameObject* runtime =
        engine::SceneBuilder::InstantiatePrefab(scene, assetDir_, "prefabs/Spot.json", nullptr, error);
    ASSERT_NE(runtime, nullptr) << error;
    EXPECT_EQ(runtime->GetComponent<Recorder>()->other.Get(), runtime->GetChild(0));
}

TEST_F(SceneBuilderTest, ScenesAreFoundByNameWithoutRegardToCase) {
    WriteAsset("scenes/GamePlay_stunt.scene.json", R"({"objects": []})");
    auto& scenes = engine_->Scenes();
    // These two differ from the file name in case alone. The third name is one letter short and
    // must fail, so a mere prefix is not a match.
    EXPECT_TRUE(scenes.FindSceneFile("Gameplay_stunt"));
    EXPECT_TRUE(scenes.FindSceneFile("GAMEPLAY_STUNT"));
    EXPECT_FALSE(scenes.FindSceneFile("GamePlay_stun"));
}

TEST_F(SceneBuilderTest, AsyncLoadReportsProgressAndSwitchesAtTheEnd) {
    std::string objects;
    // Two hundred objects make the scene big enough for the load to take several frames. The comma
    // goes before each object but the first, since JSON allows no trailing comma.
    for (int i = 0; i < 200; ++i)
        objects.append(i ? "," : "").append(R"({"name": "O)").append(std::to_string(i))
            .append(R"(", "components": [{"type": "Recorder"}]})");
    WriteAsset("scenes/Big.scene.json", R"({"objects": [)" + objects + "]}");
    NewScene("Before");
    // The lower-case name finds Big.scene.json. The JSON has no "name" of its own, so the name
    // "Big" expected at the end comes from the file and not from the spelling used here.
    auto op = engine_->Scenes().LoadSceneAsync("big");
    std::vector<float> progress;
    // The limit of 100 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int frame = 0; frame < 100 && !op->isDone; ++frame) {
        RunFrames(1);
        progress.push_back(op->progress);
        // The old scene must stay current for as long as the load is unfinished. On the frame that
        // sets isDone the switch has already happened, so that frame is left out of the check.
        if (!op->isDone) {
            EXPECT_EQ(Current().Name(), "Before");
        }
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_GT(progress.size(), 3u) << "built over several frames";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(Current().Name(), "Big");
    EXPECT_EQ(Current().Roots().size(), 200u);
}

TEST_F(SceneBuilderTest, LoadingASceneEndsThePreviousOneFirst) {
    LoadScene("One", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "one"}]}]})");
    RunFrames(1);
    WriteAsset("scenes/Two.scene.json", R"({"objects": [{"name": "B", "components": [{"type": "Recorder", "label": "two"}]}]})");
    // Scene One has started by now. Clearing the log drops its start-up entries, so index 0 is the
    // first call that the switch causes.
    Recorder::Log().clear();
    engine_->Scenes().LoadScene("Two");
    RunFrames(1);
    auto& log = Recorder::Log();
    // At least three entries, not exactly three: scene Two may log further calls after its Awake.
    // The assertion also guards the indexing below.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "one:OnDisable");
    EXPECT_EQ(log[1], "one:OnDestroy");
    EXPECT_EQ(log[2], "two:Awake");
}

}  // namespace
