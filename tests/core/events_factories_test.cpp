/*
 * Checks events that call registered listeners and factories that create objects by name. A
 * listener's address is its key: it sets the calling order, and registering it again replaces the
 * earlier entry. Changes requested during a notification wait until the outermost one has ended;
 * then additions apply before removals. The extended event holds a plain and an extended callback
 * per listener and prefers the extended one. Factories ignore case in names and return null when
 * they have nothing to create with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/notify_event.h"

namespace {

struct Sender {
  num::NotifyEvent<Sender> changed;
};

// Listeners live in one array so their addresses, and so their keys, ascend with the index.
struct Listener {
  int id = 0;
};

struct Fixture : ::testing::Test {
  // A static function, so the fixture comes in through userData. The id is stored before `during`
  // runs; ids from a nested notification therefore follow that of the listener that started it.
  static void Record(Sender* sender, void* listener, void* userData) {
    auto* self = static_cast<Fixture*>(userData);
    EXPECT_EQ(sender, &self->sender);
    self->calls.push_back(static_cast<Listener*>(listener)->id);
    if (self->during) self->during(static_cast<Listener*>(listener));
  }
  void Register(int index) { sender.changed.SetListener(&listeners[index], &Record, this); }
  // Clearing first limits the result to this notification and those nested in it.
  std::vector<int> Fire() {
    calls.clear();
    sender.changed.Notify(&sender);
    return calls;
  }

  void SetUp() override {
    for (int i = 0; i < 4; ++i) listeners[i].id = i;
  }

  Sender sender;
  Listener listeners[4];
  std::vector<int> calls;
  // Runs inside the callback and lets a test change the event in the middle of a notification.
  // Left empty, it does nothing.
  std::function<void(Listener*)> during;
};

TEST_F(Fixture, ListenersRunInAscendingAddressOrder) {
  Register(2);
  Register(0);
  Register(1);
  EXPECT_EQ(Fire(), (std::vector<int>{0, 1, 2}));
}

TEST_F(Fixture, KeysUseTheFullAddress) {
  // Two addresses equal in their low 32 bits must stay two listeners.
  void* low = reinterpret_cast<void*>(uintptr_t{0x1000});
  // Bit 40 lies above the low 32 bits, so a key cut to 32 bits would merge the two. The pointers
  // are made up and must not be dereferenced.
  void* high = reinterpret_cast<void*>((uintptr_t{1} << 40) | 0x1000);
  EXPECT_NE(num::NotifyEventBase::KeyOf(low), num::NotifyEventBase::KeyOf(high));
  EXPECT_LT(num::NotifyEventBase::KeyOf(low), num::NotifyEventBase::KeyOf(high));
}

TEST_F(Fixture, RegisteringAgainReplacesCallbackAndUserData) {
  Register(1);
  int other = 0;
  sender.changed.SetListener(&listeners[1], [](Sender*, void*, void* data) { ++*static_cast<int*>(data); },
                             &other);
  EXPECT_EQ(sender.changed.ListenerCount(), 1u);
  // Record is no longer registered, so nothing reaches `calls`; the replacement counts in `other`
  // instead.
  EXPECT_TRUE(Fire().empty());
  EXPECT_EQ(other, 1);
}

TEST_F(Fixture, NullCallbackRemovesAndAbsentRemovalIsHarmless) {
  Register(0);
  // On this event type a null callback means removal. The extended type stores such an entry
  // instead.
  sender.changed.SetListener(&listeners[0], nullptr, nullptr);
  EXPECT_EQ(sender.changed.ListenerCount(), 0u);
  sender.changed.RemoveListener(&listeners[3]);
  EXPECT_TRUE(Fire().empty());
}

TEST_F(Fixture, RemovalDuringANotificationTakesEffectAfterIt) {
  Register(0);
  Register(2);
  // Listener 0 has the lower address and runs first, so the removal is requested before listener 2
  // has had its turn. Listener 2 is still called this once.
  during = [this](Listener* l) {
    if (l->id == 0) sender.changed.RemoveListener(&listeners[2]);
  };
  EXPECT_EQ(Fire(), (std::vector<int>{0, 2}));
  EXPECT_EQ(Fire(), (std::vector<int>{0}));
}

TEST_F(Fixture, RemovingEveryListenerDuringANotificationAlsoDropsThoseAddedInIt) {
  Register(0);
  Register(2);
  during = [this](Listener* l) {
    if (l->id != 0) return;
    // This registration is still waiting when everything is removed, and it must not come back to
    // life afterwards.
    Register(3);
    sender.changed.RemoveAllListeners();
  };
  EXPECT_EQ(Fire(), (std::vector<int>{0, 2})) << "the running notification goes on";
  EXPECT_EQ(sender.changed.ListenerCount(), 0u);
  EXPECT_TRUE(Fire().empty());
  Register(1);
  // With no notification running, the removal takes effect at once.
  sender.changed.RemoveAllListeners();
  EXPECT_EQ(sender.changed.ListenerCount(), 0u);
}

TEST_F(Fixture, AdditionDuringANotificationRunsFromTheNextOne) {
  Register(0);
  during = [this](Listener* l) {
    if (l->id == 0) Register(1);
  };
  EXPECT_EQ(Fire(), (std::vector<int>{0}));
  // The waiting registration was applied when Fire ended, though the listener has not been called
  // yet.
  EXPECT_TRUE(sender.changed.HasListener(&listeners[1]));
  during = nullptr;
  EXPECT_EQ(Fire(), (std::vector<int>{0, 1}));
}

TEST_F(Fixture, AdditionsApplyBeforeRemovalsWhateverTheRequestOrder) {
  Register(0);
  Register(1);
  during = [this](Listener* l) {
    if (l->id != 0) return;
    // Because removals are applied last, both listeners end up gone: registering listener 1 again
    // does not save it, and listener 3 never gets a call.
    sender.changed.RemoveListener(&listeners[1]);  // removed, then registered again
    Register(1);
    Register(3);  // registered, then removed
    sender.changed.RemoveListener(&listeners[3]);
  };
  EXPECT_EQ(Fire(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(sender.changed.HasListener(&listeners[1]));
  EXPECT_FALSE(sender.changed.HasListener(&listeners[3]));
}

TEST_F(Fixture, NestedNotificationDefersChangesToTheOutermost) {
  Register(0);
  Register(1);
  int depth = 0;
  during = [&](Listener* l) {
    // Without the depth check the nested notification would call listener 0, which would notify
    // again without end.
    if (l->id != 0 || depth > 0) return;
    ++depth;
    sender.changed.RemoveListener(&listeners[1]);
    // The inner round calls 0 and 1, then the outer one goes on to 1, giving 0, 0, 1, 1. Applying
    // the removal when the inner round ends would change the list while the outer one is still
    // walking it.
    sender.changed.Notify(&sender);
    EXPECT_TRUE(sender.changed.IsDispatching());
    EXPECT_TRUE(sender.changed.HasListener(&listeners[1]));
  };
  EXPECT_EQ(Fire(), (std::vector<int>{0, 0, 1, 1}));
  EXPECT_FALSE(sender.changed.HasListener(&listeners[1]));
}

struct Info {
  int value;
};

struct ExSender {
  num::NotifyEventEx<ExSender, Info> event;
  std::vector<std::string> calls;
};

void Plain(ExSender* sender, void*, void* userData) {
  sender->calls.push_back(std::string("plain:") + static_cast<const char*>(userData));
}

// The prefix shows which callback ran, and the number that the info came through: "ex:b2:7" is
// Extended with user data "b2" and value 7.
void Extended(ExSender* sender, Info* info, void*, void* userData) {
  sender->calls.push_back(std::string("ex:") + static_cast<const char*>(userData) + ":" +
                          std::to_string(info->value));
}

TEST(NotifyEventExTest, ExtendedCallbackTakesPrecedenceAndSlotsAreKeptApart) {
  ExSender sender;
  Listener listeners[3];
  sender.event.SetListener(&listeners[0], &Plain, const_cast<char*>("a"));
  sender.event.SetListener(&listeners[1], &Plain, const_cast<char*>("b"));
  // Same key, other slot: the entry count stays the same, but the user data "b" is replaced by
  // "b2".
  sender.event.SetListenerEx(&listeners[1], &Extended, const_cast<char*>("b2"));
  sender.event.SetListener(&listeners[2], nullptr, nullptr);  // stored, calls nothing
  EXPECT_EQ(sender.event.ListenerCount(), 3u);
  Info info{7};
  sender.event.Notify(&sender, &info);
  EXPECT_EQ(sender.calls, (std::vector<std::string>{"plain:a", "ex:b2:7"}));

  // Replacing the plain callback keeps the extended one, which still wins.
  sender.calls.clear();
  // Both slots share one user data pointer, so "b3" reaches the extended callback although it was
  // set along with the plain one.
  sender.event.SetListener(&listeners[1], &Plain, const_cast<char*>("b3"));
  sender.event.Notify(&sender, &info);
  EXPECT_EQ(sender.calls, (std::vector<std::string>{"plain:a", "ex:b3:7"}));
}

TEST(NotifyEventExTest, DeferredRegistrationsKeepTheirSlot) {
  // The lambda below captures nothing, because it is passed as a plain function pointer. What it
  // needs is bundled here and handed over as user data.
  struct State {
    ExSender sender;
    Listener listeners[2];
  } state;
  state.sender.event.SetListener(
      &state.listeners[0],
      [](ExSender* sender, void* listener, void* userData) {
        auto* s = static_cast<State*>(userData);
        EXPECT_EQ(listener, &s->listeners[0]);
        // Made during a notification, so it waits. It must come out of the queue as an extended
        // callback, since only that form receives the info whose value is expected in "ex:late:1".
        sender->event.SetListenerEx(&s->listeners[1], &Extended, const_cast<char*>("late"));
      },
      &state);
  Info info{1};
  state.sender.event.Notify(&state.sender, &info);
  EXPECT_TRUE(state.sender.calls.empty());
  state.sender.event.Notify(&state.sender, &info);
  EXPECT_EQ(state.sender.calls, std::vector<std::string>{"ex:late:1"});
}

// The tests own products through a base pointer, so the destructor has to be virtual.
struct Product {
  virtual ~Product() = default;
  virtual std::string Kind() const = 0;
};
struct Sprite : Product {
  explicit Sprite(int size) : size(size) {}
  std::string Kind() const override { return "sprite" + std::to_string(size); }
  int size;
};
struct Video : Product {
  explicit Video(int size) : size(size) {}
  std::string Kind() const override { return "video" + std::to_string(size); }
  int size;
};
struct Pair : Product {
  Pair(int a, const std::string& b) : text(std::to_string(a) + b) {}
  std::string Kind() const override { return text; }
  std::string text;
};
struct Plainest : Product {
  std::string Kind() const override { return "plain"; }
};

TEST(MetaFactoryTest, LookupIgnoresCaseAndFirstRegistrationWins) {
  num::MetaFactory1<Product, int> factory;
  factory.Register(&num::MetaFactory1<Product, int>::Make<Sprite>, "Sprite");
  // Without the override flag a name already taken, in whatever case, keeps its first creator.
  factory.Register(&num::MetaFactory1<Product, int>::Make<Video>, "SPRITE");
  std::unique_ptr<Product> made(factory.Create("sPrItE", 3));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Kind(), "sprite3");
  EXPECT_EQ(factory.Count(), 1u);

  // Passing true swaps the creator but keeps the entry, whose name is still spelled "Sprite" as
  // first registered.
  factory.Register(&num::MetaFactory1<Product, int>::Make<Video>, "sprite", true);
  made.reset(factory.Create(std::string("sprite"), 4));
  EXPECT_EQ(made->Kind(), "video4");
  EXPECT_EQ(factory.Find("SPRITE")->name, "Sprite");
}

TEST(MetaFactoryTest, UnknownNamesAndMissingCreatorsGiveNull) {
  num::MetaFactory1<Product, int> factory;
  EXPECT_EQ(factory.Create("nothing", 1), nullptr);
  EXPECT_EQ(factory.Create(nullptr, 1), nullptr);
  // An entry without a creator is treated like an unknown name.
  factory.Register(nullptr, "empty");
  EXPECT_EQ(factory.Create("empty", 1), nullptr);
}

TEST(MetaFactoryTest, ZeroAndTwoArgumentForms) {
  num::MetaFactory0<Product> none;
  none.Register(&num::MetaFactory0<Product>::Make<Plainest>, "book");
  std::unique_ptr<Product> a(none.Create("BOOK"));
  EXPECT_EQ(a->Kind(), "plain");

  using Two = num::MetaFactory2<Product, int, const std::string&>;
  Two two;
  two.Register(&Two::Make<Pair>, "fade");
  std::unique_ptr<Product> b(two.Create("Fade", 5, "x"));
  EXPECT_EQ(b->Kind(), "5x");
  // Names must match in full; "fade" does not answer for "fadeout".
  EXPECT_EQ(two.Create("fadeout", 1, "y"), nullptr);
}

}  // namespace
