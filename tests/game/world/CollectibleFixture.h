/*
 * Builds a small gameplay scene around objects given as JSON text and offers the moves and
 * readings that pickup tests share. SetUp copies the real collectible prefabs into the test's
 * asset folder, so it has to run before Open loads a scene that names them. After Open, the move
 * helpers teleport a body and run frames, and the remaining helpers read the outcome from the HUD
 * or the event trace.
 */
#pragma once
#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/event/EventTrace.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "game/hud/HudController.h"
#include "support/EngineTest.h"

namespace support {

// A gameplay scene cut down to what the pickups touch: the hubs, a HUD with its coin and ring
// counters and complete dialog, a gravity-free player's vehicle tagged "Bike" and a figure tagged
// "Player", plus the objects a test adds (instances of the real collectible prefabs).
class CollectibleFixture : public EngineTest {
protected:
    // The base goes first, as the copy writes under its assetDir_. A failed copy throws, which
    // stops the test here and not later at a missing prefab.
    void SetUp() override {
        EngineTest::SetUp();
        const std::filesystem::path real = CITYCAB_ASSET_DIR;
        std::filesystem::copy(real / "prefabs/collectibles", assetDir_ / "prefabs/collectibles",
                              std::filesystem::copy_options::recursive);
    }

    // `objects` becomes the tail of the object list: one or more entries separated by commas, with
    // none at the end. The taxi and the walker start at z = -50, away from objects placed near the
    // origin.
    void Open(const std::string& objects, int totalRings = 0) {
        LoadScene("Pickups", R"({"name": "Pickups", "objects": [
            {"name": "Delegates", "components": [{"type": "GameDelegates"}, {"type": "LevelDelegates"},
                                                 {"type": "SoundDelegate"}, {"type": "VehicleDelegates"}]},
            {"name": "HUD", "components": [{"type": "HudController", "coinsCollectedBar": "CoinBar",
                "ringsCollectedBar": "RingsBar", "levelCompleteDialog": "CompleteDialog", "totalRings": )" +
                             std::to_string(totalRings) + R"(}],
             "children": [
                {"name": "CoinBar", "children": [{"name": "Total", "components": [{"type": "Text"}]},
                                                 {"name": "Count", "components": [{"type": "Text"}]}]},
                {"name": "RingsBar", "children": [{"name": "Total", "components": [{"type": "Text"}]},
                                                  {"name": "Count", "components": [{"type": "Text"}]}]},
                {"name": "CompleteDialog", "active": false}
             ]},
            {"name": "Taxi", "tag": "Bike", "position": [0, 0, -50], "components": [
                {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [2, 1.5, 4]}]},
            {"name": "Walker", "tag": "Player", "position": [50, 0, -50], "components": [
                {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider", "size": [0.5, 1.8, 0.5]}]},
            )" + objects + R"(
        ]})");
        // The first frame lets the components start; clearing afterwards keeps start-up events out
        // of what Raised counts.
        RunFrames(1);
        engine::EventTrace::Clear();
    }

    // Puts `mover` where `target` stands and lets the physics report the overlap.
    void Move(const char* mover, const std::string& target) {
        // A teleport, so nothing between the two places is touched. Both names must exist in the
        // scene.
        Current().Find(mover)->GetTransform().SetPosition(Current().Find(target)->GetTransform().Position());
        RunFrames(2);
    }
    void DriveInto(const std::string& target) { Move("Taxi", target); }
    // Back to the taxi's starting place in the scene text, so the next DriveInto is a new entry
    // and not a continued overlap.
    void DriveAway() {
        Current().Find("Taxi")->GetTransform().SetPosition({0, 0, -50});
        RunFrames(2);
    }

    game::HudController& Hud() { return *Current().Find("HUD")->GetComponent<game::HudController>(); }
    // `bar` is the name of a HUD child: "CoinBar" reads HUD/CoinBar/Count. The result is the
    // displayed text, so compare it with "1", not 1.
    std::string Count(const char* bar) {
        return Current().Find(std::string("HUD/") + bar + "/Count")->GetComponent<engine::Text>()->GetText();
    }
    bool CompleteDialogShown() { return Current().Find("HUD/CompleteDialog")->ActiveSelf(); }
    // Compares whole lines, so an event raised with an argument has to be given with it.
    static long Raised(const std::string& line) {
        const auto& lines = engine::EventTrace::Lines();
        return std::count(lines.begin(), lines.end(), line);
    }
};

}  // namespace support
