// The glint the key makes on the box, an effect item made after the hall has loaded, lies over the
// box at 1920 x 1080 and at 1280 x 720 where the 1366 x 768 hall puts it, scaled.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_effect.h"
#include "hom/rooms/hom_room.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/room_artwork.h"

namespace {

struct GlintScreen {
  int width;
  int height;
};

// Pixels the glint may lie off the scaled place: the item's rectangle is truncated to whole pixels.
constexpr float kGlintPixelSlack = 2.0f;

// The effect the combination made at the box: it follows the box and hangs from no parent.
hom::HOMItemEffect* BoxGlint() {
  hom::HOMItem* box = RoomItem("box");
  if (!box) return nullptr;
  for (hom::HOMItem* item : GameScreen()->GetRoom()->GetItems()) {
    auto* effect = dynamic_cast<hom::HOMItemEffect*>(item);
    if (effect && effect->GetName() == "glint" && effect->GetFollowedItem() == box && !effect->GetParent()) {
      return effect;
    }
  }
  return nullptr;
}

class MF2GlintPlaceTest : public SampleGameFixture, public ::testing::WithParamInterface<GlintScreen> {
 protected:
  void SetUp() override {
    SampleGameFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The virtual display is 1920 x 1080: full screen fills it; the other size plays in a window.
    if (GetParam().width == 1920) return;
    std::ofstream config("config.ini", std::ios::app);
    config << "Config.ForceWidth = " << GetParam().width << "\nConfig.ForceHeight = " << GetParam().height << "\n";
    ASSERT_TRUE(config.good());
  }
};

TEST_P(MF2GlintPlaceTest, TheKeysGlintLiesOverTheBox) {
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(Collect(*app, "key", sample::kKeyPlace));
  ASSERT_NO_FATAL_FAILURE(UseOn(*app, "key", "box", sample::kBoxPlace));
  const hom::HOMItemEffect* glint = BoxGlint();
  ASSERT_NE(glint, nullptr) << "the key on the box makes its glint";

  const float width = static_cast<float>(GetParam().width);
  const float height = static_cast<float>(GetParam().height);
  const float scaleX = width / sample::kScreenWidth, scaleY = height / sample::kScreenHeight;
  const Vec2 position = glint->GetPosition(hom::Placement::kAbsolute);
  const Vec2 size = glint->GetSize();
  EXPECT_NEAR(position.x * width, sample::kBoxPlace.x * scaleX, kGlintPixelSlack);
  EXPECT_NEAR(position.y * height, sample::kBoxPlace.y * scaleY, kGlintPixelSlack);
  EXPECT_NEAR(size.x * width, sample::kBoxPlace.width * scaleX, kGlintPixelSlack);
  EXPECT_NEAR(size.y * height, sample::kBoxPlace.height * scaleY, kGlintPixelSlack);
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MF2GlintPlaceTest, ::testing::Values(GlintScreen{1920, 1080}, GlintScreen{1280, 720}),
                         [](const ::testing::TestParamInfo<GlintScreen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
