// The sample game as a new player sees it, at 1920 x 1080 and 1280 x 720 (the settings also at
// 1366 x 768): every popup's panel hides the screen behind it (its area reads the same with the
// screen behind changed), labels hold their text on one line inside their boxes, paragraphs leave
// no word alone on their last line, the settings' row of buttons keeps inside the panel's inner
// frame, the menu greets no one before a player exists, the credits run without a stray time, the
// inventory's counter goes once its set is whole and the study's letter lies on its desk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/ui_state.h"
#include "app/screens/game_settings.h"
#include "app/screens/ui_popup.h"
#include "app/shell/game_app.h"
#include "core/frame_timer.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "graphics/graphics.h"
#include "hom/items/hom_item.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/rooms/hom_room.h"
#include "hom/story/hom_story.h"
#include "tests/game/chapter_player.h"
#include "tests/game/room_player.h"
#include "tests/game/text_layout.h"
#include "tests/support/game_player.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/artwork.h"
#include "tools/sample_content/chapter_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/story_artwork.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

struct ScreenSize {
  int width;
  int height;
};

// The screen behind a panel changed by this many pixels at least, or the comparison proves nothing.
constexpr int kChangedPixelsBehind = 1000;

// "h:mm:ss", the credits' play time.
bool IsPlayTime(const std::string& text) {
  int hours = 0, minutes = 0, seconds = 0, length = 0;
  return std::sscanf(text.c_str(), "%d:%2d:%2d%n", &hours, &minutes, &seconds, &length) == 3 &&
         length == static_cast<int>(text.size()) && text.size() >= 7 && text[text.size() - 6] == ':' &&
         minutes < 60 && seconds < 60;
}

// Pixels of a screenshot from (left, top) up to but not including (right, bottom).
struct ShotArea {
  int left;
  int top;
  int right;
  int bottom;
};

// The widget's rectangle on the shot, moved in by `inset` pixels of the reference screen the
// panels are laid out in.
ShotArea AreaOnShot(const ScreenshotRequest& shot, const ui::UIWidget& widget, int inset) {
  const float sx = static_cast<float>(shot.width), sy = static_cast<float>(shot.height);
  const float ix = static_cast<float>(inset) / sample::kScreenWidth, iy = static_cast<float>(inset) / sample::kScreenHeight;
  const Vec2 min = widget.GetAbsolutePos(), max = min + widget.GetSize();
  return ShotArea{static_cast<int>((min.x + ix) * sx + 0.5f), static_cast<int>((min.y + iy) * sy + 0.5f),
                  static_cast<int>((max.x - ix) * sx + 0.5f), static_cast<int>((max.y - iy) * sy + 0.5f)};
}

// How many pixels of the area differ between the two shots.
int DifferingPixels(const ScreenshotRequest& one, const ScreenshotRequest& other, const ShotArea& area) {
  const auto* a = reinterpret_cast<const uint32_t*>(one.pixels.get());
  const auto* b = reinterpret_cast<const uint32_t*>(other.pixels.get());
  int count = 0;
  for (int y = std::max(0, area.top); y < std::min(one.height, area.bottom); ++y) {
    for (int x = std::max(0, area.left); x < std::min(one.width, area.right); ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(one.width) + static_cast<size_t>(x);
      if ((a[at] & 0x00FFFFFFu) != (b[at] & 0x00FFFFFFu)) ++count;
    }
  }
  return count;
}

// Widgets hidden for the life of the object, shown again after it.
class HiddenWidgets {
 public:
  HiddenWidgets() = default;
  HiddenWidgets(const HiddenWidgets&) = delete;
  HiddenWidgets& operator=(const HiddenWidgets&) = delete;
  ~HiddenWidgets() {
    for (ui::UIWidget* widget : hidden_) widget->SetVisible(true);
  }
  void Hide(ui::UIWidget* widget) {
    if (!widget || !widget->IsVisible()) return;
    widget->SetVisible(false);
    hidden_.push_back(widget);
  }
  // The panel's children: the panel's own picture stays.
  void HideContents(ui::UIWidget* panel) {
    if (!panel) return;
    std::vector<ui::UIWidget*> children;
    panel->GetChildren(children);
    for (ui::UIWidget* child : children) Hide(child);
  }

 private:
  std::vector<ui::UIWidget*> hidden_;
};

// Frames until the widget has stopped moving (a popup's show animation).
void WaitUntilStill(GameApp& app, const ui::UIWidget& widget) {
  for (int frame = 0; frame < kChapterWaitFrames && widget.IsAnimating(); ++frame) ASSERT_TRUE(app.Tick());
  TickFrames(app, 5);
}

// A shot of the screen as it is, and one with the screen behind the panel changed by `change`;
// inside the panel's rounded frame no pixel differs, while outside it the change shows.
void ExpectPanelHidesTheScreenBehind(GameApp& app, const ui::UIWidget* panel,
                                     const std::function<void(HiddenWidgets&)>& change) {
  ASSERT_NE(panel, nullptr);
  ASSERT_NO_FATAL_FAILURE(WaitUntilStill(app, *panel));
  const std::unique_ptr<ScreenshotRequest> before = TakeScreenshot(app);
  std::unique_ptr<ScreenshotRequest> after;
  {
    HiddenWidgets hidden;
    change(hidden);
    after = TakeScreenshot(app);
  }
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  const ShotArea inside = AreaOnShot(*before, *panel, sample::kPanelCornerReach);
  const int changedInside = DifferingPixels(*before, *after, inside);
  const int changed = DifferingPixels(*before, *after, ShotArea{0, 0, before->width, before->height});
  EXPECT_GT(changed - changedInside, kChangedPixelsBehind) << "the screen behind the panel changed";
  EXPECT_EQ(changedInside, 0) << "pixels of the screen behind show through the panel";
}

// The label's text lies on one line inside the label's box, and the label inside the outer box.
void ExpectOneLineInside(const ui::UIWidget* label, const ui::UIWidget* box) {
  ASSERT_NE(label, nullptr);
  ASSERT_NE(box, nullptr);
  SCOPED_TRACE(label->GetName() + ": " + label->GetText());
  const ui::UITextBox& text = label->GetTextBox();
  EXPECT_EQ(text.GetLineCount(), 1);
  const Vec2 textMin = text.GetTextPosition(), textMax = textMin + text.GetTextSize();
  const Vec2 boxMin = text.GetBoxPosition(), boxMax = boxMin + text.GetInnerSize() + text.GetMargins() * 2.0f;
  constexpr float kSlack = 1e-4f;
  EXPECT_GE(textMin.x, boxMin.x - kSlack);
  EXPECT_GE(textMin.y, boxMin.y - kSlack);
  EXPECT_LE(textMax.x, boxMax.x + kSlack);
  EXPECT_LE(textMax.y, boxMax.y + kSlack);
  const Vec2 labelMin = label->GetAbsolutePos(), labelMax = labelMin + label->GetSize();
  const Vec2 outerMin = box->GetAbsolutePos(), outerMax = outerMin + box->GetSize();
  EXPECT_GE(labelMin.x, outerMin.x - kSlack);
  EXPECT_GE(labelMin.y, outerMin.y - kSlack);
  EXPECT_LE(labelMax.x, outerMax.x + kSlack);
  EXPECT_LE(labelMax.y, outerMax.y + kSlack);
  EXPECT_LE(outerMax.y, 1.0f + kSlack) << "the box is on screen";
}

ui::UIWidget* Panel(const char* name) { return ui::UIManager::Instance().FindPanel(name); }

ui::UIWidget* PopupPanel(const char* popup) {
  gameflow::UIPopup* screen = gameflow::UIPopupManager::Instance().FindPopup(popup);
  return screen ? screen->GetPanel() : nullptr;
}

class MF2FinishedLookTest : public SampleGameFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    SampleGameFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The virtual display is 1920 x 1080: full screen fills it; other sizes play in a window.
    if (GetParam().width == 1920) return;
    std::ofstream config("config.ini", std::ios::app);
    config << "Config.ForceWidth = " << GetParam().width << "\nConfig.ForceHeight = " << GetParam().height << "\n";
    ASSERT_TRUE(config.good());
  }

  void ExpectScreenSize(GameApp& app) {
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(app);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width, GetParam().width);
    ASSERT_EQ(shot->height, GetParam().height);
  }
};

// The menu's popups over the menu, the settings' popup over the settings and the delete question
// over the player list; the greeting, the settings' row, the quit question and the credits.
class MF2MenuLookTest : public MF2FinishedLookTest {};

TEST_P(MF2MenuLookTest, PopupsHideTheMenuAndTheirTextsFit) {
  std::unique_ptr<MF2App> app = StartToMenu();
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(ExpectScreenSize(*app));
  gameflow::UIState& menu = *MainMenu();
  ui::UIWidget* menuPanel = Panel("main_menu");
  ASSERT_NE(menuPanel, nullptr);
  const auto menuHidden = [menuPanel](HiddenWidgets& hidden) { hidden.Hide(menuPanel); };

  // No player yet: no greeting without a name.
  ui::UIWidget* greeting = menu.FindWidget("Welcome_txt");
  ui::UIWidget* name = menu.FindWidget("PlayerName");
  ASSERT_NE(greeting, nullptr);
  ASSERT_NE(name, nullptr);
  EXPECT_FALSE(greeting->IsVisible()) << "\"Welcome,\" followed by nothing";

  // The new player's panel, which the first start opens; its name box (whose caret blinks) is out
  // of the comparison.
  ASSERT_TRUE(WaitForStillPopup(*app, GameSettings::kCreateProfilePopup));
  {
    SCOPED_TRACE("New player");
    HiddenWidgets nameBox;
    nameBox.Hide(const_cast<ui::UIWidget*>(PopupWidget(GameSettings::kCreateProfilePopup, "NAME")));
    ExpectPanelHidesTheScreenBehind(*app, PopupPanel(GameSettings::kCreateProfilePopup), menuHidden);
  }
  Click(*app, PopupWidget(GameSettings::kCreateProfilePopup, "CancelButton"));
  ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, menu, "Ada"));
  TickFrames(*app, 3);
  EXPECT_TRUE(greeting->IsVisible());
  EXPECT_EQ(name->GetText(), "Ada");
  EXPECT_EQ(name->GetTextBox().GetFont(), greeting->GetTextBox().GetFont()) << "the name in the greeting's font";

  // The players, and the question over them that names the player it deletes.
  Click(*app, menu.FindWidget("CHANGE_USER"));
  ASSERT_TRUE(PopupVisible(GameSettings::kProfilePopup));
  ui::UIWidget* players = PopupPanel(GameSettings::kProfilePopup);
  {
    SCOPED_TRACE("Players");
    ExpectPanelHidesTheScreenBehind(*app, players, menuHidden);
  }
  Click(*app, PopupWidget(GameSettings::kProfilePopup, "DeleteProfile"));
  ASSERT_TRUE(PopupVisible(gameflow::UIPopupManager::kYesNoName));
  ui::UIWidget* question = const_cast<ui::UIWidget*>(PopupWidget(gameflow::UIPopupManager::kYesNoName, "YesNoText"));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->GetText(), "Delete Ada and all of their\u00b7progress?");
  ExpectNoLoneLastWord(question);
  {
    SCOPED_TRACE("Delete question");
    ExpectPanelHidesTheScreenBehind(*app, PopupPanel(gameflow::UIPopupManager::kYesNoName),
                                    [&](HiddenWidgets& hidden) {
                                      menuHidden(hidden);
                                      hidden.HideContents(players);
                                    });
  }
  Click(*app, PopupWidget(gameflow::UIPopupManager::kYesNoName, "NoWidget"));
  Click(*app, PopupWidget(GameSettings::kProfilePopup, "OkBtn"));
  ASSERT_FALSE(PopupVisible(GameSettings::kProfilePopup));

  // The settings: the row of buttons inside the inner frame, each label on one line; the
  // language screen over them.
  Click(*app, menu.FindWidget("SETTINGS"));
  ASSERT_TRUE(PopupVisible(GameSettings::kSettingsPopup));
  ui::UIWidget* settings = PopupPanel(GameSettings::kSettingsPopup);
  {
    SCOPED_TRACE("Settings");
    ExpectPanelHidesTheScreenBehind(*app, settings, menuHidden);
  }
  ASSERT_NE(settings, nullptr);
  const Vec2 inner(static_cast<float>(sample::kPanelInnerLine) / sample::kScreenWidth,
                   static_cast<float>(sample::kPanelInnerLine) / sample::kScreenHeight);
  const Vec2 diamond(static_cast<float>(sample::kPanelDiamondReach) / sample::kScreenWidth,
                     static_cast<float>(sample::kPanelDiamondReach) / sample::kScreenHeight);
  const Vec2 frameMin = settings->GetAbsolutePos() + inner, frameMax = settings->GetAbsolutePos() + settings->GetSize() - inner;
  for (const char* button : {"Language", "Credits", "Resume"}) {
    SCOPED_TRACE(button);
    const ui::UIWidget* widget = PopupWidget(GameSettings::kSettingsPopup, button);
    ASSERT_NE(widget, nullptr);
    const Vec2 min = widget->GetAbsolutePos(), max = min + widget->GetSize();
    EXPECT_GE(min.x, frameMin.x);
    EXPECT_GE(min.y, frameMin.y);
    EXPECT_LE(max.x, frameMax.x);
    EXPECT_LE(max.y, frameMax.y);
    // Clear of the corner diamonds: above them, or between them.
    const Vec2 panelMin = settings->GetAbsolutePos(), panelMax = panelMin + settings->GetSize();
    EXPECT_TRUE(max.y <= panelMax.y - diamond.y || (min.x >= panelMin.x + diamond.x && max.x <= panelMax.x - diamond.x));
    ExpectOneLineInside(widget, widget);
  }
  EXPECT_EQ(PopupWidget(GameSettings::kSettingsPopup, "Resume")->GetText(), "Back") << "nothing to resume from the menu";
  // The sample has one language: the settings offer no choice. The language screen a game with
  // more languages opens from that button still hides what lies behind it.
  ui::UIWidget* language = const_cast<ui::UIWidget*>(PopupWidget(GameSettings::kSettingsPopup, "Language"));
  EXPECT_FALSE(language->IsVisible());
  language->FireEvent(ui::UIWidget::kEventLmbRelease);
  // As a click waits: the popup comes in over half a second of game time.
  const float shown = FrameTimer::Instance().GetTotalTime();
  TickFrames(*app, 60);
  while (FrameTimer::Instance().GetTotalTime() - shown < 0.5f) ASSERT_TRUE(app->Tick());
  ASSERT_TRUE(PopupVisible(GameSettings::kLanguagePopup));
  {
    SCOPED_TRACE("Language");
    ExpectPanelHidesTheScreenBehind(*app, PopupPanel(GameSettings::kLanguagePopup), [&](HiddenWidgets& hidden) {
      menuHidden(hidden);
      hidden.HideContents(settings);
    });
  }
  Click(*app, PopupWidget(GameSettings::kLanguagePopup, "OkBtn"));

  // The credits: the play time in its own line and in hours, minutes and seconds, no other time
  // above the version, the two lines of a sentence in one entry.
  Click(*app, PopupWidget(GameSettings::kSettingsPopup, "Credits"));
  ASSERT_TRUE(TickUntilSettled(*app, "credits"));
  ui::UIWidget* credits = Panel("credits");
  ASSERT_NE(credits, nullptr);
  std::vector<ui::UIWidget*> lines;
  credits->GetChildren(lines);
  const ui::UIWidget* sentence = nullptr;
  for (int frame = 0; frame < kChapterWaitFrames && !sentence; ++frame) {
    for (const ui::UIWidget* line : lines) {
      if (line->GetName() == "TimePlayed") {
        EXPECT_TRUE(IsPlayTime(line->GetText())) << line->GetText();
        continue;
      }
      EXPECT_EQ(line->GetText().find("00:00"), std::string::npos) << line->GetName();
      if (line->GetText().rfind("Every picture", 0) == 0) sentence = line;
    }
    ASSERT_TRUE(app->Tick());
  }
  ASSERT_NE(sentence, nullptr) << "the credits show the sample's sentence";
  EXPECT_NE(sentence->GetText().find("was drawn or played"), std::string::npos) << "with its second line";
  EXPECT_EQ(sentence->GetTextBox().GetLineCount(), 2);
  // Their return leads to the main menu itself, with the settings put away.
  Click(*app, credits->FindWidget("ReturnWidget"));
  ASSERT_TRUE(TickUntilMenuShown(*app));
  TickFrames(*app, 60);
  ASSERT_FALSE(PopupVisible(GameSettings::kSettingsPopup));

  // The achievements.
  Click(*app, menu.FindWidget("ACHIEVEMENTS"));
  ui::UIWidget* achievements = Panel("show_achievement");
  ASSERT_NE(achievements, nullptr);
  ASSERT_TRUE(achievements->IsVisible());
  {
    SCOPED_TRACE("Achievements");
    ExpectPanelHidesTheScreenBehind(*app, achievements, menuHidden);
  }
  Click(*app, achievements->FindWidget("achievement_close"));

  // The quit question, answered no.
  Click(*app, menu.FindWidget("QUIT_GAME"));
  ASSERT_TRUE(PopupVisible(gameflow::UIPopupManager::kYesNoName));
  EXPECT_EQ(question->GetText(), "Do you want to\u00b7quit?");
  ExpectNoLoneLastWord(question);
  {
    SCOPED_TRACE("Quit");
    ExpectPanelHidesTheScreenBehind(*app, PopupPanel(gameflow::UIPopupManager::kYesNoName), menuHidden);
  }
  Click(*app, PopupWidget(gameflow::UIPopupManager::kYesNoName, "NoWidget"));
  EXPECT_TRUE(QuitThroughMenu(*app, menu.FindWidget("QUIT_GAME")));
  EndGame(*app);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MF2MenuLookTest,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1280, 720}, ScreenSize{1366, 768}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// In the rooms: the counter, the help pages, the story's captions over the portrait's story, the
// desk under the letter, the goal that follows it and the journal.
class MF2RoomLookTest : public MF2FinishedLookTest {};

// The room's items and the bar hidden: the screen behind the game's popups changed.
void HideRoomAndBar(HiddenWidgets& hidden, std::vector<hom::HOMItem*>* items) {
  hidden.Hide(Panel(MF2GameUI::kRoot));
  for (hom::HOMItem* item : GameScreen()->GetRoom()->GetItems()) {
    if (!item->IsVisible()) continue;
    item->SetVisible(false);
    items->push_back(item);
  }
}

TEST_P(MF2RoomLookTest, TheCounterGoalAndCaptionsFitThePanelsHideTheRoomAndTheLetterLiesOnTheDesk) {
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(ExpectScreenSize(*app));

  // The amulet's counter: on one line inside its slot while pieces are missing, gone once whole.
  ASSERT_NO_FATAL_FAILURE(Collect(*app, "amulet_part1", sample::kAmuletPlaces[0]));
  TickFrames(*app, 3);
  const ui::UIWidget* counter = BarWidget("inv_slot1_quantity");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->GetText(), "1/3");
  EXPECT_TRUE(counter->IsVisible());
  ExpectOneLineInside(counter, BarWidget("inv_slot1"));
  ASSERT_NO_FATAL_FAILURE(Collect(*app, "amulet_part2", sample::kAmuletPlaces[1]));
  ASSERT_NO_FATAL_FAILURE(Collect(*app, "amulet_part3", sample::kAmuletPlaces[2]));
  TickFrames(*app, 3);
  EXPECT_TRUE(counter->GetText().empty() || !counter->IsVisible()) << "a whole set shows no counter: " << counter->GetText();

  // The help pages.
  ASSERT_NO_FATAL_FAILURE(OpenHelpFromMenu(*app));
  ui::UIWidget* help = Panel("help");
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(help->IsVisible());
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    ExpectNoLoneLastWord(help->FindWidget("text"));
    Click(*app, help->FindWidget("rightarrow"));
  }
  Click(*app, help->FindWidget("close_button"));
  ASSERT_TRUE(WaitForRoom(*app, "hall"));

  // The story's captions: the caption panel hides the story's picture, which pans behind it.
  const Vec2 portrait = PlaceCentre(sample::kPortraitPlace);
  ASSERT_TRUE(HoverOver(*app, "hall_portrait", portrait));
  ClickAt(*app, portrait);
  ui::UIWidget* story = Panel(HOMStory::kPanelName);
  ASSERT_NE(story, nullptr);
  ui::UIWidget* caption = story->FindWidget("story_text");
  ui::UIWidget* captionPanel = story->FindWidget("story_text_container");
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(captionPanel, nullptr);
  for (int frame = 0; frame < kChapterWaitFrames && caption->GetText().empty(); ++frame) ASSERT_TRUE(app->Tick());
  TickFrames(*app, 60);
  ExpectNoLoneLastWord(caption);
  {
    SCOPED_TRACE("Story caption");
    const std::unique_ptr<ScreenshotRequest> before = TakeScreenshot(*app);
    TickFrames(*app, 30);
    const std::unique_ptr<ScreenshotRequest> after = TakeScreenshot(*app);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    const ShotArea inside = AreaOnShot(*before, *captionPanel, 14);
    const ShotArea picture = AreaOnShot(*before, *story->FindWidget("story_main_frame"), 24);
    EXPECT_GT(DifferingPixels(*before, *after, picture) - DifferingPixels(*before, *after, inside), kChangedPixelsBehind)
        << "the story's picture pans";
    EXPECT_EQ(DifferingPixels(*before, *after, inside), 0) << "the picture shows through the caption";
  }
  Click(*app, story->FindWidget("btn_right"));
  for (int frame = 0; frame < 60; ++frame) ASSERT_TRUE(app->Tick());
  if (!caption->GetText().empty()) ExpectNoLoneLastWord(caption);
  for (int frame = 0; frame < kChapterWaitFrames && HOMStory::Instance().IsPlaying(); ++frame) ASSERT_TRUE(app->Tick());
  ASSERT_TRUE(WaitForRoom(*app, "hall"));

  // The study: the letter appears on the desk.
  GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoomLoaded(*app, "study"));
  ASSERT_GE(WaitForShown(*app, "letter"), 0.0f);
  hom::HOMItem* letter = RoomItem("letter");
  ASSERT_NE(letter, nullptr);
  ASSERT_TRUE(WaitForFadeIn(*app, *letter));
  const sample::ItemPlace desk = sample::kDeskTopPlace;
  const Vec2 deskMin(static_cast<float>(desk.x) / sample::kScreenWidth, static_cast<float>(desk.y) / sample::kScreenHeight);
  const Vec2 deskMax(static_cast<float>(desk.x + desk.width) / sample::kScreenWidth,
                     static_cast<float>(desk.y + desk.height) / sample::kScreenHeight);
  const Vec2 letterMin = letter->GetPosition(hom::Placement::kAbsolute), letterMax = letterMin + letter->GetSize();
  constexpr float kSlack = 1e-3f;
  EXPECT_GE(letterMin.x, deskMin.x - kSlack);
  EXPECT_GE(letterMin.y, deskMin.y - kSlack);
  EXPECT_LE(letterMax.x, deskMax.x + kSlack);
  EXPECT_LE(letterMax.y, deskMax.y + kSlack);
  {
    const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
    ASSERT_NE(shot, nullptr);
    // The desk's top beside the letter, left and right of it, and just below its lower edge.
    const Vec2 onDesk[] = {Vec2(deskMin.x + 0.25f * (letterMin.x - deskMin.x) + 0.02f, (letterMin.y + letterMax.y) / 2),
                           Vec2(letterMax.x + 0.02f, (letterMin.y + letterMax.y) / 2),
                           Vec2((letterMin.x + letterMax.x) / 2, letterMax.y + 0.006f)};
    for (const Vec2& point : onDesk) {
      EXPECT_TRUE(CloseTo(PixelAt(*shot, point), sample::DeskTopColour()))
          << "the desk at " << point.x << ", " << point.y << ": " << std::hex << PixelAt(*shot, point);
    }
  }

  // The letter taken: the next goal on one line inside its box beside the lamp.
  ASSERT_NO_FATAL_FAILURE(Collect(*app, "letter", sample::kLetterPlace));
  for (int frame = 0; frame < kChapterWaitFrames && GoalText() != "Reach the tower"; ++frame) ASSERT_TRUE(app->Tick());
  ASSERT_EQ(GoalText(), "Reach the tower");
  const ui::UIWidget* goal = BarWidget(MF2GameUI::kGoalText);
  ExpectOneLineInside(goal, goal);
  const ui::UIWidget* lamp = BarWidget(MF2GameUI::kHintButton);
  const ui::UIWidget* arrow = BarWidget("inv_left_arrow");
  ASSERT_NE(lamp, nullptr);
  ASSERT_NE(arrow, nullptr);
  EXPECT_GE(goal->GetAbsolutePos().x, lamp->GetAbsolutePos().x + lamp->GetSize().x) << "clear of the lamp";
  EXPECT_LE(goal->GetAbsolutePos().x + goal->GetSize().x, arrow->GetAbsolutePos().x) << "clear of the inventory";

  // The journal over the study.
  ASSERT_TRUE(WaitForRoom(*app, "study"));
  ASSERT_NO_FATAL_FAILURE(ClickBar(*app, MF2GameUI::kJournalButton));
  TickFrames(*app, 60);
  ASSERT_NE(hom::HOMJournalUI::Instance(), nullptr);
  ui::UIWidget* journal = hom::HOMJournalUI::Instance()->GetRoot();
  ASSERT_NE(journal, nullptr);
  ASSERT_TRUE(journal->IsVisible());
  {
    SCOPED_TRACE("Journal");
    std::vector<hom::HOMItem*> items;
    ExpectPanelHidesTheScreenBehind(*app, journal, [&items](HiddenWidgets& hidden) { HideRoomAndBar(hidden, &items); });
    for (hom::HOMItem* item : items) item->SetVisible(true);
  }
  Click(*app, journal->FindWidget("close_btn"));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MF2RoomLookTest, ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1280, 720}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
