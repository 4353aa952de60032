#include "engine/input/Input.h"

namespace engine {

void Input::SetKey(std::string_view name, bool down) {
    if (down) {
        if (held_.emplace(name).second) pressed_.emplace(name);
    } else if (auto it = held_.find(name); it != held_.end()) {
        held_.erase(it);
        released_.emplace(name);
    }
}

bool Input::GetKey(std::string_view name) { return held_.contains(name); }
bool Input::GetKeyDown(std::string_view name) { return pressed_.contains(name); }
bool Input::GetKeyUp(std::string_view name) { return released_.contains(name); }

void Input::EndFrame() {
    pressed_.clear();
    released_.clear();
}

void Input::Reset() {
    held_.clear();
    pressed_.clear();
    released_.clear();
}

}  // namespace engine
