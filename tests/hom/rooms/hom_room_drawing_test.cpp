// A room's drawing order: items sorted by layer and numbered, drawn back to front, and the two
// passes that write alpha and colour separately; and what the room draws over everything.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_hooks.h"
#include "ui/fonts/font_manager.h"
#include "tests/support/fake_items.h"
#include "tests/support/recording_font.h"
#include "tests/support/recording_graphics.h"

namespace {

using Lines = std::vector<std::string>;

// An item that writes its name and the colour-write mask it was drawn with; a render-state
// changer leaves the mask at 15, as a kind drawing through a render target would.
class MaskItem : public FakeItem {
 public:
  MaskItem(hom::HOMRoom* room, RecordingGraphics* graphics, Lines* log, bool changesState)
      : FakeItem(room), graphics_(graphics), log_(log), changes_(changesState) {}
  void Draw(const Vec2&, const Vec2&, float) override {
    log_->push_back(GetName() + " " + std::to_string(graphics_->RenderState(kRenderColourWrite)));
    if (changes_) graphics_->SetRenderState(kRenderColourWrite, 15);
  }
  bool ChangesRenderState() override { return changes_; }

 private:
  RecordingGraphics* graphics_;
  Lines* log_;
  bool changes_;
};

class OverlayOptions : public hom::HOMSysOpt {
 public:
  bool IsDeveloperMode() override { return developer; }
  bool PicksItemStatesEachFrame() override { return piecesEachFrame; }
  bool developer = false;
  bool piecesEachFrame = false;
};

class HOMRoomDrawingTest : public ::testing::Test {
 protected:
  HOMRoomDrawingTest() { room_.SetPixelSize(800, 600); }

  void Place(const std::string& name, int layer, bool changesState = false) {
    auto item = std::make_unique<MaskItem>(&room_, &graphics_, &log_, changesState);
    item->Init(name, "", 10, 10, 40, 40, layer, "");
    item->SetVisible(true);
    room_.AddItem(std::move(item));
  }
  Lines Order() const {
    Lines order;
    for (const hom::HOMItem* item : room_.GetItems()) {
      order.push_back(item->GetName() + " " + std::to_string(item->GetDrawIndex()));
    }
    return order;
  }

  OverlayOptions options_;
  RecordingGraphics graphics_{800, 600};
  Lines log_;
  hom::HOMRoom room_;
};

TEST_F(HOMRoomDrawingTest, ItemsSortByLayerHighestFirstAndTheLowestIsDrawnLast) {
  Place("five", 5);
  Place("one", 1);
  Place("three", 3);
  room_.SortItems(hom::SortTiming::kLater);
  EXPECT_TRUE(room_.IsSortPending());
  EXPECT_EQ(Order(), (Lines{"five 0", "one 0", "three 0"}));
  room_.SortItems(hom::SortTiming::kNow);
  EXPECT_FALSE(room_.IsSortPending());
  EXPECT_EQ(Order(), (Lines{"five 2", "three 1", "one 0"}));
  graphics_.SetRenderState(kRenderColourWrite, 255);
  room_.Render(Vec2(), 1.0f);
  EXPECT_EQ(log_, (Lines{"five 255", "three 255", "one 255"}));
}

TEST_F(HOMRoomDrawingTest, TwoPassesWriteAlphaBackToFrontThenColourAndEndOnAllChannels) {
  Place("back", 5);
  Place("video", 3, true);
  Place("front", 1);
  room_.SortItems(hom::SortTiming::kNow);
  room_.SetDrawPasses(hom::DrawPasses::kTwo);
  room_.Render(Vec2(), 1.0f);
  EXPECT_EQ(log_, (Lines{"front 8", "video 8", "back 8", "back 7", "video 7", "front 7"}));
  EXPECT_EQ(graphics_.RenderState(kRenderColourWrite), 255);
}

// A colour-only pass draws every item once, back to front, writing colour only (again after an
// item that changes the render state), whatever the room's own passes, and ends on all channels.
TEST_F(HOMRoomDrawingTest, AColourOnlyPassWritesColourOnceAndEndsOnAllChannels) {
  Place("back", 5);
  Place("video", 3, true);
  Place("front", 1);
  room_.SortItems(hom::SortTiming::kNow);
  room_.SetDrawPasses(hom::DrawPasses::kTwo);
  room_.SetColourOnly(true);
  room_.Render(Vec2(), 1.0f);
  EXPECT_EQ(log_, (Lines{"back 7", "video 7", "front 7"}));
  EXPECT_EQ(graphics_.RenderState(kRenderColourWrite), 255);
  log_.clear();
  room_.SetColourOnly(false);
  room_.Render(Vec2(), 1.0f);
  EXPECT_EQ(log_.front(), "front 8");
}

TEST_F(HOMRoomDrawingTest, TheOverlayDrawsTheCarriedPiecesOnTopAndTheEditedBackgroundsName) {
  RecordingFont font("debug", 16);
  FontManager::Instance().SetDefaultFont(&font);
  hom::RoomHooks& hooks = hom::RoomHooks::Instance();
  hooks.pointerPiece = [this](int pointer) { return pointer == 3 ? room_.GetItems().front() : nullptr; };
  hooks.drawPieceOnTop = [this](int pointer, const Vec2&, float) {
    log_.push_back("piece " + std::to_string(pointer));
    // Drawing a piece may reach the overlay again: it is not drawn twice.
    room_.RenderOverlay(Vec2(), 1.0f);
  };
  std::string edited = "sky";
  hooks.editedBackground = [&edited](const hom::HOMRoom*) { return edited; };
  Place("stone", 1);
  room_.Update(0.0f);
  const struct Case {
    const char* what;
    bool developer;
    bool piecesEachFrame;
    std::string edited;
    Lines pieces;
    std::vector<std::string> texts;
  } cases[] = {
      {"neither", false, false, "sky", {}, {}},
      {"pieces picked every frame", false, true, "sky", {"piece 3"}, {}},
      {"developer mode", true, false, "sky", {}, {"Editing BG sky"}},
      {"developer mode, nothing edited", true, false, "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    options_.developer = c.developer;
    options_.piecesEachFrame = c.piecesEachFrame;
    edited = c.edited;
    log_.clear();
    graphics_.Clear();
    room_.RenderOverlay(Vec2(), 1.0f);
    EXPECT_EQ(log_, c.pieces);
    std::vector<std::string> texts;
    for (const RecordingFont::Text& text : RecordingFont::TextsOf(graphics_.Draws())) texts.push_back(text.text);
    EXPECT_EQ(texts, c.texts);
  }
  FontManager::Instance().SetDefaultFont(nullptr);
  hom::RoomHooks::Reset();
}

}  // namespace
