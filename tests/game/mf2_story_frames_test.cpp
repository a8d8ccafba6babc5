// Where the story's panel shows, as a player sees it in the running program: the bell's ringing
// begins chapter two, whose slide from the tower to the study runs with no story frame or caption
// over it (the chapter's film comes after the slide).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/story/hom_chapter.h"
#include "hom/transitions/hom_room_transition_pan.h"
#include "tests/game/chapter_player.h"
#include "tests/game/kept_shots.h"
#include "tests/game/room_player.h"
#include "tests/game/window_size_fixture.h"
#include "graphics/graphics.h"
#include "tests/support/game_player.h"
#include "tools/sample_content/chapter_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

constexpr int kStoryFramesWait = 2000;

hom::HOMGameTransitionPan* TowerToStudySlide() {
  MF2GameState* game = GameScreen();
  if (!game || game->GetFromTransition() || !game->GetRoom() || game->GetRoom()->GetName() != "study") return nullptr;
  return dynamic_cast<hom::HOMGameTransitionPan*>(game->GetToTransition());
}

bool StoryPanelShows() {
  const ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("story");
  return panel && panel->IsVisible();
}

class MF2StoryFramesTest : public SampleGameAtSizeFixture {};

TEST_P(MF2StoryFramesTest, NoStoryFrameLiesOverTheSlideFromTheTowerToTheStudy) {
  std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  GameScreen()->GoToRoom("tower", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(*app, "tower"));
  const Vec2 bell = PlaceCentre(sample::kBellPlace);
  ASSERT_TRUE(HoverOver(*app, "tower_bell", bell));
  ClickAt(*app, bell);
  // A click skips the bell's scene to its end, which starts the chapter.
  ClickAt(*app, Vec2(0.3f, 0.5f));
  for (int frame = 0; frame < kStoryFramesWait && !TowerToStudySlide(); ++frame) ASSERT_TRUE(app->Tick());
  ASSERT_NE(TowerToStudySlide(), nullptr) << "the study slides in";
  int framesWithStory = 0, slideFrames = 0;
  std::unique_ptr<ScreenshotRequest> shot;
  while (TowerToStudySlide() && slideFrames < kStoryFramesWait) {
    ++slideFrames;
    framesWithStory += StoryPanelShows();
    if (!shot && TowerToStudySlide()->GetProgress() < 0.6f) {
      shot = TakeScreenshot(*app);
      ASSERT_NE(shot, nullptr);
    } else {
      ASSERT_TRUE(app->Tick());
    }
  }
  EXPECT_EQ(framesWithStory, 0) << "of " << slideFrames << " frames of the slide";
  ASSERT_NE(shot, nullptr);
  KeptShots("story", SizeName()).Keep(*shot, "tower_to_study");
  // Where the story's dark text frame would lie, on the tower's side: the tower's green wall.
  const uint32_t wall = PixelAt(*shot, RoomPixel(220.0f, 500.0f));
  EXPECT_GT(wall >> 8 & 0xFF, 60u) << std::hex << "0x" << wall << ": the story's frame lies over the slide";
  // The chapter's film follows the slide.
  for (int frame = 0; frame < kStoryFramesWait && !StoryPanelShows(); ++frame) ASSERT_TRUE(app->Tick());
  EXPECT_TRUE(StoryPanelShows()) << "the chapter's film plays once the study has come";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

RVL_AT_EACH_WINDOW_SIZE(MF2StoryFramesTest);

}  // namespace
