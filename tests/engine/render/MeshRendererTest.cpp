/*
 * Checks how mesh renderers share a named material and when one gets its own copy. Three renderers
 * name the same material in the scene file, and one of them also overrides colour and texture. The
 * tests change either the library's material or a renderer's copy, then compare what each renderer
 * draws. The library is shared by the whole process, so the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"

using engine::Color;
using engine::MaterialLibrary;
using engine::MeshRenderer;

namespace {

class MeshRendererTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Emptied before the scene loads, so the names in the file resolve against a fresh
        // library. Otherwise a texture set by one test would leak into the next, and the test that
        // expects an empty shared texture would fail.
        MaterialLibrary::Clear();
        auto& scene = LoadScene("Garage", R"({"name": "Garage", "objects": [
            {"name": "TaxiA", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "TaxiPaint"}]},
            {"name": "TaxiB", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "TaxiPaint"}]},
            {"name": "Wreck", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "TaxiPaint",
                                              "color": [0.2, 0.2, 0.2], "mainTexture": "rust"}]}]})");
        a = scene.Find("TaxiA")->GetComponent<MeshRenderer>();
        b = scene.Find("TaxiB")->GetComponent<MeshRenderer>();
        wreck = scene.Find("Wreck")->GetComponent<MeshRenderer>();
    }
    void TearDown() override {
        MaterialLibrary::Clear();
        EngineTest::TearDown();
    }
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
    MeshRenderer* wreck = nullptr;
};

TEST_F(MeshRendererTest, SharedMaterialChangesEveryRendererThatNamesIt) {
    // Compares addresses, not contents: both must refer to the very same material for one edit to
    // reach both.
    ASSERT_EQ(&a->SharedMaterial(), &b->SharedMaterial());
    MaterialLibrary::Shared("TaxiPaint")->mainTexture = "taxi_yellow";
    EXPECT_EQ(a->DrawnMaterial().mainTexture, "taxi_yellow");
    EXPECT_EQ(b->DrawnMaterial().mainTexture, "taxi_yellow");
    EXPECT_FALSE(a->HasOwnMaterial());
}

TEST_F(MeshRendererTest, GetMaterialGivesARendererItsOwnCopy) {
    MaterialLibrary::Shared("TaxiPaint")->mainTexture = "taxi_yellow";
    // The first call makes the copy and later calls return the same one, so edits through this
    // reference show up in what the renderer draws.
    engine::Material& own = a->GetMaterial();
    EXPECT_EQ(own.mainTexture, "taxi_yellow") << "copied from the shared one";
    EXPECT_EQ(own.Name(), "TaxiPaint (Instance)");
    EXPECT_EQ(&a->GetMaterial(), &own) << "made once";

    own.color = Color(1, 0, 0);
    own.mainTexture = "taxi_dented";
    EXPECT_EQ(a->DrawnMaterial().mainTexture, "taxi_dented");
    EXPECT_EQ(b->DrawnMaterial().mainTexture, "taxi_yellow");
    // Painting the copy red must leave the shared material white, or every taxi would change
    // colour.
    EXPECT_EQ(MaterialLibrary::Shared("TaxiPaint")->color, Color::White());

    MaterialLibrary::Shared("TaxiPaint")->mainTexture = "taxi_night";
    EXPECT_EQ(a->DrawnMaterial().mainTexture, "taxi_dented") << "the copy no longer follows";

    // Naming a shared material drops the own copy, so the reference taken above is not used after
    // this.
    a->SetSharedMaterial("PolicePaint");
    EXPECT_FALSE(a->HasOwnMaterial());
    EXPECT_EQ(&a->DrawnMaterial(), MaterialLibrary::Find("PolicePaint").get());
}

TEST_F(MeshRendererTest, ColourOrTextureInTheFileMakesAnOwnCopy) {
    ASSERT_TRUE(wreck->HasOwnMaterial());
    // The file gives three colour components; alpha is filled in as 1.
    EXPECT_EQ(wreck->DrawnMaterial().color, Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(wreck->DrawnMaterial().mainTexture, "rust");
    EXPECT_EQ(MaterialLibrary::Shared("TaxiPaint")->mainTexture, "");
}

}  // namespace
