// The committed models through the real loader: every file reads, cars carry their four wheels
// as bones and their brake lights as switched glow, buildings their facade texture, the figure
// its skin and clips; broken files are refused with a reason.
#include "engine/render/ModelLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/ModelLibrary.h"

namespace {

// The asset directory is fixed when the tests are compiled, so the result does not depend on the
// working directory if that path is absolute.
const std::filesystem::path kModels = std::filesystem::path(CITYCAB_ASSET_DIR) / "models";

// Takes the name without its extension. It uses EXPECT because ASSERT cannot be used in a function
// that returns a value; after a failed load the caller still gets a model, perhaps an empty one,
// and must check before indexing into it.
engine::Model Load(const std::string& name) {
    engine::Model model;
    std::string error;
    EXPECT_TRUE(engine::ModelLoader::Load(kModels / (name + ".glb"), model, error)) << name << ": " << error;
    return model;
}

// True if one vertex in any part passes. The test is a plain function pointer, so only lambdas
// without captures can be given.
bool AnyVertex(const engine::Model& model, bool (*test)(const engine::MeshVertex&)) {
    for (const auto& part : model.parts)
        if (std::any_of(part.mesh.vertices.begin(), part.mesh.vertices.end(), test)) return true;
    return false;
}

TEST(ModelLoaderTest, EveryCommittedModelLoadsWithTriangles) {
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kModels)) {
        if (entry.path().extension() != ".glb") continue;
        SCOPED_TRACE(entry.path().filename().string());
        engine::Model model = Load(entry.path().stem().string());
        EXPECT_GT(model.TriangleCount(), 20u);
        EXPECT_GT(model.radius, 0.3f);
        ++models;
    }
    // Keeps the loop from passing without testing anything when the directory holds few or no
    // models.
    EXPECT_GE(models, 20);
}

TEST(ModelLoaderTest, CarsHaveWheelBonesPaintAndSwitchedBrakeLights) {
    for (const char* name : {"taxi_compact", "taxi_limo", "police_car", "spy_car", "getaway_car", "traffic_truck"}) {
        SCOPED_TRACE(name);
        engine::Model model = Load(name);
        for (const char* wheel : {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}) {
            const int node = model.NodeIndex(wheel);
            // A missing node gives a negative index. ASSERT leaves the whole test, so the wheel
            // lookup further down can index the nodes without checking again.
            ASSERT_GE(node, 0) << wheel;
            // Having the node is not enough: a bone must refer to it as well. This lambda captures
            // the node index, so it goes straight to std::any_of.
            EXPECT_TRUE(std::any_of(model.bones.begin(), model.bones.end(), [node](const auto& b) { return b.node == node; }))
                << wheel << " is not a bone";
        }
        // The glow value tells the kinds of lamp apart: 2 for brake lights, 1 for head lights.
        // Paint is 1 on the body colour and 0 on glass and trim, and a car needs vertices of each.
        EXPECT_TRUE(AnyVertex(model, [](const engine::MeshVertex& v) { return v.glow == 2; })) << "brake lights";
        EXPECT_TRUE(AnyVertex(model, [](const engine::MeshVertex& v) { return v.glow == 1; })) << "head lights";
        EXPECT_TRUE(AnyVertex(model, [](const engine::MeshVertex& v) { return v.paint == 1; })) << "paint";
        EXPECT_TRUE(AnyVertex(model, [](const engine::MeshVertex& v) { return v.paint == 0; })) << "glass and trim";
        // Everything but the wheels is baked into the root: one part, five bones.
        EXPECT_EQ(model.parts.size(), 1u);
        EXPECT_EQ(model.bones.size(), 5u);
        // Front wheels ahead of the middle, left ones on the left (the mirror from glTF's axes).
        const auto& fl = model.nodes[model.NodeIndex("Wheel_FL")].translation;
        EXPECT_GT(fl.z, 0.5f);
        EXPECT_LT(fl.x, -0.5f);
    }
}

TEST(ModelLoaderTest, BuildingsCarryTheirFacadeAndTheFigureItsSkinAndClips) {
    engine::Model office = Load("building_office");
    ASSERT_EQ(office.parts.size(), 1u);
    // The image index may be negative, so it is checked before it is used to index the images.
    ASSERT_GE(office.parts[0].image, 0);
    EXPECT_EQ(office.images[office.parts[0].image].width, 64);
    engine::Model person = Load("person");
    EXPECT_GE(person.bones.size(), 15u);
    for (const char* clip : {"Idle", "Walk", "Wave", "Sit", "CellPhone", "EnteringCar"}) {
        const int index = person.ClipIndex(clip);
        // Stops at a missing clip, since its negative index would read outside the clip list.
        ASSERT_GE(index, 0) << clip;
        EXPECT_GT(person.clips[index].duration, 0.5f) << clip;
    }
    // Accepts a top between 1.71 and 1.81.
    EXPECT_NEAR(person.boundsMax.y, 1.76f, 0.05f) << "a person is about 1.76 m tall";
}

TEST(ModelLoaderTest, BrokenFilesAreRefusedWithAReason) {
    std::vector<uint8_t> good;
    {
        std::ifstream in(kModels / "prop_bench.glb", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A bench file that could not be opened leaves this empty, and the cut-short case would then
    // only repeat the empty one.
    ASSERT_GT(good.size(), 100u);
    // Each case breaks at a different point: no bytes at all, enough bytes for the 12-byte GLB
    // header but the wrong magic, and a correct start whose stated length runs past the data
    // given.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not glTF", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Model and error are new for each case, so a reason left by an earlier case cannot
        // satisfy the check.
        engine::Model model;
        std::string error;
        EXPECT_FALSE(engine::ModelLoader::LoadFromMemory(c.bytes.data(), c.bytes.size(), model, error));
        EXPECT_FALSE(error.empty());
    }
    engine::Model model;
    std::string error;
    // A path that does not exist must come back as a plain false, not as an exception.
    EXPECT_FALSE(engine::ModelLoader::Load("/nonexistent/car.glb", model, error));
}

}  // namespace
