// The room frame: how its record fits the pieces to the picture area, where the exit goes, on
// which layer the frame lies, how it draws, and what a broken record or exit does.
#include "hom/rooms/hom_room_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/log.h"
#include "graphics/vertex.h"
#include "hom/data/item_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/hom_item_frame.h"
#include "hom/items/kinds/hom_item_click_mask.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_click_mask.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/run_state.h"

namespace {

using hom::HOMRoomFrame;

// Frames of one kind of tile each. The screen is 1000 × 800 pixels, so that 100 pixels are 0.1
// of its width and 80 pixels 0.1 of its height.
constexpr const char* kFrames = R"({
  { Name = "narrow", Top = "frame/top.png", Left = "frame/side.png" },
  { Name = "wide", Top = "frame/wide.png" },
  { Name = "thin", Left = "frame/thin.png", Right = "frame/thin.png" },
  { Name = "leftexit", ExitName = "leave", ExitImage = "frame/exit.png", ExitAlignment = "left" },
  { Name = "buttonexit", ExitName = "leave", ExitImage = "frame/button.png", ExitAlignment = "left" },
  { Name = "rightexit", ExitName = "leave", ExitImage = "frame/exit.png", ExitAlignment = "RIGHT" },
  { Name = "centreexit", ExitName = "leave", ExitImage = "frame/exit.png", ExitAlignment = "center" },
  { Name = "oddexit", ExitName = "leave", ExitImage = "frame/exit.png", ExitAlignment = "middle" },
  { Name = "dooredge", ExitName = "door", ExitImage = "frame/exit.png", Top = "frame/top.png" },
  { Name = "bordered", BorderX = 137, CornerOffsetY = -77 },
  { Name = "wood", MidTop = "frame/missing.png", TopLeft = "frame/corner.png" } })";

// A room whose back layer covers x 0.1 to 0.55 of the screen and its full height, with a window
// on layer 4 and a door on layer 2.
class HOMRoomFrameTest : public ::testing::Test {
 protected:
  HOMRoomFrameTest() {
    ui::ResetUIState();
    graphics_.AddImage("frame/top.png", 100, 8);
    graphics_.AddImage("frame/wide.png", 600, 8);
    graphics_.AddImage("frame/side.png", 8, 80);
    graphics_.AddImage("frame/thin.png", 8, 1);
    graphics_.AddImage("frame/exit.png", 100, 80);
    graphics_.AddImage("frame/corner.png", 20, 16);
    // A round button: solid within 40 pixels of its centre.
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 100; ++x) {
        if ((x - 50) * (x - 50) + (y - 40) * (y - 40) < 40 * 40) button_.SetSolid(x, y);
      }
    }
    graphics_.AddImage("frame/button.png", 100, 80, &button_);
    frames_ = data_.Read<hom::RoomFrameData>(kFrames);
    items_ = data_.Read<hom::ItemData>("{}");
    HOMRoomFrame::UseFrameTable(frames_.get());
    hom::HOMItem::UseItemTable(items_.get());
    AddItem("back", 100, 0, 450, 800, 9);
    AddItem("window_01", 200, 100, 50, 50, 4);
    AddItem("door", 300, 500, 100, 200, 2);
    room_.ComputeBounds();
  }
  ~HOMRoomFrameTest() override {
    room_.Unload();
    HOMRoomFrame::UseFrameTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    ui::ResetUIState();
  }

  void AddItem(const std::string& name, int x, int y, int width, int height, int layer) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", x, y, width, height, layer, "");
    room_.AddItem(std::move(item));
  }
  hom::HOMItem* Find(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  // The number of draws that showed the image, and the tiles they drew (six vertices each).
  std::pair<int, size_t> DrawsOf(const std::string& image) const {
    std::pair<int, size_t> found{0, 0};
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
      if (draw.texture != image) continue;
      ++found.first;
      found.second += draw.vertices.size() / 6;
    }
    return found;
  }

  FakeSurface button_{100, 80};
  RecordingGraphics graphics_{1000, 800};
  DataFolder data_;
  std::unique_ptr<hom::RoomFrameData> frames_;
  std::unique_ptr<hom::ItemData> items_;
  RecordingItemStore store_;
  LogCapture log_;
  hom::HOMRoom room_;
};

TEST_F(HOMRoomFrameTest, EdgeTilesStretchSoThatWholeTilesFillTheirSpan) {
  const struct {
    const char* frame;
    HOMRoomFrame::Piece piece;
    Vec2 size;
  } cases[] = {
      // Four tiles of 0.1 on the 0.45 wide picture become 0.1125 each.
      {"narrow", HOMRoomFrame::kTop, Vec2(0.1125f, 0.01f)},
      // Ten tiles of 0.1 fill the full height exactly.
      {"narrow", HOMRoomFrame::kLeft, Vec2(0.008f, 0.1f)},
      // A tile of 0.6 is wider than the span: it becomes the span.
      {"wide", HOMRoomFrame::kTop, Vec2(0.45f, 0.01f)},
      // A piece without an image has no size.
      {"wide", HOMRoomFrame::kBottom, Vec2(0.0f, 0.0f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.frame) + " piece " + std::to_string(c.piece));
    HOMRoomFrame frame(room_);
    ASSERT_TRUE(frame.Load(c.frame));
    EXPECT_NEAR(frame.GetPieceSize(c.piece).x, c.size.x, 1e-6f);
    EXPECT_NEAR(frame.GetPieceSize(c.piece).y, c.size.y, 1e-6f);
  }
}

TEST_F(HOMRoomFrameTest, BordersAndCornersPulledOutWidenTheFrameAndTheRoomsScrollBounds) {
  // 137 of the 1366 reference pixels are 0.1 of the width; corners 77 of 768 pixels out, with no
  // border on that axis, widen it by about 0.1 on both sides.
  const float dx = 137.0f / 1366.0f;
  const float dy = 77.0f / 768.0f;
  ASSERT_TRUE(room_.LoadRoomFrame("bordered"));
  Vec2 min, max;
  room_.GetRoomFrame()->GetOuterRect(&min, &max);
  EXPECT_NEAR(min.x, 0.1f - dx, 1e-6f);
  EXPECT_NEAR(max.x, 0.55f + dx, 1e-6f);
  EXPECT_NEAR(min.y, -dy, 1e-6f);
  EXPECT_NEAR(max.y, 1.0f + dy, 1e-6f);
  room_.GetLimits(&min, &max);
  EXPECT_NEAR(min.x, 0.1f - dx, 1e-6f);
  EXPECT_NEAR(max.y, 1.0f + dy, 1e-6f);
  // The picture area itself keeps the room's layer bounds.
  room_.GetRoomFrame()->GetPictureRect(&min, &max);
  EXPECT_NEAR(min.x, 0.1f, 1e-6f);
  EXPECT_NEAR(max.x, 0.55f, 1e-6f);
}

TEST_F(HOMRoomFrameTest, TheExitMaskLiesOnTheSideItsAlignmentNamesFromTheRight) {
  ScopedClickMasks masks;
  // The picture runs from x 0.1 to 0.55; the exit image is 0.1 wide.
  const struct {
    const char* frame;
    float x;
  } cases[] = {{"rightexit", 0.1f}, {"leftexit", 0.45f}, {"centreexit", 0.275f}, {"oddexit", 0.45f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    masks.made.clear();
    ASSERT_TRUE(room_.LoadRoomFrame(c.frame));
    ASSERT_EQ(masks.made.size(), 1u);
    FakeClickMask* mask = masks.made[0];
    EXPECT_EQ(mask->madeFrom, "frame/exit.png");
    EXPECT_EQ(mask->shownImage, "none");
    EXPECT_EQ(mask->GetName(), "leave");
    EXPECT_NEAR(mask->GetPosition(hom::Placement::kAbsolute).x, c.x, 1e-6f);
    EXPECT_NEAR(mask->GetPosition(hom::Placement::kAbsolute).y, 0.0f, 1e-6f);
    // In front of every item the room had before the frame.
    EXPECT_EQ(mask->GetLayer(), -1);
    EXPECT_TRUE(room_.GetRoomFrame()->IsExitItem(mask));
    // The mask itself reports being a way out, and nothing else.
    EXPECT_TRUE(mask->IsExitItem(mask));
    EXPECT_FALSE(mask->IsExitItem(nullptr));
    EXPECT_TRUE(mask->IsActive());
  }
  // Replacing the frame takes its mask out of the room with it.
  ASSERT_TRUE(room_.LoadRoomFrame("narrow"));
  EXPECT_EQ(Find("leave"), nullptr);
  EXPECT_EQ(room_.GetRoomFrame()->GetExitItem(), nullptr);
}

// The click mask the system options install: the exit is made from its picture and is clicked
// only on the button's solid part.
TEST_F(HOMRoomFrameTest, TheRealClickMaskMakesAnExitClickableOnItsPicture) {
  hom::HOMItemClickMask::SetMaker(&hom::HOMItemClickMask::Make);
  const bool loaded = room_.LoadRoomFrame("buttonexit");
  hom::HOMItemClickMask::SetMaker(nullptr);
  ASSERT_TRUE(loaded);
  hom::HOMItem* exit = room_.GetRoomFrame()->GetExitItem();
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit, Find("leave"));
  EXPECT_EQ(exit->GetTypeName(), "clickmask");
  // 100 × 80 pixels at the picture's right edge: x 450 to 550, y 0 to 80.
  EXPECT_NEAR(exit->GetPosition(hom::Placement::kAbsolute).x, 0.45f, 1e-6f);
  EXPECT_NEAR(exit->GetSize().x, 0.1f, 1e-6f);
  EXPECT_NEAR(exit->GetSize().y, 0.1f, 1e-6f);
  room_.SortItems(hom::SortTiming::kNow);
  EXPECT_EQ(room_.HitTestItems(Vec2(0.5f, 0.05f), hom::HitOrder::kTopmostFirst), exit);
  EXPECT_EQ(room_.HitTestItems(Vec2(0.452f, 0.002f), hom::HitOrder::kTopmostFirst), nullptr);
  EXPECT_FALSE(log_.Contains("Failed to create clickmask"));
}

TEST_F(HOMRoomFrameTest, ALayerInBracketsComesFromARoomItemOrANumber) {
  const struct {
    const char* name;
    int layer;
  } cases[] = {{"wood[window_01]", 3}, {"wood[5]", 5}, {"wood", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(room_.LoadRoomFrame(c.name));
    EXPECT_EQ(room_.GetRoomFrame()->GetLayer(), c.layer);
    const hom::HOMItem* item = room_.GetRoomFrame()->GetFrameItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetName(), "wood_ROOM_FRAME_OBJ");
    EXPECT_EQ(item->GetLayer(), c.layer);
    EXPECT_EQ(item->GetTypeName(), "frame");
    // At the picture area's corner on this screen too (1000 pixels wide, not the reference
    // 1366), never hit.
    EXPECT_NEAR(item->GetPosition(hom::Placement::kAbsolute).x, 0.1f, 1e-6f);
    EXPECT_NEAR(item->GetPosition(hom::Placement::kAbsolute).y, 0.0f, 1e-6f);
    EXPECT_FALSE(const_cast<hom::HOMItem*>(item)->HitTest(Vec2(0.3f, 0.5f)));
  }
  // Only the last frame's item is left in the room.
  int frameItems = 0;
  for (const hom::HOMItem* item : room_.GetItems()) frameItems += item->GetTypeName() == "frame";
  EXPECT_EQ(frameItems, 1);
}

TEST_F(HOMRoomFrameTest, ARoomItemNamedAsTheExitIsTheExitAndDestroyingItStopsItsImage) {
  ScopedClickMasks masks;
  ASSERT_TRUE(room_.LoadRoomFrame("dooredge"));
  EXPECT_TRUE(masks.made.empty());
  HOMRoomFrame* frame = room_.GetRoomFrame();
  hom::HOMItem* door = Find("door");
  EXPECT_TRUE(frame->IsExitItem(door));
  EXPECT_FALSE(frame->IsExitItem(nullptr));
  EXPECT_FALSE(frame->IsExitItem(Find("window_01")));

  frame->Render(Vec2(), 1.0f);
  EXPECT_EQ(DrawsOf("frame/exit.png").first, 1);
  EXPECT_EQ(DrawsOf("frame/top.png").first, 1);
  graphics_.Clear();

  ASSERT_TRUE(room_.RemoveItem(door));
  EXPECT_FALSE(frame->IsExitItem(door));
  frame->Render(Vec2(), 1.0f);
  EXPECT_EQ(DrawsOf("frame/exit.png").first, 0);
  EXPECT_EQ(DrawsOf("frame/top.png").first, 1);
}

TEST_F(HOMRoomFrameTest, TheFrameItemDrawsTheFrameAtItsOwnPlace) {
  ASSERT_TRUE(room_.LoadRoomFrame("wood"));
  HOMRoomFrame* frame = room_.GetRoomFrame();
  hom::HOMItem* item = frame->GetFrameItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetEffectObject(), frame);
  // The corner's top-left vertex, in pixels, of the last draw of the corner image.
  const auto corner = [this] {
    Vec2 found(1e9f, 1e9f);
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
      if (draw.texture != "frame/corner.png") continue;
      found = Vec2(1e9f, 1e9f);
      for (const ScreenVertex& v : draw.vertices) found = Vec2(std::min(found.x, v.x), std::min(found.y, v.y));
    }
    return found;
  };
  frame->Render(Vec2(), 1.0f);
  const Vec2 inPlace = corner();
  // The item drawn 0.1 right of and 0.1 below the picture area's corner: 100 and 80 pixels.
  item->Draw(Vec2(0.2f, 0.1f), Vec2(), 1.0f);
  const Vec2 moved = corner();
  EXPECT_NEAR(moved.x - inPlace.x, 100.0f, 0.01f);
  EXPECT_NEAR(moved.y - inPlace.y, 80.0f, 0.01f);
  // The frame keeps its own rectangles.
  frame->Render(Vec2(), 1.0f);
  EXPECT_EQ(corner(), inPlace);
}

// The room deletes the frame item: the frame forgets it and keeps drawing itself, and replacing
// the frame later leaves the dead item alone.
TEST_F(HOMRoomFrameTest, AFrameItemTheRoomDeletesIsForgottenAndTheFrameStillDraws) {
  ASSERT_TRUE(room_.LoadRoomFrame("wood"));
  HOMRoomFrame* frame = room_.GetRoomFrame();
  ASSERT_NE(frame->GetFrameItem(), nullptr);
  ASSERT_TRUE(room_.RemoveItem(frame->GetFrameItem()));
  EXPECT_EQ(frame->GetFrameItem(), nullptr);
  graphics_.Clear();
  frame->Render(Vec2(), 1.0f);
  EXPECT_GT(DrawsOf("frame/corner.png").first, 0);
  ASSERT_TRUE(room_.LoadRoomFrame("wood"));
  EXPECT_NE(room_.GetRoomFrame()->GetFrameItem(), nullptr);
}

TEST_F(HOMRoomFrameTest, EdgeTilesAreDrawnInBatchesOfAtMostAThousand) {
  // Tiles one pixel high: the left edge starts one tile down, so 799 + 800 tiles on the two sides.
  HOMRoomFrame frame(room_);
  ASSERT_TRUE(frame.Load("thin"));
  frame.Render(Vec2(), 1.0f);
  // A batch also ends where the edges' images change.
  const auto [draws, tiles] = DrawsOf("frame/thin.png");
  EXPECT_LE(draws, 3);
  EXPECT_GE(tiles, 1598u);
  EXPECT_LE(tiles, 1600u);
  for (const RecordingGraphics::Draw& draw : graphics_.Draws()) EXPECT_LE(draw.vertices.size(), 6000u);
}

TEST_F(HOMRoomFrameTest, ABrokenRecordOrExitIsReportedAndTheRestGoesOn) {
  {
    HOMRoomFrame frame(room_);
    EXPECT_FALSE(frame.Load("nowhere[5]"));
    EXPECT_FALSE(room_.LoadRoomFrame("nowhere"));
    EXPECT_TRUE(log_.Contains(MSG_WARNING, "Failed to load room frame nowhere"));
    EXPECT_EQ(room_.GetRoomFrame(), nullptr);
  }
  // A piece whose image does not load is skipped; the corner still draws.
  {
    HOMRoomFrame frame(room_);
    ASSERT_TRUE(frame.Load("wood"));
    frame.Render(Vec2(), 1.0f);
    EXPECT_EQ(DrawsOf("frame/corner.png").first, 1);
    EXPECT_EQ(DrawsOf("frame/missing.png").first, 0);
  }
  // A mask that does not initialise, and no click-mask kind at all.
  for (bool withKind : {true, false}) {
    SCOPED_TRACE(withKind ? "mask fails" : "no mask kind");
    std::unique_ptr<ScopedClickMasks> masks;
    if (withKind) {
      masks = std::make_unique<ScopedClickMasks>();
      masks->initSucceeds = false;
    }
    LogCapture log;
    ASSERT_TRUE(room_.LoadRoomFrame("leftexit"));
    EXPECT_TRUE(log.Contains(MSG_WARNING, "Failed to create clickmask 'frame/exit.png' for room frame"));
    EXPECT_EQ(room_.GetRoomFrame()->GetExitItem(), nullptr);
    EXPECT_EQ(Find("leave"), nullptr);
  }
}

}  // namespace
