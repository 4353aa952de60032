#include "engine/ui/UiFocus.h"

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
        if (!Input::GetKeyDown(d.key) || buttons_.empty()) continue;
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

int UiFocus::Nearest(Vec2 from, Direction direction, const std::vector<Vec2>& candidates) {
    const Vec2 unit = Unit(direction);
    // First among the buttons that lie more that way than sideways, then among any that way at all.
    for (const float cone : {0.5f, 0.0f}) {
        int best = -1;
        float bestScore = std::numeric_limits<float>::max();
        for (size_t i = 0; i < candidates.size(); ++i) {
            const float dx = candidates[i].x - from.x, dy = candidates[i].y - from.y;
            const float along = dx * unit.x + dy * unit.y;
            const float across = std::fabs(dx * unit.y - dy * unit.x);
            if (along < 1.0f || along < across * cone) continue;  // behind, level with it, or the button itself
            // Sideways distance counts double: the button straight ahead wins over a nearer one off to the side.
            const float score = along + 2.0f * across;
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
        buttons_.push_back({button, e.screen.Center()});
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
    centers_.clear();
    for (const Candidate& c : buttons_) centers_.push_back(c.center);
    if (const int next = Nearest(buttons_[from].center, direction, centers_); next >= 0) focused_.Reset(buttons_[next].button);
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
