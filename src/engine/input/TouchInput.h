#pragma once
#include <cstddef>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    long long id = 0;
    Vec2 position;       // screen pixels, lower left origin (like UiRect)
    Vec2 startPosition;  // where it went down
    TouchPhase phase = TouchPhase::Began;
};

// The fingers on the screen this frame (the mouse is one of them on the desktop). The window
// reports downs, moves and ups as they come; a touch that ended stays in the list for the frame
// it ended in, so UI and game code both see the release.
class TouchInput {
public:
    static constexpr long long kMouseId = -1;

    static void Down(long long id, Vec2 position);
    static void Move(long long id, Vec2 position);
    static void Up(long long id, Vec2 position);
    // Drops the ended touches and marks the rest stationary; once a frame, after it ran.
    static void EndFrame();
    static void Reset();

    static size_t Count() { return touches_.size(); }
    static const Touch& Get(size_t index) { return touches_[index]; }
    static const std::vector<Touch>& All() { return touches_; }

private:
    static Touch* Find(long long id);
    static inline std::vector<Touch> touches_;
};

}  // namespace engine
