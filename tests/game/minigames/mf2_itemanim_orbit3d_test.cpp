// The orbit: the parameters and their corrections, the layout on the first update, depth shown by
// layer and scale, the growth from the centre at the start, the hovered piece's slower pace, the
// sense of turning, and pieces leaving the carousel (put back, left, or deleted).
#include "game/minigames/mf2_itemanim_orbit3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "tests/minigames/itemanim/item_anim_room.h"

namespace {

using hom::HOMItem;
using hom::Placement;
using Restore = MF2Orbit3DAnim::Restore;

// The carousel with its records in reach.
class OrbitProbe : public MF2Orbit3DAnim {
 public:
  using MF2Orbit3DAnim::MF2Orbit3DAnim;
  OrbitRecord* RecordOf(const HOMItem* item) {
    for (const auto& record : records_) {
      if (record->item.Get() == item) return record.get();
    }
    return nullptr;
  }
  size_t Count() const { return records_.size(); }
};

// The four pieces at different heights and layers (2 to 6), the vase twice its size.
class MF2Orbit3DAnimTest : public ItemAnimRoomTest {
 protected:
  MF2Orbit3DAnimTest() {
    const struct {
      Vec2 at;
      int layer;
    } places[] = {{{0.1f, 0.2f}, 2}, {{0.3f, 0.4f}, 4}, {{0.5f, 0.3f}, 6}, {{0.7f, 0.2f}, 3}};
    for (size_t i = 0; i < items_.size(); ++i) {
      items_[i]->SetPosition(places[i].at, Placement::kRelative);
      items_[i]->SetLayer(places[i].layer);
    }
    vase()->SetScale(2.0f);
    Random::Instance().Seed(20261219);
  }

  // An orbit with the parameters, its list handed over.
  std::unique_ptr<OrbitProbe> Make(const std::string& parameters) {
    auto anim = std::make_unique<OrbitProbe>(&minigame_);
    anim->SetParameterText(parameters);
    anim->Setup();
    std::vector<HOMItem*> list = items_;
    anim->SetItemList(list);
    EXPECT_TRUE(list.empty()) << "the carousel keeps every piece";
    return anim;
  }
  // Puts the piece at point e of its lap, for the next update.
  static void PutAt(OrbitProbe& anim, const HOMItem* item, float e) {
    OrbitProbe::OrbitRecord* record = anim.RecordOf(item);
    ASSERT_NE(record, nullptr);
    const float progress = record->forward ? e : 1.0f - e;
    record->orbit.remaining = record->orbit.duration * (1.0f - progress);
  }
  Vec2 CentreOf(const HOMItem* item) const { return item->GetPosition(Placement::kRelative) + item->GetSize() * 0.5f; }

  HOMItem* cup() const { return items_[0]; }
  HOMItem* jug() const { return items_[1]; }
  HOMItem* tray() const { return items_[2]; }
  HOMItem* vase() const { return items_[3]; }
};

TEST_F(MF2Orbit3DAnimTest, OutOfRangeParametersTakeTheirDefaults) {
  const struct {
    const char* text;
    float minScale, maxScale, minSpeed, maxSpeed, globalTime, startTime, hoverRate;
  } cases[] = {
      {"", 0.75f, 1.25f, 0.05f, 0.1f, 1.0f, 1.0f, 0.25f},
      {"not a parameter set", 0.75f, 1.25f, 0.05f, 0.1f, 1.0f, 1.0f, 0.25f},
      {"MinScale[0.5], MaxScale[2], MinSpeed[0.2], MaxSpeed[0.4], GlobalTime[3], StartTime[2], HoverRate[0.5]", 0.5f,
       2.0f, 0.2f, 0.4f, 3.0f, 2.0f, 0.5f},
      // Below MinScale: 1.25, or MinScale when that is larger.
      {"MinScale[0.5], MaxScale[0.2]", 0.5f, 1.25f, 0.05f, 0.1f, 1.0f, 1.0f, 0.25f},
      {"MinScale[1.5], MaxScale[1]", 1.5f, 1.5f, 0.05f, 0.1f, 1.0f, 1.0f, 0.25f},
      {"MinScale[0.05], MinSpeed[0], MaxSpeed[0.01], GlobalTime[0], StartTime[-1], HoverRate[-2]", 0.75f, 1.25f,
       0.05f, 0.1f, 1.0f, 1.0f, 0.25f},
      {"MinSpeed[0.3], MaxSpeed[0.2], HoverRate[0]", 0.75f, 1.25f, 0.3f, 0.3f, 1.0f, 1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    OrbitProbe anim(&minigame_);
    anim.SetParameterText(c.text);
    anim.Setup();
    EXPECT_FLOAT_EQ(anim.GetMinScale(), c.minScale);
    EXPECT_FLOAT_EQ(anim.GetMaxScale(), c.maxScale);
    EXPECT_FLOAT_EQ(anim.GetMinSpeed(), c.minSpeed);
    EXPECT_FLOAT_EQ(anim.GetMaxSpeed(), c.maxSpeed);
    EXPECT_FLOAT_EQ(anim.GetGlobalTime(), c.globalTime);
    EXPECT_FLOAT_EQ(anim.GetStartTime(), c.startTime);
    EXPECT_FLOAT_EQ(anim.GetHoverRate(), c.hoverRate);
  }
}

// A lap time that is not finite would turn the orbit's depth, and so the pieces' layers, into a
// NaN made an int: each such parameter keeps its default with one BADDATA line, a huge one is
// held at an hour, and the pieces keep layers within their own.
TEST_F(MF2Orbit3DAnimTest, ParametersThatAreNotFiniteOrHugeKeepTheirDefaultWithOneLine) {
  std::unique_ptr<OrbitProbe> anim = Make("GlobalTime[nan.0], StartTime[1e30.], MinScale[inf.0]");
  EXPECT_FLOAT_EQ(anim->GetGlobalTime(), 1.0f);
  EXPECT_FLOAT_EQ(anim->GetStartTime(), 3600.0f);
  EXPECT_FLOAT_EQ(anim->GetMinScale(), 0.75f);
  for (const char* key : {"GlobalTime", "StartTime", "MinScale"}) {
    EXPECT_EQ(log_.Count(MSG_BADDATA, std::string(" orbit3d: \"") + key + "\""), 1) << key;
  }
  anim->Update(0.0f);
  anim->Update(4000.0f);
  for (HOMItem* item : items_) {
    EXPECT_GE(item->GetLayer(), 2) << item->GetName();
    EXPECT_LE(item->GetLayer(), 6) << item->GetName();
  }
}

// The pieces wait hidden for the layout; on the first update they stand at the centre with no
// size and grow out of it over the start time.
TEST_F(MF2Orbit3DAnimTest, ThePiecesWaitHiddenForTheLayoutAndGrowOutOfTheCentre) {
  std::unique_ptr<OrbitProbe> anim = Make("StartTime[2]");
  for (HOMItem* item : items_) EXPECT_TRUE(item->IsHidden()) << item->GetName();
  EXPECT_FALSE(anim->ShowItem(nullptr, 0, 0));
  anim->Update(0.0f);
  const Vec2 centre = anim->GetCentre();
  for (HOMItem* item : items_) {
    SCOPED_TRACE(item->GetName());
    EXPECT_FALSE(item->IsHidden());
    EXPECT_NEAR(CentreOf(item).x, centre.x, 1e-5f);
    EXPECT_NEAR(CentreOf(item).y, centre.y, 1e-5f);
    EXPECT_FLOAT_EQ(item->GetScale(), 0.0f);
    EXPECT_TRUE(anim->IsItemBusy(item, false));
  }
  EXPECT_TRUE(anim->IsBusy());
  EXPECT_FALSE(anim->ShowItem(cup(), 0, 0)) << "no layout is due";
  anim->Update(1.0f);
  EXPECT_GT(cup()->GetScale(), 0.0f);
  EXPECT_LT(cup()->GetScale(), 1.25f * 0.5f + 1e-4f) << "half grown at most";
  anim->Update(1.0f);
  anim->Update(0.01f);
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_FALSE(anim->IsItemBusy(cup(), false));
}

// With the start over: front (e = 0) on the smallest home layer at MaxScale, back (e = 0.5) on the
// largest at MinScale, times the piece's own scale, each at its own height; a quarter lap out by
// the piece's amplitude, which the piece at the centre's height has in full.
TEST_F(MF2Orbit3DAnimTest, LayersAndScalesFollowTheDepthAroundTheLap) {
  std::unique_ptr<OrbitProbe> anim = Make("MinScale[0.5], MaxScale[1.5], StartTime[0.01]");
  anim->Update(0.0f);
  anim->Update(0.05f);
  ASSERT_FALSE(anim->IsBusy());
  const Vec2 centre = anim->GetCentre();
  // Whether the room's order is to be sorted: only when a layer changed (not known for the first).
  enum Sorts { kUnknown, kNo, kYes };
  const struct {
    float e;
    int layer;
    float scale;
    Sorts sorts;
  } cases[] = {{0.0f, 2, 1.5f, kUnknown}, {0.5f, 6, 0.5f, kYes}, {0.25f, 4, 1.0f, kYes}, {0.75f, 4, 1.0f, kNo}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.e);
    for (HOMItem* item : items_) PutAt(*anim, item, c.e);
    room_.SortItems();
    anim->Update(0.0f);
    if (c.sorts != kUnknown) {
      EXPECT_EQ(room_.IsSortPending(), c.sorts == kYes);
    }
    for (HOMItem* item : items_) {
      SCOPED_TRACE(item->GetName());
      const OrbitProbe::OrbitRecord* record = anim->RecordOf(item);
      EXPECT_EQ(item->GetLayer(), c.layer);
      EXPECT_NEAR(item->GetScale(), c.scale * record->homeScale, 1e-4f);
      EXPECT_NEAR(item->GetPosition(Placement::kRelative).y, record->home.y, 1e-5f) << "its own height";
      const float side = c.e == 0.25f ? 1.0f : c.e == 0.75f ? -1.0f : 0.0f;
      EXPECT_NEAR(CentreOf(item).x, centre.x + side * record->amplitude, 1e-4f);
    }
  }
  // The jug's centre is the lowest, the tray's nearest the middle height.
  EXPECT_LT(anim->RecordOf(jug())->amplitude, anim->RecordOf(tray())->amplitude);
  EXPECT_NEAR(anim->RecordOf(vase())->homeScale, 2.0f, 1e-6f);
}

TEST_F(MF2Orbit3DAnimTest, ThePieceUnderTheMouseMovesAtTheHoverRateOfItsSpeed) {
  for (const float rate : {0.25f, 0.5f}) {
    SCOPED_TRACE(rate);
    std::unique_ptr<OrbitProbe> anim = Make("StartTime[0.01], HoverRate[" + std::to_string(rate) + "]");
    anim->Update(0.0f);
    anim->Update(0.05f);
    OrbitProbe::OrbitRecord* record = anim->RecordOf(jug());
    record->orbit.remaining = 0.9f;
    anim->Update(1.0f);
    const float plain = 0.9f - record->orbit.remaining;
    room_.SetPointerItem(0, jug());
    record->orbit.remaining = 0.9f;
    anim->Update(1.0f);
    const float hovered = 0.9f - record->orbit.remaining;
    room_.SetPointerItem(0, nullptr);
    EXPECT_NEAR(plain, record->speed, 1e-5f) << "a lap of one second at its speed";
    EXPECT_NEAR(hovered / plain, rate, 1e-3f);
  }
}

// "Dir": 1 one way, -1 the other, 0 each piece drawn at random (with a fixed seed, both ways
// among forty pieces); a backward piece runs its lap the other way round.
TEST_F(MF2Orbit3DAnimTest, TheSenseOfTurningFollowsDirAndIsDrawnPerPieceForZero) {
  const struct {
    const char* text;
    bool forwards, backwards;
  } cases[] = {{"", true, false}, {"Dir[1]", true, false}, {"Dir[-1]", false, true}, {"Dir[0]", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int forward = 0;
    int backward = 0;
    for (int round = 0; round < 10; ++round) {
      std::unique_ptr<OrbitProbe> anim = Make(c.text);
      for (HOMItem* item : items_) ++(anim->RecordOf(item)->forward ? forward : backward);
      anim->Clear();
    }
    EXPECT_EQ(forward > 0, c.forwards);
    EXPECT_EQ(backward > 0, c.backwards);
    if (c.forwards && c.backwards) {
      EXPECT_GT(std::min(forward, backward), 8) << forward << " / " << backward;
    }
  }
  // Coming round to the front from the left, a forward piece moves right and a backward one
  // goes back to the left.
  for (const char* text : {"Dir[1], StartTime[0.01]", "Dir[-1], StartTime[0.01]"}) {
    SCOPED_TRACE(text);
    std::unique_ptr<OrbitProbe> anim = Make(text);
    anim->Update(0.0f);
    anim->Update(0.05f);
    PutAt(*anim, tray(), 0.9f);
    anim->Update(0.0f);
    const float front = CentreOf(tray()).x;
    anim->Update(0.5f);
    const bool forward = anim->RecordOf(tray())->forward;
    EXPECT_EQ(CentreOf(tray()).x > front, forward);
  }
}

// Hiding puts a piece back in its own place, layer and scale; cancelling leaves it where it is;
// clearing puts every piece back, also before the layout (which would otherwise leave them
// hidden); a deleted piece is dropped untouched.
TEST_F(MF2Orbit3DAnimTest, PiecesLeaveTheCarouselPutBackLeftOrDeleted) {
  const Vec2 cupHome = cup()->GetPosition(Placement::kRelative);
  const Vec2 jugHome = jug()->GetPosition(Placement::kRelative);
  {
    std::unique_ptr<OrbitProbe> anim = Make("");
    anim->Clear();
    EXPECT_EQ(anim->Count(), 0u);
    for (HOMItem* item : items_) EXPECT_FALSE(item->IsHidden()) << item->GetName();
  }
  std::unique_ptr<OrbitProbe> anim = Make("StartTime[0.01]");
  anim->Update(0.0f);
  anim->Update(0.5f);
  EXPECT_FALSE(anim->HideItemAt(cup(), nullptr)) << "the game hides it";
  EXPECT_EQ(anim->RecordOf(cup()), nullptr);
  EXPECT_NEAR(cup()->GetPosition(Placement::kRelative).x, cupHome.x, 1e-6f);
  EXPECT_NEAR(cup()->GetPosition(Placement::kRelative).y, cupHome.y, 1e-6f);
  EXPECT_EQ(cup()->GetLayer(), 2);
  EXPECT_FLOAT_EQ(cup()->GetScale(), 1.0f);

  const Vec2 jugOrbiting = jug()->GetPosition(Placement::kRelative);
  ASSERT_GT(std::fabs(jugOrbiting.x - jugHome.x), 1e-4f);
  anim->CancelItem(jug(), false);
  EXPECT_EQ(anim->RecordOf(jug()), nullptr);
  EXPECT_NEAR(jug()->GetPosition(Placement::kRelative).x, jugOrbiting.x, 1e-6f);

  ASSERT_TRUE(room_.RemoveItem(tray()));
  anim->Update(0.5f);
  EXPECT_EQ(anim->Count(), 1u) << "the vase alone";
  anim->Clear();
  EXPECT_FLOAT_EQ(vase()->GetScale(), 2.0f);
  EXPECT_EQ(vase()->GetLayer(), 3);
}

}  // namespace
