// The event bus: registration by (target, method), dead listeners, queued delivery.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game_core/events_key.h"
#include "game_core/observer.h"
#include "platform/core/engine.h"

namespace tw {
namespace {

// Runs the event bus inside a real Engine and records what reaches each listener as short strings.
// The fixture puts one Observer and two listeners, a and b, on objects of their own. Tests
// register bound or hand-made callbacks, raise events with InvokeEvent or queue them with
// NotifyEvent, then compare the got lists. Each entry starts with the listener's name, so it shows
// both the receiver and the payload. Queued events move only when OnUpdate runs, which a test
// calls directly or reaches through Engine::Frame.
struct Listener : Component {
  std::vector<std::string> got;
  std::string name = "l";
  // The payload's type picks the text: for listener a, false gives "a:false", 7 gives "a:7", and a
  // payload that is neither bool nor int gives "a:none".
  void OnEvent(const EventParam& p) {
    if (const bool* b = ParamAs<bool>(p)) got.push_back(name + (*b ? ":true" : ":false"));
    else if (const int* i = ParamAs<int>(p)) got.push_back(name + ":" + std::to_string(*i));
    else got.push_back(name + ":none");
  }
  void OnOther() { got.push_back(name + ":other"); }
  // Records first and unregisters second, so the call that removes the listener still leaves its
  // entry. The callback bound here is a new one; removal works because the bus compares target and
  // method.
  void RemoveSelf(const EventParam& p) {
    OnEvent(p);
    Observer::Instance()->RemoveListener("k", EventCallback::Bind(this, &Listener::RemoveSelf));
  }
};

class ObserverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bus = engine.CreateObject("Services")->AddComponent<Observer>();
    a = engine.CreateObject("a")->AddComponent<Listener>();
    b = engine.CreateObject("b")->AddComponent<Listener>();
    a->name = "a";
    b->name = "b";
  }
  // Each call binds a new callback, so a test that adds with one OnA() and removes with another
  // depends on the two comparing equal.
  EventCallback OnA() { return EventCallback::Bind(a, &Listener::OnEvent); }
  EventCallback OnB() { return EventCallback::Bind(b, &Listener::OnEvent); }
  Engine engine;
  Observer* bus = nullptr;
  Listener* a = nullptr;
  Listener* b = nullptr;
};

TEST_F(ObserverTest, InvokeCallsListenersInOrderAndSameCallbackTwiceTwice) {
  ASSERT_EQ(Observer::Instance(), bus);
  bus->AddListener(EventsKey::BLOCK_CLICK, OnA());
  bus->AddListener(EventsKey::BLOCK_CLICK, OnB());
  bus->AddListener(EventsKey::BLOCK_CLICK, OnA());
  bus->InvokeEvent(EventsKey::BLOCK_CLICK, false);
  EXPECT_EQ(a->got, (std::vector<std::string>{"a:false", "a:false"}));
  EXPECT_EQ(b->got, (std::vector<std::string>{"b:false"}));
  // The payload is of no interest here: an event name that was never registered must simply
  // return.
  bus->InvokeEvent("NOBODY_LISTENS", 3);  // ignored, no failure
}

TEST_F(ObserverTest, RemoveMatchesTargetAndMethodAndTakesOneRegistration) {
  bus->RemoveListener("k", OnA());  // no entry: nothing happens
  bus->AddListener("k", OnA());
  bus->AddListener("k", OnA());
  bus->AddListener("k", EventCallback::Bind(a, &Listener::OnOther));
  bus->RemoveListener("k", OnB());                                    // other target
  bus->RemoveListener("k", EventCallback::Bind(b, &Listener::OnOther));  // other target, same method
  EXPECT_EQ(bus->ListenerCount("k"), 3u);
  // Three registrations stand at this point: OnEvent twice and OnOther once. One removal takes a
  // single OnEvent, so event 7 yields one "a:7" and then "a:other".
  bus->RemoveListener("k", OnA());
  bus->InvokeEvent("k", 7);
  EXPECT_EQ(a->got, (std::vector<std::string>{"a:7", "a:other"}));
  bus->RemoveListener("k", OnA());
  bus->RemoveListener("k", EventCallback::Bind(a, &Listener::OnOther));
  EXPECT_EQ(bus->ListenerCount("k"), 0u);
  bus->InvokeEvent("k", 8);  // emptied entry: ignored
  EXPECT_EQ(a->got.size(), 2u);
}

TEST_F(ObserverTest, ListenerOfADestroyedObjectIsNotCalledAndIsDropped) {
  bus->AddListener("k", OnA());
  bus->AddListener("k", OnB());
  // The Ref turns false when its object dies, so the test can check that without touching the raw
  // pointer a, which must not be used after Destroy.
  Ref<Listener> ra = a;
  engine.Destroy(a->gameObject());  // outside a frame: gone at once
  ASSERT_FALSE(ra);
  bus->InvokeEvent("k", 1);  // a call into the dead listener would be a use after free
  EXPECT_EQ(b->got, (std::vector<std::string>{"b:1"}));
  // Nobody called RemoveListener: the count falls from 2 to 1 because the dead listener's
  // registration was dropped.
  EXPECT_EQ(bus->ListenerCount("k"), 1u);
  engine.Frame(1.0f / 60);  // a is deleted now; the bus must not touch it
  bus->InvokeEvent("k", 2);
  EXPECT_EQ(b->got.size(), 2u);
}

TEST_F(ObserverTest, ListenerRemovingItselfOrAddingAnotherDuringDelivery) {
  bus->AddListener("k", EventCallback::Bind(a, &Listener::RemoveSelf));
  Listener* late = b;
  // The callback is kept in a variable so that the same one can be handed to RemoveListener below.
  // The lambda copies the pointer late, so each delivery to it registers b's OnEvent once more.
  EventCallback adder = EventCallback::Make(nullptr, &late, [this, late](const EventParam&) {
    bus->AddListener("k", EventCallback::Bind(late, &Listener::OnEvent));
  });
  bus->AddListener("k", adder);
  bus->InvokeEvent("k", 1);
  EXPECT_EQ(a->got, (std::vector<std::string>{"a:1"}));
  EXPECT_TRUE(b->got.empty());  // added during that delivery: not called by it
  // Without this the second delivery would register b yet again, which would blur what the first
  // one left behind.
  bus->RemoveListener("k", adder);
  bus->InvokeEvent("k", 2);
  EXPECT_EQ(a->got.size(), 1u);  // removed itself
  EXPECT_EQ(b->got, (std::vector<std::string>{"b:2"}));
}

TEST_F(ObserverTest, NestedEventsRunInsideTheRaiserAndAFailureReachesIt) {
  std::vector<std::string> order;
  int tag = 0;
  bus->AddListener("outer", EventCallback::Make(nullptr, &tag, [&](const EventParam&) {
    order.push_back("outer-begin");
    // This call returns only after the inner listener has run, which puts "inner" between the
    // begin and end marks.
    bus->InvokeEvent("inner");
    order.push_back("outer-end");
  }));
  bus->AddListener("inner", EventCallback::Make(nullptr, &tag, [&](const EventParam&) { order.push_back("inner"); }));
  bus->InvokeEvent("outer");
  EXPECT_EQ(order, (std::vector<std::string>{"outer-begin", "inner", "outer-end"}));

  bus->AddListener("fail", EventCallback::Make(nullptr, &tag, [](const EventParam&) { throw std::runtime_error("x"); }));
  bus->AddListener("fail", OnA());
  // The throwing listener was added first, so the exception leaves InvokeEvent before a's turn
  // comes and a records nothing.
  EXPECT_THROW(bus->InvokeEvent("fail"), std::runtime_error);
  EXPECT_TRUE(a->got.empty());
}

TEST_F(ObserverTest, QueuedEventsWaitForTheFrameStep) {
  bus->AddListener("next", OnA());
  bus->AddListener("later", OnB());
  bus->NotifyEvent("next", 1, NotifyEventOptions::Next_Update);
  bus->NotifyEvent("later", 2, NotifyEventOptions::After_Second);
  EXPECT_TRUE(a->got.empty());
  std::vector<std::size_t> bSeen;
  for (int run = 0; run < 5; ++run) {
    // Stepping the bus by hand gives exact times: 0.3, 0.6, 0.9, 1.2 and 1.5 s after the five
    // runs. The final count is still 1, so a delivered event does not come round again.
    bus->OnUpdate(0.3f);
    bSeen.push_back(b->got.size());
  }
  EXPECT_EQ(a->got, (std::vector<std::string>{"a:1"}));
  // 0.3 s a run: delivered by the fourth, when 1.2 s have passed.
  EXPECT_EQ(bSeen, (std::vector<std::size_t>{0, 0, 0, 1, 1}));
  // The counter goes up by one for each OnUpdate call, whatever time the step is given.
  EXPECT_EQ(bus->UpdateFrame(), 5);
}

TEST_F(ObserverTest, EventQueuedByAListenerDuringTheStepWaitsAFrameAndImmediateIsDeliveredAtOnce) {
  int tag = 0;
  bus->AddListener("first", EventCallback::Make(nullptr, &tag, [this](const EventParam&) {
    bus->NotifyEvent("second", 5, NotifyEventOptions::Next_Update);
  }));
  bus->AddListener("second", OnA());
  bus->NotifyEvent("first", {}, NotifyEventOptions::Next_Update);
  // This step delivers "first", whose listener queues "second" while the step is still running.
  // That new event must wait for the next OnUpdate, or a chain of listeners could keep one step
  // going without end.
  bus->OnUpdate(0.016f);
  EXPECT_TRUE(a->got.empty());
  bus->OnUpdate(0.016f);
  EXPECT_EQ(a->got, (std::vector<std::string>{"a:5"}));

  // Immediate reaches a before NotifyEvent returns and leaves nothing in the queue, so no OnUpdate
  // is needed.
  bus->NotifyEvent("second", 6, NotifyEventOptions::Immediate);
  EXPECT_EQ(a->got.back(), "a:6");
  EXPECT_EQ(bus->QueuedCount(), 0u);
}

TEST_F(ObserverTest, TheEngineFrameRunsTheStep) {
  bus->AddListener("k", OnA());
  bus->NotifyEvent("k", 9, NotifyEventOptions::Next_Update);
  // OnUpdate is not called by hand here: a frame of the engine must drive the bus as it does any
  // component.
  engine.Frame(1.0f / 60);
  EXPECT_EQ(a->got, (std::vector<std::string>{"a:9"}));
}

}  // namespace
}  // namespace tw
