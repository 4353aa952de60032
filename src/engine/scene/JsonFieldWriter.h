/*
 * Declares the visitor that collects one component's fields into a JSON object, with vectors as
 * plain arrays and the referenced objects in a separate list.
 */
#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/FieldVisitor.h"

namespace engine {

class GameObject;

// Writes a component's reflected fields to JSON; references become indices into Targets(),
// so that a clone can point them at its own copies.
class JsonFieldWriter final : public FieldVisitor {
public:
    const nlohmann::json& Result() const { return out_; }
    const std::vector<GameObject*>& Targets() const { return targets_; }

    void Field(const char* name, bool& value) override { Put(name, value); }
    void Field(const char* name, int& value) override { Put(name, value); }
    void Field(const char* name, float& value) override { Put(name, value); }
    void Field(const char* name, std::string& value) override { Put(name, value); }
    void Field(const char* name, Vec2& value) override { Put(name, nlohmann::json::array({value.x, value.y})); }
    void Field(const char* name, Vec3& value) override {
        Put(name, nlohmann::json::array({value.x, value.y, value.z}));
    }
    void Field(const char* name, Quat& value) override;
    void Field(const char* name, const RefBinding& ref) override;
    void Field(const char* name, const ListBinding& list) override;

private:
    void Put(const char* name, nlohmann::json value);

    // Starts as an object, so a component with no fields still yields {} and not null.
    nlohmann::json out_ = nlohmann::json::object();
    // Set only while a list element is visited; Put then ignores the name and fills this value.
    nlohmann::json* element_ = nullptr;
    // Not owned. A $ref number has meaning only with the list of the writer that produced it.
    std::vector<GameObject*> targets_;
};

}  // namespace engine
