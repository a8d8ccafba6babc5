// Scene items and rooms held through weak references: they read null from the start of their
// target's destructor, and a room's items die with it.
#include "hom/scene_refs.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"

namespace {

using hom::HOMItem;
using hom::HOMItemRegistry;
using hom::HOMRoom;
using hom::ItemRef;
using hom::RoomRef;

// What the item registry's destroyed event saw of the references while an item died.
struct DeathWatch {
  DeathWatch() { HOMItemRegistry::Instance().OnDestroyed.SetListener(this, &Heard, nullptr); }
  ~DeathWatch() { HOMItemRegistry::Instance().OnDestroyed.RemoveListener(this); }
  static void Heard(HOMItem* item, void* listener, void*) {
    auto* watch = static_cast<DeathWatch*>(listener);
    watch->heldAlive.push_back(watch->held.Get() != nullptr);
    watch->madeAlive.push_back(ItemRef(item).Get() != nullptr);
    watch->roomAlive.push_back(watch->room.Get() != nullptr);
  }
  ItemRef held;
  RoomRef room;
  std::vector<bool> heldAlive;
  std::vector<bool> madeAlive;
  std::vector<bool> roomAlive;
};

TEST(ItemRefTest, AnItemReadsNullBeforeTheDestroyedEventFiresAndADyingItemHandsOutNoLiveReference) {
  HOMRoom room;
  auto lamp = std::make_unique<FakeItem>(&room);
  FakeItem other(&room);
  DeathWatch watch;
  watch.held = lamp.get();
  ItemRef copy = watch.held;
  ItemRef toOther = &other;
  ASSERT_EQ(copy.Get(), lamp.get());
  lamp.reset();
  EXPECT_EQ(watch.heldAlive, std::vector<bool>{false});
  EXPECT_EQ(watch.madeAlive, std::vector<bool>{false});
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_TRUE(copy.IsExpired());
  EXPECT_EQ(toOther.Get(), &other);
}

// Under the sanitizers freed blocks are not handed out again soon; an item built in the same
// storage shows what a plain pointer would have taken for the dead one.
TEST(ItemRefTest, ALaterItemAtTheSameAddressIsNotTheDeadOne) {
  HOMRoom room;
  alignas(FakeItem) unsigned char storage[sizeof(FakeItem)];
  auto* first = new (storage) FakeItem(&room);
  ItemRef toFirst = first;
  first->~FakeItem();
  auto* second = new (storage) FakeItem(&room);
  EXPECT_EQ(toFirst.Get(), nullptr);
  EXPECT_NE(toFirst, second);
  ItemRef toSecond = second;
  EXPECT_EQ(toSecond.Get(), second);
  second->~FakeItem();
}

// A room reads null while it unloads its items in its destructor; its items read null as each
// is deleted, and a room merely unloaded stays referenced.
TEST(ItemRefTest, ARoomReadsNullFromTheStartOfItsDestructorAndItsItemsDieWithIt) {
  auto room = std::make_unique<HOMRoom>();
  auto owned = std::make_unique<FakeItem>(room.get());
  FakeItem* item = owned.get();
  room->AddItem(std::move(owned));
  DeathWatch watch;
  watch.room = room.get();
  ItemRef toItem = item;
  RoomRef toRoom = room.get();

  room->Unload();
  EXPECT_EQ(toRoom.Get(), room.get());
  EXPECT_EQ(toItem.Get(), nullptr);
  EXPECT_EQ(watch.roomAlive, std::vector<bool>{true});

  auto again = std::make_unique<FakeItem>(room.get());
  room->AddItem(std::move(again));
  room.reset();
  EXPECT_EQ(watch.roomAlive, (std::vector<bool>{true, false}));
  EXPECT_EQ(toRoom.Get(), nullptr);
  EXPECT_TRUE(toRoom.IsExpired());
}

}  // namespace
