#include "hom/items/hom_item_registry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hom/items/hom_item.h"
#include "hom/data/item_data.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_rooms.h"

namespace {

using hom::GlowNotify;
using hom::HOMItem;
using hom::HOMItemRegistry;
using hom::MatchName;

// An event heard, with the item it was about (compared by identity only).
using Heard = std::pair<std::string, const HOMItem*>;
using HeardList = std::vector<Heard>;

// The process's registry with a listener on each of its fifteen events writing what it hears.
class HOMItemRegistryTest : public ::testing::Test {
 protected:
  HOMItemRegistryTest() {
    for (auto& [name, event] : Events()) event->SetListener(this, &Hear, const_cast<char*>(name));
  }
  ~HOMItemRegistryTest() override {
    items_.clear();
    for (auto& [name, event] : Events()) event->RemoveListener(this);
    registry_.Reset();
  }

  std::vector<std::pair<const char*, HOMItemRegistry::Event*>> Events() {
    HOMItemRegistry& r = registry_;
    return {{"created", &r.OnCreated},
            {"destroyed", &r.OnDestroyed},
            {"initialised", &r.OnInitialised},
            {"glow on", &r.OnGlowOn},
            {"glow off", &r.OnGlowOff},
            {"clicked", &r.OnClicked},
            {"right clicked", &r.OnRightClicked},
            {"drag started", &r.OnDragStarted},
            {"drag ended", &r.OnDragEnded},
            {"removed", &r.OnRemoved},
            {"visibility", &r.OnVisibilityChanged},
            {"combined", &r.OnCombined},
            {"combine failed", &r.OnCombineFailed},
            {"animation ended", &r.OnAnimationEnded},
            {"state changed", &r.OnStateChanged}};
  }

  static void Hear(HOMItem* item, void* listener, void* userData) {
    static_cast<HOMItemRegistryTest*>(listener)->heard_.emplace_back(static_cast<const char*>(userData), item);
  }

  HOMItem* Make(const std::string& name, int room = 0) {
    items_.push_back(std::make_unique<FakeItem>(FakeRoom(room)));
    items_.back()->SetName(name);
    return items_.back().get();
  }

  // Destroys the item made by Make.
  void Destroy(HOMItem* item) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (it->get() == item) {
        items_.erase(it);
        return;
      }
    }
  }

  HeardList Take() { return std::exchange(heard_, {}); }

  HOMItemRegistry& registry_ = HOMItemRegistry::Instance();
  HeardList heard_;
  std::vector<std::unique_ptr<HOMItem>> items_;
};

TEST_F(HOMItemRegistryTest, EachOfTheRegistrysOwnSitesFiresOnlyItsEvent) {
  HOMItem* item = Make("vase");
  EXPECT_EQ(Take(), (HeardList{{"created", item}}));
  EXPECT_TRUE(registry_.Contains(item));

  const struct {
    const char* what;
    std::function<void(HOMItem*)> act;
    std::vector<std::string> heard;
  } cases[] = {
      {"initialised", [&](HOMItem* i) { registry_.NotifyInitialised(i); }, {"initialised"}},
      {"glow on twice",
       [&](HOMItem* i) {
         registry_.SetGlowing(i, true);
         registry_.SetGlowing(i, true);
       },
       {"glow on"}},
      {"glow off twice",
       [&](HOMItem* i) {
         registry_.SetGlowing(i, false);
         registry_.SetGlowing(i, false);
       },
       {"glow off"}},
      {"a null item", [&](HOMItem*) { registry_.SetGlowing(nullptr, true); }, {}},
      {"destroyed while glowing",
       [&](HOMItem* i) {
         registry_.SetGlowing(i, true);
         Take();
         Destroy(i);
       },
       {"destroyed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act(item);
    HeardList expected;
    for (const std::string& event : c.heard) expected.emplace_back(event, item);
    EXPECT_EQ(Take(), expected);
  }
  EXPECT_FALSE(registry_.Contains(item));
  EXPECT_FALSE(registry_.IsGlowing(item));
  EXPECT_FALSE(registry_.Contains(nullptr));
  EXPECT_FALSE(registry_.IsGlowing(nullptr));
}

TEST_F(HOMItemRegistryTest, AGlowTurnedOffWhileAnItemIsDestroyedIsSilent) {
  HOMItem* dying = Make("dying");
  HOMItem* other = Make("other");
  registry_.SetGlowing(other, true);
  // A destruction listener that switches another item's glow off, as an item's owner might.
  struct Owner {
    HOMItem* other;
    static void OnDestroyed(HOMItem*, void* listener, void*) {
      HOMItemRegistry::Instance().SetGlowing(static_cast<Owner*>(listener)->other, false);
    }
  } owner{other};
  registry_.OnDestroyed.SetListener(&owner, &Owner::OnDestroyed, nullptr);
  Take();
  Destroy(dying);
  registry_.OnDestroyed.RemoveListener(&owner);
  EXPECT_EQ(Take(), (HeardList{{"destroyed", dying}}));
  EXPECT_FALSE(registry_.IsGlowing(other));
  registry_.SetGlowing(other, true);
  registry_.SetGlowing(other, false);  // after the destruction the glow-off is heard again
  EXPECT_EQ(Take(), (HeardList{{"glow on", other}, {"glow off", other}}));
}

TEST_F(HOMItemRegistryTest, UnloadingARoomTurnsItsGlowsOffNewestFirstAndLeavesOtherRooms) {
  HOMItem* a1 = Make("a1", 1);
  HOMItem* a2 = Make("a2", 1);
  HOMItem* a3 = Make("a3", 1);
  HOMItem* b1 = Make("b1", 2);
  for (HOMItem* item : {a1, b1, a3, a2}) registry_.SetGlowing(item, true);
  Take();

  registry_.ClearGlowing(FakeRoom(1), GlowNotify::kNotify);
  EXPECT_EQ(Take(), (HeardList{{"glow off", a2}, {"glow off", a3}, {"glow off", a1}}));
  EXPECT_EQ(registry_.GetGlowingItems(), (std::vector<HOMItem*>{b1}));

  for (HOMItem* item : {a1, a2}) registry_.SetGlowing(item, true);
  Take();
  registry_.ClearGlowing(FakeRoom(2), GlowNotify::kSilent);
  EXPECT_EQ(Take(), HeardList{});
  EXPECT_EQ(registry_.GetGlowingItems(), (std::vector<HOMItem*>{a1, a2}));
  registry_.ClearGlowing(nullptr, GlowNotify::kNotify);
  EXPECT_EQ(Take(), (HeardList{{"glow off", a2}, {"glow off", a1}}));

  for (HOMItem* item : {a1, b1}) registry_.SetGlowing(item, true);
  Take();
  registry_.ClearGlowing(nullptr, GlowNotify::kSilent);
  EXPECT_EQ(Take(), HeardList{});
  EXPECT_TRUE(registry_.GetGlowingItems().empty());
}

TEST_F(HOMItemRegistryTest, AGlowOffListenerThatTurnsAnotherGlowOffLeavesOneGlowOffEach) {
  HOMItem* a1 = Make("a1", 1);
  HOMItem* a2 = Make("a2", 1);
  HOMItem* a3 = Make("a3", 1);
  for (HOMItem* item : {a1, a2, a3}) registry_.SetGlowing(item, true);
  // Hearing a3 go dark, a group owner puts out a1 as well.
  struct Group {
    HOMItem* trigger;
    HOMItem* follower;
    static void OnGlowOff(HOMItem* item, void* listener, void*) {
      const Group* group = static_cast<Group*>(listener);
      if (item == group->trigger) HOMItemRegistry::Instance().SetGlowing(group->follower, false);
    }
  } group{a3, a1};
  registry_.OnGlowOff.SetListener(&group, &Group::OnGlowOff, nullptr);
  Take();
  registry_.ClearGlowing(FakeRoom(1), GlowNotify::kNotify);
  registry_.OnGlowOff.RemoveListener(&group);
  EXPECT_EQ(Take(), (HeardList{{"glow off", a3}, {"glow off", a1}, {"glow off", a2}}));
  EXPECT_TRUE(registry_.GetGlowingItems().empty());
}

TEST_F(HOMItemRegistryTest, FindingByNameIgnoresCaseAndAnswersTheEarliestLiveMatch) {
  HOMItem* first = Make("Key");
  HOMItem* second = Make("KEY");
  HOMItem* copy = Make("key_copy");
  hom::ItemInfo lamp;
  lamp.Name = "lamp";
  static_cast<FakeItem*>(copy)->UseRecord(&lamp);
  EXPECT_EQ(registry_.FindByName("key", MatchName::kItemName), first);
  EXPECT_EQ(registry_.FindByName("lamp", MatchName::kItemName), nullptr);
  EXPECT_EQ(registry_.FindByName("LAMP", MatchName::kDataName), copy);
  EXPECT_EQ(registry_.FindByName("key_copy", MatchName::kDataName), nullptr);
  // Items without a record answer to their own name.
  EXPECT_EQ(registry_.FindByName("kEy", MatchName::kDataName), first);
  Destroy(first);
  EXPECT_EQ(registry_.FindByName("key", MatchName::kItemName), second);
  EXPECT_EQ(registry_.FindByName("", MatchName::kItemName), nullptr);
}

TEST_F(HOMItemRegistryTest, AListenerRemovedDuringANotificationIsStillCalledInIt) {
  HOMItem* item = Make("door");
  Take();
  // Two listeners in key order: the first removes itself and the second.
  struct Pair {
    HOMItem* unused = nullptr;
    std::vector<int> calls;
  } pair;
  void* first = &pair.unused;
  void* second = &pair.calls;
  auto call = [](HOMItem*, void* listener, void* userData) {
    Pair* p = static_cast<Pair*>(userData);
    p->calls.push_back(listener == &p->unused ? 1 : 2);
    if (listener == &p->unused) {
      HOMItemRegistry::Instance().OnClicked.RemoveListener(&p->unused);
      HOMItemRegistry::Instance().OnClicked.RemoveListener(&p->calls);
    }
  };
  ASSERT_LT(reinterpret_cast<uintptr_t>(first), reinterpret_cast<uintptr_t>(second));
  registry_.OnClicked.SetListener(first, call, &pair);
  registry_.OnClicked.SetListener(second, call, &pair);
  registry_.OnClicked.Notify(item);
  EXPECT_EQ(pair.calls, (std::vector<int>{1, 2}));
  registry_.OnClicked.Notify(item);
  EXPECT_EQ(pair.calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(Take(), (HeardList{{"clicked", item}, {"clicked", item}}));
}

TEST_F(HOMItemRegistryTest, AResetForgetsTheItemsListedAndKeepsTheListeners) {
  HOMItem* item = Make("leaked");
  registry_.SetGlowing(item, true);
  registry_.Reset();
  EXPECT_FALSE(registry_.Contains(item));
  EXPECT_FALSE(registry_.IsGlowing(item));
  Take();
  HOMItem* next = Make("next");
  EXPECT_EQ(Take(), (HeardList{{"created", next}}));
  EXPECT_EQ(registry_.GetItems(), (std::vector<HOMItem*>{next}));
}

}  // namespace
