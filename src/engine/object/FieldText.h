#pragma once
#include <string>
#include <string_view>

namespace engine {

class Component;

// One reflected field of a component read or written as text, by its name in the component's
// field list: bools as true/false, numbers in decimal, strings as they are, references as the
// target's path (empty when unset). For scripts and tools; not for steady frames.
class FieldText {
public:
    // False with `error` set when the component has no such field, or the field's kind is not
    // one of these (vectors, rotations, lists).
    static bool Read(Component& component, std::string_view field, std::string& out, std::string& error);
    // False with `error` set when there is no such field or the text does not fit it. A
    // reference is set to the object at the path, searched from the scene's root.
    static bool Write(Component& component, std::string_view field, std::string_view text, std::string& error);
};

}  // namespace engine
