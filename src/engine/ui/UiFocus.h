#pragma once
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/object/Ref.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Button;
class FocusScope;
class Scene;

// Keys and pads through the UI, the same headless and in the window. The front-most active
// FocusScope is in charge: the arrow keys (a controller's d-pad and stick arrive as them) move
// the focus to the nearest button that way; Enter or Space (A) press the focused button, or the
// scope's default button when none has the focus; Escape (B) presses its cancel button. A key
// the UI used is swallowed until released, so the game underneath never sees it too.
class UiFocus {
public:
    enum class Direction { Left, Right, Up, Down };

    // Before the frame's updates, so the game sees which keys are left.
    static void Step(Scene& scene);
    // The button that has the focus now, or null; drawn with a frame around it.
    static Button* Focused();
    static void Reset();

    // The nearest of `candidates` from `from` in `direction` (screen pixels, y up), or -1: a
    // button in the same row or column comes before one off to the side.
    static int Nearest(const UiRect& from, Direction direction, const std::vector<UiRect>& candidates);

private:
    struct Candidate {
        Button* button;
        UiRect rect;
    };
    static FocusScope* FrontScope();
    static void CollectButtons(FocusScope& scope);
    static void Move(Direction direction);
    static bool Confirm();
    static bool Cancel();
    static int IndexOfFocused();

    static inline UiTree tree_;
    static inline std::vector<Candidate> buttons_;
    static inline std::vector<UiRect> rects_;
    static inline Ref<Button> focused_;
};

}  // namespace engine
