/*
 * Copies an object subtree in passes: first the objects with their names, tags and transforms,
 * then empty components, then the component fields. Fields travel through JSON, from a writer on
 * the source component to a reader on its clone. A map from each original object to its copy,
 * filled in the first pass, lets the later passes find the matching object and turn references
 * inside the subtree into references inside the copy.
 */
#include "engine/scene/ObjectCloner.h"

#include <unordered_map>

#include "engine/log/DebugLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

using CloneMap = std::unordered_map<const GameObject*, GameObject*>;

GameObject* CopyTree(Scene& scene, const GameObject& from, GameObject* parent, CloneMap& map) {
    GameObject* copy = scene.CreateObject(from.Name(), parent);
    copy->SetTag(from.Tag());
    copy->GetTransform().SetLocalPosition(from.GetTransform().LocalPosition());
    copy->GetTransform().SetLocalRotation(from.GetTransform().LocalRotation());
    copy->GetTransform().SetLocalScale(from.GetTransform().LocalScale());
    map[&from] = copy;
    for (const auto& child : from.Children()) CopyTree(scene, *child, copy, map);
    return copy;
}

using ComponentPairs = std::vector<std::pair<Component*, Component*>>;

// Every component of the copy exists before any field is read, so a reference to a component
// further down the tree (a car's engine sources on its children) finds its copy.
void AddComponents(const GameObject& from, CloneMap& map, ComponentPairs& pairs) {
    GameObject* to = map.at(&from);
    for (const auto& source : from.Components()) {
        std::shared_ptr<Component> clone = ComponentRegistry::Create(source->TypeName());
        if (!clone) {
            DebugLog::Error("Instantiate {}: component type {} is not registered; skipped", from.Path(),
                            source->TypeName());
            // No pair is recorded, so the field pass leaves this component out and the rest of the
            // clone goes on.
            continue;
        }
        to->AddComponent(clone);
        pairs.emplace_back(source.get(), clone.get());
    }
    for (const auto& child : from.Children()) AddComponents(*child, map, pairs);
}

void CopyFields(Component& source, Component& clone, const CloneMap& map) {
    JsonFieldWriter writer;
    source.Reflect(writer);
    const auto& targets = writer.Targets();
    JsonFieldReader reader(writer.Result(), [&](const RefBinding& ref, const nlohmann::json& value, const std::string&) {
        GameObject* target = nullptr;
        // A null reference was written as plain null, so it fails this test and assigns nullptr.
        if (value.is_object() && value.contains("$ref")) {
            target = targets[value["$ref"].get<size_t>()];
            // A target inside the cloned subtree is replaced by its copy; one outside is not in
            // the map and stays shared by original and clone.
            if (auto it = map.find(target); it != map.end()) target = it->second;
        }
        ref.assign(ref.ref, target);
    });
    if (!reader.Read(clone)) DebugLog::Error("Instantiate {}: {}", source.GetGameObject()->Path(), reader.Error());
    clone.SetEnabled(source.Enabled());
}

void CopyComponents(const GameObject& from, CloneMap& map) {
    ComponentPairs pairs;
    AddComponents(from, map, pairs);
    for (const auto& [source, clone] : pairs) CopyFields(*source, *clone, map);
}

}  // namespace

GameObject* ObjectCloner::Clone(const GameObject& original, GameObject* parent, std::optional<Pose> worldPose) {
    // Without a parent the copy becomes a root of the original's own scene.
    Scene& scene = parent ? *parent->GetScene() : *original.GetScene();
    CloneMap map;
    // Built inactive, so that no hook runs on a half-made copy; activating it runs Awake and
    // OnEnable through the copy in scene order.
    GameObject* root = CopyTree(scene, original, parent, map);
    bool wantActive = original.ActiveSelf();
    root->SetActive(false);
    CopyComponents(original, map);
    // The map has no useful order, which does not matter while the root is inactive. The root is
    // left out because its own flag must wait for the last step.
    for (auto& [from, to] : map)
        if (from != &original) to->SetActive(from->ActiveSelf());
    // Placed before activation, so that Awake and OnEnable already see the final pose.
    if (worldPose) root->GetTransform().SetWorldPose(*worldPose);
    root->SetActive(wantActive);
    return root;
}

}  // namespace engine
