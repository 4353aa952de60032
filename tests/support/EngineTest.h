#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"

namespace support {

// A headless engine on a fresh data folder and a scratch asset folder, with every component
// type registered. Tests build scenes by hand (NewScene) or from JSON text (LoadScene).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the engine; call again to restart on the same data folder (a second run).
    void StartEngine(engine::DeviceInfo device = DefaultDevice());
    static engine::DeviceInfo DefaultDevice();

    // An empty scene made current.
    engine::Scene& NewScene(const std::string& name = "Test");
    // Writes assets/scenes/NAME.scene.json (or another asset file) into the scratch folder.
    void WriteAsset(const std::string& relativePath, const std::string& text);
    // Writes and loads a scene; fails the test on a load error.
    engine::Scene& LoadScene(const std::string& name, const std::string& json);
    // Loads a scene from the game's real asset folder.
    engine::Scene& LoadRealScene(const std::string& name);

    void RunFrames(int frames);
    // Runs frames until `seconds` of game time have passed.
    void RunGameSeconds(double seconds);
    engine::Scene& Current() { return *engine_->CurrentScene(); }

    std::filesystem::path dataDir_;
    std::filesystem::path assetDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace support
