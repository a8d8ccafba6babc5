// The tower's weather and watchers in the running program: the snow already falls when the room
// shows, a lightning strike lights the opening's sky with its flash and draws bright bolts, the
// bell rope hangs slack from its hook to the bell and swings when clicked, and the owl's pupils
// follow the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_eyes.h"
#include "hom/items/kinds/hom_item_lightning.h"
#include "hom/items/kinds/hom_item_softbody.h"
#include "hom/rooms/hom_room.h"
#include "tests/game/room_player.h"
#include "tests/game/effect_watch.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/chapter_artwork.h"
#include "tools/sample_content/tower_effects_artwork.h"
#include "vfx/effects/lightning.h"
#include "vfx/effects/sfx_softbody.h"
#include "vfx/effects/vfx_snow.h"

namespace {

// Seconds of game time within which a strike must come; the file's pauses last two to five.
constexpr float kStrikeBound = 10.0f;
constexpr float kLookBound = 5.0f;
// Pixels by which the rope's middle hangs below the line between its ends, and by which a click
// swings it sideways at the least: a taut bar does neither.
constexpr float kLeastRopeSag = 10.0f;
constexpr float kLeastRopeSwing = 10.0f;
// A bolt's core is brighter in red and green than any part of the lit sky.
constexpr int kBoltBrightness = 170;

Vec2 TowerPoint(float x, float y) { return Vec2(x / sample::kScreenWidth, y / sample::kScreenHeight); }

hom::HOMRoom* Tower() { return GameScreen() ? GameScreen()->GetRoom() : nullptr; }

int LiveFlakes(const vfx::VFXSnow& snow) {
  int live = 0;
  for (const auto& layer : snow.GetLayers()) live += layer->GetLiveCount();
  return live;
}

// The wall right of the bell rope and left of the lantern, where only the snow moves.
std::vector<Vec2> SnowyWall() {
  std::vector<Vec2> points = GridPoints(1200, 0, 1360, 640, 6);
  const std::vector<Vec2> left = GridPoints(0, 0, 180, 640, 6);
  points.insert(points.end(), left.begin(), left.end());
  return points;
}

// The lit sky as the generator draws it, at a point of the opening's picture.
uint32_t FlashPictureAt(int x, int y) {
  for (const sample::Picture& picture : sample::DrawTowerEffectPictures()) {
    if (picture.path != "rooms/tower_flash.png") continue;
    return picture.canvas.ToArgb()[static_cast<size_t>(y * picture.canvas.Width() + x)] & 0xFFFFFFu;
  }
  return 0;
}

// Bright bolt pixels inside the opening.
int BoltPixels(const ScreenshotRequest& shot) {
  int bright = 0;
  for (const Vec2& point : GridPoints(sample::kTowerSkyPlace.x + 12, sample::kTowerSkyPlace.y + 12,
                                     sample::kTowerSkyPlace.x + sample::kTowerSkyPlace.width - 12,
                                     sample::kTowerSkyPlace.y + sample::kTowerSkyPlace.height - 12, 1)) {
    const uint32_t rgb = PixelAt(shot, point);
    bright += ((rgb >> 16) & 0xFFu) > kBoltBrightness && ((rgb >> 8) & 0xFFu) > kBoltBrightness;
  }
  return bright;
}

// Shapes the room's lightning may give its bolts.
constexpr int kShapesPerBolt = 300;
// What a bolt's strip reaches past its line, in pixels: its half thickness and the draw's jitter.
constexpr float kBoltReach = 3.0f + 2.0f;

// Points of the bolts that lie outside the opening's sky: many shapes of every bolt of the room's
// lightning file, made by a lightning tuned as the room's is.
int BoltPointsOutsideTheSky(const hom::HOMLightningController& controller) {
  const vfx::Lightning& tuned = *controller.GetLightning();
  vfx::Lightning shapes(0);
  shapes.mainAmplitude = tuned.mainAmplitude;
  shapes.amplitudeDecay = tuned.amplitudeDecay;
  shapes.branchChance = tuned.branchChance;
  shapes.branchSpread = tuned.branchSpread;
  shapes.branchLength = tuned.branchLength;
  int outside = 0;
  for (const hom::HOMLightningController::BOLT_INFO& bolt : controller.GetBolts()) {
    for (int shape = 0; shape < kShapesPerBolt; ++shape) {
      for (const vfx::Lightning::SEGMENT& segment : shapes.AddBolt(bolt.from, bolt.to)->segments) {
        for (const Vec2& end : {segment.from, segment.to}) {
          const float x = end.x * sample::kScreenWidth - static_cast<float>(sample::kTowerSkyPlace.x);
          const float y = end.y * sample::kScreenHeight - static_cast<float>(sample::kTowerSkyPlace.y);
          outside += sample::TowerSkyDistance(x, y) > -kBoltReach;
        }
      }
    }
  }
  return outside;
}

// A corner of the rope's mesh where it was last drawn, in fractions of the screen.
Vec2 RopeCorner(const vfx::SFXSoftbody& body, int column, int row) {
  const Vec2 point = body.GetPoint(column, row)->position * body.GetScale();
  return body.GetPosition() + Vec2(point.x * body.GetScaleVector().x, point.y * body.GetScaleVector().y);
}

// A point of the rope's top edge where it was last laid out, in fractions of the screen.
Vec2 RopePoint(const vfx::SFXSoftbody& body, int column) { return RopeCorner(body, column, 0); }

// How far the rope's middle hangs below the straight line between its two ends, in pixels.
float RopeSag(const vfx::SFXSoftbody& body) {
  const Vec2 first = RopePoint(body, 0);
  const Vec2 last = RopePoint(body, body.GetColumns() - 1);
  const Vec2 middle = RopePoint(body, body.GetColumns() / 2);
  const float along = (middle.x - first.x) / (last.x - first.x);
  return (middle.y - (first.y + along * (last.y - first.y))) * sample::kScreenHeight;
}

// The middle of the rope as it hangs and is drawn: halfway across its middle column, where its
// sag leaves it below the straight line between its ends.
Vec2 HangingRopeMiddle(const vfx::SFXSoftbody& body) {
  const int middle = body.GetColumns() / 2;
  return (RopeCorner(body, middle, 0) + RopeCorner(body, middle, body.GetRows() - 1)) * 0.5f;
}

class MF2TowerEffectsTest : public SampleGameFixture {};

TEST_F(MF2TowerEffectsTest, SnowFallsLightningStrikesTheRopeSwingsAndTheOwlWatches) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  GameScreen()->GoToRoom("tower", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(*app, "tower"));
  ASSERT_NE(Tower(), nullptr);

  // The entry's snow is already falling: live flakes at once, and the wall looks different half
  // a second later.
  const hom::HOMRoomFX* snowEffect = Tower()->FindEffect("snow");
  ASSERT_NE(snowEffect, nullptr) << "the tower's entry starts its snow";
  const auto* snow = static_cast<const vfx::VFXSnow*>(snowEffect->GetEffectObject());
  ASSERT_NE(snow, nullptr);
  EXPECT_GT(LiveFlakes(*snow), 0);
  const std::unique_ptr<ScreenshotRequest> first = TakeScreenshot(*app);
  ASSERT_NE(first, nullptr);
  TickFor(*app, 0.5f);
  const std::unique_ptr<ScreenshotRequest> later = TakeScreenshot(*app);
  ASSERT_NE(later, nullptr);
  EXPECT_GT(ChangedPoints(*first, *later, SnowyWall(), kEffectPixelChange), 0) << "the flakes fall";

  // A strike within ten seconds: the bolts on show light the opening with the flash layer.
  auto* lightning = dynamic_cast<hom::HOMItemLightning*>(RoomItem("tower_lightning"));
  ASSERT_NE(lightning, nullptr);
  ASSERT_NE(lightning->GetController(), nullptr);
  const vfx::Lightning* bolts = lightning->GetController()->GetLightning();
  ASSERT_NE(bolts, nullptr) << "the lightning file loads";
  ASSERT_FALSE(lightning->GetController()->GetBolts().empty());
  EXPECT_EQ(BoltPointsOutsideTheSky(*lightning->GetController()), 0)
      << "every bend and branch of a bolt stays in the opening's sky, off the wall round it";
  hom::HOMItem* flash = RoomItem("tower_flash");
  ASSERT_NE(flash, nullptr);
  const Vec2 litPoint = TowerPoint(sample::kTowerSkyPlace.x + 25.0f, sample::kTowerSkyPlace.y + 280.0f);
  const uint32_t litSky = FlashPictureAt(25, 280);
  std::unique_ptr<ScreenshotRequest> strike;
  ASSERT_TRUE(TickUntilWithin(*app, kStrikeBound, [&] {
    if (!bolts->HasVisibleBolts()) return false;
    strike = TakeScreenshot(*app);
    return strike && flash->IsVisible() && ChannelDistance(PixelAt(*strike, litPoint), litSky) <= kEffectPixelChange;
  }))
      << "a strike shows its flash within ten seconds";
  EXPECT_GT(BoltPixels(*strike), 0) << "the bolts are drawn bright over the lit sky";

  // The rope hangs from the hook's middle toward the bell, and a click on it swings it.
  auto* rope = dynamic_cast<hom::HOMItemRope*>(RoomItem("tower_rope"));
  hom::HOMItem* hook = RoomItem("rope_hook");
  ASSERT_NE(rope, nullptr);
  ASSERT_NE(hook, nullptr);
  vfx::SFXSoftbody& body = rope->GetSoftbody();
  ASSERT_TRUE(body.IsBuilt()) << "the rope's description loads";
  const Vec2 hookCentre = hook->GetPosition(hom::Placement::kAbsolute) + hook->GetSize() * 0.5f;
  const Vec2 firstPoint = rope->GetPosition(hom::Placement::kAbsolute) + body.GetFirstPoint();
  EXPECT_NEAR(firstPoint.x, hookCentre.x, 1e-4f);
  EXPECT_NEAR(firstPoint.y, hookCentre.y, 1e-4f);
  EXPECT_GT(RopeSag(body), kLeastRopeSag) << "the rope hangs slack between the hook and the bell";
  // The player clicks the rope where it hangs, not the line between its ends.
  const Vec2 onRope = HangingRopeMiddle(body);
  EXPECT_LT(body.GetClickCounter().remaining, 0.0f) << "still before the click";
  ASSERT_TRUE(HoverOver(*app, "tower_rope", onRope)) << "the pointer over the hanging rope finds it";
  const Vec2 restingMiddle = RopePoint(body, body.GetColumns() / 2);
  ClickAt(*app, onRope);
  EXPECT_GE(body.GetClickCounter().remaining, 0.0f) << "the click starts the rope's click forces";
  float swing = 0.0f;
  TickUntilWithin(*app, 1.0f, [&] {
    const Vec2 middle = RopePoint(body, body.GetColumns() / 2);
    swing = std::max(swing, std::fabs(middle.x - restingMiddle.x) * sample::kScreenWidth);
    return false;
  });
  EXPECT_GT(swing, kLeastRopeSwing) << "and the rope swings";

  // The owl's pupils look toward the pointer: left of it, then right of it.
  auto* owl = dynamic_cast<hom::HOMItemEyes*>(RoomItem("tower_owl_eyes"));
  ASSERT_NE(owl, nullptr);
  ASSERT_EQ(owl->GetEyes().GetEyeOffsets().size(), 2u) << "the owl has two eyes";
  MoveTo(*app, TowerPoint(100.0f, 90.0f));
  EXPECT_TRUE(TickUntilWithin(*app, kLookBound, [owl] { return owl->GetEyes().GetCurrentOffset().x < 0.0f; }))
      << "the pupils look left";
  MoveTo(*app, TowerPoint(1300.0f, 90.0f));
  EXPECT_TRUE(TickUntilWithin(*app, kLookBound, [owl] { return owl->GetEyes().GetCurrentOffset().x > 0.0f; }))
      << "the pupils look right";

  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

}  // namespace
