/*
 * Checks that asset paths are resolved to places inside the asset folder and refused otherwise.
 * The first test builds a temporary tree with a link leading out of it and runs a table of
 * relative paths, matching each refusal by a part of its message. The second goes through the
 * lookup by folder, name and extension, which answers a refusal with an empty path and a logged
 * error.
 */
#include "engine/scene/AssetPath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log/DebugLog.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(AssetPathTest, ResolvesInsideTheAssetFolderOnly) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("citycab-assetpath-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets" / "prefabs");
    fs::create_directories(root / "outside");
    // By its text a path through this link stays inside; only following the link shows that it
    // ends in the folder beside the assets.
    fs::create_directory_symlink(root / "outside", root / "assets" / "prefabs" / "link");
    const fs::path assets = root / "assets";

    struct Case {
        const char* path;
        const char* refusal;   // null: resolves inside
    };
    // Tree.json is never created, so resolving must not require the file to exist.
    // "prefabs/../../outside" goes one folder down and two up, which ends next to assets.
    const Case cases[] = {
        {"prefabs/Tree.json", nullptr},
        {"prefabs/../prefabs/./Tree.json", nullptr},
        {"prefabs/missing/../Tree.json", nullptr},
        {"", "empty"},
        {"/dev/zero", "absolute"},
        {"../outside/Secret.json", "out of the asset folder"},
        {"prefabs/../../outside/Secret.json", "out of the asset folder"},
        {"prefabs/link/Secret.json", "out of the asset folder"},
    };
    for (const Case& c : cases) {
        fs::path out;
        std::string error;
        bool resolved = AssetPath::Resolve(assets, c.path, out, error);
        EXPECT_EQ(resolved, c.refusal == nullptr) << c.path << ": " << error;
        if (c.refusal) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << c.path << ": " << error;
        } else {
            // The expected root is made canonical because the temporary folder may itself be
            // reached through a link.
            EXPECT_EQ(out, fs::canonical(assets) / "prefabs" / "Tree.json") << c.path;
        }
    }
    fs::remove_all(root);
}

// Textures, sounds and models are named by scenes too: a name is a file in its folder, never a way out.
TEST(AssetPathTest, AnAssetNamedByASceneStaysInItsFolder) {
    const fs::path assets = fs::temp_directory_path() / ("citycab-named-" + std::to_string(getpid()));
    fs::create_directories(assets / "textures");
    DebugLog::ClearCaptured();
    EXPECT_EQ(AssetPath::Named(assets, "textures", "taxi_1", ".png"), fs::canonical(assets) / "textures" / "taxi_1.png");
    for (const char* name : {"../../../etc/passwd", "x/../../../etc/passwd", "../../x\n[error] forged"}) {
        EXPECT_TRUE(AssetPath::Named(assets, "textures", name, ".png").empty()) << name;
    }
    // One error for each of the three refused names; the good name before them adds none.
    EXPECT_EQ(DebugLog::Count("leads out of the asset folder", LogLevel::Error), 3u);
    EXPECT_FALSE(DebugLog::Contains("\n[error] forged")) << "outside names are escaped before they are logged";
    fs::remove_all(assets);
}

}  // namespace
}  // namespace engine
