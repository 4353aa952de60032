/*
 * Turns scene JSON into game objects in slices that can be spread over frames. The first Step
 * reads and parses the file; later ones build whole root objects through BuildObject, which
 * recurses into children and prefabs. References are queued on the way and assigned by ResolveRefs
 * after the last root, since a path may name an object built later. The first error is kept and
 * ends the build. InstantiatePrefab runs the same building code against a scene that already
 * exists.
 */
#include "engine/scene/SceneBuilder.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/log/DebugLog.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/JsonDocument.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/Scene.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr int kMaxPrefabDepth = 16;
// Children and prefabs within each other; our scenes nest 5 deep. The walks are recursive, so
// a file nesting thousands deep is refused rather than allowed to overflow the stack.
constexpr int kMaxObjectDepth = 64;
// A key outside this set fails the build, so a misspelling is reported and not ignored. A new
// object key has to be added here as well as where it is read.
const std::set<std::string, std::less<>> kObjectKeys = {"name",     "tag",        "active",   "position",
                                                         "rotation", "scale",      "components", "children",
                                                         "prefab",   "overrides"};

// Within a float's range: a double the JSON holds may still overflow the float it is read into.
bool ReadFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    double value = j.get<double>();
    // 1e39 is finite as a double but above the float maximum of about 3.4e38, and casting it would
    // be undefined behaviour.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

// Writes `out` only after all three numbers have been read, so a failed read leaves it unchanged.
bool ReadVec3(const json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    float v[3];
    for (size_t i = 0; i < 3; ++i)
        if (!ReadFloat(j[i], v[i])) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

// A prefab instance counts as one plus the children written under it, whatever the prefab holds,
// because prefabs are not opened here. The total and the built count both use this, so they end
// equal.
size_t CountObjects(const json& node) {
    size_t n = 1;
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& c : *it) n += CountObjects(c);
    return n;
}

}  // namespace

SceneBuilder::SceneBuilder(std::filesystem::path file, std::filesystem::path assetDir)
    : file_(std::move(file)), assetDir_(std::move(assetDir)) {}

// Defined here because the header only declares Scene, and its unique_ptr needs the full type to
// delete it.
SceneBuilder::~SceneBuilder() = default;

// Keeps the first message, so a later one cannot hide the cause. The constant false lets callers
// fail and return in one statement. An empty `where` marks an error of the whole file.
bool SceneBuilder::Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where.empty() ? fmt::format("{}: {}", file_.string(), what)
                                               : fmt::format("{}: object {}: {}", file_.string(), where, what);
    done_ = true;
    return false;
}

bool SceneBuilder::ReadAndParse() {
    parsed_ = true;
    std::string text, why;
    if (!JsonDocument::ReadFile(file_, text, why)) return Fail("", why);
    if (!JsonDocument::Parse(text, doc_, why)) return Fail("", why);
    if (!doc_.is_object() || !doc_.contains("objects") || !doc_["objects"].is_array())
        return Fail("", "expected an object with an \"objects\" array");
    // Two stems strip both extensions: "Menu.scene.json" becomes "Menu.scene", then "Menu".
    std::string name = file_.stem().stem().string();
    if (auto it = doc_.find("name"); it != doc_.end()) {
        if (!it->is_string()) return Fail("", "name: expected a string");
        name = it->get<std::string>();
    }
    owned_ = std::make_unique<Scene>(name, file_);
    scene_ = owned_.get();
    // Sums whole trees, not just roots: a root with three childless children adds 4.
    for (const auto& root : doc_["objects"]) rootCount_ += CountObjects(root);
    return true;
}

bool SceneBuilder::Step(int objectBudget) {
    if (done_) return true;
    if (!parsed_) {
        // Parsing takes a step of its own, whatever the budget; done_ is true afterwards only if
        // it failed.
        ReadAndParse();
        return done_;
    }
    const json& roots = doc_["objects"];
    int budget = objectBudget;
    // The budget is checked between roots and a root is built in one go, so a step may overrun.
    // With a budget of 48 and roots of 40 and 30 objects, 8 is left after the first, so the second
    // is built too and the loop stops at -22.
    while (nextRoot_ < roots.size() && budget > 0 && !Failed()) {
        const json& node = roots[nextRoot_];
        BuildObject(node, nullptr, Where("", node, nextRoot_), 0);
        size_t built = CountObjects(node);
        builtObjects_ += built;
        budget -= static_cast<int>(built);
        ++nextRoot_;
    }
    if (Failed()) return true;
    if (nextRoot_ == roots.size()) {
        // A failure here sets error_, so the result can be dropped: the build is finished either
        // way.
        ResolveRefs();
        done_ = true;
    }
    return done_;
}

// With 48 of 96 objects built this gives 0.1 + 0.8 * 0.5 = 0.5. A failed build also reports 1, so
// success has to be read from Failed.
float SceneBuilder::Progress() const {
    if (done_) return 1.0f;
    if (!parsed_ || rootCount_ == 0) return 0.0f;
    // Parsing counts as the first tenth, reference resolution as the last.
    return 0.1f + 0.8f * static_cast<float>(builtObjects_) / static_cast<float>(rootCount_);
}

// Moves the scene out, so it can be taken only once, after Step has returned true.
std::unique_ptr<Scene> SceneBuilder::Take() { return Failed() ? nullptr : std::move(owned_); }

// Path used in error messages. The third child of "/Menu", if it has no string name, becomes
// "/Menu/#2".
std::string SceneBuilder::Where(const std::string& parentPath, const json& node, size_t index) const {
    if (node.is_object() && node.contains("name") && node["name"].is_string())
        return parentPath + "/" + node["name"].get<std::string>();
    return fmt::format("{}/#{}", parentPath, index);
}

// Returns null with the error set when anything below fails. The order matters: prefab, overrides,
// the instance's components, its keys, then its children. Overrides therefore find objects by the
// prefab's own names and cannot reach components the instance adds, while the instance's name and
// transform replace the prefab's.
GameObject* SceneBuilder::BuildObject(const json& node, GameObject* parent, const std::string& where, int depth) {
    if (!node.is_object()) return Fail(where, "expected an object"), nullptr;
    if (depth >= kMaxObjectDepth)
        return Fail(where, fmt::format("objects nested more than {} deep", kMaxObjectDepth)), nullptr;
    for (const auto& [key, value] : node.items())
        if (!kObjectKeys.contains(key)) return Fail(where, fmt::format("unknown key \"{}\"", key)), nullptr;

    GameObject* object = nullptr;
    if (auto it = node.find("prefab"); it != node.end()) {
        if (!it->is_string()) return Fail(where, "prefab: expected a path"), nullptr;
        // Sixteen prefabs within each other pass and the seventeenth fails. The count is lowered
        // only on success, because a failure ends the whole build.
        if (++prefabDepth_ > kMaxPrefabDepth)
            return Fail(where, "prefabs nested too deep (a prefab includes itself?)"), nullptr;
        const json* prefab = LoadPrefab(it->get<std::string>(), where);
        if (!prefab) return nullptr;
        // The prefab's root stands in for this node, with the same parent and error path, so no
        // extra object lies between them. Depth still grows, so prefabs and children share one
        // limit.
        object = BuildObject(*prefab, parent, where, depth + 1);
        --prefabDepth_;
        if (!object) return nullptr;
        if (auto o = node.find("overrides"); o != node.end() && !ApplyOverrides(*object, *o, where)) return nullptr;
        // An instance may add components of its own (a dialog's button marked as its default).
        if (auto c = node.find("components"); c != node.end() && !BuildComponents(*object, *c, where)) return nullptr;
    } else {
        if (node.contains("overrides")) return Fail(where, "overrides need a prefab"), nullptr;
        object = scene_->CreateObject("GameObject", parent);
        // Must precede attaching and enabling components, whose hooks have to wait for the
        // lifecycle to start.
        object->lifecycleLive_ = false;
        if (auto c = node.find("components"); c != node.end() && !BuildComponents(*object, *c, where)) return nullptr;
    }
    if (!ApplyInstanceKeys(*object, node, where)) return nullptr;
    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) return Fail(where, "children: expected an array"), nullptr;
        for (size_t i = 0; i < children->size(); ++i) {
            const json& child = (*children)[i];
            if (!BuildObject(child, object, Where(where, child, i), depth + 1)) return nullptr;
        }
    }
    return object;
}

// Absent keys change nothing, so an instance that gives only "position" keeps the rotation and
// scale its prefab set.
bool SceneBuilder::ApplyInstanceKeys(GameObject& object, const json& node, const std::string& where) {
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) return Fail(where, "name: expected a string");
        object.SetName(it->get<std::string>());
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (!it->is_string()) return Fail(where, "tag: expected a string");
        object.SetTag(it->get<std::string>());
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) return Fail(where, "active: expected true or false");
        object.activeSelf_ = it->get<bool>();
    }
    Vec3 v;
    Transform& t = object.GetTransform();
    if (auto it = node.find("position"); it != node.end()) {
        if (!ReadVec3(*it, v)) return Fail(where, "position: expected an array of 3 numbers");
        t.SetLocalPosition(v);
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        if (!ReadVec3(*it, v)) return Fail(where, "rotation: expected an array of 3 numbers (euler degrees)");
        t.SetLocalEulerAngles(v);
    }
    if (auto it = node.find("scale"); it != node.end()) {
        if (!ReadVec3(*it, v)) return Fail(where, "scale: expected an array of 3 numbers");
        t.SetLocalScale(v);
    }
    return true;
}

bool SceneBuilder::BuildComponents(GameObject& object, const json& list, const std::string& where) {
    if (!list.is_array()) return Fail(where, "components: expected an array");
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            return Fail(where, "components: each entry needs a \"type\"");
        std::string type = entry["type"].get<std::string>();
        std::shared_ptr<Component> component = ComponentRegistry::Create(type);
        if (!component) return Fail(where, fmt::format("unknown component type \"{}\"", type));
        object.AddComponent(component);
        if (auto e = entry.find("enabled"); e != entry.end()) {
            if (!e->is_boolean()) return Fail(where, type + ".enabled: expected true or false");
            component->SetEnabled(e->get<bool>());  // hooks are held back while building
        }
        if (!ReadFields(*component, entry, object, where)) return false;
    }
    return true;
}

// The callback queues a reference with its owner, where relative paths start, because the target
// may not be built yet. The owner must stay alive until ResolveRefs has run.
bool SceneBuilder::ReadFields(Component& component, const json& fields, GameObject& owner, const std::string& where) {
    JsonFieldReader reader(fields, [&](const RefBinding& ref, const json& value, const std::string& field) {
        if (value.is_null()) return;
        if (!value.is_string()) return;
        refs_.push_back({ref, value.get<std::string>(), &owner, where + ": " + field});
    });
    if (!reader.Read(component)) return Fail(where, reader.Error());
    return true;
}

// Splits each key at its last colon: "Panel/Ok:Button" means the first Button on "Panel/Ok", and
// plain "Button" means the one on the root. A reference overridden here is queued after the
// prefab's own and so is assigned last, but the prefab's path must resolve too.
bool SceneBuilder::ApplyOverrides(GameObject& root, const json& overrides, const std::string& where) {
    if (!overrides.is_object()) return Fail(where, "overrides: expected an object");
    for (const auto& [key, fields] : overrides.items()) {
        size_t colon = key.rfind(':');
        std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
        GameObject* target = colon == std::string::npos ? &root : root.Find(key.substr(0, colon));
        if (!target) return Fail(where, fmt::format("overrides: no object \"{}\" in the prefab", key.substr(0, colon)));
        Component* component = nullptr;
        for (const auto& c : target->Components())
            if (type == c->TypeName()) {
                component = c.get();
                break;
            }
        if (!component) return Fail(where, fmt::format("overrides: the prefab has no {} at \"{}\"", type, key));
        if (!ReadFields(*component, fields, *target, where)) return false;
    }
    return true;
}

// Each path is parsed once per builder. BuildObject keeps using the returned pointer while nested
// prefabs are added, which works because inserting into a std::map does not move its elements.
const json* SceneBuilder::LoadPrefab(const std::string& path, const std::string& where) {
    if (auto it = prefabs_.find(path); it != prefabs_.end()) return &it->second;
    std::filesystem::path full;
    std::string text, why;
    if (!AssetPath::Resolve(assetDir_, path, full, why))
        return Fail(where, fmt::format("prefab \"{}\": {}", path, why)), nullptr;
    if (!JsonDocument::ReadFile(full, text, why))
        return Fail(where, fmt::format("prefab \"{}\" cannot be read: {}", path, why)), nullptr;
    json doc;
    if (!JsonDocument::Parse(text, doc, why)) return Fail(where, fmt::format("prefab \"{}\": {}", path, why)), nullptr;
    if (!doc.is_object()) return Fail(where, fmt::format("prefab \"{}\": expected a JSON object", path)), nullptr;
    return &(prefabs_[path] = std::move(doc));
}

bool SceneBuilder::ResolveRefs() {
    for (const PendingRef& ref : refs_) {
        GameObject* target = ref.path.starts_with('/') ? scene_->Find(ref.path) : ref.owner->Find(ref.path);
        if (!target) {
            // The owner's path was recorded with the field, which names file, object and field.
            error_ = fmt::format("{}: object {}: no object at \"{}\"", file_.string(), ref.field, ref.path);
            done_ = true;
            return false;
        }
        // An object that exists but lacks the type the field needs is an error, not an empty
        // reference.
        if (!ref.binding.assign(ref.binding.ref, target)) {
            error_ = fmt::format("{}: object {}: {} has no {}", file_.string(), ref.field, target->Path(),
                                 ref.binding.typeName);
            done_ = true;
            return false;
        }
    }
    refs_.clear();
    return true;
}

std::unique_ptr<Scene> SceneBuilder::Build(const std::filesystem::path& file, const std::filesystem::path& assetDir,
                                           std::string& error) {
    SceneBuilder builder(file, assetDir);
    // With a budget this large, the first call parses and the second builds every root.
    while (!builder.Step(1 << 30)) {
    }
    error = builder.Error();
    return builder.Take();
}

GameObject* SceneBuilder::InstantiatePrefab(Scene& scene, const std::filesystem::path& assetDir,
                                            const std::string& prefabPath, GameObject* parent, std::string& error) {
    SceneBuilder builder(assetDir / prefabPath, assetDir);
    // The scene stays the caller's, so only the raw pointer is set and owned_ remains empty.
    builder.scene_ = &scene;
    builder.parsed_ = true;
    // A node with just a prefab key sends the root through the same checks and limits as an
    // instance in a scene file.
    json node = {{"prefab", prefabPath}};
    GameObject* object = builder.BuildObject(node, parent, "/" + prefabPath, 0);
    if (object && !builder.Failed()) builder.ResolveRefs();
    if (builder.Failed()) {
        error = builder.Error();
        if (object) GameObject::Destroy(object);
        return nullptr;
    }
    // Comes after ResolveRefs, so hooks start with their references assigned.
    scene.StartLifecycle(*object);
    return object;
}

}  // namespace engine
