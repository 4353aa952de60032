#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/event/EventTrace.h"
#include "engine/object/MethodRegistry.h"

namespace engine {

class Component;

// Base of every event so that the owning component can drop all handlers when it is torn down,
// which breaks any reference cycle between components that subscribe to each other.
class EventBase {
public:
    explicit EventBase(const char* name) : name_(name) {}
    virtual ~EventBase();
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    virtual void Clear() = 0;
    const char* Name() const { return name_; }

    // Raises the event with its one argument given as text (none for an event without one), as a
    // test script does; false with the reason when the text does not fit the argument.
    virtual bool RaiseFromText(const std::string* arg, std::string& why) const = 0;

    // Drops unsubscribed handlers. The engine calls it between frames, when no raise can be
    // running, so that a raise never has to guard against its list shrinking under it.
    static void CompactAll();

protected:
    void QueueCompaction();
    virtual void Compact() = 0;

private:
    const char* name_;
    bool compactionQueued_ = false;
};

namespace detail {
template <class M> struct MemberOf;
template <class C, class R, class... A> struct MemberOf<R (C::*)(A...)> { using type = C; };
}  // namespace detail

// A multicast list of handlers. Subscribe appends; Raise calls every handler in order,
// synchronously, before it returns. A handler keeps its component's memory alive, so a handler
// of a destroyed component can still run safely. Raising allocates nothing (unless tracing).
template <class... Args>
class Event final : public EventBase {
public:
    // `owner` is the component that holds this event (a hub); `name` is "Hub.Event".
    Event(Component* owner, const char* name);

    // hub.Event.Subscribe<&LevelController::TimeOver>(this): one indirect call per raise.
    template <auto Method>
    void Subscribe(typename detail::MemberOf<decltype(Method)>::type* target) {
        using T = typename detail::MemberOf<decltype(Method)>::type;
        handlers_.push_back({static_cast<void*>(target),
                             [](void* t, Args... a) { (static_cast<T*>(t)->*Method)(a...); },
                             target->shared_from_this()});
    }

    // For code that is not a component method: platform services, tests.
    void Subscribe(std::function<void(Args...)> fn) {
        auto holder = std::make_shared<std::function<void(Args...)>>(std::move(fn));
        handlers_.push_back({holder.get(),
                             [](void* f, Args... a) { (*static_cast<std::function<void(Args...)>*>(f))(a...); },
                             holder});
    }

    // Drops every handler bound to `target` (a component or subscriber object). Hubs never do
    // this; services whose listeners come and go with a screen's enable do.
    // Safe inside a raise: the handler is switched off at once and dropped between frames.
    void Unsubscribe(const void* target) {
        for (Handler& h : handlers_)
            if (h.call != &Ignore && (h.target == target || h.keepAlive.get() == target)) {
                h.call = &Ignore;
                QueueCompaction();
            }
    }

    void Raise(Args... args) const {
        if (EventTrace::Enabled()) [[unlikely]]
            Trace(args...);
        // Handlers subscribed during this raise run from the next raise on.
        // The list only grows during a raise (see CompactAll); a reallocation moves the handler
        // records, so each one is read by index.
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            const Handler& h = handlers_[i];
            h.call(h.target, args...);
        }
    }

    // Handlers still subscribed (switched-off ones wait for the end of the frame to go).
    size_t HandlerCount() const {
        return static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(),
                                                 [](const Handler& h) { return h.call != &Ignore; }));
    }
    void Clear() override { handlers_.clear(); }

    bool RaiseFromText(const std::string* arg, std::string& why) const override {
        if constexpr (sizeof...(Args) == 0) {
            if (arg) return why = std::string(Name()) + " takes no argument", false;
            Raise();
            return true;
        } else if constexpr (sizeof...(Args) == 1) {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>;
            if (!arg) return why = std::string(Name()) + " takes an argument", false;
            if constexpr (std::is_same_v<Arg, std::string_view>) {
                Raise(std::string_view(*arg));
                return true;
            } else if constexpr (std::is_same_v<Arg, bool> || std::is_same_v<Arg, int> || std::is_same_v<Arg, float>) {
                Arg value{};
                if (!MethodRegistry::ParseArg(*arg, value)) return why = "cannot read \"" + *arg + "\"", false;
                Raise(value);
                return true;
            }
        }
        return why = std::string(Name()) + " cannot be raised from text", false;
    }

private:
    struct Handler {
        void* target;
        void (*call)(void*, Args...);
        std::shared_ptr<void> keepAlive;
    };

    static void Ignore(void*, Args...) {}
    void Compact() override {
        std::erase_if(handlers_, [](const Handler& h) { return h.call == &Ignore; });
    }

    void Trace(const Args&... args) const {
        std::string line = "event ";
        line += Name();
        (EventTrace::AppendArg(line, args), ...);
        EventTrace::Record(std::move(line));
    }

    std::vector<Handler> handlers_;
};

void RegisterOwnedEvent(Component* owner, EventBase* event);

template <class... Args>
Event<Args...>::Event(Component* owner, const char* name) : EventBase(name) {
    if (owner) RegisterOwnedEvent(owner, this);
}

}  // namespace engine
