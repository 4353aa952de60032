#pragma once
#include <cstddef>
#include <cstdint>

namespace fuzz {

// What each fuzz target does with one input, apart from libFuzzer, so that the unit tests replay
// every kept input through exactly the same code with the project's own compiler. Each returns 0
// (libFuzzer's "keep going"); a fault shows as a crash or a sanitizer report, never as a result.
class FuzzInputs {
public:
    static int SceneFile(const uint8_t* data, size_t size);     // a scene file in an asset folder
    static int PrefabFile(const uint8_t* data, size_t size);    // a prefab a scene instances
    static int ScriptText(const uint8_t* data, size_t size);    // a scenario script, parsed only
    static int ScriptRun(const uint8_t* data, size_t size);     // a short script, played headless
    static int CommandLine(const uint8_t* data, size_t size);   // arguments, one per line
    static int SettingsFile(const uint8_t* data, size_t size);  // a settings store opened and written
    static int ModelFile(const uint8_t* data, size_t size);     // a model file (.glb) read
};

}  // namespace fuzz
