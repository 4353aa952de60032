/*
 * Reads or writes one component field by name, as text. Read and Write each pass a OneField
 * visitor to the component's Reflect; the visitor acts on the field whose name matches and records
 * the outcome. Finish then turns that record into a success flag or an error message.
 */
#include "engine/object/FieldText.h"

#include <fmt/format.h>

#include "engine/object/Component.h"
#include "engine/object/FieldVisitor.h"
#include "engine/object/GameObject.h"
#include "engine/object/MethodRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Visits every field and acts on the one named `wanted`: reads it into `read`, or writes `text`.
class OneField final : public FieldVisitor {
public:
    // A null `text` means read. The pointer is kept, so the caller's view must outlive the visit.
    OneField(std::string_view wanted, const std::string_view* text, Scene* scene)
        : wanted_(wanted), text_(text), scene_(scene) {}

    void Field(const char* name, bool& value) override { Handle(name, value); }
    void Field(const char* name, int& value) override { Handle(name, value); }
    void Field(const char* name, float& value) override { Handle(name, value); }
    void Field(const char* name, std::string& value) override { Handle(name, value); }
    void Field(const char* name, Vec2&) override { Unsupported(name); }
    void Field(const char* name, Vec3&) override { Unsupported(name); }
    void Field(const char* name, Quat&) override { Unsupported(name); }
    void Field(const char* name, const ListBinding&) override { Unsupported(name); }
    void Field(const char* name, const RefBinding& ref) override {
        if (wanted_ != name) return;
        found = true;
        if (!text_) {
            GameObject* target = ref.target(ref.ref);
            read = target ? target->Path() : std::string();
            return;
        }
        // Empty text passes null to assign, the counterpart of reading an empty string when there
        // is no target. A path that finds nothing, or has no scene to search, is an error and
        // never reaches assign.
        GameObject* target = text_->empty() || !scene_ ? nullptr : scene_->Find(*text_);
        if (!text_->empty() && !target) error = fmt::format("no object at {}", *text_);
        else if (!ref.assign(ref.ref, target)) error = fmt::format("{} has no {}", *text_, ref.typeName);
    }

    bool found = false;
    std::string read;
    std::string error;

private:
    template <class T>
    void Handle(const char* name, T& value) {
        if (wanted_ != name) return;
        found = true;
        if (!text_) {
            read = Format(value);
            return;
        }
        // Parsed into a temporary, so text that can't be read leaves the field as it was.
        T parsed{};
        if constexpr (std::is_same_v<T, std::string>) {
            parsed = std::string(*text_);
        } else if (!MethodRegistry::ParseArg(*text_, parsed)) {
            error = fmt::format("cannot read \"{}\" for {}", *text_, name);
            return;
        }
        value = parsed;
    }
    void Unsupported(const char* name) {
        if (wanted_ != name) return;
        // Marked as found so the error names the unsupported type, not a missing field.
        found = true;
        error = fmt::format("{} is not a bool, number, text or reference", name);
    }
    static std::string Format(bool value) { return value ? "true" : "false"; }
    static std::string Format(int value) { return std::to_string(value); }
    // fmt writes the shortest text that reads back as the same float: 0.1f gives 0.1, where
    // std::to_string would give 0.100000.
    static std::string Format(float value) { return fmt::format("{}", value); }
    static std::string Format(const std::string& value) { return value; }

    std::string_view wanted_;
    const std::string_view* text_;
    Scene* scene_;
};

bool Finish(const OneField& visitor, const Component& component, std::string_view field, std::string& error) {
    // The comma sets `error` and then yields false; on success `error` keeps its old value.
    if (!visitor.found) return error = fmt::format("{} has no field {}", component.TypeName(), field), false;
    if (!visitor.error.empty()) return error = visitor.error, false;
    return true;
}

}  // namespace

bool FieldText::Read(Component& component, std::string_view field, std::string& out, std::string& error) {
    OneField visitor(field, nullptr, component.GetScene());
    component.Reflect(visitor);
    if (!Finish(visitor, component, field, error)) return false;
    out = visitor.read;
    return true;
}

bool FieldText::Write(Component& component, std::string_view field, std::string_view text, std::string& error) {
    OneField visitor(field, &text, component.GetScene());
    // The field changes during this visit; Finish only reports how it went.
    component.Reflect(visitor);
    return Finish(visitor, component, field, error);
}

}  // namespace engine
