// The door between the hall and the study in the running program: a player going through it
// sees the study spread in three ink blots, placed at its door, at the scale on its desk and at
// its wall map, each shedding drops of ink from its rim, over the picture of the hall; beyond the
// blots the hall still shows; then the study is entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ios>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_data.h"
#include "game/mf2_game_state.h"
#include "game/mf2_room_transitions.h"
#include "graphics/graphics.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/transitions/hom_room_transition_inkblot.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/room_artwork.h"
#include "vfx/effects/vfx_splashtrans.h"

namespace {

constexpr const char* kInkRecord = "into_study";
// The entered study's items the blots land on, in the record's order.
const std::vector<std::string> kInkedItems = {"hall_door", "study_scales", "wall_map"};
// The right of the screen, in pixels of the rooms, far from every blot while they are young, and
// the spacing of the points checked there.
constexpr float kBeyondLeft = 1160.0f;
constexpr float kBeyondRight = 1340.0f;
constexpr float kBeyondTop = 40.0f;
constexpr float kBeyondBottom = 600.0f;
constexpr float kBeyondStep = 45.0f;
// The points round the middle of the door's blot, in pixels of the rooms, checked inside it.
constexpr float kInsideReach = 60.0f;
constexpr float kInsideStep = 15.0f;
// A channel difference by which the two rooms clearly differ at a point.
constexpr int kRoomsDiffer = 48;

MF2RoomTransitionInkblot* DoorInk() {
  MF2GameState* screen = GameScreen();
  return screen ? dynamic_cast<MF2RoomTransitionInkblot*>(screen->GetToTransition()) : nullptr;
}

// The largest difference of a colour channel between two pixels.
int InkChannelDistance(uint32_t a, uint32_t b) {
  int largest = 0;
  for (const int shift : {16, 8, 0}) {
    const int difference = static_cast<int>(a >> shift & 0xFFu) - static_cast<int>(b >> shift & 0xFFu);
    largest = std::max(largest, std::abs(difference));
  }
  return largest;
}

class MF2InkblotDoorTest : public SampleGameFixture {};

TEST_F(MF2InkblotDoorTest, TheHallsDoorSpreadsTheStudyInThreeInkBlotsAndArrives) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  const std::unique_ptr<ScreenshotRequest> hall = TakeScreenshot(*app);
  ASSERT_NE(hall, nullptr);

  ASSERT_TRUE(HoverOver(*app, "study_door", PlaceCentre(sample::kStudyDoorPlace)));
  ClickAt(*app, PlaceCentre(sample::kStudyDoorPlace));
  ASSERT_TRUE(TickUntilPuzzle(*app, [] { return DoorInk() != nullptr && DoorInk()->GetInfo() != nullptr; }))
      << "the door plays the ink blots";
  MF2RoomTransitionInkblot& ink = *DoorInk();
  EXPECT_EQ(ink.GetInfo()->Name, kInkRecord);
  ASSERT_TRUE(TickUntilPuzzle(*app, [] { return DoorInk() && DoorInk()->GetPendingBlotCount() == 0; }))
      << "every blot lands";
  ASSERT_EQ(DoorInk(), &ink);
  ASSERT_FLOAT_EQ(ink.GetSnapshotAlpha(), 1.0f) << "the hall's picture has not begun to fade";
  EXPECT_EQ(GameScreen()->GetRoom()->GetName(), "study");

  // The blots are placed at the middles of the study's items; each sheds drops of ink.
  const hom::HOMRoomTransitionSplash& splash = *ink.GetSplash();
  ASSERT_EQ(splash.GetPrimitives().size(), kInkedItems.size());
  std::multiset<std::string> inked;
  const vfx::VFXSplashPrimitive* doorBlot = nullptr;
  for (const std::unique_ptr<vfx::VFXSplashPrimitive>& blot : splash.GetPrimitives()) {
    for (const std::string& name : kInkedItems) {
      const hom::HOMItem* item = RoomItem(name.c_str());
      ASSERT_NE(item, nullptr) << name;
      if ((blot->GetPosition() - item->GetCenter(hom::Placement::kAbsolute)).Length() > 1e-4f) continue;
      inked.insert(name);
      if (name == kInkedItems.front()) doorBlot = blot.get();
    }
  }
  EXPECT_EQ(inked, std::multiset<std::string>(kInkedItems.begin(), kInkedItems.end()));
  ASSERT_NE(doorBlot, nullptr);
  EXPECT_EQ(splash.GetEmitterCount(), kInkedItems.size()) << "each blot sheds drops of ink";

  // Inside the door's blot the study shows, beyond the blots the hall still does. A blot's picture
  // spreads from its place as its top-left corner; the points checked inside lie round the middle
  // of the door's blot as this frame drew it, well within its ragged rim and its drops.
  const std::unique_ptr<ScreenshotRequest> inking = TakeScreenshot(*app);
  ASSERT_NE(inking, nullptr);
  Vec2 blotTopLeft, blotBottomRight;
  doorBlot->GetRect(&blotTopLeft, &blotBottomRight);
  const Vec2 blotMiddle = (blotTopLeft + blotBottomRight) * 0.5f;
  std::vector<Vec2> inside, beyond;
  for (float dy = -kInsideReach; dy <= kInsideReach; dy += kInsideStep) {
    for (float dx = -kInsideReach; dx <= kInsideReach; dx += kInsideStep) {
      const Vec2 point = blotMiddle + RoomPixel(dx, dy);
      if (doorBlot->HitTest(point)) inside.push_back(point);
    }
  }
  for (float y = kBeyondTop; y <= kBeyondBottom; y += kBeyondStep) {
    for (float x = kBeyondLeft; x <= kBeyondRight; x += kBeyondStep) {
      if (!splash.HitTest(RoomPixel(x, y))) beyond.push_back(RoomPixel(x, y));
    }
  }
  ASSERT_FALSE(inside.empty());
  ASSERT_FALSE(beyond.empty());

  ASSERT_TRUE(WaitForRoom(*app, "study")) << "the study is entered";
  EXPECT_EQ(DoorInk(), nullptr) << "the transition has ended";
  const std::unique_ptr<ScreenshotRequest> study = TakeScreenshot(*app);
  ASSERT_NE(study, nullptr);
  // Only points where the two rooms differ clearly tell which one shows: there the transition's
  // pixel is nearer the room that shows than the other (the study's water light moves meanwhile).
  const auto expectShows = [&](const std::vector<Vec2>& points, const ScreenshotRequest& shown,
                               const ScreenshotRequest& hidden, const char* what) {
    int differing = 0;
    for (const Vec2& point : points) {
      if (InkChannelDistance(PixelAt(*hall, point), PixelAt(*study, point)) < kRoomsDiffer) continue;
      ++differing;
      const uint32_t drawn = PixelAt(*inking, point);
      EXPECT_LT(InkChannelDistance(drawn, PixelAt(shown, point)), InkChannelDistance(drawn, PixelAt(hidden, point)))
          << what << " at " << point.x << "," << point.y << ": " << std::hex << drawn << " for "
          << PixelAt(shown, point) << ", not " << PixelAt(hidden, point);
    }
    EXPECT_GT(differing, 0) << "the rooms differ somewhere " << what;
  };
  expectShows(inside, *study, *hall, "inside the door's blot");
  expectShows(beyond, *hall, *study, "beyond the blots");
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

}  // namespace
