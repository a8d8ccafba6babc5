// The swap item animations: two pieces trading places along mirrored arcs, drawn by the
// animation (picswap) or by the room (itemswap), with a flash on the pieces brought home
// (picswaplock).
#include "minigames/itemanim/hom_minigame_swapanim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/items/hom_item.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/recording_graphics.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameItemAnim;
using hom::HOMMinigamePicSwapAnim;
using hom::Placement;
using Lines = std::vector<std::string>;

// Writes the name of each piece the event tells of.
void NoteSwapDone(HOMItem* item, void* listener, void*) { static_cast<Lines*>(listener)->push_back(item->GetName()); }

std::string SwapPlace(const Vec2& p) { return FormatString("(%.3f, %.3f)", p.x, p.y); }

// Pieces A (cup) and B (jug) swapped between a target on the right for A and one on the left
// for B, on one line; the swap-finished event heard.
class HOMMinigameSwapAnimTest : public ItemAnimRoomTest {
 protected:
  static constexpr float kRight = 0.6f;
  static constexpr float kLeft = 0.2f;
  static constexpr float kLine = 0.5f;

  HOMMinigameSwapAnimTest() { hom::RegisterSwapItemAnims(hom::HOMMinigameItemAnimFactory::Instance()); }

  HOMMinigameItemAnim* MakeSwap(const std::string& kind) {
    anim_ = Make(kind);
    anim_->GetItemEvent(0)->SetListener(&done_, &NoteSwapDone, nullptr);
    return anim_.get();
  }
  bool StartSwap(int flagA = 0, int flagB = 0) {
    return anim_->MoveItemPair(cup(), jug(), flagA, flagB, Vec2(kRight, kLine), Vec2(kLeft, kLine), 0, 0);
  }
  HOMItem* cup() const { return items_[0]; }
  HOMItem* jug() const { return items_[1]; }
  static Vec2 At(const HOMItem* item) { return item->GetPosition(Placement::kAbsolute); }

  std::unique_ptr<HOMMinigameItemAnim> anim_;
  Lines done_;
};

TEST_F(HOMMinigameSwapAnimTest, ASwapNeedsTwoDifferentPieces) {
  for (const char* kind : {"picswap", "itemswap", "picswaplock"}) {
    SCOPED_TRACE(kind);
    HOMMinigameItemAnim* anim = MakeSwap(kind);
    const Vec2 cupAt = At(cup());
    EXPECT_FALSE(anim->MoveItemPair(cup(), cup(), 1, 1, Vec2(kRight, kLine), Vec2(kLeft, kLine), 0, 0));
    EXPECT_FALSE(anim->MoveItemPair(nullptr, nullptr, 1, 1, Vec2(kRight, kLine), Vec2(kLeft, kLine), 0, 0));
    EXPECT_FALSE(anim->MoveItemPair(cup(), nullptr, 1, 1, Vec2(kRight, kLine), Vec2(kLeft, kLine), 0, 0));
    EXPECT_FALSE(anim->IsBusy());
    EXPECT_TRUE(cup()->IsVisible());
    EXPECT_EQ(At(cup()), cupAt);
    // The kinds take no show or hide over.
    EXPECT_FALSE(anim->ShowItem(cup(), 0, 0));
    EXPECT_FALSE(anim->HideItem(cup(), 0, 0));
  }
}

TEST_F(HOMMinigameSwapAnimTest, ThePiecesPassOnMirroredArcsBulgingByHalfTheDistance) {
  MakeSwap("itemswap");
  ASSERT_TRUE(StartSwap());
  // The room keeps drawing the moving pieces; the animation draws nothing of its own.
  EXPECT_TRUE(cup()->IsVisible());
  EXPECT_TRUE(jug()->IsVisible());
  anim_->RenderOver(Vec2(), 1.0f);
  EXPECT_TRUE(draws_.empty());

  // Half way: both over the middle of the line, A above it by half the distance, B below (the
  // side direction turns degrees with 0.01745 per degree, a thousandth off at 270).
  anim_->Update(0.25f);
  EXPECT_NEAR(At(cup()).x, 0.4f, 1e-3f);
  EXPECT_NEAR(At(cup()).y, kLine - 0.2f, 1e-4f);
  EXPECT_NEAR(At(jug()).x, 0.4f, 1e-3f);
  EXPECT_NEAR(At(jug()).y, kLine + 0.2f, 1e-4f);
  EXPECT_TRUE(anim_->IsItemBusy(cup(), false));
  EXPECT_FALSE(anim_->IsItemBusy(items_[2], false));

  anim_->Update(0.26f);
  EXPECT_EQ(At(cup()), Vec2(kRight, kLine));
  EXPECT_EQ(At(jug()), Vec2(kLeft, kLine));
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_EQ(done_, (Lines{"cup", "jug"}));
}

TEST_F(HOMMinigameSwapAnimTest, PicswapDrawsTheHiddenPiecesItselfUntilTheyArrive) {
  MakeSwap("picswap");
  const Vec2 cupAt = At(cup());
  ASSERT_TRUE(StartSwap());
  EXPECT_FALSE(cup()->IsVisible());
  EXPECT_FALSE(jug()->IsVisible());
  EXPECT_TRUE(anim_->IsBusy());

  // The room's drawing skips them; the over pass draws them where they travel, and they are
  // hidden again afterwards. Nothing moves the real pieces meanwhile.
  cup()->Render(Vec2(), 1.0f);
  jug()->Render(Vec2(), 1.0f);
  EXPECT_TRUE(draws_.empty());
  anim_->Update(0.25f);
  anim_->RenderOver(Vec2(), 1.0f);
  EXPECT_EQ(draws_, (Lines{"cup " + SwapPlace(Vec2(0.4f, kLine - 0.2f)), "jug " + SwapPlace(Vec2(0.4f, kLine + 0.2f))}));
  EXPECT_TRUE(cup()->IsHidden());
  EXPECT_TRUE(jug()->IsHidden());
  EXPECT_EQ(At(cup()), cupAt);

  anim_->Update(0.24f);
  EXPECT_TRUE(anim_->IsBusy());
  EXPECT_TRUE(done_.empty());
  anim_->Update(0.02f);
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_TRUE(cup()->IsVisible());
  EXPECT_TRUE(jug()->IsVisible());
  EXPECT_EQ(At(cup()), Vec2(kRight, kLine));
  EXPECT_EQ(At(jug()), Vec2(kLeft, kLine));
  EXPECT_EQ(done_, (Lines{"cup", "jug"}));
  EXPECT_EQ(anim_->GetItemEvent(1), nullptr);
}

TEST_F(HOMMinigameSwapAnimTest, ClearCancelAndFinishAllEndSwapsEachInItsWay) {
  MakeSwap("picswap");
  const Vec2 cupAt = At(cup());
  const Vec2 jugAt = At(jug());
  // Clear: both stay hidden where they stood, untold.
  ASSERT_TRUE(StartSwap());
  anim_->Update(0.2f);
  anim_->Clear();
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_TRUE(cup()->IsHidden());
  EXPECT_TRUE(jug()->IsHidden());
  EXPECT_EQ(At(cup()), cupAt);
  EXPECT_EQ(At(jug()), jugAt);
  EXPECT_TRUE(done_.empty());

  // Cancelling A shows B at its target and leaves A alone.
  ASSERT_TRUE(StartSwap());
  anim_->CancelItem(cup(), false);
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_TRUE(jug()->IsVisible());
  EXPECT_EQ(At(jug()), Vec2(kLeft, kLine));
  EXPECT_TRUE(cup()->IsHidden());
  EXPECT_EQ(At(cup()), cupAt);
  EXPECT_TRUE(done_.empty());

  // The hurry ends every swap at once, each piece told of.
  ASSERT_TRUE(StartSwap());
  ASSERT_TRUE(anim_->MoveItemPair(items_[2], items_[3], 0, 0, Vec2(0.1f, 0.8f), Vec2(0.3f, 0.8f), 0, 0));
  anim_->FinishAll();
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_EQ(At(items_[2]), Vec2(0.1f, 0.8f));
  EXPECT_TRUE(items_[3]->IsVisible());
  EXPECT_EQ(done_, (Lines{"tray", "vase", "cup", "jug"}));
  anim_->FinishAll();
  EXPECT_EQ(done_.size(), 4u);
}

// picswaplock with a renderer that knows the pieces' pictures (cup 50 × 40 pixels).
class HOMMinigamePicSwapLockTest : public HOMMinigameSwapAnimTest {
 protected:
  HOMMinigamePicSwapLockTest() { graphics_.AddImage(cup()->GetImageFile(&plainName_), 50, 40); }
  const std::vector<hom::HOMMinigamePicSwapLockAnim::LockFlash*> Flashes() const {
    std::vector<hom::HOMMinigamePicSwapLockAnim::LockFlash*> flashes;
    for (const auto& flash : dynamic_cast<hom::HOMMinigamePicSwapLockAnim&>(*anim_).GetFlashes()) {
      flashes.push_back(flash.get());
    }
    return flashes;
  }

  RecordingGraphics graphics_{1000, 1000};
  bool plainName_ = false;
};

TEST_F(HOMMinigamePicSwapLockTest, APieceBroughtHomeWithItsFlagFlashesForASecond) {
  MakeSwap("picswaplock");
  ASSERT_TRUE(StartSwap(1, 0));
  anim_->FinishAll();
  ASSERT_EQ(Flashes().size(), 1u);
  EXPECT_EQ(done_, (Lines{"cup", "jug"}));
  // The swap is over; the flash is drawn in the over pass, not counted as busy.
  EXPECT_FALSE(anim_->IsBusy());

  const Vec2 size = cup()->GetSize();
  const Vec2 centre = Vec2(kRight, kLine) + size * 0.5f;
  const struct {
    float after;  // seconds since the swap ended
    float grown;
    uint32_t alpha;
  } frames[] = {{0.0f, 1.0f, 0xBF}, {0.5f, 1.25f, 95}, {0.9f, 1.45f, 19}};
  float shown = 0.0f;
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.after);
    anim_->Update(frame.after - shown);
    shown = frame.after;
    graphics_.Clear();
    anim_->RenderOver(Vec2(0.1f, 0.0f), 2.0f);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    const std::vector<ScreenVertex>& vertices = graphics_.Draws()[0].vertices;
    ASSERT_FALSE(vertices.empty());
    // Centred on the piece, in pixels of the 1000 × 1000 screen, origin and scale applied.
    const Vec2 middle = (centre - Vec2(0.1f, 0.0f)) * 2.0f * 1000.0f;
    const Vec2 half = size * (2.0f * frame.grown * 500.0f);
    ExpectQuadBox(QuadBoundsOf(vertices, 0, false), middle.x - half.x, middle.y - half.y, middle.x + half.x,
                  middle.y + half.y, 1.5f);
    EXPECT_EQ(vertices[0].colour >> 24, frame.alpha);
    EXPECT_EQ(vertices[0].colour & 0xFFFFFFu, 0xFFFFFFu);
  }
  anim_->Update(0.11f);
  EXPECT_TRUE(Flashes().empty());
}

TEST_F(HOMMinigamePicSwapLockTest, APieceWithoutPictureGetsNoFlashAndItsSwapStillEnds) {
  MakeSwap("picswaplock");
  jug()->SetImage("missing.png");
  ASSERT_TRUE(anim_->MoveItemPair(jug(), items_[2], 1, 1, Vec2(kRight, kLine), Vec2(kLeft, kLine), 0, 0));
  anim_->Update(0.6f);
  EXPECT_FALSE(anim_->IsBusy());
  EXPECT_EQ(done_, (Lines{"jug", "tray"}));
  EXPECT_TRUE(Flashes().empty());
}

}  // namespace
