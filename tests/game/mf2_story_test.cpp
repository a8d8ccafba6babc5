// The portrait in the sample game's hall tells the story of the letter, played in this process by
// a player's mouse events: a new player enters the hall and clicks the portrait; the story
// overlay opens and the letterbox bars slide in over the letter's page; the right button turns
// to the tower's page, which ends the story by itself once its pan is over; the bars slide out,
// the panel hides and the hall takes clicks again. Told a second time and skipped, the story's
// summary shows in its popup. On the story's last page the next arrow is gone, and a click where
// it was, over the place of the bar's menu button, opens nothing beneath the story.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "app/screens/storyboard.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_pause_ui.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_story_summary.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/story/hom_story.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/chapter_player.h"
#include "tests/game/room_player.h"
#include "tests/game/text_layout.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/story_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// Points of the screen, in fractions of it: inside the top and the bottom bar (clear of the
// controls), on the letter's blank band between its rows of writing, and in the night sky of
// the tower's page, wherever the pages' pans have taken the camera.
const Vec2 kTopBand(0.5f, 0.05f);
const Vec2 kBottomBand(0.5f, 0.95f);
const Vec2 kLetterMiddle(0.5f, 0.45f);
const Vec2 kSkyPoint(0.3f, 0.25f);

bool StoryOverlayOpen() { return hom::HOMPopupManager::Instance().HasOverlayOfTypes({hom::kOverlayStory}, nullptr); }

const gameflow::Storyboard* Storyboard() {
  auto* player = dynamic_cast<HOMStoryboardPlayer*>(HOMStory::Instance().GetPlayer());
  return player ? player->GetObject() : nullptr;
}

// The storyboard's page on show; empty without one.
std::string PageName() {
  const gameflow::Storyboard* board = Storyboard();
  const gameflow::Storyboard::Page* page = board ? board->GetCurrentPage() : nullptr;
  return page ? page->name : std::string();
}

// The story panel's child, found among the loaded panels: the story manager forgets the panel
// once the story has gone.
ui::UIWidget* StoryWidget(const char* name) {
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMStory::kPanelName);
  return panel ? panel->FindWidget(name) : nullptr;
}

bool Moving(const ui::UIWidget& widget) { return widget.GetMoverCount() > 0; }

// Frames until the condition holds; false when it never does or the game stops.
bool TickUntil(GameApp& app, const std::function<bool()>& done) {
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    if (done()) return true;
    if (!app.Tick()) return false;
  }
  return done();
}

// Both bars at their loaded places plus the given screen heights away from the picture: the top
// bar upwards, the bottom one downwards.
void ExpectBarsAt(float screensAway) {
  const struct {
    const char* name;
    float direction;
  } bars[] = {{"panel_top", -1.0f}, {"panel_bottom", 1.0f}};
  for (const auto& expected : bars) {
    SCOPED_TRACE(expected.name);
    const ui::UIWidget* bar = StoryWidget(expected.name);
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->GetPos().y, bar->GetLoadedPos(false, false).y + expected.direction * screensAway, 1e-4f);
  }
}

void ExpectDarkBands(const ScreenshotRequest& shot) {
  EXPECT_TRUE(CloseTo(PixelAt(shot, kTopBand), sample::StoryBarColour())) << std::hex << PixelAt(shot, kTopBand);
  EXPECT_TRUE(CloseTo(PixelAt(shot, kBottomBand), sample::StoryBarColour())) << std::hex << PixelAt(shot, kBottomBand);
}

class MF2StoryTest : public SampleGameFixture {};

TEST_F(MF2StoryTest, ThePortraitTellsTheLettersStoryBetweenTheLetterboxBarsAndGivesTheHallBack) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    const std::unique_ptr<ScreenshotRequest> hall = TakeScreenshot(*app);
    ASSERT_NE(hall, nullptr);
    EXPECT_FALSE(CloseTo(PixelAt(*hall, kTopBand), sample::StoryBarColour())) << "no bars over the hall";

    // The portrait's use starts the story in its overlay; the bars set off a screen height away.
    HOMStory& story = HOMStory::Instance();
    const Vec2 portrait = PlaceCentre(sample::kPortraitPlace);
    ASSERT_TRUE(HoverOver(*app, "hall_portrait", portrait));
    ClickAt(*app, portrait);
    ASSERT_TRUE(TickUntil(*app, [&story] { return story.IsPlaying(); })) << "the portrait starts the story";
    EXPECT_TRUE(StoryOverlayOpen());
    EXPECT_EQ(story.GetStoryName(), "letter_story");
    ASSERT_NE(Storyboard(), nullptr) << "a story named without a type is a storyboard";
    EXPECT_EQ(PageName(), "letter_story") << "which opens on the page of the story's name";
    ASSERT_NE(story.GetPanel(), nullptr);
    ASSERT_EQ(story.GetPanel(), ui::UIManager::Instance().FindPanel(HOMStory::kPanelName));
    ui::UIWidget* top = StoryWidget("panel_top");
    ui::UIWidget* bottom = StoryWidget("panel_bottom");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_TRUE(Moving(*top) && Moving(*bottom)) << "the bars slide in";
    EXPECT_LT(top->GetPos().y, top->GetLoadedPos(false, false).y);
    EXPECT_GT(bottom->GetPos().y, bottom->GetLoadedPos(false, false).y);
    ASSERT_TRUE(TickUntil(*app, [&] { return !Moving(*top) && !Moving(*bottom); }));
    ASSERT_NO_FATAL_FAILURE(ExpectBarsAt(0.0f));
    // The room's non-interactive scenes have bars of their own; the story has no part in them.
    EXPECT_FALSE(hom::HOMCutsceneBars::Instance().HasClients());

    // The letter's page: its text in the text frame, addressed to the player; no page before it.
    ASSERT_NE(story.GetTextContainer(), nullptr);
    EXPECT_TRUE(story.GetTextContainer()->IsVisible());
    ASSERT_NE(StoryWidget("story_text"), nullptr);
    EXPECT_EQ(StoryWidget("story_text")->GetText().rfind("Ada, the bell of the old tower", 0), 0u)
        << StoryWidget("story_text")->GetText();
    ExpectNoLoneLastWord(StoryWidget("story_text"));
    ASSERT_NE(story.GetLeftButton(), nullptr);
    EXPECT_FALSE(story.GetLeftButton()->IsVisible());
    const std::unique_ptr<ScreenshotRequest> letter = TakeScreenshot(*app);
    ASSERT_NE(letter, nullptr);
    ExpectDarkBands(*letter);
    EXPECT_TRUE(CloseTo(PixelAt(*letter, kLetterMiddle), sample::LetterPaperColour()))
        << std::hex << PixelAt(*letter, kLetterMiddle);
    EXPECT_FALSE(CloseTo(PixelAt(*hall, kLetterMiddle), sample::LetterPaperColour())) << "the hall is not paper";

    // The right button turns the page once the least time between turns has passed; the letter
    // fades out and the tower fades in.
    ASSERT_TRUE(TickUntil(*app, [&story] { return story.GetNextDelay().IsDone(); }));
    ASSERT_NE(story.GetRightButton(), nullptr);
    Click(*app, story.GetRightButton());
    ASSERT_TRUE(TickUntil(*app, [] { return PageName() == "letter_tower" && !Storyboard()->IsBusy(); }))
        << "the right button turns to the tower's page";
    EXPECT_TRUE(story.IsPlaying());
    EXPECT_TRUE(story.GetLeftButton()->IsVisible()) << "the tower's page has the letter before it";
    const std::unique_ptr<ScreenshotRequest> tower = TakeScreenshot(*app);
    ASSERT_NE(tower, nullptr);
    ExpectDarkBands(*tower);
    EXPECT_TRUE(CloseTo(PixelAt(*tower, kSkyPoint), sample::NightSkyColour())) << std::hex << PixelAt(*tower, kSkyPoint);

    // Its pan over, the tower's page ends the story by itself: the overlay closes and the bars
    // slide out before the panel hides.
    ASSERT_TRUE(TickUntil(*app, [] { return !StoryOverlayOpen(); })) << "the story ends by itself";
    EXPECT_FALSE(story.IsPlaying());
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMStory::kPanelName);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsVisible()) << "the panel stays while the bars leave";
    EXPECT_TRUE(Moving(*top) && Moving(*bottom)) << "the bars slide out";
    ASSERT_TRUE(TickUntil(*app, [panel] { return !panel->IsVisible(); })) << "then the panel hides";
    ASSERT_NO_FATAL_FAILURE(ExpectBarsAt(1.0f));
    const std::unique_ptr<ScreenshotRequest> after = TakeScreenshot(*app);
    ASSERT_NE(after, nullptr);
    EXPECT_FALSE(CloseTo(PixelAt(*after, kTopBand), sample::StoryBarColour())) << "the bars are gone";

    // The hall takes clicks again.
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "coin", sample::kCoinPlace));

    // Told again and skipped: what it told is summed up in a popup, closed with its button.
    ASSERT_TRUE(HoverOver(*app, "hall_portrait", portrait));
    ClickAt(*app, portrait);
    ASSERT_TRUE(TickUntil(*app, [&story] { return story.IsPlaying(); }));
    // The skip button rides on the bottom bar: it is pressed once the bar has come to rest.
    ASSERT_TRUE(TickUntil(*app, [&] { return !Moving(*top) && !Moving(*bottom); }));
    ASSERT_NE(story.GetSkipButton(), nullptr);
    Click(*app, story.GetSkipButton());
    ASSERT_TRUE(TickUntil(*app, [] { return PopupVisible(hom::HOMStorySummaryPopup::kName); }))
        << "a skipped story with a summary shows it";
    const ui::UIWidget* title = PopupWidget(hom::HOMStorySummaryPopup::kName, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "The letter");
    Click(*app, PopupWidget(hom::HOMStorySummaryPopup::kName, "close_btn"));
    ASSERT_TRUE(TickUntil(*app, [] { return !PopupVisible(hom::HOMStorySummaryPopup::kName); }));
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    EXPECT_TRUE(HoverOver(*app, "hall_portrait", portrait)) << "and the hall is played again";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

bool MenuOpen() { return PopupVisible(MF2PauseUI::kName); }

TEST_F(MF2StoryTest, TheLastPageHasNoNextArrowAndAClickWhereItWasOpensNothingBeneath) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    HOMStory& story = HOMStory::Instance();
    const Vec2 portrait = PlaceCentre(sample::kPortraitPlace);
    ASSERT_TRUE(HoverOver(*app, "hall_portrait", portrait));
    ClickAt(*app, portrait);
    ASSERT_TRUE(TickUntil(*app, [&story] { return story.IsPlaying(); }));
    ui::UIWidget* top = StoryWidget("panel_top");
    ui::UIWidget* bottom = StoryWidget("panel_bottom");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    ASSERT_TRUE(TickUntil(*app, [&] { return !Moving(*top) && !Moving(*bottom) && story.GetNextDelay().IsDone(); }));

    // The letter's page leads on: its arrow shows where the bar's menu button stands while the
    // bar is in; the bar has made way for the story.
    ui::UIWidget* next = story.GetRightButton();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsVisible());
    const Vec2 arrow = next->GetAbsolutePos() + next->GetSize() * 0.5f;
    MF2GameUI& hud = MF2GameUI::Instance();
    EXPECT_NE(hud.GetPanelState(MF2GameUI::kBottomPanel), MF2GameUI::kShown) << "the bar slides away for the story";
    const ui::UIWidget* menuButton = BarWidget(MF2GameUI::kMenuButton);
    ASSERT_NE(menuButton, nullptr);
    const Vec2 into = arrow - (menuButton->GetAbsolutePos() - hud.GetPanelOffset(MF2GameUI::kBottomPanel));
    const Vec2 size = menuButton->GetSize();
    ASSERT_TRUE(into.x >= 0.0f && into.y >= 0.0f && into.x <= size.x && into.y <= size.y)
        << "the menu button's place lies under the arrow";
    Click(*app, next);
    ASSERT_TRUE(TickUntil(*app, [] { return PageName() == "letter_tower" && !Storyboard()->IsBusy(); }));
    EXPECT_FALSE(next->IsVisible()) << "the last page has no next arrow";

    // A quick click there (press and release in one frame) and a slow one reach nothing beneath.
    ClickAt(*app, arrow);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    TickFrames(*app, 3);
    EXPECT_FALSE(MenuOpen()) << "a click on the story's bar does not open the menu";
    // Pressed during the story and let go once it has ended by itself: the press was the story's.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMStory::kPanelName);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(TickUntil(*app, [panel] { return !StoryOverlayOpen() && !panel->IsVisible(); }));
    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    TickFrames(*app, 3);
    EXPECT_FALSE(MenuOpen()) << "a press the story took does not open the menu when let go";

    // The bar works again once the story is over and it has slid back.
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    ASSERT_TRUE(TickUntil(*app, [&hud] { return hud.GetPanelState(MF2GameUI::kBottomPanel) == MF2GameUI::kShown; }));
    ClickAt(*app, arrow);
    EXPECT_TRUE(TickUntil(*app, MenuOpen)) << "the menu button opens the menu";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

}  // namespace
