#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/FieldVisitor.h"

namespace engine {

class Component;

// Reads a component's reflected fields from a JSON object. Fields absent from the JSON keep
// their values; a field of the wrong type or a key the component does not have is an error.
// References are handed to `onRef` with the JSON value (a path, or a clone's table index).
class JsonFieldReader final : public FieldVisitor {
public:
    using RefHandler = std::function<void(const RefBinding&, const nlohmann::json&, const std::string& field)>;

    JsonFieldReader(const nlohmann::json& fields, RefHandler onRef);

    // Reads `component`; returns false with Error() set on the first bad field.
    bool Read(Component& component);
    const std::string& Error() const { return error_; }

    void Field(const char* name, bool& value) override;
    void Field(const char* name, int& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, std::string& value) override;
    void Field(const char* name, Vec2& value) override;
    void Field(const char* name, Vec3& value) override;
    void Field(const char* name, Quat& value) override;
    void Field(const char* name, const RefBinding& ref) override;
    void Field(const char* name, const ListBinding& list) override;

private:
    const nlohmann::json* Lookup(const char* name);
    void Fail(const char* name, const std::string& what);
    bool ReadFloats(const char* name, float* out, size_t n);
    void MarkRead(const nlohmann::json& field);
    bool WasRead(const nlohmann::json& field) const;

    const nlohmann::json& fields_;
    RefHandler onRef_;
    const nlohmann::json* element_ = nullptr;  // while visiting a list element
    std::string elementLabel_;
    std::vector<const nlohmann::json*> read_;  // the fields found, so the rest are unknown
    std::string error_;
    const char* typeName_ = "";
};

}  // namespace engine
