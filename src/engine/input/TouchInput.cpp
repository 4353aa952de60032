/*
 * Keeps one shared list of touches: Down adds an entry, while Move and Up look theirs up by id and
 * ignore an unknown one.
 */
#include "engine/input/TouchInput.h"

namespace engine {

Touch* TouchInput::Find(long long id) {
    // Ended entries are skipped, so an id that goes down again in the same frame gets a fresh
    // touch.
    for (Touch& t : touches_)
        if (t.id == id && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void TouchInput::Down(long long id, Vec2 position) {
    if (Touch* t = Find(id)) {
        t->position = position;  // a down we missed the up of: carry on with it
        return;
    }
    touches_.push_back({id, position, position, TouchPhase::Began});
}

void TouchInput::Move(long long id, Vec2 position) {
    Touch* t = Find(id);
    if (!t) return;
    t->position = position;
    // A press that moves in its first frame stays Began, so readers still see it.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void TouchInput::Up(long long id, Vec2 position) {
    Touch* t = Find(id);
    if (!t) return;
    t->position = position;
    t->phase = TouchPhase::Ended;
}

void TouchInput::EndFrame() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

void TouchInput::Reset() { touches_.clear(); }

}  // namespace engine
