// The water item: the room's water effect started over the whole screen, ripples where the first
// pointer presses, switched off while the item cannot be seen, and nothing done once the room has
// ended the effect or never got one.
#include "hom/items/hom_item_water_fx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/data/item_data.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_light_loading.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_water_fx.h"
#include "ui/input/mouse_manager.h"

namespace {

using hom::HOMItem;
using hom::HOMItemWaterFX;
using input::MouseManager;

// Water items of the test's own factory in an 800 × 600 room whose effect factory makes fake
// water; the first pointer rests at (0.25, 0.75) with its button up.
class HOMItemWaterFXTest : public ::testing::Test {
 protected:
  // The item table is empty, so the items here have no record and take everything from their
  // descriptor. kReplace puts the fake in place of whatever is registered as "water" in the shared
  // effect factory.
  HOMItemWaterFXTest() {
    HOMItem::UseItemTable(&table_);
    room_.SetPixelSize(800, 600);
    hom::RegisterWaterFXItemKind(factory_);
    hom::HOMRoomFXFactory::Instance().Register(
        "water", [](hom::HOMRoom* room) { return std::make_unique<FakeWaterFX>(room); },
        hom::HOMRoomFXFactory::Present::kReplace);
    MouseManager::Instance().MouseMove(0, Vec2(0.25f, 0.75f));
    Release();
  }
  // The room is unloaded, and its effects with it, before the effect factory is reset and the
  // table pointer cleared. The button is released first because the mouse manager outlives the
  // fixture.
  ~HOMItemWaterFXTest() override {
    Release();
    room_.Unload();
    hom::HOMRoomFXFactory::Instance().Reset();
    HOMItem::UseItemTable(nullptr);
  }

  // Splits a descriptor such as "pond[waterfx:calm]" into the name "pond" and the params "calm",
  // which Init needs to start the water. The room owns the item afterwards and the returned
  // pointer only borrows it. The final cast relies on the water kind being the only one registered
  // in factory_.
  HOMItemWaterFX* Make(const std::string& descriptor, HOMItem* parent = nullptr) {
    hom::ItemDescriptor parts;
    std::unique_ptr<HOMItem> item = factory_.CreateItem(descriptor, &room_, &parts);
    HOMItem* raw = item.get();
    raw->Init(parts.name, "", 80, 60, 160, 120, 7, parts.params);
    if (parent) parent->AddChild(raw);
    room_.AddItem(std::move(item));
    return static_cast<HOMItemWaterFX*>(raw);
  }
  // Gives null when the item has no effect, since the casts keep a null pointer null; otherwise
  // the effect must be one made by the fake.
  static FakeWaterObject* WaterOf(HOMItemWaterFX* item) {
    return static_cast<FakeWaterObject*>(static_cast<hom::HOMWaterObject*>(item->GetEffectObject()));
  }
  // The pointer's button goes down this frame.
  static void Press() { MouseManager::Instance().ButtonDown(0, 0); }
  // The frame ends: the button is no longer new.
  static void EndFrame() { MouseManager::Instance().Update(0.0f); }
  static void Release() {
    MouseManager::Instance().ButtonUp(0, 0);
    EndFrame();
  }

  hom::ItemData table_;
  RecordingItemStore store_;
  hom::HOMItemFactory factory_;
  hom::HOMRoom room_;
};

TEST_F(HOMItemWaterFXTest, StartsTheNamedWaterOverTheWholeScreen) {
  HOMItemWaterFX* item = Make("pond[waterfx:calm]");
  hom::HOMRoomFX* effect = room_.FindEffect("water");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetParams(), "calm");
  FakeWaterObject* water = WaterOf(item);
  ASSERT_EQ(static_cast<const void*>(water), effect->GetEffectObject());
  EXPECT_EQ(water->GetLayer(), 7);
  EXPECT_TRUE(item->IsJustStarted());
  EXPECT_EQ(item->GetPosition(hom::Placement::kAbsolute), Vec2(0.0f, 0.0f));
  EXPECT_EQ(item->GetSize(), Vec2(1.0f, 1.0f));
  EXPECT_EQ(item->GetHomeSize(), Vec2(1.0f, 1.0f));
  // The item spans the whole screen, yet a point in its middle does not hit it.
  EXPECT_FALSE(item->HitTest(Vec2(0.5f, 0.5f)));
  EXPECT_EQ(item->GetTypeName(), "water");

  item->Update(0.1f);
  EXPECT_FALSE(item->IsJustStarted());
  item->Draw(Vec2(), Vec2(0.1f, 0.2f), 2.0f);
  EXPECT_EQ(water->lines, std::vector<std::string>{"draw 0.1 0.2 2"});
  EXPECT_EQ(item->GetLastOffset(), Vec2(0.1f, 0.2f));
}

TEST_F(HOMItemWaterFXTest, WithoutWaterTheItemDoesNothing) {
  const struct {
    const char* descriptor;
    bool lightLoading;
    bool coversScreen;
  } cases[] = {
      {"pond[waterfx:dry]", false, true},
      {"lake[waterfx:calm]", true, false},
  };
  // "dry" gets no effect, but the item has already been stretched over the screen. Under light
  // loading the item keeps its own rectangle, 160 / 800 = 0.2 by 120 / 600 = 0.2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.descriptor);
    std::unique_ptr<hom::LightLoading::Scope> light;
    if (c.lightLoading) light = std::make_unique<hom::LightLoading::Scope>();
    HOMItemWaterFX* item = Make(c.descriptor);
    EXPECT_EQ(room_.FindEffect("water"), nullptr);
    EXPECT_EQ(item->GetEffectObject(), nullptr);
    EXPECT_FALSE(item->IsJustStarted());
    EXPECT_EQ(item->GetSize(), c.coversScreen ? Vec2(1.0f, 1.0f) : Vec2(0.2f, 0.2f));
    // Nothing is compared here: a press, an update and a draw just have to get through without an
    // effect.
    Press();
    item->Update(0.1f);
    item->Draw(Vec2(), Vec2(), 1.0f);
    Release();
  }
  // A water kind that makes nothing.
  hom::HOMRoomFXFactory::Instance().Register(
      "water", [](hom::HOMRoom*) { return std::unique_ptr<hom::HOMRoomFX>(); }, hom::HOMRoomFXFactory::Present::kReplace);
  EXPECT_EQ(Make("sea[waterfx:calm]")->GetEffectObject(), nullptr);
}

TEST_F(HOMItemWaterFXTest, APressDisturbsAtOnceAndAHeldButtonEveryInterval) {
  const struct {
    const char* params;
    float interval;
  } cases[] = {{"slow", 0.5f}, {"calm", HOMItemWaterFX::kDefaultDisturbInterval}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    HOMItemWaterFX* item = Make(std::string(c.params) + "[waterfx:" + c.params + "]");
    FakeWaterObject* water = WaterOf(item);
    ASSERT_NE(water, nullptr);
    item->Update(0.1f);
    EXPECT_TRUE(water->lines.empty());
    Press();
    // The press is new in this frame, so the water is disturbed at once without waiting for the
    // interval.
    item->Update(0.01f);
    EXPECT_EQ(water->lines, std::vector<std::string>{"disturb 0.25 0.75 down checked"});
    // From here on the button counts as held, and only the timer can cause the next disturbance.
    EndFrame();
    // Held: the timer runs out over the interval, and the next update disturbs.
    item->Update(c.interval * 0.5f);
    // For "slow" the two updates add up to 0.25 + 0.26 = 0.51, past the interval of 0.5. The
    // update that uses up the timer does not disturb yet; the next one does, even with no time
    // passing.
    item->Update(c.interval * 0.5f + 0.01f);
    EXPECT_EQ(water->lines.size(), 1u);
    item->Update(0.0f);
    ASSERT_EQ(water->lines.size(), 2u);
    Release();
    // A run-out timer disturbs with the button up as well, and the water is told that it is up.
    item->ExpireDisturbTimer();
    item->Update(0.0f);
    ASSERT_EQ(water->lines.size(), 3u);
    EXPECT_EQ(water->lines.back(), "disturb 0.25 0.75 up checked");
    // Both cases share one room, so this water has to end before the next item starts its own.
    room_.StopEffectsNamed("water", hom::EffectEnd::kNow);
  }
}

TEST_F(HOMItemWaterFXTest, AHiddenParentSwitchesTheWaterOffUntilItShows) {
  auto parent = std::make_unique<FakeItem>(&room_);
  parent->Init("shore", "", 0, 0, 800, 600, 9, "");
  HOMItemWaterFX* item = Make("pond[waterfx:calm]", parent.get());
  hom::HOMRoomFX* effect = room_.FindEffect("water");
  ASSERT_NE(effect, nullptr);
  parent->SetHidden(true);
  // Hiding the parent does not reach the effect by itself; the item's next update switches it off,
  // and later switches it on again.
  item->Update(0.1f);
  EXPECT_FALSE(effect->IsEnabled());
  Press();
  item->Update(0.1f);
  EXPECT_TRUE(WaterOf(item)->lines.empty());
  parent->SetHidden(false);
  item->Update(0.1f);
  EXPECT_TRUE(effect->IsEnabled());
  // The test needs its own pointer to the parent up to here. Handing it to the room keeps it alive
  // beside its child.
  room_.AddItem(std::move(parent));
}

TEST_F(HOMItemWaterFXTest, AnEffectTheRoomEndedOrDeletedIsLeftAlone) {
  HOMItemWaterFX* item = Make("pond[waterfx:calm]");
  room_.StopEffectsNamed("water", hom::EffectEnd::kNow);
  // The item notices the end at once, with no update in between.
  EXPECT_EQ(item->GetEffectObject(), nullptr);
  Press();
  item->Update(0.1f);
  item->Draw(Vec2(), Vec2(), 1.0f);

  // A water effect started later is not the item's.
  room_.StartEffect("water[calm]");
  item->Update(0.1f);
  EXPECT_EQ(item->GetEffectObject(), nullptr);
  EXPECT_TRUE(static_cast<FakeWaterFX*>(room_.FindEffect("water"))->water.lines.empty());

  // The room deletes its effects; the item does not reach into them.
  auto other = std::make_unique<HOMItemWaterFX>(&room_);
  other->Init("lake", "", 80, 60, 160, 120, 7, "calm");
  ASSERT_NE(other->GetEffectObject(), nullptr);
  room_.Unload();
  other->Update(0.1f);
  other->Draw(Vec2(), Vec2(), 1.0f);
  EXPECT_EQ(other->GetEffectObject(), nullptr);
}

}  // namespace
