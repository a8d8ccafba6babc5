// Where the story's panel shows, as a player sees it in the running program: the bell's ringing
// begins chapter two, whose slide from the tower to the study runs with no story frame or caption
// over it (the chapter's film comes after the slide); the portrait's story skipped, its summary
// shows with no caption of the story over it in any frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "app/flow/game_flow_manager.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_story_summary.h"
#include "hom/rooms/hom_room.h"
#include "hom/story/hom_chapter.h"
#include "hom/story/hom_story.h"
#include "hom/transitions/hom_room_transition_pan.h"
#include "tests/game/chapter_player.h"
#include "tests/game/effect_watch.h"
#include "tests/game/kept_shots.h"
#include "tests/game/room_player.h"
#include "tests/game/window_size_fixture.h"
#include "graphics/graphics.h"
#include "tests/support/game_player.h"
#include "tools/sample_content/chapter_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/story_artwork.h"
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

// The story's caption, its text frame, is on the screen.
bool StoryCaptionShows() {
  const ui::UIWidget* caption = HOMStory::Instance().GetTextContainer();
  return StoryPanelShows() && caption && caption->IsVisibleInTree();
}

// Some frame of the story's panel (the picture's frame, the caption, the text frame) is on the
// screen, found by name: the story manager forgets its panel once the story has stopped.
bool AStoryFrameShows() {
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("story");
  for (const char* name : {"story_main_frame", "story_text2", "story_text_container"}) {
    const ui::UIWidget* frame = panel ? panel->FindWidget(name) : nullptr;
    if (frame && frame->IsVisibleInTree()) return true;
  }
  return false;
}

std::unique_ptr<ScreenshotRequest> g_summaryShot;

void KeepSummaryShot(ScreenshotRequest* request) {
  g_summaryShot = std::make_unique<ScreenshotRequest>();
  g_summaryShot->width = request->width;
  g_summaryShot->height = request->height;
  g_summaryShot->pixelBytes = request->pixelBytes;
  g_summaryShot->pixels = std::move(request->pixels);
}

// The summary's frames counted: the first so many after it shows.
constexpr int kSummaryFrames = 60;
// The frame of the summary shot, while the story's bars are still leaving.
constexpr int kSummaryShotFrame = 3;

TEST_P(MF2StoryFramesTest, NoCaptionOfTheSkippedPortraitStoryLiesOverItsSummary) {
  std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  const std::unique_ptr<ScreenshotRequest> hall = TakeScreenshot(*app);
  ASSERT_NE(hall, nullptr);
  const Vec2 portrait = PlaceCentre(sample::kPortraitPlace);
  ASSERT_TRUE(HoverOver(*app, "hall_portrait", portrait));
  ClickAt(*app, portrait);
  HOMStory& story = HOMStory::Instance();
  for (int frame = 0; frame < kStoryFramesWait && !StoryCaptionShows(); ++frame) ASSERT_TRUE(app->Tick());
  ASSERT_TRUE(StoryCaptionShows()) << "the portrait tells its story";
  // The skip button rides on the bottom bar: it is pressed once the bar has come to rest.
  const ui::UIWidget* bar = story.GetPanel() ? story.GetPanel()->FindWidget("panel_bottom") : nullptr;
  ASSERT_NE(bar, nullptr);
  for (int frame = 0; frame < kStoryFramesWait && bar->GetMoverCount() > 0; ++frame) ASSERT_TRUE(app->Tick());
  ASSERT_NE(story.GetSkipButton(), nullptr);
  // Each frame as it is about to be drawn, from the skip's click until the summary has shown for
  // a while, the story's bars long gone.
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  int summaryFrames = 0, framesWithStory = 0;
  g_summaryShot.reset();
  flow.SetFrameLook([&] {
    if (!PopupVisible(hom::HOMStorySummaryPopup::kName)) return false;
    ++summaryFrames;
    framesWithStory += AStoryFrameShows();
    if (summaryFrames != kSummaryShotFrame || !Graphics::Instance()) return false;
    Graphics::Instance()->RequestScreenshot("shot", ScreenshotRequest::kKeepPixels, &KeepSummaryShot, 0);
    return true;
  });
  Click(*app, story.GetSkipButton());
  for (int frame = 0; frame < kStoryFramesWait && summaryFrames < kSummaryFrames; ++frame) {
    if (!app->Tick()) break;
  }
  flow.SetFrameLook(nullptr);
  ASSERT_GE(summaryFrames, kSummaryFrames) << "a skipped story with a summary shows it";
  EXPECT_EQ(framesWithStory, 0) << "of the summary's first " << summaryFrames << " frames";
  // Where the story's text frame lay, left of the summary: the hall as it was.
  ASSERT_NE(g_summaryShot, nullptr);
  EXPECT_EQ(ChangedPoints(*hall, *g_summaryShot, GridPoints(190, 430, 340, 470, 30), kEffectPixelChange), 0)
      << "the story's text frame lies beside the summary";
  Click(*app, PopupWidget(hom::HOMStorySummaryPopup::kName, "close_btn"));
  ASSERT_TRUE(WaitForRoom(*app, "hall"));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

RVL_AT_EACH_WINDOW_SIZE(MF2StoryFramesTest);

}  // namespace
