/*
 * Hooks and Ping funnel through Note into one static log, so entries from several recorders
 * interleave in call order.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace support {

// A component that writes every hook it receives into a shared list, "label:Hook", so that tests
// assert lifecycle order directly.
class Recorder : public engine::Component {
    CC_COMPONENT(Recorder)
public:
    // Entries outlive the recorder that wrote them, so OnDestroy can still be read afterwards;
    // clear the list between tests sharing a process.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    static void Register();

    void Reflect(engine::FieldVisitor& v) override {
        v("label", label);
        v("other", other);
        v("count", count);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (recordUpdates) Note("Update");
    }
    // Steps only raise a counter and leave the log untouched.
    void FixedUpdate() override { ++fixedSteps; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void Count() { ++count; }
    // With the default label, Awake appends "r:Awake".
    void Note(const std::string& what) { Log().push_back(label + ":" + what); }

    std::string label = "r";
    engine::Ref<engine::GameObject> other;
    int count = 0;
    int fixedSteps = 0;
    // Not visited by Reflect, so set it from code.
    bool recordUpdates = false;
};

}  // namespace support
