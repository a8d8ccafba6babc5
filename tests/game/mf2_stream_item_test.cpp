// The tower's lantern is a stream item playing its generated clip inside the room: once the
// player is in the tower the clip is open and drawn in the lantern's place, each screenshot of the
// place showing one of the clip's pictures, and a later one another picture, as the clip plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "graphics/graphics.h"
#include "graphics/theora_stream.h"
#include "hom/items/kinds/hom_item_stream.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/chapter_artwork.h"

namespace {

// How far a channel of a drawn clip pixel may lie from the generated picture: the clip is
// compressed and its colours pass through YUV.
constexpr int kClipTolerance = 24;
// A later picture counts as another one when its glass differs by this much in a channel.
constexpr int kClipChange = 48;
// Frames between the screenshots of the playing clip, and the bound on them.
constexpr int kFramesBetweenShots = 10;
constexpr int kShotBound = 300;

struct ClipPoint {
  int x;
  int y;
};
// Points of the clip's picture inside flat areas: the niche's corners, the glass around the
// flame, the flame's middle.
constexpr ClipPoint kNichePoints[] = {{8, 8}, {120, 8}, {8, 152}, {120, 152}};
constexpr ClipPoint kGlassPoints[] = {{46, 70}, {82, 70}, {46, 120}, {82, 120}};
constexpr ClipPoint kFlamePoint{64, 102};

// The screen point, in fractions of the screen, of the middle of a clip pixel drawn in the
// lantern's place.
Vec2 ScreenPoint(const ClipPoint& point) {
  return Vec2((static_cast<float>(sample::kLanternPlace.x + point.x) + 0.5f) / sample::kScreenWidth,
              (static_cast<float>(sample::kLanternPlace.y + point.y) + 0.5f) / sample::kScreenHeight);
}

int ShotChannel(uint32_t rgb, int channel) { return static_cast<int>((rgb >> (16 - 8 * channel)) & 0xFFu); }

int ChannelDistance(uint32_t shot, uint32_t picture) {
  int largest = 0;
  for (int channel = 0; channel < 3; ++channel) {
    largest = std::max(largest, std::abs(ShotChannel(shot, channel) - ShotChannel(picture, channel)));
  }
  return largest;
}

std::vector<ClipPoint> AllClipPoints() {
  std::vector<ClipPoint> points(std::begin(kNichePoints), std::end(kNichePoints));
  points.insert(points.end(), std::begin(kGlassPoints), std::end(kGlassPoints));
  points.push_back(kFlamePoint);
  return points;
}

// The clip's pictures as the generator draws them, as 0xRRGGBB.
std::vector<std::vector<uint32_t>> ClipPictures() {
  std::vector<std::vector<uint32_t>> pictures;
  for (int frame = 0; frame < sample::kLanternClipFrames; ++frame) {
    pictures.push_back(sample::DrawLanternClipFrame(frame, sample::kLanternClipFrames).ToArgb());
  }
  return pictures;
}

uint32_t PictureAt(const std::vector<uint32_t>& picture, const ClipPoint& point) {
  return picture[static_cast<size_t>(point.y) * sample::kLanternPlace.width + static_cast<size_t>(point.x)] &
         0x00FFFFFFu;
}

// How far the shot's lantern lies from the clip picture that fits it best, in the largest channel
// difference over the points.
int DistanceToClosestPicture(const ScreenshotRequest& shot, const std::vector<std::vector<uint32_t>>& pictures) {
  int best = 255;
  for (const std::vector<uint32_t>& picture : pictures) {
    int distance = 0;
    for (const ClipPoint& point : AllClipPoints()) {
      distance = std::max(distance, ChannelDistance(PixelAt(shot, ScreenPoint(point)), PictureAt(picture, point)));
    }
    best = std::min(best, distance);
  }
  return best;
}

int GlassChange(const ScreenshotRequest& first, const ScreenshotRequest& later) {
  int change = 0;
  for (const ClipPoint& point : kGlassPoints) {
    change = std::max(change, ChannelDistance(PixelAt(first, ScreenPoint(point)), PixelAt(later, ScreenPoint(point))));
  }
  return change;
}

class MF2StreamItemTest : public SampleGameFixture {};

TEST_F(MF2StreamItemTest, TheTowersLanternPlaysItsClipInItsPlace) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  GameScreen()->GoToRoom("tower", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(*app, "tower"));

  auto* lantern = dynamic_cast<hom::HOMItemStream*>(RoomItem("tower_lantern"));
  ASSERT_NE(lantern, nullptr) << "the room's layer makes a stream item";
  ASSERT_NE(lantern->GetStream(), nullptr) << "the shown item has opened its clip";
  EXPECT_TRUE(lantern->GetStream()->HasClip());
  EXPECT_TRUE(lantern->GetStream()->IsLooping());
  EXPECT_NEAR(lantern->GetStream()->GetDuration(), 2.0f, 0.1f);
  EXPECT_FALSE(lantern->CanClick());

  const std::vector<std::vector<uint32_t>> pictures = ClipPictures();
  const std::unique_ptr<ScreenshotRequest> first = TakeScreenshot(*app);
  ASSERT_NE(first, nullptr);
  EXPECT_LE(DistanceToClosestPicture(*first, pictures), kClipTolerance) << "the lantern's place shows the clip";

  // The clip plays on: a later shot shows another of its pictures.
  std::unique_ptr<ScreenshotRequest> later;
  for (int shot = 0; shot < kShotBound; ++shot) {
    TickFrames(*app, kFramesBetweenShots);
    later = TakeScreenshot(*app);
    ASSERT_NE(later, nullptr);
    if (GlassChange(*first, *later) > kClipChange) break;
  }
  EXPECT_GT(GlassChange(*first, *later), kClipChange) << "the clip's glass never changed";
  EXPECT_LE(DistanceToClosestPicture(*later, pictures), kClipTolerance) << "and still shows the clip";
  EXPECT_TRUE(lantern->GetStream()->HasFrame());

  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

}  // namespace
