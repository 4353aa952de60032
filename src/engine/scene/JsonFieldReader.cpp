/*
 * Fills a component's fields from one JSON object, strictly: a wrong type, a number out of range
 * or an unknown key is an error. Read hands itself to the component's Reflect, which calls a Field
 * overload per field; these find their value through Lookup, convert it and record what was used,
 * so Read can then spot leftover keys. The first error stops further lookups and is the one kept.
 * While a list is read, element_ redirects lookups from the named field to the current element.
 */
#include "engine/scene/JsonFieldReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/object/Component.h"

namespace engine {

using nlohmann::json;

namespace {
std::string Shown(const json& value) {
    // Replace, not throw, on bytes that are not UTF-8: this only names a bad value.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    // Long values are cut to 37 bytes plus three dots, 40 in total, to keep the error line short.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// A double in the file may still overflow the float it is read into.
bool ToFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    double value = j.get<double>();
    // 1e39 is a fine double but exceeds the largest float, about 3.4e38, so it is refused rather
    // than converted. `out` stays unchanged then.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

bool ToInt(const json& j, int& out) {
    // Unsigned values are handled first because the parser stores non-negative integers that way,
    // and one above the int64 range would turn negative if read as signed. 3000000000 fails this
    // limit; 1.0 is stored as a float and fails the integer test below.
    if (j.is_number_unsigned()) {
        auto value = j.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(value);
        return true;
    }
    if (!j.is_number_integer()) return false;
    auto value = j.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}
}  // namespace

JsonFieldReader::JsonFieldReader(const json& fields, RefHandler onRef) : fields_(fields), onRef_(std::move(onRef)) {}

// Fields are written straight into the component as they are read, so after a failure those before
// the bad one already hold their new values.
bool JsonFieldReader::Read(Component& component) {
    typeName_ = component.TypeName();
    if (!fields_.is_object()) {
        error_ = fmt::format("{}: expected an object of fields, got {}", typeName_, Shown(fields_));
        return false;
    }
    component.Reflect(*this);
    if (!error_.empty()) return false;
    for (const auto& [key, value] : fields_.items()) {
        // Whatever Reflect did not ask for is an error, which catches a misspelt field name
        // instead of silently leaving the default.
        if (key == "type" || key == "enabled" || WasRead(value)) continue;
        error_ = fmt::format("{}.{}: no such field", typeName_, key);
        return false;
    }
    return true;
}

// Null means there is nothing to read: either an error is already recorded or the field is absent,
// and the caller then leaves the value as it was. Inside a list the name is ignored and the
// current element is returned.
const json* JsonFieldReader::Lookup(const char* name) {
    if (!error_.empty()) return nullptr;
    if (element_) return element_;
    if (std::string_view(name) == "type" || std::string_view(name) == "enabled") {
        Fail(name, "reserved for the component's own type and enabled flag; the field needs another name");
        return nullptr;
    }
    auto it = fields_.find(std::string_view(name));  // a view: each key compare knows its length
    if (it == fields_.end()) return nullptr;
    MarkRead(*it);
    return &*it;
}

// A handful of fields per component: a short list beats a set of copied names.
void JsonFieldReader::MarkRead(const json& field) {
    if (!WasRead(field)) read_.push_back(&field);
}

bool JsonFieldReader::WasRead(const json& field) const {
    // Compares addresses, not contents: two fields that both hold 0 are still told apart.
    return std::find(read_.begin(), read_.end(), &field) != read_.end();
}

void JsonFieldReader::Fail(const char* name, const std::string& what) {
    if (!error_.empty()) return;
    // Inside a list the label carries the index, so the message names "points[2]" rather than just
    // "points".
    error_ = element_ ? fmt::format("{}.{}: {}", typeName_, elementLabel_, what)
                      : fmt::format("{}.{}: {}", typeName_, name, what);
}

void JsonFieldReader::Field(const char* name, bool& value) {
    if (const json* j = Lookup(name)) {
        if (!j->is_boolean()) return Fail(name, "expected true or false, got " + Shown(*j));
        value = j->get<bool>();
    }
}

void JsonFieldReader::Field(const char* name, int& value) {
    if (const json* j = Lookup(name)) {
        if (!ToInt(*j, value)) return Fail(name, "expected an integer of 32 bits, got " + Shown(*j));
    }
}

void JsonFieldReader::Field(const char* name, float& value) {
    if (const json* j = Lookup(name)) {
        if (!ToFloat(*j, value)) return Fail(name, "expected a number within a float's range, got " + Shown(*j));
    }
}

void JsonFieldReader::Field(const char* name, std::string& value) {
    if (const json* j = Lookup(name)) {
        if (!j->is_string()) return Fail(name, "expected a string, got " + Shown(*j));
        value = j->get<std::string>();
    }
}

// Requires exactly `n` numbers. `out` may be partly filled when this returns false, so callers use
// a local array and assign their value only on true.
bool JsonFieldReader::ReadFloats(const char* name, float* out, size_t n) {
    const json* j = Lookup(name);
    if (!j) return false;
    bool ok = j->is_array() && j->size() == n;
    for (size_t i = 0; ok && i < n; ++i) ok = ToFloat((*j)[i], out[i]);
    if (!ok) Fail(name, fmt::format("expected an array of {} numbers, got {}", n, Shown(*j)));
    return ok;
}

void JsonFieldReader::Field(const char* name, Vec2& value) {
    float v[2];
    if (ReadFloats(name, v, 2)) value = {v[0], v[1]};
}

void JsonFieldReader::Field(const char* name, Vec3& value) {
    float v[3];
    if (ReadFloats(name, v, 3)) value = {v[0], v[1], v[2]};
}

void JsonFieldReader::Field(const char* name, Quat& value) {
    // Looks for the {"$quat": ...} form without going through Lookup, and tests contains first
    // because indexing a const object with a missing key is undefined. Anything else falls through
    // to the three angles below.
    if (const json* j = element_ ? element_ : (fields_.contains(name) ? &fields_[name] : nullptr);
        j && j->is_object() && j->contains("$quat")) {
        // Having bypassed Lookup, the field must be marked here, or Read would report it as
        // unknown.
        if (!element_) MarkRead(*j);
        const json& q = (*j)["$quat"];
        float v[4];
        bool ok = q.is_array() && q.size() == 4;
        for (size_t i = 0; ok && i < 4; ++i) ok = ToFloat(q[i], v[i]);
        if (!ok) return Fail(name, "expected {\"$quat\": [x, y, z, w]}, got " + Shown(*j));
        value = Quat{v[0], v[1], v[2], v[3]};
        return;
    }
    float v[3];
    if (ReadFloats(name, v, 3)) value = Quat::Euler(v[0], v[1], v[2]);
}

void JsonFieldReader::Field(const char* name, const RefBinding& ref) {
    if (const json* j = Lookup(name)) {
        if (!j->is_string() && !j->is_null() && !j->is_object())
            return Fail(name, "expected an object path, got " + Shown(*j));
        std::string label = element_ ? elementLabel_ : std::string(name);
        // The reference is not resolved here; the handler gets the binding, the raw JSON and a
        // label such as "Type.targets[1]" for its own messages.
        onRef_(ref, *j, fmt::format("{}.{}", typeName_, label));
    }
}

void JsonFieldReader::Field(const char* name, const ListBinding& list) {
    const json* j = Lookup(name);
    if (!j) return;
    // Tested after Lookup, which inside a list returns the element itself: a set element_ here
    // means a list within a list.
    if (element_) return Fail(name, "lists of lists are not supported");
    if (!j->is_array()) return Fail(name, "expected an array, got " + Shown(*j));
    // Sized before the elements are visited, so that each index has a slot to be read into.
    list.resize(list.list, j->size());
    for (size_t i = 0; i < j->size() && error_.empty(); ++i) {
        // With element_ set, the Field call made for this element reads it instead of searching
        // fields_ by name. It is cleared after each visit so that the next named field is looked
        // up normally, and the loop ends at the first error.
        element_ = &(*j)[i];
        elementLabel_ = fmt::format("{}[{}]", name, i);
        list.visitElement(list.list, i, *this, name);
        element_ = nullptr;
    }
}

}  // namespace engine
