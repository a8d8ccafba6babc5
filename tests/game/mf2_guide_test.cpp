// The collector's edition's strategy guide as a player reads it in the sample game: the bar's
// guide button in the hall opens it on the page of the next step (the hall's, while the letter is
// still to find); the page's Contents button shows the table of contents, a chapter opens its
// first page, a line of the body that links a page opens it, a thumbnail opens the picture pop-up
// on its picture, and Close returns to the room, which takes clicks again. From the bonus menu,
// outside any room, it opens on its table of contents.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "aids/guide/guide_data.h"
#include "aids/guide/guide_engine_bridge.h"
#include "aids/guide/guide_pages.h"
#include "app/shell/game_app.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_strategy_guide.h"
#include "graphics/graphics.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/guide_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

constexpr const char* kGuideTocPopup = "guide_toc";
constexpr const char* kGuidePagePopup = "guide_page";
constexpr const char* kGuidePicturePopup = "guide_popup";

const guide::GuideContentPage* GuideContentShown() {
  guide::GuideEngineBridge* engine = guide::GuideEngineBridge::Existing();
  return engine ? dynamic_cast<const guide::GuideContentPage*>(engine->FindPage(kGuidePagePopup)) : nullptr;
}

const guide::GuideImagePopup* GuidePictureShown() {
  guide::GuideEngineBridge* engine = guide::GuideEngineBridge::Existing();
  return engine ? dynamic_cast<const guide::GuideImagePopup*>(engine->FindPage(kGuidePicturePopup)) : nullptr;
}

// The name of the entry the content page shows; empty without one.
std::string GuideEntryShown() {
  const guide::GuideContentPage* page = GuideContentShown();
  return page && page->GetEntry() ? page->GetEntry()->name : std::string();
}

ui::UIWidget* GuideWidget(const char* popup, const char* name) {
  return const_cast<ui::UIWidget*>(PopupWidget(popup, name));
}

// What the widget shows, as the string table words it.
std::string GuideText(const char* popup, const char* widget) {
  const ui::UIWidget* found = PopupWidget(popup, widget);
  return found ? WideToUtf8(found->GetTextBox().GetText()) : std::string("(no widget ") + widget + ")";
}

// A button the guide greys where it leads nowhere: its colour's red part.
float GuideButtonShade(const char* popup, const char* button) {
  const ui::UIWidget* widget = PopupWidget(popup, button);
  return widget ? static_cast<float>((widget->GetColor() >> 16) & 0xFFu) / 255.0f : -1.0f;
}

// The middle of the body's line that carries a link to the page, in fractions of the screen;
// the body must show that line.
Vec2 GuideLinkLine(const char* layout, const std::string& target) {
  const std::string bodyName = std::string(layout) + "_body";
  auto* body = dynamic_cast<ui::UIListWidget*>(GuideWidget(kGuidePagePopup, bodyName.c_str()));
  const guide::GuideContentPage* page = GuideContentShown();
  if (!body || !page || !page->GetEntry()) return Vec2(-1.0f, -1.0f);
  const std::vector<guide::GuideBodyItem>& items = page->GetEntry()->bodyItems;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].linkKind != "page" || items[i].linkTarget != target) continue;
    const int line = static_cast<int>(i) - body->GetFirstVisibleRow();
    const float height = body->GetRowHeight(static_cast<int>(i));
    const Vec2 top = body->GetAbsolutePos();
    return Vec2(top.x + body->GetSize().x * 0.3f, top.y + line * (height + body->GetRowSpacing()) + height * 0.5f);
  }
  return Vec2(-1.0f, -1.0f);
}

// The body of the page's layout lies in the page's layout area and shows all its lines at once,
// so that the arrows beside it, which would not move it, are hidden.
void ExpectWholeGuideBody(const char* layout) {
  const std::string bodyName = std::string(layout) + "_body";
  auto* body = dynamic_cast<ui::UIListWidget*>(GuideWidget(kGuidePagePopup, bodyName.c_str()));
  const ui::UIWidget* area = PopupWidget(kGuidePagePopup, "layouts");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(area, nullptr);
  const Vec2 from = area->GetAbsolutePos(), to = from + area->GetSize();
  const Vec2 top = body->GetAbsolutePos(), bottom = top + body->GetSize();
  EXPECT_TRUE(top.x >= from.x && top.y >= from.y && bottom.x <= to.x + 1e-4f && bottom.y <= to.y + 1e-4f)
      << bodyName << " lies outside the page's layout area";
  EXPECT_GT(body->GetRowCount(), 0);
  EXPECT_GE(body->GetVisibleRowCount(0), body->GetRowCount()) << GuideEntryShown() << ": every line shows";
  for (const char* arrow : {"scroll_up", "scroll_down"}) {
    const ui::UIWidget* shown = PopupWidget(kGuidePagePopup, arrow);
    ASSERT_NE(shown, nullptr) << arrow;
    EXPECT_FALSE(shown->IsVisible()) << GuideEntryShown() << ": " << arrow;
  }
}

// Of a five-by-five grid over the picture, how many points the shot shows in the picture's own
// colour inside the widget that draws it (stretched to the widget's size).
int GuidePicturePoints(const ScreenshotRequest& shot, const ui::UIWidget& widget, const std::string& picture) {
  GamePicture shownPicture;
  if (!ReadGamePicture(picture, &shownPicture)) return -1;
  int shown = 0;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      const float fx = (column + 0.5f) / 5.0f, fy = (row + 0.5f) / 5.0f;
      const uint32_t p = shownPicture.At(static_cast<int>(fx * shownPicture.width), static_cast<int>(fy * shownPicture.height));
      const sample::Colour expected{(p >> 16 & 0xFFu) / 255.0f, (p >> 8 & 0xFFu) / 255.0f, (p & 0xFFu) / 255.0f, 1.0f};
      const Vec2 at = widget.GetAbsolutePos() + Vec2(widget.GetSize().x * fx, widget.GetSize().y * fy);
      if (CloseTo(PixelAt(shot, at), expected)) ++shown;
    }
  }
  return shown;
}

// Of a six-by-six grid over the tapestry's weave, how many points the shot shows in the colour
// the tapestry's picture has there, with the picture fitted into the guide's card (its middle,
// within 30 and 20 pixels of the card's sides, at most half again its size) and the card drawn
// in the widget.
int TapestryPoints(const ScreenshotRequest& shot, const ui::UIWidget& widget, const std::string& tapestry) {
  GamePicture picture;
  if (!ReadGamePicture(tapestry, &picture)) return -1;
  const float cardW = sample::kGuidePictureWidth, cardH = sample::kGuidePictureHeight;
  const float scale = std::min({(cardW - 60.0f) / picture.width, (cardH - 40.0f) / picture.height, 1.5f});
  const float left = (cardW - std::round(picture.width * scale)) / 2.0f;
  const float top = (cardH - std::round(picture.height * scale)) / 2.0f;
  // The weave: a square 16 pixels narrower than the picture, 24 pixels below its top.
  const float weave = picture.width - 16.0f;
  int shown = 0;
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 6; ++column) {
      const float x = 8.0f + weave * (column + 0.5f) / 6.0f, y = 24.0f + weave * (row + 0.5f) / 6.0f;
      const uint32_t p = picture.At(static_cast<int>(x), static_cast<int>(y));
      const sample::Colour expected{(p >> 16 & 0xFFu) / 255.0f, (p >> 8 & 0xFFu) / 255.0f, (p & 0xFFu) / 255.0f, 1.0f};
      const Vec2 onCard((left + x * scale) / cardW, (top + y * scale) / cardH);
      const Vec2 at = widget.GetAbsolutePos() + Vec2(widget.GetSize().x * onCard.x, widget.GetSize().y * onCard.y);
      if (CloseTo(PixelAt(shot, at), expected)) ++shown;
    }
  }
  return shown;
}

class MF2GuideTest : public SampleGameFixture {};

TEST_F(MF2GuideTest, TheBarsButtonOpensTheNextStepsPageFromWhichContentsLinksAndPicturesLeadOn) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  const MF2GameUI& hud = MF2GameUI::Instance();
  for (int frame = 0;
       frame < 200 && (hud.IsAnyPanelMoving() || hud.GetPanelState(MF2GameUI::kGuidePanel) != MF2GameUI::kShown);
       ++frame) {
    ASSERT_TRUE(app->Tick());
  }
  ASSERT_EQ(hud.GetPanelState(MF2GameUI::kGuidePanel), MF2GameUI::kShown)
      << "the collector's edition shows the guide's tab";

  // The letter is the next step: the guide opens on the hall's page.
  Click(*app, BarWidget(MF2GameUI::kGuideButton));
  ASSERT_TRUE(WaitForStillPopup(*app, kGuidePagePopup));
  EXPECT_EQ(GuideEntryShown(), "hall");
  EXPECT_FALSE(PopupVisible(kGuideTocPopup));
  EXPECT_EQ(GuideText(kGuidePagePopup, "guide_picture_title"), "The hall");
  ExpectWholeGuideBody("guide_picture");
  EXPECT_FALSE(GuideWidget(kGuidePagePopup, "guide_text")->IsVisible()) << "the other layout is hidden";
  EXPECT_NEAR(GuideButtonShade(kGuidePagePopup, "prev_btn"), 0.5f, 0.01f) << "the chapter's first page";
  EXPECT_NEAR(GuideButtonShade(kGuidePagePopup, "next_btn"), 1.0f, 0.01f);
  for (int i = 1; i <= 5; ++i) {
    const ui::UIWidget* thumbnail = PopupWidget(kGuidePagePopup, ("thumbnail_" + std::to_string(i)).c_str());
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_TRUE(thumbnail->IsVisible()) << "the hall's set has five pictures: " << i;
  }
  EXPECT_EQ(GuideText(kGuidePagePopup, "thumbnail_1_caption"), "Hall");

  // Contents: the table of contents lists the three chapters by their names.
  Click(*app, PopupWidget(kGuidePagePopup, "exit_btn"));
  ASSERT_TRUE(WaitForStillPopup(*app, kGuideTocPopup));
  ASSERT_TRUE(WaitForPopupGone(*app, kGuidePagePopup));
  EXPECT_EQ(GuideText(kGuideTocPopup, "chapter_1_text"), "Chapter one: the letter");
  EXPECT_EQ(GuideText(kGuideTocPopup, "chapter_2_text"), "Chapter two: the silent bell");
  EXPECT_TRUE(PopupWidget(kGuideTocPopup, "chapter_3")->IsVisible());
  EXPECT_FALSE(PopupWidget(kGuideTocPopup, "chapter_4")->IsVisible()) << "the guide has three chapters";
  {
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    const ui::UIWidget* image = PopupWidget(kGuideTocPopup, "chapter_2_image");
    EXPECT_GE(GuidePicturePoints(*shot, *image, "guide/map_tower.png"), 20) << "the chapter's button shows its picture";
  }

  // Chapter two opens on its first page, the scale's; the contents close.
  Click(*app, PopupWidget(kGuideTocPopup, "chapter_2"));
  ASSERT_TRUE(WaitForStillPopup(*app, kGuidePagePopup));
  ASSERT_TRUE(WaitForPopupGone(*app, kGuideTocPopup));
  EXPECT_EQ(GuideEntryShown(), "scales");
  EXPECT_EQ(GuideText(kGuidePagePopup, "guide_picture_title"), "The apothecary scale");
  ExpectWholeGuideBody("guide_picture");

  // The body's last line leads to the clockwork's page.
  const Vec2 link = GuideLinkLine("guide_picture", "clockwork");
  ASSERT_GT(link.x, 0.0f) << "the scale's page links the clockwork's";
  ClickAt(*app, link);
  TickFrames(*app, 10);
  EXPECT_EQ(GuideEntryShown(), "clockwork");
  EXPECT_EQ(GuideText(kGuidePagePopup, "guide_picture_title"), "The bell's clockwork");
  ExpectWholeGuideBody("guide_picture");
  EXPECT_NEAR(GuideButtonShade(kGuidePagePopup, "next_btn"), 0.5f, 0.01f) << "the chapter's last page";

  // The third thumbnail of the way to the end is the scale's card: the pop-up shows it.
  EXPECT_EQ(GuideText(kGuidePagePopup, "thumbnail_3_caption"), "Scale");
  Click(*app, PopupWidget(kGuidePagePopup, "thumbnail_3"));
  ASSERT_TRUE(WaitForStillPopup(*app, kGuidePicturePopup));
  ASSERT_NE(GuidePictureShown(), nullptr);
  EXPECT_EQ(GuidePictureShown()->GetIndex(), 2);
  EXPECT_EQ(GuideText(kGuidePicturePopup, "title"), "The apothecary scale");
  EXPECT_EQ(PopupWidget(kGuidePicturePopup, "title")->GetTextBox().GetLineCount(), 1)
      << "the title keeps above the picture";
  EXPECT_EQ(GuideText(kGuidePicturePopup, "caption"), "Scale");
  EXPECT_TRUE(PopupVisible(kGuidePagePopup)) << "the page stays under the pop-up";
  {
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    EXPECT_GE(GuidePicturePoints(*shot, *PopupWidget(kGuidePicturePopup, "image"), "guide/puzzle_scales.png"), 20)
        << "the pop-up shows the scale's card";
  }
  // Next moves to the clockwork's card, the set's last.
  Click(*app, PopupWidget(kGuidePicturePopup, "next_btn"));
  EXPECT_EQ(GuidePictureShown()->GetIndex(), 3);
  EXPECT_EQ(GuideText(kGuidePicturePopup, "title"), "The bell's clockwork");
  EXPECT_NEAR(GuideButtonShade(kGuidePicturePopup, "next_btn"), 0.5f, 0.01f);
  Click(*app, PopupWidget(kGuidePicturePopup, "exit_btn"));
  ASSERT_TRUE(WaitForPopupGone(*app, kGuidePicturePopup));
  EXPECT_TRUE(PopupVisible(kGuidePagePopup));

  // Close leaves the guide for the room, which takes the player's clicks again.
  Click(*app, PopupWidget(kGuidePagePopup, "shutdown_btn"));
  ASSERT_TRUE(WaitForPopupGone(*app, kGuidePagePopup));
  EXPECT_FALSE(PopupVisible(kGuideTocPopup));
  EXPECT_FALSE(MF2StrategyGuide::Instance().HasOpenPage());
  ASSERT_TRUE(WaitForRoom(*app, "hall"));
  ASSERT_NO_FATAL_FAILURE(Collect(*app, "coin", sample::kCoinPlace));

  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

// Back in the main menu, the bonus menu's guide button opens the guide outside any room: on its
// table of contents. The puzzles' chapter opens on the card table's page, Next turns to the deck's,
// and Close leaves the guide for the bonus menu, still open behind it.
TEST_F(MF2GuideTest, FromTheBonusMenuTheGuideOpensOnItsContents) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  if (!vfs::VFS::Instance().FileExists("ui/bonus_ce.ui")) {
    LeaveAndQuit(*app);
    GTEST_SKIP() << "the sample's bonus menu has no panel yet";
  }
  GameScreen()->GoToState("mainmenu", -1.0f, HOMGameState::ClosePopups::kYes);
  ASSERT_TRUE(TickUntilMenuShown(*app));
  Click(*app, MainMenu()->FindWidget("bonus"));
  ASSERT_TRUE(WaitForStillPopup(*app, "bonus_ce"));

  Click(*app, PopupWidget("bonus_ce", "guide_btn"));
  ASSERT_TRUE(WaitForStillPopup(*app, kGuideTocPopup));
  EXPECT_FALSE(PopupVisible(kGuidePagePopup));
  EXPECT_EQ(GuideText(kGuideTocPopup, "chapter_3_text"), "The puzzles beside the way");

  Click(*app, PopupWidget(kGuideTocPopup, "chapter_3"));
  ASSERT_TRUE(WaitForStillPopup(*app, kGuidePagePopup));
  EXPECT_EQ(GuideEntryShown(), "puzzle_cards");
  EXPECT_EQ(GuideText(kGuidePagePopup, "guide_picture_title"), "The card table");
  Click(*app, PopupWidget(kGuidePagePopup, "next_btn"));
  EXPECT_EQ(GuideEntryShown(), "puzzle_peaks");
  EXPECT_NEAR(GuideButtonShade(kGuidePagePopup, "prev_btn"), 1.0f, 0.01f);
  ExpectWholeGuideBody("guide_picture");

  // Two pages on, the tapestry's card shows it finished, as the hall never shows it before.
  Click(*app, PopupWidget(kGuidePagePopup, "next_btn"));
  Click(*app, PopupWidget(kGuidePagePopup, "next_btn"));
  ASSERT_EQ(GuideEntryShown(), "puzzle_tapestry");
  const ui::UIWidget* card = PopupWidget(kGuidePagePopup, "guide_picture_image");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(ui::UIWidget::GetImageName(card->GetImage(0)), "guide/puzzle_tapestry.png");
  {
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    const int finished = TapestryPoints(*shot, *card, "rooms/hall_tapestry_done.png");
    const int scrambled = TapestryPoints(*shot, *card, "rooms/hall_tapestry.png");
    EXPECT_GE(finished, 24) << "the card shows the finished tapestry";
    EXPECT_LT(scrambled, finished / 2) << "not the scrambled one";
  }

  Click(*app, PopupWidget(kGuidePagePopup, "shutdown_btn"));
  ASSERT_TRUE(WaitForPopupGone(*app, kGuidePagePopup));
  EXPECT_FALSE(PopupVisible(kGuideTocPopup));
  EXPECT_FALSE(MF2StrategyGuide::Instance().HasOpenPage());
  EXPECT_TRUE(PopupVisible("bonus_ce")) << "the guide closes over the bonus menu";
  Click(*app, PopupWidget("bonus_ce", "exit_btn"));
  ASSERT_TRUE(WaitForPopupGone(*app, "bonus_ce"));
  EXPECT_TRUE(QuitThroughMenu(*app, MainMenu()->FindWidget("QUIT_GAME")));
  EndGame(*app);
  ExpectNoErrors(log);
}

}  // namespace
