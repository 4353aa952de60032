/*
 * Turns reports of keys and axes into state that can be read at any point of the frame. held_
 * lasts from press to release, while pressed_ and released_ collect changes until EndFrame clears
 * them.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::SetKey(std::string_view name, bool down) {
    if (auto it = swallowed_.find(name); it != swallowed_.end()) {
        if (!down) swallowed_.erase(it);  // its release is swallowed too
        return;
    }
    if (down) {
        // Only a change from up to down counts as a press, so a repeated report adds nothing. A
        // tap within one frame ends up in both pressed_ and released_, but not in held_.
        if (held_.emplace(name).second) pressed_.emplace(name);
    } else if (auto it = held_.find(name); it != held_.end()) {
        held_.erase(it);
        released_.emplace(name);
    }
}

bool Input::GetKey(std::string_view name) { return held_.contains(name); }
bool Input::GetKeyDown(std::string_view name) { return pressed_.contains(name); }
bool Input::GetKeyUp(std::string_view name) { return released_.contains(name); }

void Input::Swallow(std::string_view name) {
    auto it = held_.find(name);
    if (it == held_.end()) return;
    // Copied before the erase below destroys the string.
    swallowed_.emplace(*it);
    held_.erase(it);
    if (auto down = pressed_.find(name); down != pressed_.end()) pressed_.erase(down);
}

void Input::SetAxis(std::string_view name, float value) {
    value = value < -1 ? -1 : value > 1 ? 1 : value;
    if (auto it = axes_.find(name); it != axes_.end()) it->second = value;
    else axes_.emplace(std::string(name), value);
}

float Input::GetAxis(std::string_view name) {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::EndFrame() {
    pressed_.clear();
    released_.clear();
}

void Input::Reset() {
    axes_.clear();
    held_.clear();
    pressed_.clear();
    released_.clear();
    swallowed_.clear();
}

}  // namespace engine
