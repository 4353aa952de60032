#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonRole.h"
#include "engine/ui/FocusScope.h"

namespace engine {

namespace {

struct DirectionKey {
    const char* key;
    UiFocus::Direction direction;
};
// A controller's d-pad arrives as the arrow keys, its stick as them and as the two below.
constexpr std::array<DirectionKey, 6> kDirectionKeys = {{
    {"Left", UiFocus::Direction::Left},
    {"Right", UiFocus::Direction::Right},
    {"Up", UiFocus::Direction::Up},
    {"Down", UiFocus::Direction::Down},
    {"StickUp", UiFocus::Direction::Up},
    {"StickDown", UiFocus::Direction::Down},
}};
constexpr std::array<const char*, 3> kConfirmKeys = {"Return", "Keypad Enter", "Space"};

bool AnyKeyDown() {
    for (const DirectionKey& d : kDirectionKeys)
        if (Input::GetKeyDown(d.key)) return true;
    for (const char* key : kConfirmKeys)
        if (Input::GetKeyDown(key)) return true;
    return Input::GetKeyDown(Input::kBackKey);
}

bool Pressable(const Button& button) { return button.interactable && button.IsActiveAndEnabled(); }

Vec2 Unit(UiFocus::Direction d) {
    switch (d) {
        case UiFocus::Direction::Left: return {-1, 0};
        case UiFocus::Direction::Right: return {1, 0};
        case UiFocus::Direction::Up: return {0, 1};
        case UiFocus::Direction::Down: return {0, -1};
    }
    return {};
}

}  // namespace

void UiFocus::Step(Scene& scene) {
    if (!AnyKeyDown() && !focused_) return;
    tree_.Collect(scene);
    FocusScope* scope = FrontScope();
    buttons_.clear();
    if (scope) CollectButtons(*scope);
    if (IndexOfFocused() < 0) focused_.Reset();  // a dialog opened over it, or it went away
    if (!scope) return;

    for (const DirectionKey& d : kDirectionKeys) {
        if (!Input::GetKeyDown(d.key) || buttons_.empty() || !scope->moveFocus) continue;
        Move(d.direction);
        Input::Swallow(d.key);
    }
    for (const char* key : kConfirmKeys)
        if (Input::GetKeyDown(key) && Confirm()) Input::Swallow(key);
    if (Input::GetKeyDown(Input::kBackKey) && Cancel()) Input::Swallow(Input::kBackKey);
}

Button* UiFocus::Focused() {
    Button* button = focused_.Get();
    return button && Pressable(*button) ? button : nullptr;
}

void UiFocus::Reset() {
    focused_.Reset();
    buttons_.clear();
}

int UiFocus::Nearest(const UiRect& from, Direction direction, const std::vector<UiRect>& candidates) {
    const Vec2 unit = Unit(direction);
    const bool across_x = unit.x == 0;  // moving up or down: sideways is along x
    const Vec2 c0 = from.Center();
    // The gap between the two rectangles sideways; 0 where they overlap (one row, one column).
    auto sidewaysGap = [&](const UiRect& r) {
        const float lo = across_x ? std::max(from.x, r.x) : std::max(from.y, r.y);
        const float hi = across_x ? std::min(from.x + from.width, r.x + r.width) : std::min(from.y + from.height, r.y + r.height);
        return std::max(0.0f, lo - hi);
    };
    // First among the buttons in the same row (or column), then among those that lie more that
    // way than sideways, then among any that way at all.
    for (int tier = 0; tier < 3; ++tier) {
        int best = -1;
        float bestScore = std::numeric_limits<float>::max();
        for (size_t i = 0; i < candidates.size(); ++i) {
            const Vec2 c = candidates[i].Center();
            const float along = (c.x - c0.x) * unit.x + (c.y - c0.y) * unit.y;
            const float gap = sidewaysGap(candidates[i]);
            if (along < 1.0f) continue;  // behind, level with it, or the button itself
            if ((tier == 0 && gap > 0) || (tier == 1 && along < gap * 0.5f)) continue;
            // Sideways distance counts double: the button straight ahead wins over a nearer one off to the side.
            const float score = along + 2.0f * gap;
            if (score < bestScore) {
                bestScore = score;
                best = static_cast<int>(i);
            }
        }
        if (best >= 0) return best;
    }
    return -1;
}

FocusScope* UiFocus::FrontScope() {
    const auto& elements = tree_.Elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (FocusScope* scope = it->object->GetComponent<FocusScope>(); scope && scope->Enabled()) return scope;
    return nullptr;
}

void UiFocus::CollectButtons(FocusScope& scope) {
    for (const UiElement& e : tree_.Elements()) {
        Button* button = e.object->GetComponent<Button>();
        if (!button || !Pressable(*button) || e.object->GetComponentInParent<FocusScope>() != &scope) continue;
        buttons_.push_back({button, e.screen});
    }
}

void UiFocus::Move(Direction direction) {
    const int from = IndexOfFocused();
    if (from < 0) {
        // The first move shows the focus on the default button, else on the first one.
        focused_.Reset(buttons_.front().button);
        for (const Candidate& c : buttons_)
            if (const ButtonRole* role = c.button->GetComponent<ButtonRole>(); role && role->isDefault) focused_.Reset(c.button);
        return;
    }
    rects_.clear();
    for (const Candidate& c : buttons_) rects_.push_back(c.rect);
    if (const int next = Nearest(buttons_[from].rect, direction, rects_); next >= 0) focused_.Reset(buttons_[next].button);
}

// The key is used once a button takes it, even when the button's binding then fails (it says so itself).
bool UiFocus::Confirm() {
    Button* button = Focused();
    for (size_t i = 0; !button && i < buttons_.size(); ++i)
        if (const ButtonRole* role = buttons_[i].button->GetComponent<ButtonRole>(); role && role->isDefault) button = buttons_[i].button;
    if (!button) return false;
    button->Press();
    return true;
}

bool UiFocus::Cancel() {
    for (const Candidate& c : buttons_)
        if (const ButtonRole* role = c.button->GetComponent<ButtonRole>(); role && role->isCancel) {
            c.button->Press();
            return true;
        }
    return false;
}

int UiFocus::IndexOfFocused() {
    const Button* focused = focused_.Get();
    if (!focused) return -1;
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].button == focused) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
