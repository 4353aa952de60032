#include "engine/input/Input.h"

namespace engine {

void Input::SetKey(std::string_view name, bool down) {
    std::string key(name);
    if (down) {
        if (held_.insert(key).second) pressed_.insert(key);
    } else if (held_.erase(key)) {
        released_.insert(key);
    }
}

bool Input::GetKey(std::string_view name) { return held_.contains(std::string(name)); }
bool Input::GetKeyDown(std::string_view name) { return pressed_.contains(std::string(name)); }
bool Input::GetKeyUp(std::string_view name) { return released_.contains(std::string(name)); }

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
