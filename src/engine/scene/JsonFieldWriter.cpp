/*
 * Turns reflected fields into JSON: Put files each value under its name, or into the list element
 * being visited, while references are swapped for positions in a side table.
 */
#include "engine/scene/JsonFieldWriter.h"

namespace engine {

void JsonFieldWriter::Put(const char* name, nlohmann::json value) {
    if (element_)
        *element_ = std::move(value);
    else
        out_[name] = std::move(value);
}

void JsonFieldWriter::Field(const char* name, Quat& value) {
    // Clones keep the exact quaternion rather than a round trip through euler angles.
    Put(name, nlohmann::json{{"$quat", {value.x, value.y, value.z, value.w}}});
}

void JsonFieldWriter::Field(const char* name, const RefBinding& ref) {
    GameObject* target = ref.target(ref.ref);
    if (!target) return Put(name, nullptr);
    // The index is the position just pushed: the first target gets 0, and an object referenced
    // twice gets two entries.
    targets_.push_back(target);
    Put(name, nlohmann::json{{"$ref", targets_.size() - 1}});
}

void JsonFieldWriter::Field(const char* name, const ListBinding& list) {
    nlohmann::json array = nlohmann::json::array();
    size_t n = list.size(list.list);
    for (size_t i = 0; i < n; ++i) {
        nlohmann::json element;
        // The visit calls back into Field on this writer, so the slot is set before it and cleared
        // after it; otherwise later fields would be written to a dead local.
        element_ = &element;
        list.visitElement(list.list, i, *this, name);
        element_ = nullptr;
        array.push_back(std::move(element));
    }
    out_[name] = std::move(array);
}

}  // namespace engine
