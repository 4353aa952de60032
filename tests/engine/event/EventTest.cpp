/*
 * Checks typed events through one component that owns four of them, each with a different argument
 * list. SetUp gives every test a fresh scene with a single Hub; a test then subscribes Recorder
 * methods or lambdas, raises, and compares what was heard. Recorders append "label:Method" strings
 * to one shared log, so tests that read it clear it once their recorders exist. The cases fix the
 * rules for order, nesting, changes to the handler list during a raise, destroyed targets,
 * tracing, heap use and raising from text.
 */
#include <gtest/gtest.h>

#include "engine/event/Event.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using support::Recorder;

namespace {

class Hub : public engine::Component {
    CC_COMPONENT(Hub)
public:
    engine::Event<> Ping{this, "Hub.Ping"};
    engine::Event<int, std::string_view> Values{this, "Hub.Values"};
    engine::Event<int> Count{this, "Hub.Count"};
    engine::Event<std::string_view> Reason{this, "Hub.Reason"};
};

class EventTest : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::Log().clear();
        hub = NewScene().CreateObject("Hub")->AddComponent<Hub>();
    }
    Recorder* NewRecorder(const std::string& label) {
        auto* r = Current().CreateObject(label)->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
    Hub* hub = nullptr;
    // A reference to the shared log, so clearing it here and through Recorder::Log() empties the
    // same vector.
    std::vector<std::string>& log = Recorder::Log();
};

TEST_F(EventTest, HandlersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    Recorder* a = NewRecorder("a");
    Recorder* b = NewRecorder("b");
    hub->Ping.Subscribe<&Recorder::Ping>(a);
    hub->Ping.Subscribe<&Recorder::Ping>(b);
    hub->Ping.Subscribe<&Recorder::Ping>(a);
    // Adding a Recorder already logs its Awake and OnEnable; without this clear they would stand
    // before the pings.
    log.clear();
    hub->Ping.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Ping", "b:Ping", "a:Ping"}));
}

TEST_F(EventTest, ANestedRaiseRunsToCompletionInsideTheOuterHandler) {
    std::vector<std::string> order;
    engine::Event<> inner{nullptr, "Hub.Inner"};
    hub->Ping.Subscribe([&] {
        order.push_back("first begins");
        inner.Raise();
        order.push_back("first ends");
    });
    hub->Ping.Subscribe([&] { order.push_back("second"); });
    // Subscribed last of the three, yet heard between "first begins" and "first ends": a nested
    // raise runs at once and is not queued behind "second".
    inner.Subscribe([&] { order.push_back("inner"); });
    hub->Ping.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"first begins", "inner", "first ends", "second"}));
}

TEST_F(EventTest, AHandlerSubscribedDuringARaiseRunsFromTheNextRaise) {
    int late = 0;
    // Each raise adds one more counting handler. The first raise adds one without running it (late
    // is 0); the second runs that one and adds another that waits (late is 1).
    hub->Ping.Subscribe([&] { hub->Ping.Subscribe([&] { ++late; }); });
    hub->Ping.Raise();
    EXPECT_EQ(late, 0);
    hub->Ping.Raise();
    EXPECT_EQ(late, 1);
}

TEST_F(EventTest, AHandlerOfADestroyedComponentIsStillCalledSafely) {
    Recorder* gone = NewRecorder("gone");
    hub->Ping.Subscribe<&Recorder::Ping>(gone);
    engine::Ref<Recorder> ref(gone);
    engine::GameObject::Destroy(gone->GetGameObject());
    // Destroy takes effect at the end of a frame, so one frame must pass before the Ref reads as
    // absent.
    RunFrames(1);
    EXPECT_FALSE(ref);
    log.clear();
    hub->Ping.Raise();  // under the sanitizers this proves the memory is still alive
    EXPECT_EQ(log, (std::vector<std::string>{"gone:Ping"}));
}

TEST_F(EventTest, TracingRecordsEachRaiseWithItsArguments) {
    engine::EventTrace::Clear();
    hub->Values.Raise(3, "time_over");
    hub->Ping.Raise();
    // Text arguments are traced in quotes, numbers bare, and an event without arguments as its
    // name alone.
    EXPECT_EQ(engine::EventTrace::Lines(),
              (std::vector<std::string>{"event Hub.Values 3 \"time_over\"", "event Hub.Ping"}));
}

TEST_F(EventTest, UnsubscribeInsideARaiseSkipsNoOtherHandler) {
    std::vector<int> calls;
    Recorder* a = NewRecorder("a");
    hub->Ping.Subscribe([&] {
        calls.push_back(1);
        // The target sits between the two lambdas. Removing it while the list is being walked must
        // stop its own call and must not shift the third handler out of the walk, hence calls of 1
        // and 3.
        hub->Ping.Unsubscribe(a);
    });
    hub->Ping.Subscribe<&Recorder::Ping>(a);
    hub->Ping.Subscribe([&] { calls.push_back(3); });
    log.clear();
    hub->Ping.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, RaisingAllocatesNothing) {
    if (!support::AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer owns the allocator";
    Recorder* a = NewRecorder("a");
    for (int i = 0; i < 8; ++i) hub->Ping.Subscribe<&Recorder::Count>(a);
    hub->Values.Subscribe([](int, std::string_view) {});
    // Tracing keeps a line of text for a raise, which would show up in the allocation count.
    engine::EventTrace::SetEnabled(false);
    size_t before = support::AllocationCounter::Count();
    for (int i = 0; i < 100; ++i) {
        hub->Ping.Raise();
        hub->Values.Raise(i, "a reason longer than any small-string buffer");
    }
    EXPECT_EQ(support::AllocationCounter::Count(), before);
    // 8 subscriptions times 100 raises; this shows that the handlers really ran while nothing was
    // allocated.
    EXPECT_EQ(a->count, 800);
}

}  // namespace

TEST_F(EventTest, RaisingFromTextReadsTheArgumentOrSaysWhyNot) {
    std::vector<std::string> heard;
    hub->Ping.Subscribe([&] { heard.push_back("ping"); });
    hub->Count.Subscribe([&](int n) { heard.push_back(std::to_string(n)); });
    hub->Reason.Subscribe([&](std::string_view r) { heard.push_back(std::string(r)); });
    const std::string seven = "7", time = "time", word = "seven";
    std::string why;
    EXPECT_TRUE(hub->Ping.RaiseFromText(nullptr, why)) << why;
    EXPECT_TRUE(hub->Count.RaiseFromText(&seven, why)) << why;
    EXPECT_TRUE(hub->Reason.RaiseFromText(&time, why)) << why;
    EXPECT_EQ(heard, (std::vector<std::string>{"ping", "7", "time"}));

    // In turn: an argument for an event that takes none, a missing argument, a word where a number
    // is needed, and one text for an event with two arguments.
    const std::pair<const engine::EventBase*, const std::string*> refused[] = {
        {&hub->Ping, &seven}, {&hub->Count, nullptr}, {&hub->Count, &word}, {&hub->Values, &seven}};
    for (const auto& [event, arg] : refused) {
        // Emptied for each case, so a reason left by the one before cannot satisfy the check.
        why.clear();
        EXPECT_FALSE(event->RaiseFromText(arg, why)) << event->Name();
        EXPECT_FALSE(why.empty()) << event->Name();
    }
    // Still the three entries from the accepted raises: a refused raise calls no handler.
    EXPECT_EQ(heard.size(), 3u);
}
