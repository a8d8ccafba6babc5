// The effect item: the effect it makes, the item it follows and when the following ends, its
// removal once the effect has finished, and the manager's way of stopping it.
#include "hom/items/hom_item_effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "tests/hom/effects/hom_effect_fixture.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMItemEffect;

// Effect items and a lamp they can follow, in a room of the reference screen's size, with the
// probe effect kind and an empty item table.
class HOMItemEffectTest : public effecttest::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    HOMItem::UseItemTable(&items_);
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetPixelSize(800, 600);
    lamp_ = Add(std::make_unique<FakeItem>(room_.get()), "lamp");
  }
  void TearDown() override {
    room_.reset();
    HOMItem::UseItemTable(nullptr);
    EffectTest::TearDown();
  }

  template <typename T>
  T* Add(std::unique_ptr<T> item, const std::string& name, const std::string& params = std::string()) {
    T* raw = item.get();
    raw->Init(name, "", 80, 60, 160, 120, 5, params);
    room_->AddItem(std::move(item));
    return raw;
  }
  // An effect item on the lamp, following it and listening as rooms set up hint effects.
  HOMItemEffect* Follow(const std::string& effect = "probe") {
    HOMItemEffect* item = Add(std::make_unique<HOMItemEffect>(room_.get(), lamp_), "hint", effect);
    item->SetFollowedItem(lamp_);
    item->SetListening(true);
    return item;
  }

  using HOMItem = hom::HOMItem;
  hom::ItemData items_;
  RecordingItemStore store_;
  std::unique_ptr<hom::HOMRoom> room_;
  FakeItem* lamp_ = nullptr;
};

TEST_F(HOMItemEffectTest, TheEffectComesFromTheParamsElseTheImageElseTheName) {
  const struct {
    const char* name;
    const char* image;
    const char* params;
    const char* expectedParams;
  } cases[] = {
      {"x", "nokind", "probe[fast]", "fast"},
      {"x", "probe[slow]", "", "slow"},
      {"probe", "", "", "plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expectedParams);
    HOMItemEffect item(room_.get(), lamp_);
    item.Init(c.name, c.image, 80, 60, 160, 120, 7, c.params);
    hom::HOMEffect* effect = item.GetEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(item.GetEffectObject(), effect);
    EXPECT_EQ(effect->GetParams(), c.expectedParams);
    EXPECT_EQ(effect->GetLayer(), 7);
    EXPECT_EQ(effect->GetOwnerItem(), lamp_);
    EXPECT_EQ(effect->GetPosition(), item.GetPosition(hom::Placement::kRelative));
    EXPECT_EQ(effect->GetSize(), item.GetSize());
    // Owned by the item, not run by the manager.
    EXPECT_FALSE(manager_.HasEffect(effect));
  }
  EXPECT_EQ(trace_.starts, 3);
}

TEST_F(HOMItemEffectTest, AnUnknownEffectIsLoggedAndLeavesTheItemWithout) {
  LogCapture log;
  HOMItemEffect item(room_.get(), nullptr);
  item.Init("x", "", 0, 0, 10, 10, 0, "nothere[a]");
  EXPECT_EQ(item.GetEffect(), nullptr);
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Unable to create item effect nothere[a] !!!"));
  item.Update(0.1f);
  item.Render(Vec2(), 1.0f);
  EXPECT_FALSE(item.IsRemoved());
}

TEST_F(HOMItemEffectTest, TheFactoryMakesEffectItemsThatAreNeverPicked) {
  hom::HOMItemFactory factory;
  hom::RegisterEffectItemKind(factory);
  hom::ItemDescriptor descriptor;
  std::unique_ptr<HOMItem> item = factory.CreateItem("spark[effect:probe]", room_.get(), &descriptor);
  ASSERT_NE(item, nullptr);
  item->Init(descriptor.name, "", 0, 0, 800, 600, 0, descriptor.params);
  EXPECT_EQ(item->GetTypeName(), "effect");
  EXPECT_TRUE(item->IsKindOf("EFFECT"));
  EXPECT_NE(item->GetEffectObject(), nullptr);
  EXPECT_FALSE(item->HitTest(Vec2(0.5f, 0.5f)));
}

TEST_F(HOMItemEffectTest, AHintStopsFollowingOnAClickDragOrCombinationFadesAndLeavesTheRoom) {
  hom::HOMItemRegistry& registry = hom::HOMItemRegistry::Instance();
  hom::HOMItemRegistry::Event* events[] = {&registry.OnClicked, &registry.OnDragStarted, &registry.OnCombined};
  for (hom::HOMItemRegistry::Event* event : events) {
    HOMItemEffect* hint = Follow();
    int finished = 0;
    hint->SetFinishCallback([&finished] { ++finished; });
    hint->Update(0.1f);
    ASSERT_EQ(hint->GetFollowedItem(), lamp_);
    // Another item's event does not count.
    event->Notify(hint);
    hint->Update(0.1f);
    ASSERT_EQ(hint->GetFollowedItem(), lamp_);

    event->Notify(lamp_);
    store_.lines.clear();
    hint->Update(0.1f);  // the following ends and the effect is asked to fade
    EXPECT_EQ(hint->GetFollowedItem(), nullptr);
    EXPECT_NE(hint->GetEffect(), nullptr);
    EXPECT_FALSE(hint->IsRemoved());
    hint->Update(0.1f);  // the faded effect finishes
    EXPECT_EQ(hint->GetEffect(), nullptr);
    EXPECT_TRUE(hint->IsRemoved());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(store_.lines, (std::vector<std::string>{"record hint"}));
    hint->Update(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(registry.OnClicked.HasListener(hint));
  }
}

TEST_F(HOMItemEffectTest, HidingTheFollowedItemEndsTheFollowingUnlessItWasBeingHidden) {
  // Hidden now: the following ends.
  HOMItemEffect* hint = Follow();
  lamp_->SetVisible(false);
  hint->Update(0.1f);
  EXPECT_EQ(hint->GetFollowedItem(), nullptr);

  // Caught while being hidden (visible and hidden at once): the hiding is sat out; once the lamp
  // showed, a later hiding ends the following.
  lamp_->SetVisible(true);
  lamp_->SetHidden(true);
  hint = Follow();
  hint->Update(0.1f);
  EXPECT_EQ(hint->GetFollowedItem(), lamp_);
  lamp_->SetHidden(false);
  hint->Update(0.1f);
  EXPECT_EQ(hint->GetFollowedItem(), lamp_);
  lamp_->SetHidden(true);
  hint->Update(0.1f);
  EXPECT_EQ(hint->GetFollowedItem(), nullptr);
}

TEST_F(HOMItemEffectTest, AFollowedItemFlaggedForRemovalOrOutsideTheRoomEndsTheFollowing) {
  HOMItemEffect* hint = Follow();
  lamp_->SetRemoved(true);
  hint->Update(0.1f);
  EXPECT_EQ(hint->GetFollowedItem(), nullptr);

  // Not in the room's list (gone from it, or never there): the following ends.
  FakeItem outside(nullptr);
  auto* follower = Add(std::make_unique<HOMItemEffect>(room_.get(), nullptr), "hint2", "probe");
  follower->SetFollowedItem(&outside);
  follower->Update(0.1f);
  EXPECT_EQ(follower->GetFollowedItem(), nullptr);
}

// The room deletes the item a hint follows and circles: at the hint's next update its effect,
// whose owner died, ends, and the hint leaves the room, calling back once.
TEST_F(HOMItemEffectTest, AFollowedItemTheRoomDeletesEndsTheEffectAndTheHintLeaves) {
  HOMItemEffect* hint = Follow();
  int finished = 0;
  hint->SetFinishCallback([&finished] { ++finished; });
  hint->Update(0.1f);
  ASSERT_NE(hint->GetEffect(), nullptr);
  ASSERT_TRUE(room_->RemoveItem(lamp_));
  lamp_ = nullptr;
  EXPECT_EQ(hint->GetFollowedItem(), nullptr);
  EXPECT_EQ(hint->GetEffect()->GetOwnerItem(), nullptr);
  hint->Update(0.1f);
  EXPECT_EQ(hint->GetEffect(), nullptr);
  EXPECT_TRUE(hint->IsRemoved());
  EXPECT_EQ(finished, 1);
  hint->Update(0.1f);
  EXPECT_EQ(finished, 1);
}

TEST_F(HOMItemEffectTest, FollowingTheRectangleTakesTheFollowedItemsPlaceAndSize) {
  HOMItemEffect* hint = Add(std::make_unique<HOMItemEffect>(room_.get(), lamp_), "hint", "probe");
  hint->SetFollowedItem(lamp_);
  hint->SetFollowsRect(true);
  lamp_->SetPosition(Vec2(0.5f, 0.25f), hom::Placement::kAbsolute);
  hint->Update(0.1f);
  Vec2 lampPosition, lampSize, position, size;
  lamp_->GetRect(&lampPosition, &lampSize);
  hint->GetRect(&position, &size);
  EXPECT_EQ(position, lampPosition);
  EXPECT_EQ(size, lampSize);
  EXPECT_EQ(hint->GetEffect()->GetPosition(), lampPosition);
  EXPECT_EQ(hint->GetEffect()->GetSize(), lampSize);
}

TEST_F(HOMItemEffectTest, DrawingPlacesTheEffectAtTheItemAndPutsItBack) {
  HOMItemEffect* item = Add(std::make_unique<HOMItemEffect>(room_.get(), nullptr), "fx", "probe");
  const Vec2 placed = item->GetEffect()->GetPosition();
  item->Render(Vec2(0.1f, 0.0f), 1.0f);
  EXPECT_EQ(trace_.drawnLayers, (std::vector<int>{5}));
  EXPECT_EQ(item->GetEffect()->GetPosition(), placed);
}

TEST_F(HOMItemEffectTest, StoppingAnItemEffectKillsOrFadesItAndDetachesTheItem) {
  for (hom::EffectStop stop : {hom::EffectStop::kNow, hom::EffectStop::kFade}) {
    HOMItemEffect* hint = Follow();
    hom::HOMEffectManager::StopItemEffect(hint, stop);
    EXPECT_EQ(hint->GetFollowedItem(), nullptr);
    EXPECT_FALSE(hom::HOMItemRegistry::Instance().OnClicked.HasListener(hint));
    ASSERT_NE(hint->GetEffect(), nullptr);
    hint->Update(0.1f);
    EXPECT_TRUE(hint->IsRemoved());
  }
  // Other items and effect items without an effect are left alone.
  hom::HOMEffectManager::StopItemEffect(lamp_, hom::EffectStop::kNow);
  hom::HOMEffectManager::StopItemEffect(nullptr, hom::EffectStop::kNow);
  HOMItemEffect empty(room_.get(), nullptr);
  hom::HOMEffectManager::StopItemEffect(&empty, hom::EffectStop::kFade);
  EXPECT_FALSE(lamp_->IsRemoved());
}

}  // namespace
