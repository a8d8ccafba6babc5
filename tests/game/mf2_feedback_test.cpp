// What the sample game tells a player as they play: the HUD's message line names what the mouse
// points at and what was found, the map names its areas and says when one is locked, and the
// chapter's achievements are noticed when earned and listed as earned after the next start, the
// list telling the title and text of the achievement under the mouse.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/flow/game_flow_manager.h"
#include "app/flow/ui_state.h"
#include "app/screens/achievements.h"
#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "game/mf2_achievements.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_map_state.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_text.h"
#include "hom/states/hom_map_camera_move.h"
#include "tests/game/chapter_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/chapter_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// The texts of the sample's string table that the player should read.
constexpr const char* kCoinTip = "An old ember coin";
constexpr const char* kFindMoreText = "There are more pieces of the amulet\u00b7here.";
constexpr const char* kFoundAllText = "The amulet is whole\u00b7again.";
constexpr const char* kManorName = "The manor";
constexpr const char* kTowerName = "The tower";
constexpr const char* kLockedText = "Not yet";
constexpr const char* kLetterTitle = "The letter";
constexpr const char* kLetterEarnedText = "You found the letter in the\u00b7study.";
constexpr const char* kPickAchievementText = "Point at an achievement to see what it\u00b7asks.";

// The achievements list's popup, its close button and the main menu's button that opens it.
constexpr const char* kAchievementList = "show_achievement";
constexpr const char* kAchievementListClose = "achievement_close";
constexpr const char* kMenuAchievementsButton = "ACHIEVEMENTS";

const ui::UIWidget* MessagePanel() { return ui::UIManager::Instance().FindWidget(MF2GameUI::kTipPanel); }

// The HUD's message line as the player reads it; empty while its panel is hidden.
std::string MessageLine() {
  const ui::UIWidget* panel = MessagePanel();
  const ui::UIWidget* line = ui::UIManager::Instance().FindWidget(MF2GameUI::kTipText);
  return panel && line && panel->IsVisible() ? line->GetText() : std::string();
}

// Frames until the message line reads the text; false when it never does.
bool WaitForMessage(GameApp& app, const std::string& text) {
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    if (MessageLine() == text) return true;
    if (!app.Tick()) return false;
  }
  return false;
}

// The map's line naming the area under the mouse.
std::string LocationLine() {
  const ui::UIWidget* line = ui::UIManager::Instance().FindWidget("location_text");
  return line ? line->GetText() : std::string();
}

// The map's text item of the area, as its label reads.
std::string AreaLabel(const hom::HOMMapState::AreaEntry& area) {
  const auto* label = dynamic_cast<const hom::HOMItemText*>(area.textItem.Get());
  return label ? WideToUtf8(label->GetTextBox().GetText()) : std::string();
}

// Opens the map from the bar and waits for its zoom to end.
MF2MapState* OpenMap(GameApp& app) {
  ClickBar(app, MF2GameUI::kMapButton);
  if (!TickUntilSettled(app, MF2MapState::kName)) return nullptr;
  MF2MapState* map = MapScreen();
  if (!map) return nullptr;
  for (int frame = 0; frame < kChapterWaitFrames && map->GetCameraMove() && map->GetCameraMove()->IsRunning();
       ++frame) {
    if (!app.Tick()) return nullptr;
  }
  return map;
}

class MF2FeedbackTest : public SampleGameFixture {};

TEST_F(MF2FeedbackTest, TheMessageLineNamesWhatIsPointedAtAndFoundAndTheMapNamesItsAreas) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(MessageLine(), "") << "nothing is said on entering";

  // Pointing at the coin names it, on a line at the top of the screen clear of the room's items.
  ASSERT_TRUE(HoverOver(*app, "coin", PlaceCentre(sample::kCoinPlace)));
  ASSERT_TRUE(WaitForMessage(*app, kCoinTip)) << "the coin's tooltip shows";
  const ui::UIWidget* panel = MessagePanel();
  ASSERT_NE(panel, nullptr);
  const Vec2 at = panel->GetAbsolutePos();
  const Vec2 size = panel->GetSize();
  EXPECT_GE(at.y, 0.0f);
  EXPECT_LT(at.y + size.y, 0.12f) << "the line lies at the top of the screen";
  EXPECT_GE(at.x, 0.0f);
  EXPECT_LE(at.x + size.x, 1.0f);

  // The first piece of the amulet: two more lie in the hall.
  ASSERT_NO_FATAL_FAILURE(Collect(*app, "amulet_part1", sample::kAmuletPlaces[0]));
  ASSERT_TRUE(WaitForMessage(*app, kFindMoreText)) << "the first piece says more are here";
  ASSERT_NO_FATAL_FAILURE(Collect(*app, "amulet_part2", sample::kAmuletPlaces[1]));
  ASSERT_NO_FATAL_FAILURE(Collect(*app, "amulet_part3", sample::kAmuletPlaces[2]));
  ASSERT_TRUE(WaitForMessage(*app, kFoundAllText)) << "the last piece makes it whole";
  EXPECT_TRUE(app->GetAchievements()->IsAwarded("achiev_amulet", 1)) << "which earns its achievement";
  // A found text stays a while, then the line fades away; the pointer rests on the bare floor,
  // where nothing with a name lies.
  MoveTo(*app, RoomPixel(450.0f, 640.0f));
  ASSERT_TRUE(WaitForMessage(*app, "")) << "the message ends: " << MessageLine();

  // The map: both areas named under their marks, the tower locked.
  LogCapture mapLog;
  MF2MapState* map = OpenMap(*app);
  ASSERT_NE(map, nullptr) << "the map opens from the bar";
  ASSERT_EQ(map->GetAreaEntries().size(), 2u);
  const hom::HOMMapState::AreaEntry& manor = map->GetAreaEntries()[0];
  const hom::HOMMapState::AreaEntry& tower = map->GetAreaEntries()[1];
  EXPECT_EQ(AreaLabel(manor), kManorName);
  EXPECT_EQ(AreaLabel(tower), kTowerName);
  ASSERT_NE(tower.textItem, nullptr);
  EXPECT_TRUE(tower.textItem->IsVisible());
  EXPECT_TRUE(tower.locked) << "the tower waits for the letter";
  for (const LogCapture::Line& line : mapLog.Lines()) {
    EXPECT_GT(line.level, MSG_WARNING) << "opening the map logs no warning: " << line.text;
  }

  // Pointing at the manor names it; clicking the locked tower says it is locked, and stays on
  // the map.
  MoveTo(*app, PlaceCentre(sample::kManorAreaPlace));
  TickFrames(*app, 3);
  EXPECT_EQ(LocationLine(), kManorName);
  ClickAt(*app, PlaceCentre(sample::kTowerAreaPlace));
  TickFrames(*app, 3);
  EXPECT_EQ(LocationLine(), kLockedText) << "the locked tower says so";
  TickFrames(*app, 30);
  EXPECT_EQ(gameflow::GameFlowManager::Instance().GetCurrentStateName(), MF2MapState::kName);
  EXPECT_EQ(LocationLine(), kLockedText);

  Click(*app, ui::UIManager::Instance().FindWidget("back_btn"));
  ASSERT_TRUE(WaitForRoom(*app, "hall")) << "Back returns to the hall";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  app.reset();
  ExpectNoErrors(log);
}

// The achievement list's entry that shows the achievement, or null.
const AchievementEntry* ListEntryOf(GameApp& app, const char* name) {
  if (!app.GetAchievements()) return nullptr;
  for (const AchievementEntry& entry : app.GetAchievements()->GetPageEntries()) {
    if (entry.achievement && entry.achievement->name.GetName() == name) return &entry;
  }
  return nullptr;
}

std::string EntryIcon(const AchievementEntry& entry) {
  const ui::UIWidget* icon = entry.icon.Get();
  return icon ? ui::UIWidget::GetImageName(icon->GetImage(0)) : std::string();
}

// What the list's details show (its title, description), as the player reads them.
std::string Detail(const char* widget) {
  const ui::UIWidget* text = PopupWidget(kAchievementList, widget);
  return text && text->IsVisible() ? text->GetText() : std::string("<hidden>");
}

// Points at the entry and lets the list notice it.
void PointAtEntry(GameApp& app, const AchievementEntry& entry) {
  ASSERT_NE(entry.icon.Get(), nullptr);
  PointAt(app, *entry.icon.Get());
  TickFrames(app, 2);
}

TEST_F(MF2FeedbackTest, FindingTheLetterEarnsItsAchievementWhichTheListShowsEarnedAfterARestart) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    ASSERT_GE(WaitForShown(*app, "letter"), 0.0f) << "the letter shows";
    ASSERT_TRUE(WaitForFadeIn(*app, *RoomItem("letter")));
    // The letter's find brings its own achievement's notice; any other notice on the way is closed.
    ClickAt(*app, PlaceCentre(sample::kLetterPlace));
    bool letterNoticed = false;
    for (int frame = 0; frame < kChapterWaitFrames && !letterNoticed; ++frame) {
      if (PopupVisible(kAchievementNotice)) {
        const ui::UIWidget* header = PopupWidget(kAchievementNotice, "achievement_header");
        ASSERT_NE(header, nullptr);
        if (header->GetText() == kLetterTitle) {
          letterNoticed = true;
          const ui::UIWidget* body = PopupWidget(kAchievementNotice, "achievement_body");
          ASSERT_NE(body, nullptr);
          EXPECT_EQ(body->GetText(), kLetterEarnedText);
          break;
        }
        Click(*app, PopupWidget(kAchievementNotice, kAchievementNoticeClose));
        continue;
      }
      ASSERT_TRUE(app->Tick());
    }
    ASSERT_TRUE(letterNoticed) << "finding the letter shows its achievement's notice";
    ASSERT_TRUE(CloseAchievementNotices(*app)) << "the notice closes";
    ASSERT_TRUE(WaitForFlights(*app));
    EXPECT_TRUE(app->GetAchievements()->IsAwarded("achiev_letter", 1));
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr);
    gameflow::UIState* menu = MainMenu();
    ASSERT_NE(menu, nullptr);
    Click(*app, menu->FindWidget(kMenuAchievementsButton));
    ASSERT_TRUE(PopupVisible(kAchievementList)) << "the main menu opens the achievements list";
    const AchievementEntry* letter = ListEntryOf(*app, "achiev_letter");
    ASSERT_NE(letter, nullptr) << "the list shows the letter's achievement";
    EXPECT_EQ(EntryIcon(*letter), "achiev_letter") << "in its colours";
    const AchievementEntry* bell = ListEntryOf(*app, "achiev_bell");
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(EntryIcon(*bell), "achiev_bell_locked") << "one not earned is greyed";

    // The details follow the mouse: the entry under it shows its title and its text, as earned
    // or, not earned yet, what it asks; off the entries the prompt to point at one comes back.
    ASSERT_NO_FATAL_FAILURE(PointAtEntry(*app, *letter));
    EXPECT_EQ(Detail(MF2Achievements::kTitleText), kLetterTitle);
    EXPECT_EQ(Detail(MF2Achievements::kDescriptionText), kLetterEarnedText) << "as earned";
    ASSERT_NO_FATAL_FAILURE(PointAtEntry(*app, *bell));
    EXPECT_EQ(Detail(MF2Achievements::kTitleText), "The bell tolls");
    EXPECT_EQ(Detail(MF2Achievements::kDescriptionText), "Reach the tower and ring its\u00b7bell.");
    const ui::UIWidget* listTitle = PopupWidget(kAchievementList, "achievement_title");
    ASSERT_NE(listTitle, nullptr);
    PointAt(*app, *listTitle);
    TickFrames(*app, 2);
    EXPECT_EQ(Detail(MF2Achievements::kTitleText), "");
    EXPECT_EQ(Detail(MF2Achievements::kDescriptionText), kPickAchievementText);
    Click(*app, PopupWidget(kAchievementList, kAchievementListClose));
    TickFrames(*app, 30);
    const ui::UIWidget* quit = menu->FindWidget("QUIT_GAME");
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(QuitThroughMenu(*app, quit));
    EndGame(*app);
  }
  ExpectNoErrors(log);
}

}  // namespace
