// The rotate item animation: queued turns about a pivot, played faster as they pile up, the
// piece orbiting the pivot and kept inside the play area.
#include "minigames/itemanim/hom_minigame_rotateanim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hom/items/hom_item.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/recording_graphics.h"

namespace {

using hom::HOMItem;
using hom::Placement;

void CountRotationDone(HOMItem*, void* listener, void*) { ++*static_cast<int*>(listener); }

// The rotate kinds on a 1000 × 800 screen (turns keep distances in pixels), the game started.
class HOMMinigameRotateAnimTest : public ItemAnimRoomTest {
 protected:
  static constexpr float kFrame = 0.01f;

  HOMMinigameRotateAnimTest() { hom::RegisterRotateItemAnims(hom::HOMMinigameItemAnimFactory::Instance()); }

  hom::HOMMinigameItemAnim* MakeRotate(const std::string& text, bool started = true) {
    anim_ = Make(text);
    anim_->SetAnimateMoves(started ? 1 : 0);
    anim_->SetGameFlag(0);
    anim_->GetItemEvent(1)->SetListener(&done_, &CountRotationDone, nullptr);
    return anim_.get();
  }
  // Frames of kFrame until the animation is idle; the piece's rotation after each.
  std::vector<float> PlayOut(const HOMItem* item) {
    std::vector<float> rotations;
    for (int frame = 0; anim_->IsBusy() && frame < 1000; ++frame) {
      anim_->Update(kFrame);
      rotations.push_back(item->GetRotation());
    }
    return rotations;
  }
  static Vec2 CentreOf(const HOMItem* item) { return item->GetPosition(Placement::kAbsolute) + item->GetSize() * 0.5f; }
  static float PixelDistance(const Vec2& a, const Vec2& b) {
    return std::hypot((a.x - b.x) * 1000.0f, (a.y - b.y) * 800.0f);
  }
  HOMItem* cup() const { return items_[0]; }

  RecordingGraphics graphics_{1000, 800};
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
  int done_ = 0;
};

// The first rotation each frame reached past each quarter: the speed each queued turn had.
std::vector<float> FirstPastEachQuarter(const std::vector<float>& rotations) {
  std::vector<float> firsts;
  for (float quarter : {0.0f, 90.0f, 180.0f}) {
    for (float r : rotations) {
      if (r > quarter + 0.001f && r < quarter + 90.0f - 0.001f) {
        firsts.push_back(r - quarter);
        break;
      }
    }
  }
  return firsts;
}

TEST_F(HOMMinigameRotateAnimTest, AQuarterTurnTakesAQuarterSecond) {
  MakeRotate("rotate");
  const Vec2 centre = CentreOf(cup());
  ASSERT_TRUE(anim_->RotateItem(cup(), 0.0f, 90.0f, centre, false, 0));
  EXPECT_TRUE(anim_->IsBusy());
  const std::vector<float> rotations = PlayOut(cup());
  // 360 degrees a second, the last two steps' worth snapped to the target.
  EXPECT_GE(rotations.size(), 23u);
  EXPECT_LE(rotations.size(), 25u);
  EXPECT_FLOAT_EQ(rotations.front(), 3.6f);
  EXPECT_FLOAT_EQ(rotations.back(), 90.0f);
  EXPECT_EQ(done_, 1);
  // Pivot at its centre: the piece spins in place.
  EXPECT_NEAR(CentreOf(cup()).x, centre.x, 1e-5f);
  EXPECT_NEAR(CentreOf(cup()).y, centre.y, 1e-5f);
}

TEST_F(HOMMinigameRotateAnimTest, QueuedTurnsPlayFasterTheMoreArePending) {
  const struct {
    const char* kind;
    std::vector<float> firstSteps;  // degrees of each turn's first frame
  } cases[] = {
      {"rotate", {3 * 3.6f, 2 * 3.6f, 3.6f}},
      {"rotate_q", {9 * 3.6f, 4 * 3.6f, 3.6f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    done_ = 0;
    cup()->SetRotation(0.0f, hom::RotationTarget::kItem);
    MakeRotate(c.kind);
    const Vec2 centre = CentreOf(cup());
    for (float from : {0.0f, 90.0f, 180.0f}) ASSERT_TRUE(anim_->RotateItem(cup(), from, from + 90.0f, centre, false, 0));
    // Busy while turning, except when asked in mode 0 or 2.
    const bool busyInMode[] = {false, true, false, true};
    for (int mode = 0; mode < 4; ++mode) EXPECT_EQ(anim_->IsItemBusy(cup(), mode), busyInMode[mode]) << mode;
    const std::vector<float> firsts = FirstPastEachQuarter(PlayOut(cup()));
    ASSERT_EQ(firsts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(firsts[i], c.firstSteps[i], 1e-3f) << i;
    EXPECT_FLOAT_EQ(cup()->GetRotation(), 270.0f);
    EXPECT_EQ(done_, 1);
    EXPECT_FALSE(anim_->IsItemBusy(cup(), 3));
  }
}

TEST_F(HOMMinigameRotateAnimTest, ATurnAcrossZeroTakesTheShortWay) {
  MakeRotate("rotate");
  cup()->SetRotation(350.0f, hom::RotationTarget::kItem);
  ASSERT_TRUE(anim_->RotateItem(cup(), 350.0f, 10.0f, CentreOf(cup()), false, 0));
  const std::vector<float> rotations = PlayOut(cup());
  EXPECT_LE(rotations.size(), 6u);
  EXPECT_FLOAT_EQ(rotations.front(), 353.6f);
  for (float r : rotations) EXPECT_TRUE(r >= 350.0f || r <= 10.0f) << r;
  EXPECT_FLOAT_EQ(rotations.back(), 10.0f);
}

TEST_F(HOMMinigameRotateAnimTest, AwayFromThePivotThePieceOrbitsIt) {
  MakeRotate("rotate");
  const Vec2 pivot(0.4f, 0.3f);
  const Vec2 start = CentreOf(cup());
  const float radius = PixelDistance(start, pivot);
  ASSERT_TRUE(anim_->RotateItem(cup(), 0.0f, 90.0f, pivot, false, 0));
  for (int frame = 0; frame < 10; ++frame) {
    anim_->Update(kFrame);
    EXPECT_NEAR(PixelDistance(CentreOf(cup()), pivot), radius, 0.05f) << frame;
  }
  PlayOut(cup());
  EXPECT_NEAR(PixelDistance(CentreOf(cup()), pivot), radius, 0.05f);
  // A quarter turn counter-clockwise on the screen: the offset (dx, dy) in pixels becomes (dy, −dx),
  // to the 0.01745 radians per degree the turns use (a tenth of a pixel here).
  const Vec2 before((start.x - pivot.x) * 1000.0f, (start.y - pivot.y) * 800.0f);
  const Vec2 end = CentreOf(cup());
  EXPECT_NEAR((end.x - pivot.x) * 1000.0f, before.y, 0.2f);
  EXPECT_NEAR((end.y - pivot.y) * 800.0f, -before.x, 0.2f);
}

TEST_F(HOMMinigameRotateAnimTest, WithTheGameFlagATurnStaysInsideThePlayArea) {
  minigame_.SetPlayArea(Vec2(0.0f, 0.0f), Vec2(0.5f, 0.5f));
  const Vec2 pivot(0.45f, 0.45f);
  for (int flag = 0; flag <= 1; ++flag) {
    SCOPED_TRACE(flag);
    cup()->SetPosition(Vec2(0.0f, 0.0f), Placement::kAbsolute);
    cup()->SetRotation(0.0f, hom::RotationTarget::kItem);
    MakeRotate("rotate");
    anim_->SetGameFlag(static_cast<uint8_t>(flag));
    // Half a turn about a point near the area's corner would carry the piece past it.
    ASSERT_TRUE(anim_->RotateItem(cup(), 0.0f, 180.0f, pivot, false, 0));
    PlayOut(cup());
    const Vec2 corner = cup()->GetPosition(Placement::kAbsolute) + cup()->GetBoundingSize();
    if (flag) {
      EXPECT_LE(corner.x, 0.5f + 1e-5f);
      EXPECT_LE(corner.y, 0.5f + 1e-5f);
    } else {
      EXPECT_GT(corner.x, 0.5f);
      EXPECT_GT(corner.y, 0.5f);
    }
  }
}

TEST_F(HOMMinigameRotateAnimTest, BeforeTheStartATurnIsSetAtOnce) {
  MakeRotate("rotate", false);
  const Vec2 at = cup()->GetPosition(Placement::kAbsolute);
  ASSERT_TRUE(anim_->RotateItem(cup(), 0.0f, 90.0f, Vec2(0.9f, 0.9f), false, 0));
  EXPECT_FLOAT_EQ(cup()->GetRotation(), 90.0f);
  EXPECT_EQ(cup()->GetPosition(Placement::kAbsolute), at);
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_EQ(done_, 0);
  EXPECT_FALSE(anim_->RotateItem(nullptr, 0.0f, 90.0f, Vec2(), false, 0));
  EXPECT_FALSE(anim_->MoveItemPair(cup(), items_[1], 0, 0, Vec2(0.5f, 0.5f), Vec2(0.6f, 0.6f), 0, 0));
  EXPECT_EQ(cup()->GetPosition(Placement::kAbsolute), at);
}

TEST_F(HOMMinigameRotateAnimTest, FinishAllCompletesEveryQueuedTurnInOrder) {
  MakeRotate("rotate");
  const Vec2 pivot(0.4f, 0.3f);
  const Vec2 start = CentreOf(cup());
  for (float from : {0.0f, 90.0f}) ASSERT_TRUE(anim_->RotateItem(cup(), from, from + 90.0f, pivot, false, 0));
  ASSERT_TRUE(anim_->RotateItem(items_[1], 0.0f, 45.0f, CentreOf(items_[1]), false, 0));
  anim_->Update(kFrame);
  anim_->FinishAll();
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_FLOAT_EQ(cup()->GetRotation(), 180.0f);
  EXPECT_FLOAT_EQ(items_[1]->GetRotation(), 45.0f);
  EXPECT_EQ(done_, 2);
  // Each turn corrected the position: half a turn about the pivot mirrors the centre through it.
  EXPECT_NEAR(CentreOf(cup()).x, 2 * pivot.x - start.x, 5e-4f);
  EXPECT_NEAR(CentreOf(cup()).y, 2 * pivot.y - start.y, 5e-4f);
}

}  // namespace
