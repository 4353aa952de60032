/*
 * Plays a list of script commands against a running engine, in order, and stops at the first that
 * fails. Names starting with "expect-" check the present state and run no frames; the others act,
 * and those that take time step the engine through RunFrame. A helper that fails returns false
 * with its reason in why, which Run joins to the script line for the caller to print. Arguments
 * are read by position and converted without checks, so their count and number format must be
 * right before a command gets here.
 */
#include "app/ScenarioRunner.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/event/EventTrace.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"
#include "engine/input/SdlInput.h"
#include "engine/log/DebugLog.h"
#include "engine/object/FieldText.h"
#include "engine/object/MethodRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/LocalAdService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/rewards/DailyRewardClock.h"

namespace app {

namespace {
// Any other spelling, "True" included, counts as false.
bool ToBool(const std::string& s) { return s == "true" || s == "1"; }

bool SameName(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter b. The casts matter too, as tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

ScenarioRunner::Result ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands) {
    for (const ScenarioCommand& c : commands) {
        std::string why;
        if (!Execute(c, why)) {
            failure_ = fmt::format("FAILED line {}: {} — {}", c.line, c.name, why);
            return Result::Failed;
        }
    }
    return Result::Passed;
}

// The view may be null. Then frames still run, but screenshot and lose-context fail, and audio
// checks go by the source's own state alone.
ScenarioRunner::ScenarioRunner(engine::Engine& engine, ScenarioView* view) : engine_(engine), view_(view) {}
ScenarioRunner::~ScenarioRunner() = default;

// One finger, from one point to another of the element at PATH (units of its canvas from its
// centre), moving a little each frame for the seconds given, held still there for the optional
// seconds after them, then lifted; as the window reports a finger or a mouse drag.
bool ScenarioRunner::Drag(const ScenarioCommand& c, std::string& why) {
    engine::GameObject* object = FindObject(c.args[0], why);
    if (!object) return false;
    const auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) return why = object->Path() + " has no RectTransform", false;
    const engine::UiRect screen = rect->ScreenRect(), canvas = rect->CanvasRect();
    // Screen pixels per canvas unit, taken from the width for both axes. An element 200 units wide
    // that covers 400 pixels gives 2, so an x of 50 lands 100 pixels right of its centre. An empty
    // canvas rectangle falls back to 1 instead of dividing by zero.
    const float scale = canvas.width > 0 ? screen.width / canvas.width : 1;
    auto at = [&](float x, float y) { return engine::Vec2{screen.Center().x + x * scale, screen.Center().y + y * scale}; };
    const engine::Vec2 from = at(std::stof(c.args[1]), std::stof(c.args[2]));
    const engine::Vec2 to = at(std::stof(c.args[3]), std::stof(c.args[4]));
    // At 1/60 s a frame, 0.5 s makes 30 steps. At least one step is kept, so a drag of 0 s still
    // reaches its end point and t below never divides by zero.
    const long steps = std::max(1L, std::lround(std::stod(c.args[5]) / engine_.Options().frameTime));
    constexpr long long kFinger = 1;
    // Each change of the finger gets a whole game frame before the touch frame is closed and the
    // next change is reported.
    auto frame = [&] {
        RunFrame();
        engine::TouchInput::EndFrame();
    };
    // The press has a frame of its own at the start point, so the game sees where the drag began
    // before any movement.
    engine::TouchInput::Down(kFinger, from);
    frame();
    for (long i = 1; i <= steps; ++i) {
        if (engine_.QuitRequested()) return why = "the game quit", false;
        // Counting from 1 makes the last move land on the end point: 4 steps give 0.25, 0.5, 0.75
        // and 1.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        engine::TouchInput::Move(kFinger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        frame();
    }
    // No moves are sent during the hold, so the finger rests at the end point while frames go by.
    const long holdFrames = c.args.size() > 6 ? std::lround(std::stod(c.args[6]) / engine_.Options().frameTime) : 0;
    for (long i = 0; i < holdFrames; ++i) {
        if (engine_.QuitRequested()) return why = "the game quit", false;
        frame();
    }
    // Lifted where it rested, with one more frame for the game to react to the release.
    engine::TouchInput::Up(kFinger, to);
    frame();
    return true;
}

// Degrees about the up axis, 0 along +Z and growing towards +X, in -180..180.
bool ScenarioRunner::ExpectHeading(const std::string& path, double low, double high, std::string& why) const {
    engine::GameObject* object = FindObject(path, why);
    if (!object) return false;
    const engine::Vec3 forward = object->GetTransform().Forward();
    // With x as the first argument, forward (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (-1, 0, 0)
    // gives -90.
    const double heading = std::atan2(forward.x, forward.z) * 180.0 / 3.14159265358979323846;
    // Both ends are included and the range does not wrap, so low must not exceed high; 170 to -170
    // matches nothing.
    if (heading >= low && heading <= high) return true;
    return why = fmt::format("{} heads {:.1f} degrees", object->Path(), heading), false;
}

// As the player taps the close control once it shows.
bool ScenarioRunner::CloseInterstitial(std::string& why) {
    auto& ads = platform::LocalAdService::Instance();
    if (ads.CurrentOverlay() != platform::LocalAdService::Overlay::Interstitial) return why = "no interstitial is showing", false;
    // The countdown runs down while real-time frames pass; with nothing left to wait for, the
    // close is tried at once.
    if (!WaitReal(ads.InterstitialSecondsLeft(), why)) return false;
    if (!ads.CloseInterstitial()) return why = "the interstitial cannot be closed", false;
    return true;
}

bool ScenarioRunner::ExpectBanner(const std::string& which, const std::string& state, std::string& why) const {
    const auto& ads = platform::LocalAdService::Instance();
    // Any word but "small" means the large banner, and below any state but "shown" means hidden.
    const bool shown = which == "small" ? ads.IsBannerShown() : ads.CurrentLargeBanner().has_value();
    if (shown == (state == "shown")) return true;
    return why = fmt::format("the {} banner is {}", which, shown ? "shown" : "hidden"), false;
}

// Every frame a script runs goes through here, so the view, if there is one, hears of each of
// them.
void ScenarioRunner::RunFrame() {
    engine_.RunFrame();
    if (view_) view_->FrameRan();
}

// The pad and sensor commands go through the window's own event handling, as SDL events.
void ScenarioRunner::Handle(const SDL_Event& event) {
    // Made on first use and then kept, so one handler receives all the pad and sensor events of
    // the script. The frame record it fills is local and dropped after the call.
    if (!sdlInput_) sdlInput_ = std::make_unique<engine::SdlInput>();
    engine::SdlInput::Frame frame;
    sdlInput_->Handle(event, frame);
}

bool ScenarioRunner::PadButton(const std::string& name, bool down, std::string& why) {
    // Names are SDL's own, such as "a", "start" or "dpadup".
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return why = "no controller button " + name, false;
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    Handle(e);
    return true;
}

bool ScenarioRunner::PadAxis(const std::string& name, float value, std::string& why) {
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return why = "no controller axis " + name, false;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    // Clamping keeps the product within a Sint16: 0.5 becomes 16383, while 2 is held at 32767 and
    // -1 gives -32767.
    e.caxis.value = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
    Handle(e);
    return true;
}

bool ScenarioRunner::Execute(const ScenarioCommand& c, std::string& why) {
    // The prefix alone decides, so a mistyped "expect-" name is reported as an unknown expectation
    // and any other as an unknown command.
    if (c.name.starts_with("expect-")) return Expect(c, why);
    return Act(c, why);
}

bool ScenarioRunner::Act(const ScenarioCommand& c, std::string& why) {
    // Commands such as key, pad and active only change state. What the game does about it in its
    // frame update shows after a later command that runs frames.
    const auto& a = c.args;
    if (c.name == "scene") {
        if (!engine_.Scenes().LoadNow(a[0], why)) return false;
        return true;
    }
    if (c.name == "wait") return WaitGame(std::stod(a[0]), why);
    if (c.name == "wait-real") return WaitReal(std::stod(a[0]), why);
    if (c.name == "frames") return Frames(std::stol(a[0]), why);
    if (c.name == "wait-for") return WaitFor(a[0], std::stod(a[1]), why);
    if (c.name == "screenshot") return Screenshot(a[0], why);
    if (c.name == "background" || c.name == "foreground") {
        const bool entering = c.name == "background";
        // Either the view or the engine is told, not both; with a view, passing the change on to
        // the engine is the view's part.
        if (view_) view_->Background(entering);
        else if (entering) engine_.EnterBackground();
        else engine_.EnterForeground();
        return true;
    }
    if (c.name == "lose-context") {
        if (!view_) return why = "no GL context to lose: run the script with --offscreen", false;
        return view_->LoseContext(why);
    }
    if (c.name == "press") return Press(a[0], why);
    if (c.name == "call") return Call(c, why);
    if (c.name == "active") {
        engine::GameObject* o = FindObject(a[0], why);
        if (!o) return false;
        o->SetActive(ToBool(a[1]));
        return true;
    }
    if (c.name == "place") return Place(a[0], a[1], why);
    if (c.name == "pref-set") {
        engine_.Prefs().SetInt(a[0], std::stoi(a[1]));
        return true;
    }
    if (c.name == "key") {
        engine::Input::SetKey(a[0], a[1] == "down");
        return true;
    }
    if (c.name == "back") {
        // A tap of the back key: down for one frame, then up.
        engine::Input::SetKey(engine::Input::kBackKey, true);
        // Without a frame between down and up, the game would have no frame in which the key is
        // held.
        if (!Frames(1, why)) return false;
        engine::Input::SetKey(engine::Input::kBackKey, false);
        return true;
    }
    if (c.name == "pad") return PadButton(a[0], a[1] == "down", why);
    if (c.name == "pad-axis") return PadAxis(a[0], std::stof(a[1]), why);
    if (c.name == "accelerometer") {
        SDL_Event e{};
        e.type = SDL_SENSORUPDATE;
        e.sensor.which = -1;
        // The three values go in unscaled, so the script gives them in SDL's axis order and unit,
        // metres per second squared.
        for (int i = 0; i < 3; ++i) e.sensor.data[i] = std::stof(a[i]);
        Handle(e);
        return true;
    }
    if (c.name == "ad-complete") {
        // This completes the video directly and does not wait for the countdown that
        // PlatformOverlays draws.
        if (!platform::LocalAdService::Instance().CompleteRewardedVideo()) {
            why = "no rewarded video is showing";
            return false;
        }
        return true;
    }
    if (c.name == "ad-close") return CloseInterstitial(why);
    if (c.name == "drag") return Drag(c, why);
    if (c.name == "ad-fill") {
        platform::LocalAdService::Instance().SetRewardedFill(a[0] == "on");
        return true;
    }
    if (c.name == "today") {
        // The day must be known to parse by now, as the result is dereferenced at once.
        platform::DailyRewardClock::SetToday(*ScenarioScript::ParseDay(a[0]));
        return true;
    }
    // A null pointer stands for no argument, which keeps it apart from an empty one.
    if (c.name == "raise") return RaiseEvent(a[0], a.size() > 1 ? &a[1] : nullptr, why);
    if (c.name == "mark") {
        Mark();
        return true;
    }
    if (c.name == "set") {
        std::string field;
        engine::Component* target = FindField(a[0], a[1], field, why);
        // If the field's component is not found nothing is written, and why already holds
        // FindField's reason.
        return target && engine::FieldText::Write(*target, field, a[2], why);
    }
    why = "unknown command";
    return false;
}

bool ScenarioRunner::Expect(const ScenarioCommand& c, std::string& why) {
    const auto& a = c.args;
    if (c.name == "expect-banner") return ExpectBanner(a[0], a[1], why);
    if (c.name == "expect-heading") return ExpectHeading(a[0], std::stod(a[1]), std::stod(a[2]), why);
    if (c.name == "expect-pref") {
        // A missing key reads as 0, so expecting 0 passes for it too. When another value was
        // expected, the message adds "(absent)" to tell a missing key from a stored 0.
        int actual = engine_.Prefs().GetInt(a[0], 0);
        if (actual == std::stoi(a[1])) return true;
        why = fmt::format("\"{}\" is {}{}", a[0], actual, engine_.Prefs().HasKey(a[0]) ? "" : " (absent)");
        return false;
    }
    if (c.name == "expect-active") {
        engine::GameObject* o = FindObject(a[0], why);
        if (!o) return false;
        // This looks at the whole hierarchy, while the active command sets the object's own flag,
        // so an object just switched on still counts as inactive under an inactive parent.
        if (o->ActiveInHierarchy() == ToBool(a[1])) return true;
        why = fmt::format("{} is {}", o->Path(), o->ActiveInHierarchy() ? "active" : "inactive");
        return false;
    }
    if (c.name == "expect-text") {
        engine::GameObject* o = FindObject(a[0], why);
        if (!o) return false;
        auto* text = o->GetComponent<engine::Text>();
        if (!text) return why = o->Path() + " has no Text", false;
        if (text->GetText() == a[1]) return true;
        why = fmt::format("the text is \"{}\"", text->GetText());
        return false;
    }
    if (c.name == "expect-log") {
        // Mark clears the captured lines, so this and expect-no-log concern what was logged since
        // the last mark.
        if (engine::DebugLog::Contains(a[0])) return true;
        why = "no log line contains it";
        return false;
    }
    if (c.name == "expect-no-log") {
        if (!engine::DebugLog::Contains(a[0])) return true;
        why = "a log line contains it";
        return false;
    }
    if (c.name == "expect-field") return ExpectField(a[0], a[1], a[2], why);
    if (c.name == "expect-audio") return ExpectAudio(a[0], a[1] == "playing", a.size() > 2 ? &a[2] : nullptr, why);
    if (c.name == "expect-event") {
        if (ExpectEvent(a[0], a.size() > 1 ? &a[1] : nullptr)) return true;
        why = a.size() > 1 ? "no such raise with that argument" : "the event was not raised";
        return false;
    }
    if (c.name == "expect-no-event") {
        // No argument is passed, so a raise with any argument at all makes this fail.
        if (!ExpectEvent(a[0], nullptr)) return true;
        why = "the event was raised";
        return false;
    }
    if (c.name == "expect-analytics") {
        const auto& events = platform::AnalyticsService::Instance().Events();
        // The whole event text must match, not a part of it.
        if (std::find(events.begin(), events.end(), a[0]) != events.end()) return true;
        why = "no such analytics event";
        return false;
    }
    if (c.name == "expect-timescale") {
        float actual = engine::Time::TimeScale();
        // The script's decimal text and the running scale are both floats, so they are compared
        // with a small margin.
        if (std::fabs(actual - std::stof(a[0])) < 1e-6f) return true;
        why = fmt::format("the time scale is {}", actual);
        return false;
    }
    if (c.name == "expect-scene") {
        engine::Scene* scene = engine_.CurrentScene();
        if (scene && SameName(scene->Name(), a[0])) return true;
        why = fmt::format("the scene is {}", scene ? scene->Name() : std::string("(none)"));
        return false;
    }
    why = "unknown expectation";
    return false;
}

bool ScenarioRunner::ExpectEvent(const std::string& name, const std::string* arg) const {
    // Trace lines read "event NAME", with a space and the argument after it if there is one. For
    // the name Coins, "event Coins 5" leaves " 5" and is compared with the argument, while "event
    // CoinsSpent 5" leaves "Spent 5" and is skipped.
    const std::string head = "event " + name;
    for (const std::string& line : engine::EventTrace::Lines()) {
        if (!line.starts_with(head)) continue;
        std::string_view rest = std::string_view(line).substr(head.size());
        if (!rest.empty() && rest.front() != ' ') continue;  // a longer event name
        if (!arg) return true;
        if (!rest.empty()) rest.remove_prefix(1);
        // Text arguments may be quoted in the trace; the script can give them without quotes.
        if (rest == *arg || rest == "\"" + *arg + "\"") return true;
    }
    return false;
}

// The hub event of that trace name, on any object of the current scene.
const engine::EventBase* ScenarioRunner::FindEvent(const engine::GameObject& object, const std::string& name) const {
    // An object's own components come before its children, depth first. If several events share a
    // trace name, the first one met is the one raised.
    for (const auto& c : object.Components())
        for (const engine::EventBase* e : c->OwnedEvents())
            if (name == e->Name()) return e;
    for (const auto& child : object.Children())
        if (const engine::EventBase* e = FindEvent(*child, name)) return e;
    return nullptr;
}

bool ScenarioRunner::RaiseEvent(const std::string& name, const std::string* arg, std::string& why) {
    engine::Scene* scene = engine_.CurrentScene();
    if (!scene) return why = "no scene is loaded", false;
    // The search ends at the first match, and whether the raise worked, with the reason if not,
    // comes from RaiseFromText.
    for (const auto& root : scene->Roots())
        if (const engine::EventBase* e = FindEvent(*root, name)) return e->RaiseFromText(arg, why);
    return why = fmt::format("no event {} in the scene", name), false;
}

bool ScenarioRunner::ExpectAudio(const std::string& path, bool playing, const std::string* clip, std::string& why) const {
    engine::GameObject* o = FindObject(path, why);
    if (!o) return false;
    auto* source = o->GetComponent<engine::AudioSource>();
    if (!source) return why = o->Path() + " has no AudioSource", false;
    const bool isPlaying = source->IsPlaying();
    // With a view, a source that claims to play must also have a voice on the sound device. A
    // source expected to be stopped skips this test and fails below if it plays.
    if (isPlaying && playing && view_ && !view_->Heard(*source))
        return why = "it plays, but the sound device has no voice for it", false;
    // A given clip must match in both states, so a stopped source is also checked for the clip it
    // holds.
    if (isPlaying == playing && (!clip || source->clip == *clip)) return true;
    why = fmt::format("it is {} clip \"{}\"", isPlaying ? "playing" : "stopped on", source->clip);
    return false;
}

void ScenarioRunner::Mark() {
    // The three records are cleared together, so that later log, event and analytics checks all
    // cover the same stretch of the script.
    engine::DebugLog::ClearCaptured();
    engine::EventTrace::Clear();
    platform::AnalyticsService::Instance().Clear();
}

bool ScenarioRunner::WaitGame(double seconds, std::string& why) {
    const double end = engine::Time::Now() + seconds;
    // The epsilon absorbs rounding: ten frames of 0.1 s add up to 0.9999999999999999, and without
    // it a wait of 1 s would run an eleventh frame.
    for (long frames = 0; engine::Time::Now() + engine::Time::kEpsilon < end; ++frames) {
        // At time scale 0 the end would never come, so the number of frames is capped. A wait that
        // needs more frames than the cap fails here as well, even if time moves.
        if (frames >= kMaxFramesPerWait) return why = "game time stands still (time scale 0?)", false;
        if (engine_.QuitRequested()) return why = "the game quit", false;
        RunFrame();
    }
    return true;
}

bool ScenarioRunner::WaitReal(double seconds, std::string& why) {
    const double end = engine::Time::RealNow() + seconds;
    // Real time goes on while the game's time scale is 0, so no cap on frames is needed as in
    // WaitGame.
    while (engine::Time::RealNow() + engine::Time::kEpsilon < end) {
        if (engine_.QuitRequested()) return why = "the game quit", false;
        RunFrame();
    }
    return true;
}

bool ScenarioRunner::Frames(long count, std::string& why) {
    // A count of 0 or less runs nothing and passes.
    for (long i = 0; i < count; ++i) {
        if (engine_.QuitRequested()) return why = "the game quit", false;
        RunFrame();
    }
    return true;
}

// Game time until the object is active in the current scene; scene loads on the way are fine.
bool ScenarioRunner::WaitFor(const std::string& path, double seconds, std::string& why) {
    const double end = engine::Time::Now() + seconds;
    for (long frames = 0;; ++frames) {
        // Scene and object are looked up anew on each turn, since a frame may load another scene
        // and leave older pointers dangling.
        engine::Scene* scene = engine_.CurrentScene();
        engine::GameObject* o = scene ? scene->Find(path) : nullptr;
        // Tested before the deadline, so an object already active passes without a frame, one that
        // appears in the last frame still counts, and a limit of 0 s checks just once.
        if (o && o->ActiveInHierarchy()) return true;
        if (engine::Time::Now() + engine::Time::kEpsilon >= end)
            return why = fmt::format("{} not active after {} s of game time", path, seconds), false;
        if (frames >= kMaxFramesPerWait) return why = "game time stands still (time scale 0?)", false;
        if (engine_.QuitRequested()) return why = "the game quit", false;
        RunFrame();
    }
}

bool ScenarioRunner::Screenshot(const std::string& file, std::string& why) {
    if (!view_) return why = "no screen to take: run the script with --offscreen", false;
    return view_->Screenshot(file, why);
}

engine::GameObject* ScenarioRunner::FindObject(const std::string& path, std::string& why) const {
    // The object found belongs to the scene, so callers must not hold on to it across a frame that
    // could load another. Drag, for one, works out its points before its first frame.
    engine::Scene* scene = engine_.CurrentScene();
    if (!scene) return why = "no scene is loaded", nullptr;
    engine::GameObject* o = scene->Find(path);
    if (!o) why = fmt::format("no object at {}", path);
    return o;
}

engine::Component* ScenarioRunner::FindComponent(engine::GameObject& object, const std::string& type) const {
    // The type name must match exactly, and the first of several components of one type is taken.
    for (const auto& c : object.Components())
        if (type == c->TypeName()) return c.get();
    return nullptr;
}

bool ScenarioRunner::Press(const std::string& path, std::string& why) {
    engine::GameObject* o = FindObject(path, why);
    if (!o) return false;
    auto* button = o->GetComponent<engine::Button>();
    if (!button) return why = o->Path() + " has no Button", false;
    // The button is pressed directly, with no touch at its position, so being hidden has to be
    // ruled out here.
    if (!o->ActiveInHierarchy()) return why = o->Path() + " is not shown", false;
    if (!button->Press()) return why = "the button did not act (not interactable, or its binding failed)", false;
    return true;
}

bool ScenarioRunner::Call(const ScenarioCommand& c, std::string& why) {
    engine::GameObject* o = FindObject(c.args[0], why);
    if (!o) return false;
    const std::string& qualified = c.args[1];
    // The part before the first dot picks the component, as "Taxi" in "Taxi.Stop"; the registry is
    // then given the whole name.
    size_t dot = qualified.find('.');
    if (dot == std::string::npos) return why = "expected Component.Method", false;
    engine::Component* target = FindComponent(*o, qualified.substr(0, dot));
    if (!target) return why = fmt::format("{} has no {}", o->Path(), qualified.substr(0, dot)), false;
    // A missing argument is passed as an empty string, so the registry cannot tell the two apart.
    std::string arg = c.args.size() > 2 ? c.args[2] : std::string();
    return engine::MethodRegistry::Invoke(*target, qualified, arg, why);
}

// "Component.field" on the object at `path`: the component, with the field's name in `field`.
engine::Component* ScenarioRunner::FindField(const std::string& path, const std::string& qualified, std::string& field,
                                             std::string& why) const {
    engine::GameObject* o = FindObject(path, why);
    if (!o) return nullptr;
    const size_t dot = qualified.find('.');
    if (dot == std::string::npos) return why = "expected Component.field", nullptr;
    engine::Component* target = FindComponent(*o, qualified.substr(0, dot));
    if (!target) return why = fmt::format("{} has no {}", o->Path(), qualified.substr(0, dot)), nullptr;
    // Set only on success: "Taxi.speed" returns the Taxi component and leaves "speed" here.
    field = qualified.substr(dot + 1);
    return target;
}

// Numbers compare within a small tolerance, so "0.001" matches the float the field holds.
bool ScenarioRunner::ExpectField(const std::string& path, const std::string& qualified, const std::string& expected,
                                 std::string& why) const {
    std::string field;
    std::string actual;
    engine::Component* target = FindField(path, qualified, field, why);
    if (!target || !engine::FieldText::Read(*target, field, actual, why)) return false;
    // Equal text passes first, which is how values that are not numbers can match. Otherwise both
    // sides must parse as numbers. The margin is relative above 1 and fixed below it: 2000 allows
    // 0.2, and 0.001 allows 0.0001.
    if (actual == expected) return true;
    float a = 0;
    float e = 0;
    if (engine::MethodRegistry::ParseArg(actual, a) && engine::MethodRegistry::ParseArg(expected, e) &&
        std::fabs(a - e) <= 1e-4f * std::max(1.0f, std::fabs(e)))
        return true;
    why = fmt::format("{} is \"{}\"", qualified, actual);
    return false;
}

bool ScenarioRunner::Place(const std::string& path, const std::string& targetPath, std::string& why) {
    engine::GameObject* o = FindObject(path, why);
    if (!o) return false;
    engine::GameObject* target = FindObject(targetPath, why);
    if (!target) return false;
    // World poses are used, so the two objects may have different parents. The object takes over
    // the target's rotation as well as its position.
    engine::Pose pose = target->GetTransform().WorldPose();
    // An object with a Rigidbody is moved through the body, so that physics and transform do not
    // disagree about where it is.
    if (auto* body = o->GetComponent<engine::Rigidbody>())
        body->Teleport(pose);
    else
        o->GetTransform().SetWorldPose(pose);
    return true;
}

}  // namespace app
