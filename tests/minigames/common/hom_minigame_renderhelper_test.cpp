// The render helper: an item that draws through its owner's callback at the drawing position,
// is never hit, and tells its owner once that the room took it out; and the mini-games' layer
// item built on it, which draws the item animation at its place among the room's layers.
#include "minigames/common/hom_minigame_renderhelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/recording_graphics.h"

namespace {

using Lines = std::vector<std::string>;

// An item that writes "draw <name>" into the probe board, among the item animation's calls.
class BoardItem : public FakeItem {
 public:
  using FakeItem::FakeItem;
  void Draw(const Vec2&, const Vec2&, float) override { ProbeItemAnims().calls.push_back("draw " + GetName()); }
};

class RenderHelperTest : public ::testing::Test {
 protected:
  RenderHelperTest() {
    room_.SetPixelSize(1000, 1000);
    ResetProbeItemAnims();
  }
  ~RenderHelperTest() override {
    hom::HOMMinigamePresentation::Reset();
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    ResetProbeItemAnims();
  }

  // A helper of the room at (0.1, 0.2), 0.3 × 0.3, at layer 2; the room does not hold it.
  std::unique_ptr<hom::HOMMinigameRenderHelper> MakeHelper() {
    auto helper = std::make_unique<hom::HOMMinigameRenderHelper>(&room_);
    helper->Init("helper", "", 100, 200, 300, 300, 2, "");
    return helper;
  }
  static void NoteRemoved(hom::HOMMinigameRenderHelper* helper, void* userData) {
    static_cast<Lines*>(userData)->push_back("removed " + helper->GetName());
  }

  LogCapture log_;
  RecordingGraphics graphics_{1000, 1000};
  RecordingItemStore store_;
  hom::HOMRoom room_;
};

TEST_F(RenderHelperTest, DrawingCallsTheOwnerWithTheItemStandingAtTheDrawingPosition) {
  std::unique_ptr<hom::HOMMinigameRenderHelper> helper = MakeHelper();
  Lines calls;
  helper->SetDrawCallback(
      [](hom::HOMMinigameRenderHelper* drawn, const Vec2& origin, float scale, void* userData) {
        const Vec2 at = drawn->GetPosition(hom::Placement::kAbsolute);
        static_cast<Lines*>(userData)->push_back(
            FormatString("%s at (%.2f, %.2f) origin (%.2f, %.2f) scale %.1f", drawn->GetName().c_str(), at.x, at.y,
                         origin.x, origin.y, scale));
      },
      &calls);
  helper->Draw(Vec2(0.4f, 0.5f), Vec2(0.05f, 0.1f), 2.0f);
  EXPECT_EQ(calls, (Lines{"helper at (0.40, 0.50) origin (0.05, 0.10) scale 2.0"}));
  const Vec2 home = helper->GetPosition(hom::Placement::kAbsolute);
  EXPECT_NEAR(home.x, 0.1f, 1e-4f);
  EXPECT_NEAR(home.y, 0.2f, 1e-4f);
  EXPECT_FALSE(helper->HitTest(Vec2(0.2f, 0.3f)));
  EXPECT_EQ(helper->GetTypeName(), "renderhelper");
  // Without a draw callback it draws nothing and stays where it is.
  helper->ClearCallbacks();
  helper->Draw(Vec2(0.4f, 0.5f), Vec2(), 1.0f);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RenderHelperTest, TheRemovedCallbackFiresOnceThroughTheUpdateOrTheDestructor) {
  enum class Ending { kFlaggedThenUpdated, kDeletedUnflagged, kClearedFirst };
  const struct {
    Ending ending;
    Lines calls;
  } cases[] = {
      {Ending::kFlaggedThenUpdated, {"update", "update", "removed helper"}},
      {Ending::kDeletedUnflagged, {"update", "removed helper"}},
      {Ending::kClearedFirst, {"update"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ending));
    Lines calls;
    std::unique_ptr<hom::HOMMinigameRenderHelper> helper = MakeHelper();
    helper->SetUpdateCallback(
        [](hom::HOMMinigameRenderHelper*, float, void* userData) { static_cast<Lines*>(userData)->push_back("update"); },
        &calls);
    helper->SetRemovedCallback(&NoteRemoved, &calls);
    helper->Update(0.1f);
    switch (c.ending) {
      case Ending::kFlaggedThenUpdated:
        helper->SetRemoved(true);
        helper->Update(0.1f);
        helper->Update(0.1f);
        EXPECT_TRUE(helper->HasRemovedFired());
        break;
      case Ending::kDeletedUnflagged:
        break;
      case Ending::kClearedFirst:
        helper->ClearCallbacks();
        helper->SetRemoved(true);
        helper->Update(0.1f);
        break;
    }
    helper.reset();
    EXPECT_EQ(calls, c.calls);
  }
}

// The record's "ItemAnimLayer" 5 puts the layer item between the room's layers 6 and 4: the room
// draws the item animation there, and the game's own passes leave it out.
TEST_F(RenderHelperTest, TheLayerItemDrawsTheItemAnimationAtItsPlaceInTheRoom) {
  hom::HOMMinigamePresentation::SetLayerItemCreator(&hom::CreateMinigameLayerItem);
  RegisterProbeItemAnim("probe");
  for (const auto& placed : {std::make_pair("back", 6), std::make_pair("front", 4)}) {
    auto item = std::make_unique<BoardItem>(&room_);
    item->Init(placed.first, "", 10, 10, 40, 40, placed.second, "");
    room_.AddItem(std::move(item));
  }
  hom::MinigameInfo record;
  record.Name = "lockbox";
  record.ItemAnimLayer = "5";
  MinigameTrace trace;
  FakeMinigame game("lockbox", &trace, &room_, &record);
  game.SetupItemAnim("probe");
  hom::HOMItem* layer = room_.FindItem("lockbox_itemanimlayer", hom::NeighbourSearch::kThisRoom);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer, game.GetItemAnimLayer());
  EXPECT_EQ(layer->GetTypeName(), "renderhelper");
  EXPECT_EQ(layer->GetLayer(), 5);
  room_.SortItems(hom::SortTiming::kNow);
  ProbeItemAnims().calls.clear();
  room_.Render(Vec2(), 1.0f);
  EXPECT_EQ(ProbeItemAnims().calls, (Lines{"draw back", "probe render", "probe renderover", "draw front"}));
  ProbeItemAnims().calls.clear();
  game.Render(Vec2(), 1.0f);
  game.RenderOver(Vec2(), 1.0f);
  EXPECT_TRUE(ProbeItemAnims().calls.empty());
  // Replacing the animation takes the old layer item out of the room.
  game.SetupItemAnim("");
  EXPECT_EQ(room_.FindItem("lockbox_itemanimlayer", hom::NeighbourSearch::kThisRoom), nullptr);
}

}  // namespace
