// The placement kinds: "axis" sets rotation centres and "hitpos" a pivot from their own laid-out
// rectangle, once, then delete themselves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item_axis.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_hitpos.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMItem;
using hom::Placement;

// Items laid out in a room of the reference screen's size (800 × 600 pixels), without records.
class HOMItemPlacementTest : public ::testing::Test {
 protected:
  HOMItemPlacementTest() {
    HOMItem::UseItemTable(&table_);
    room_.SetPixelSize(800, 600);
  }
  ~HOMItemPlacementTest() override { HOMItem::UseItemTable(nullptr); }

  template <typename T = FakeItem>
  T* Add(const std::string& name, const std::string& params = std::string()) {
    auto item = std::make_unique<T>(&room_);
    T* raw = item.get();
    raw->Init(name, "", 320, 240, 160, 120, 5, params);
    room_.AddItem(std::move(item));
    return raw;
  }

  hom::ItemData table_;
  RecordingItemStore store_;
  hom::HOMRoom room_;
};

TEST_F(HOMItemPlacementTest, AnAxisCentresItsTargetsOnceAndLogsTheMissingOnes) {
  FakeItem* a = Add("a");
  FakeItem* b = Add("b");
  FakeItem* c = Add("c");
  // Moved away from its laid-out place: the centre moves along.
  c->SetPosition(Vec2(0.5f, 0.3f), Placement::kAbsolute);
  HOMItem* axis = Add<hom::HOMItemAxis>("axis", "a + missing+b++ c");
  store_.lines.clear();
  LogCapture log;
  axis->Update(0.1f);
  for (HOMItem* item : {static_cast<HOMItem*>(a), static_cast<HOMItem*>(b)}) {
    Vec2 centre;
    ASSERT_TRUE(item->GetRotationCentre(&centre)) << item->GetName();
    EXPECT_FLOAT_EQ(centre.x, 0.5f);
    EXPECT_FLOAT_EQ(centre.y, 0.5f);
  }
  Vec2 centre;
  ASSERT_TRUE(c->GetRotationCentre(&centre));
  EXPECT_FLOAT_EQ(centre.x, 0.6f);
  EXPECT_FLOAT_EQ(centre.y, 0.4f);
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Could not apply axis to nonexistant item 'missing' !!"));
  EXPECT_TRUE(axis->IsDeleted());
  EXPECT_TRUE(store_.lines.empty());

  // Applied once: a later move of the axis' target is not undone.
  a->SetRotationCentre(Vec2(0.0f, 0.0f));
  axis->Update(0.1f);
  ASSERT_TRUE(a->GetRotationCentre(&centre));
  EXPECT_EQ(centre, Vec2(0.0f, 0.0f));
}

TEST_F(HOMItemPlacementTest, AHitPosPivotsItsTargetAtItsLaidOutCorner) {
  FakeItem* door = Add("door");
  door->SetPosition(Vec2(0.45f, 0.4f), Placement::kAbsolute);
  HOMItem* hitpos = Add<hom::HOMItemHitPos>("door_pivot", "door");
  hitpos->Update(0.1f);
  Vec2 pivot;
  ASSERT_TRUE(door->GetPivot(&pivot));
  EXPECT_FLOAT_EQ(pivot.x, 0.45f);
  EXPECT_FLOAT_EQ(pivot.y, 0.4f);
  EXPECT_TRUE(hitpos->IsDeleted());

  LogCapture log;
  HOMItem* lost = Add<hom::HOMItemHitPos>("gate_pivot", "gate");
  lost->Update(0.1f);
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Could not apply axis to nonexistant item 'gate' !!"));
  EXPECT_TRUE(lost->IsDeleted());
}

TEST_F(HOMItemPlacementTest, PlacementItemsAreNeverHitNorWidenTheRoom) {
  hom::HOMItemFactory factory;
  hom::RegisterAxisItemKind(factory);
  hom::RegisterHitPosItemKind(factory);
  for (const char* kind : {"axis", "hitpos"}) {
    SCOPED_TRACE(kind);
    hom::ItemDescriptor descriptor;
    std::unique_ptr<HOMItem> item = factory.CreateItem(std::string("p[") + kind + ":x]", &room_, &descriptor);
    ASSERT_NE(item, nullptr);
    item->Init(descriptor.name, "", 0, 0, 800, 600, 0, descriptor.params);
    EXPECT_EQ(item->GetTypeName(), kind);
    EXPECT_FALSE(item->HitTest(Vec2(0.5f, 0.5f)));
    EXPECT_FALSE(item->ContributesToBounds());
  }
}

}  // namespace
