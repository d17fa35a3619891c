/*
 * Covers the message bus: callbacks are subscribed under a message type, Post runs those stored
 * under the type used at the call, and Unsubscribe or Dispose takes them away. The fixture puts
 * the bus on an object named "Mediator" and gives two listeners one shared call log, so the order
 * of deliveries can be read from that log. The later tests cover how a MediatorKinetra component
 * finds the bus when it is added, and what becomes of a subscription whose component has been
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messaging/Mediator.h"
#include "messaging/MediatorKinetra.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using Tolvane::Mediator;
using Tolvane::MediatorCallback;

namespace {

// As an aggregate with a base, Ping takes the base as its first initialiser: Ping{{}, 1} sets n to
// 1.
struct Ping : Tolvane::Message {
  int n = 0;
};

// Records the calls of its two handlers as "<name>:<n>".
struct Listener {
  std::string name;
  std::vector<std::string>* calls;
  Mediator* bus = nullptr;
  // Used together with bus by AddOther, so both must be set before that handler runs.
  Listener* toAdd = nullptr;

  void OnPing(const Ping& p) { calls->push_back(name + ":" + std::to_string(p.n)); }
  void OnBase(const Tolvane::Message&) { calls->push_back(name + ":base"); }
  void AddOther(const Ping& p) {
    OnPing(p);
    bus->Subscribe<Ping>({toAdd, &Listener::OnPing});
  }
  void Fail(const Ping&) { throw std::runtime_error("listener failed"); }
};

class MediatorTest : public ::testing::Test {
 protected:
  // engine must stay above bus: members are initialised in declaration order, and bus refers to a
  // component that engine creates.
  platform::Engine engine;
  Mediator& bus = engine.CreateObject("Mediator").AddComponent<Mediator>();
  std::vector<std::string> calls;
  Listener a{"A", &calls}, b{"B", &calls};
};

}  // namespace

TEST_F(MediatorTest, PostingATypeNobodySubscribedToDoesNothing) {
  EXPECT_NO_THROW(bus.Post(Ping{}));
  EXPECT_TRUE(calls.empty());
}

TEST_F(MediatorTest, CallbacksRunInSubscriptionOrderAndUnsubscribeRemovesTheLastOccurrence) {
  bus.Subscribe<Ping>({&a, &Listener::OnPing});
  bus.Subscribe<Ping>({&b, &Listener::OnPing});
  bus.Subscribe<Ping>({&a, &Listener::OnPing});
  bus.Post(Ping{{}, 1});
  EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "B:1", "A:1"}));
  calls.clear();
  // The list is A, B, A. Dropping the last match leaves A, B; dropping the first would leave B, A
  // and fail the next expectation.
  bus.Unsubscribe<Ping>({&a, &Listener::OnPing});
  bus.Post(Ping{{}, 2});
  EXPECT_EQ(calls, (std::vector<std::string>{"A:2", "B:2"}));
}

TEST_F(MediatorTest, UnsubscribingTheLastCallbackRemovesTheEntry) {
  bus.Subscribe<Ping>({&a, &Listener::OnPing});
  bus.Unsubscribe<Ping>({&b, &Listener::OnPing});  // never subscribed: no change
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 1u);
  bus.Unsubscribe<Tolvane::Message>({&a, &Listener::OnBase});  // no entry: nothing happens
  bus.Unsubscribe<Ping>({&a, &Listener::OnPing});
  EXPECT_FALSE(bus.HasEntry<Ping>());
  bus.Post(Ping{});
  EXPECT_TRUE(calls.empty());
}

TEST_F(MediatorTest, NullCallbackIsAnArgumentErrorUnlessDisposed) {
  try {
    bus.Subscribe<Ping>(nullptr);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "callback");
  }
  EXPECT_THROW(bus.Unsubscribe<Ping>(nullptr), std::invalid_argument);
  bus.Dispose();
  // The disposed state is checked before the argument, so even a null callback is ignored here.
  EXPECT_NO_THROW(bus.Subscribe<Ping>(nullptr));
}

TEST_F(MediatorTest, DisposedBusIgnoresEverything) {
  bus.Subscribe<Ping>({&a, &Listener::OnPing});
  bus.Dispose();
  bus.Post(Ping{});
  bus.Subscribe<Ping>({&b, &Listener::OnPing});
  bus.Post(Ping{});
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(bus.HasEntry<Ping>());
}

TEST_F(MediatorTest, CallbackAddedDuringDeliveryRunsFromTheNextPost) {
  a.bus = &bus;
  a.toAdd = &b;
  bus.Subscribe<Ping>({&a, &Listener::AddOther});
  bus.Post(Ping{{}, 1});
  EXPECT_EQ(calls, (std::vector<std::string>{"A:1"}));
  // This post makes a add b a second time, yet B:2 appears once, because that addition also waits
  // for the next post.
  bus.Post(Ping{{}, 2});
  EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "A:2", "B:2"}));
}

TEST_F(MediatorTest, TheKeyIsTheTypeAtTheCallSite) {
  bus.Subscribe<Tolvane::Message>({&a, &Listener::OnBase});
  bus.Subscribe<Ping>({&b, &Listener::OnPing});
  const Ping ping{{}, 7};
  // The explicit template argument files this post under Message although the object is a Ping, so
  // b hears nothing. The plain Post below deduces Ping and does not reach a, so a message is not
  // passed on to subscribers of its base type.
  bus.Post<Tolvane::Message>(ping);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:base"}));
  calls.clear();
  bus.Post(ping);
  EXPECT_EQ(calls, (std::vector<std::string>{"B:7"}));
}

TEST_F(MediatorTest, ACallbackErrorEndsThatDeliveryAndReachesThePoster) {
  bus.Subscribe<Ping>({&a, &Listener::Fail});
  bus.Subscribe<Ping>({&b, &Listener::OnPing});
  // a throws before b is reached, so b misses this message. Both subscriptions survive the error,
  // which is why Fail has to be removed before the next post can reach b.
  EXPECT_THROW(bus.Post(Ping{}), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  bus.Unsubscribe<Ping>({&a, &Listener::Fail});
  bus.Post(Ping{{}, 3});
  EXPECT_EQ(calls, (std::vector<std::string>{"B:3"}));
}

TEST_F(MediatorTest, StaticPostFindsTheBusByNameOrReturnsNull) {
  bus.Subscribe<Ping>({&a, &Listener::OnPing});
  EXPECT_EQ(Mediator::Post(Ping{{}, 4}, "Mediator"), &bus);
  EXPECT_EQ(Mediator::Post(Ping{{}, 5}, "Nobody"), nullptr);
  // An inactive object is not found by name: message 6 gets the same null as an unknown name, and
  // nobody hears it.
  bus.gameObject().SetActive(false);
  EXPECT_EQ(Mediator::Post(Ping{{}, 6}, "Mediator"), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:4"}));
}

namespace {
struct User : Tolvane::MediatorKinetra {
  bool HasBus() const { return static_cast<bool>(mediator); }
};
}  // namespace

// The users are added at three stages: no object, an object without the component, and both. The
// lookup runs while the component is being added, and a failed one is logged rather than thrown,
// so AddComponent still returns a user, one without a bus.
TEST(MediatorKinetra, FindsTheBusOrRaisesTheTwoStartUpErrors) {
  platform::Engine engine;
  platform::LogCapture capture;
  EXPECT_FALSE(engine.CreateObject("u1").AddComponent<User>().HasBus());
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error,
                               "Add Mediator object to scene before using MediatorKinetra"));
  platform::GameObject& busObject = engine.CreateObject("Mediator");
  EXPECT_FALSE(engine.CreateObject("u2").AddComponent<User>().HasBus());
  EXPECT_TRUE(capture.Contains(
      platform::LogLevel::Error,
      "Add Mediator component to Mediator game object before using MediatorKinetra"));
  busObject.AddComponent<Mediator>();
  EXPECT_TRUE(engine.CreateObject("u3").AddComponent<User>().HasBus());
}

namespace {

struct PingCounter : platform::Component {
  int pings = 0;
  void OnPing(const Ping&) { ++pings; }
};

}  // namespace

// A component that is destroyed while subscribed is skipped (no call into freed memory) and
// its subscription is dropped; live subscribers around it still hear every post.
TEST_F(MediatorTest, ADestroyedReceiverIsSkippedAndItsSubscriptionDropped) {
  PingCounter& before = engine.CreateObject("Before").AddComponent<PingCounter>();
  platform::GameObject& doomed = engine.CreateObject("Doomed");
  PingCounter& gone = doomed.AddComponent<PingCounter>();
  PingCounter& after = engine.CreateObject("After").AddComponent<PingCounter>();
  bus.Subscribe<Ping>({&before, &PingCounter::OnPing});
  bus.Subscribe<Ping>({&gone, &PingCounter::OnPing});
  bus.Subscribe<Ping>({&after, &PingCounter::OnPing});

  // The reference gone dangles from here on, so only before and after may be read.
  engine.DestroyImmediate(doomed);
  bus.Post(Ping{});
  EXPECT_EQ(before.pings, 1);
  EXPECT_EQ(after.pings, 1);
  // Three were subscribed and none was unsubscribed by hand, so a count of 2 means the dead entry
  // was removed and not merely passed over.
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 2u);

  bus.Post(Ping{});
  EXPECT_EQ(before.pings, 2);
  EXPECT_EQ(after.pings, 2);
}
