// Touch scrolling of the room: held still by busy item handles, off while zoomed in, made once
// by the system options.

#include "hom/input/hom_touch_scroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/frame_timer.h"
#include "graphics/screen.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/app_fakes.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_items.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"

namespace {

using hom::HOMDragTracker;
using hom::HOMTouchScroll;

// Options counting the scrollers they make.
class CountingOptions : public hom::HOMSysOpt {
 public:
  std::unique_ptr<HOMTouchScroll> CreateTouchScroll() override {
    ++made;
    return HOMSysOpt::CreateTouchScroll();
  }
  int made = 0;
};

// A scroller over content twice the screen's size in a running application, the mouse at the
// centre, and a room with a box whose item handle the test may press.
class HOMTouchScrollTest : public ::testing::Test {
 protected:
  HOMTouchScrollTest() {
    g_screen.inverseWidth = 1.0f / 1366.0f;
    g_screen.inverseHeight = 1.0f / 768.0f;
    timer_.SetSmoothing(0.0f);
    HOMDragTracker::UseFrameTimer(&timer_);
    tracker_.Startup();
    room_.SetDetached(true);
    room_.SetPixelSize(800, 600);
    box_.Init("box", "", 400, 300, 80, 60, 2, "");
    box_.SetActive(true);
    scroll_.SetBounds(Vec2(0.0f, 0.0f), Vec2(2.0f, 2.0f));
    mouse().MouseMove(0, Vec2(0.5f, 0.5f));
    // Any framework code an earlier test ran may have made the process's scroller.
    HOMTouchScroll::ResetInstance();
  }
  ~HOMTouchScrollTest() override {
    tracker_.RemoveHandle(handle_);
    tracker_.Shutdown();
    HOMDragTracker::UseFrameTimer(nullptr);
    mouse().ButtonUp(0, 0);
    mouse().MouseMove(0, Vec2());
    HOMTouchScroll::ResetInstance();
    g_screen.inverseWidth = 0.0f;
    g_screen.inverseHeight = 0.0f;
  }

  static input::MouseManager& mouse() { return input::MouseManager::Instance(); }

  void Frame() {
    clock_.now += 0.02;
    timer_.Update();
    scroll_.Update(timer_.GetDeltaTime());
  }

  // Presses the box through an item handle of the room: the handle is busy from then on.
  void PressBox() {
    room_.SetPointerItem(0, &box_);
    handle_ = tracker_.AddRoomHandle(&room_, hom::ReleaseLookup::kByMode);
    Vec2 position;
    hom::HOMItem* item = nullptr;
    tracker_.Update(handle_, &position, &item, 0, nullptr, nullptr, 0);
    mouse().ButtonDown(0, 0);
    clock_.now += 0.02;
    timer_.Update();
    tracker_.Update(handle_, &position, &item, 0, nullptr, nullptr, 0);
  }

  FakeGameApp app_{new FakeWindowHandler(1366, 768, 1366, 768)};
  CountingOptions options_;
  HOMDragTracker& tracker_ = HOMDragTracker::Instance();
  FakeClock clock_;
  FrameTimer timer_{clock_};
  hom::HOMRoom room_;
  FakeItem box_{&room_};
  int32_t handle_ = 0;
  HOMTouchScroll scroll_{mouse(), timer_};
  RecordingGraphics graphics_;
};

TEST_F(HOMTouchScrollTest, ADragMovesTheViewUntilAnItemHandleIsPressedThenItCoasts) {
  scroll_.OnPress(0, Vec2(0.5f, 0.5f));
  Frame();
  scroll_.OnDrag(Vec2(0.5f, 0.5f), Vec2(0.4f, 0.5f));
  EXPECT_NEAR(scroll_.GetOffset().x, 0.1f, 1e-6f);
  Frame();

  PressBox();
  ASSERT_TRUE(tracker_.IsAnyHandleBusy());
  Frame();
  EXPECT_TRUE(scroll_.IsBlocked());
  const Vec2 before = scroll_.GetOffset();
  scroll_.OnDrag(Vec2(0.4f, 0.5f), Vec2(0.3f, 0.5f));
  EXPECT_EQ(scroll_.GetOffset(), before);
  EXPECT_EQ(scroll_.GetState(), TouchScroll::kCoasting);
  EXPECT_GT(scroll_.GetVelocity().x, 0.0f);
  // Blocked, the scroller stands still.
  Frame();
  EXPECT_EQ(scroll_.GetOffset(), before);
}

TEST_F(HOMTouchScrollTest, ZoomedInBeyondTheLimitItNeitherDragsNorDrawsItsBars) {
  const struct {
    float zoom;
    bool works;
  } cases[] = {{1.0f, true}, {1.00001f, true}, {1.5f, false}};
  scroll_.SetZoomLimits(1.0f, 2.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    scroll_.Reset();
    scroll_.ZoomTo(c.zoom, true, false);
    EXPECT_EQ(scroll_.IsEnabled(), c.works);
    graphics_.Clear();
    scroll_.Draw();
    EXPECT_EQ(!graphics_.Draws().empty(), c.works);
    scroll_.OnPress(0, Vec2(0.5f, 0.5f));
    EXPECT_EQ(scroll_.GetState() == TouchScroll::kDragging, c.works);
  }
}

TEST_F(HOMTouchScrollTest, ADragPassesItsThresholdAtTwentyFivePixelHeightsOfSquaredDistance) {
  EXPECT_FALSE(scroll_.IsDragBeyondThreshold());  // not dragging
  scroll_.OnPress(0, Vec2(0.5f, 0.5f));
  const float threshold = 25.0f / 768.0f;
  const struct {
    float squared;
    bool beyond;
  } cases[] = {{threshold * 0.99f, false}, {threshold * 1.01f, true}};
  for (const auto& c : cases) {
    mouse().MouseMove(0, Vec2(0.5f + std::sqrt(c.squared), 0.5f));
    EXPECT_EQ(scroll_.IsDragBeyondThreshold(), c.beyond) << c.squared;
  }
  scroll_.Stop();
  EXPECT_EQ(scroll_.GetState(), TouchScroll::kIdle);
  EXPECT_FALSE(scroll_.IsDragBeyondThreshold());
}

TEST_F(HOMTouchScrollTest, ARequestedResetRunsAtTheNextFreeUpdate) {
  scroll_.SetZoomLimits(1.0f, 2.0f);
  scroll_.SetOffset(Vec2(0.3f, 0.3f));
  scroll_.RequestReset(true);
  PressBox();
  Frame();
  EXPECT_TRUE(scroll_.IsResetRequested());  // held still by the pressed handle
  mouse().ButtonUp(0, 0);
  tracker_.RemoveHandle(handle_);
  Frame();
  EXPECT_FALSE(scroll_.IsResetRequested());
  EXPECT_EQ(scroll_.GetOffset(), Vec2(0.0f, 0.0f));
}

TEST_F(HOMTouchScrollTest, TheSystemOptionsMakeTheScrollerOnceARun) {
  HOMTouchScroll* first = HOMTouchScroll::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(HOMTouchScroll::Instance(), first);
  EXPECT_EQ(options_.made, 1);
  // It starts over the screen, at zoom 1, within its zoom limits.
  EXPECT_EQ(first->GetMaxOffset(), Vec2(0.0f, 0.0f));
  first->ZoomTo(5.0f, true, false);
  EXPECT_EQ(first->GetZoom(), 2.0f);
  HOMTouchScroll::ResetInstance();
  EXPECT_NE(HOMTouchScroll::Instance(), nullptr);
  EXPECT_EQ(options_.made, 2);
}

}  // namespace
