// The manipulator: a button sitting on another item, following it, showing its normal, hover or
// pressed picture as the mouse moves over the normal picture's opaque pixels and presses there,
// and reporting enter, leave and click.
#include "minigames/common/hom_item_manipulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"

namespace {

using Lines = std::vector<std::string>;

// Rotate icons named by the test.
class RotateIconOptions : public hom::HOMSysOpt {
 public:
  // Copies the names on each call, so a test can change icons before it attaches the button.
  bool GetRotateIconName(RotateIconNames& names) override {
    names = icons;
    return true;
  }
  int GetPrimaryButtonIndex() override { return primaryButton; }
  RotateIconNames icons{"rot_off.png", "rot_over.png", "rot_click.png"};
  int primaryButton = 0;
};

// A 20 × 20 pixel button whose outer four pixels are transparent, over a 1000 × 1000 screen; the
// followed piece covers pixels 100..140 on both axes, so the button covers 110..130 and its
// opaque part 114..126.
class ItemManipulatorTest : public ::testing::Test {
 protected:
  ItemManipulatorTest() {
    // Solid pixels run from 4 to 15 on both axes, a 12 × 12 block. All three pictures share this
    // shape, so a change of picture does not change where the button is opaque.
    for (FakeSurface* surface : {&offSurface_, &overSurface_, &clickSurface_}) {
      for (int y = 4; y < 16; ++y) {
        for (int x = 4; x < 16; ++x) surface->SetSolid(x, y);
      }
    }
    graphics_.AddImage("rot_off.png", 20, 20, &offSurface_);
    graphics_.AddImage("rot_over.png", 20, 20, &overSurface_);
    graphics_.AddImage("rot_click.png", 20, 20, &clickSurface_);
    // At 1000 pixels a side, one pixel is 0.001 in the room's coordinates: the piece at pixel 100
    // sits at 0.1.
    room_.SetPixelSize(1000, 1000);
    auto piece = std::make_unique<FakeItem>(&room_);
    piece->Init("piece", "", 100, 100, 40, 40, 6, "");
    // Taken before the move below, which hands ownership to the room; piece_ stays usable as long
    // as the room keeps the item.
    piece_ = piece.get();
    room_.AddItem(std::move(piece));
    button_ = std::make_unique<hom::HOMItemManipulator>(&room_);
    button_->Init("rotator", "", 0, 0, 10, 10, 1, "");
    // Parks the pointer away from the button, so no test starts with the mouse over it.
    MoveMouse(Vec2(0.9f, 0.9f));
  }
  ~ItemManipulatorTest() override {
    // The mouse manager is a singleton that outlives the fixture. Some tests end with the button
    // still down, and that press would otherwise carry into the next test.
    input::MouseManager::Instance().ButtonUp(0, 0);
    MoveMouse(Vec2(0.0f, 0.0f));
  }

  // Appends to the vector passed to Attach as user data. The codes the tests expect are 1 for
  // enter, 2 for leave and 0 for click.
  static void NoteEvent(hom::HOMItemManipulator*, int event, void* userData) {
    static_cast<std::vector<int>*>(userData)->push_back(event);
  }
  static void MoveMouse(const Vec2& point) { input::MouseManager::Instance().MouseMove(0, point); }
  // The picture the button shows, by file.
  std::string Showing() const { return button_->GetCurrentSprite().GetFileName(); }
  // The COMMENT lines since the last call.
  Lines TakeComments() {
    // Reduces each matching line to its key word, so the tests do not depend on the rest of the
    // wording. The whole log is cleared afterwards, including lines that were skipped.
    Lines comments;
    for (const LogCapture::Line& line : log_.Lines()) {
      if (line.level != MSG_COMMENT) continue;
      for (const char* word : {"mouseinside", "mousedown", "mouseclick", "mouseout"}) {
        if (line.text.find(word) != std::string::npos) comments.push_back(word);
      }
    }
    log_.Clear();
    return comments;
  }

  LogCapture log_;
  RecordingGraphics graphics_{1000, 1000};
  RotateIconOptions options_;
  RecordingItemStore store_;
  FakeSurface offSurface_{20, 20};
  FakeSurface overSurface_{20, 20};
  FakeSurface clickSurface_{20, 20};
  // Declared before button_, which is built with its address, so that the button is destroyed
  // first.
  hom::HOMRoom room_;
  FakeItem* piece_ = nullptr;
  std::unique_ptr<hom::HOMItemManipulator> button_;
  std::vector<int> events_;
};

// The button starts at pixel 110, so 0.12 is its pixel 10, inside the solid block, while 0.111 is
// its pixel 1, in the transparent border.
const Vec2 kOpaque(0.12f, 0.12f);
const Vec2 kTransparentCorner(0.111f, 0.111f);
const Vec2 kAway(0.5f, 0.5f);

TEST_F(ItemManipulatorTest, TheMouseEntersPressesClicksAndLeaves) {
  button_->Attach(piece_, &NoteEvent, &events_);
  enum class Act { kMove, kPress, kRelease };
  // The steps form one sequence, each starting from the state the last one left. The transparent
  // corner lies within the button's rectangle but gives no enter. The final step shows the hover
  // picture, not the pressed one, so leaving while pressed has dropped the press.
  const struct {
    Act act;
    Vec2 at;
    std::vector<int> events;
    const char* showing;
    Lines comments;
  } steps[] = {
      {Act::kMove, kTransparentCorner, {}, "rot_off.png", {}},
      {Act::kMove, kOpaque, {1}, "rot_over.png", {"mouseinside"}},
      {Act::kPress, kOpaque, {}, "rot_click.png", {"mousedown"}},
      {Act::kRelease, kOpaque, {0}, "rot_over.png", {"mouseclick"}},
      {Act::kMove, kAway, {2}, "rot_off.png", {"mouseout"}},
      // Pressed inside, released outside: no click.
      {Act::kMove, kOpaque, {1}, "rot_over.png", {"mouseinside"}},
      {Act::kPress, kOpaque, {}, "rot_click.png", {"mousedown"}},
      {Act::kMove, kAway, {2}, "rot_off.png", {"mouseout"}},
      {Act::kRelease, kAway, {}, "rot_off.png", {}},
      {Act::kMove, kOpaque, {1}, "rot_over.png", {"mouseinside"}},
  };
  input::MouseManager& mouse = input::MouseManager::Instance();
  int index = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(index++);
    // The pointer moves before the button changes, so a press or release happens at this step's
    // point. Events are cleared after the input, leaving only what Update reports.
    MoveMouse(step.at);
    if (step.act == Act::kPress) mouse.ButtonDown(0, 0);
    if (step.act == Act::kRelease) mouse.ButtonUp(0, 0);
    events_.clear();
    button_->Update(0.1f);
    EXPECT_EQ(events_, step.events);
    EXPECT_EQ(Showing(), step.showing);
    EXPECT_EQ(TakeComments(), step.comments);
  }
}

TEST_F(ItemManipulatorTest, TheButtonFollowsItsItemAndDrawsCentredOnIt) {
  button_->Attach(piece_, &NoteEvent, &events_);
  // One less than the piece's layer 6. The room's draw order is stale afterwards because the
  // button's layer has changed.
  EXPECT_EQ(button_->GetLayer(), 5);
  EXPECT_TRUE(room_.IsDrawOrderStale());
  // Moves only the piece; the button has to catch up in its next Update.
  piece_->SetPositionUnrecorded(Vec2(0.3f, 0.2f), hom::Placement::kAbsolute);
  button_->Update(0.1f);
  const Vec2 at = button_->GetPosition(hom::Placement::kAbsolute);
  EXPECT_NEAR(at.x, 0.3f, 1e-5f);
  EXPECT_NEAR(at.y, 0.2f, 1e-5f);
  // The button takes the piece's 40 pixels as its size, not the 10 it was given in Init; the
  // 20-pixel picture is centred within that.
  EXPECT_NEAR(button_->GetSize().x, 0.04f, 1e-5f);
  // Drawn at twice the size from the origin (0.1, 0.1): the 20-pixel picture becomes 40 pixels
  // with its top-left corner at ((0.3, 0.2) - (0.1, 0.1) + 0.01) × 2.
  graphics_.Clear();
  button_->Draw(at, Vec2(0.1f, 0.1f), 2.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
  EXPECT_EQ(draw.texture, "rot_off.png");
  // Start values beyond any screen coordinate, so the first vertex replaces them and the box does
  // not depend on vertex order.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const ScreenVertex& vertex : draw.vertices) {
    minX = std::min(minX, vertex.x);
    minY = std::min(minY, vertex.y);
    maxX = std::max(maxX, vertex.x);
    maxY = std::max(maxY, vertex.y);
  }
  // The 0.01 is half the spare room, (40 - 20) / 2 = 10 pixels. So x is (0.2 + 0.01) × 2 × 1000 =
  // 420 and y is (0.1 + 0.01) × 2 × 1000 = 220.
  EXPECT_NEAR(minX, 420.0f, 1.0f);
  EXPECT_NEAR(minY, 220.0f, 1.0f);
  EXPECT_NEAR(maxX - minX, 40.0f, 1.0f);
  EXPECT_NEAR(maxY - minY, 40.0f, 1.0f);
}

TEST_F(ItemManipulatorTest, AHiddenButtonForgetsItsItemUntilAttachedAgain) {
  button_->Attach(piece_, &NoteEvent, &events_);
  MoveMouse(kOpaque);
  // Pressed before the first Update, so a single Update must take in both the enter and the press.
  input::MouseManager::Instance().ButtonDown(0, 0);
  button_->Update(0.1f);
  // Without both states set here, the checks for their being cleared below would prove nothing.
  ASSERT_TRUE(button_->IsInside());
  ASSERT_TRUE(button_->IsPressed());
  button_->SetVisible(false);
  // The mouse is still down over the button, so the states are cleared by the hiding and not by
  // any input.
  button_->Update(0.1f);
  EXPECT_EQ(button_->GetFollowed(), nullptr);
  EXPECT_FALSE(button_->IsInside());
  EXPECT_FALSE(button_->IsPressed());
  button_->SetVisible(true);
  piece_->SetPositionUnrecorded(Vec2(0.6f, 0.6f), hom::Placement::kAbsolute);
  button_->Update(0.1f);
  // Still at the piece's old place, 0.1, although the piece is now at 0.6: being visible again
  // does not bring back the link.
  EXPECT_NEAR(button_->GetPosition(hom::Placement::kAbsolute).x, 0.1f, 1e-5f);
  button_->Attach(piece_, &NoteEvent, &events_);
  button_->Update(0.1f);
  EXPECT_NEAR(button_->GetPosition(hom::Placement::kAbsolute).x, 0.6f, 1e-5f);
}

TEST_F(ItemManipulatorTest, WithoutHoverOrPressedPicturesTheNormalOneStays) {
  options_.icons = {"rot_off.png", "missing_over.png", "missing_click.png"};
  // A null callback is accepted; enter, press and click still change the state with nobody to
  // tell.
  button_->Attach(piece_, nullptr, nullptr);
  MoveMouse(kOpaque);
  button_->Update(0.1f);
  EXPECT_TRUE(button_->IsInside());
  EXPECT_EQ(Showing(), "rot_off.png");
  input::MouseManager::Instance().ButtonDown(0, 0);
  button_->Update(0.1f);
  EXPECT_TRUE(button_->IsPressed());
  EXPECT_EQ(Showing(), "rot_off.png");
  input::MouseManager::Instance().ButtonUp(0, 0);
  button_->Update(0.1f);
  EXPECT_EQ(Showing(), "rot_off.png");
}

TEST_F(ItemManipulatorTest, TheSystemOptionsChooseWhichButtonPresses) {
  // A press counts only when its index equals the primary one; the pairs cover both indices in
  // both roles.
  const struct {
    int primary;
    int pressed;
    bool counts;
  } cases[] = {{0, 0, true}, {0, 1, false}, {1, 1, true}, {1, 0, false}};
  input::MouseManager& mouse = input::MouseManager::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.primary << " " << c.pressed);
    options_.primaryButton = c.primary;
    button_->Attach(piece_, &NoteEvent, &events_);
    MoveMouse(kOpaque);
    mouse.ButtonDown(0, c.pressed);
    button_->Update(0.1f);
    EXPECT_EQ(button_->IsPressed(), c.counts);
    // Releases the same index that was pressed, then leaves and updates, so the next case starts
    // neither pressed nor inside.
    mouse.ButtonUp(0, c.pressed);
    MoveMouse(kAway);
    button_->Update(0.1f);
  }
}

TEST_F(ItemManipulatorTest, OutsideAMinigameTheHitTestReadsTheNormalPicturesPixels) {
  button_->Attach(piece_, &NoteEvent, &events_);
  button_->Update(0.1f);
  // The mouse is still parked at 0.9, so the answer comes from the point passed in and not from
  // the pointer.
  EXPECT_TRUE(button_->HitTest(kOpaque));
  EXPECT_FALSE(button_->HitTest(kTransparentCorner));
  EXPECT_FALSE(button_->HitTest(kAway));
  button_->SetVisible(false);
  EXPECT_FALSE(button_->HitTest(kOpaque));
}

TEST_F(ItemManipulatorTest, PicturesThatDoNotLoadLeaveTheButtonUndrawnAndNeverHit) {
  options_.icons = {"missing_off.png", "missing_over.png", "missing_click.png"};
  button_->Attach(piece_, &NoteEvent, &events_);
  // This point enters the button when its pictures load; here there are no pixels to be over, so
  // no event may come.
  MoveMouse(kOpaque);
  button_->Update(0.1f);
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(button_->HitTest(kOpaque));
  graphics_.Clear();
  button_->Draw(button_->GetPosition(hom::Placement::kAbsolute), Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
}

}  // namespace
