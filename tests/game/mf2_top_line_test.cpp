// The line at the top of the screen as a player moving the pointer over the hall reads it: it
// names what the pointer rests on and is empty again as soon as the pointer rests on nothing
// named (the floor, the hearth), also where a coin lay that was just taken; the name over the
// bar's map button goes when the pointer leaves the button. The line's box, showing any name or
// message of the sample, hides neither the things on the cabinet scene's top shelf nor the tower's owl,
// and neither the opener's name nor an empty box stays over a game opened from the room.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/string_utils.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/game/sample_copy.h"
#include "tests/game/text_layout.h"
#include "tests/game/window_size_fixture.h"
#include "tests/support/game_player.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/artwork.h"
#include "tools/sample_content/cabinet_artwork.h"
#include "tools/sample_content/chapter_artwork.h"
#include "tools/sample_content/chimes_artwork.h"
#include "tools/sample_content/dialog_artwork.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// Frames for a name to go: the line's fade out, with time to spare.
constexpr int kNameGoneFrames = 30;

std::string TopLine() { return WideToUtf8(GameScreen()->GetHUD()->GetMessage()); }

// What the line's label lays out, line by line, once its box has faded; empty when the box is
// hidden.
std::string TopLineShown() {
  const ui::UIWidget* box = ui::UIManager::Instance().FindWidget(MF2GameUI::kTipPanel);
  const ui::UIWidget* label = ui::UIManager::Instance().FindWidget(MF2GameUI::kTipText);
  if (!box || !label || !box->IsVisible()) return std::string();
  std::string shown;
  for (const std::wstring& line : LaidOutLines(*label)) shown += WideToUtf8(line);
  return shown;
}

std::string BarTip() {
  const ui::UIWidget* box = ui::UIManager::Instance().FindWidget(MF2GameUI::kItemTipPanel);
  const ui::UIWidget* label = ui::UIManager::Instance().FindWidget(MF2GameUI::kItemTipText);
  if (!box || !label || !box->IsVisible()) return std::string();
  std::string shown;
  for (const std::wstring& line : LaidOutLines(*label)) shown += WideToUtf8(line);
  return shown;
}

// Whether any of the line's box shows, faint as it may be.
bool TopLineBoxShown() {
  const ui::UIWidget* box = ui::UIManager::Instance().FindWidget(MF2GameUI::kTipPanel);
  return box && box->IsVisible() && (box->GetColor() >> 24) != 0u;
}

// The pointer rests on the point, and the frames for a name that should go to have gone.
void RestOn(GameApp& app, const Vec2& point) {
  MoveTo(app, point);
  TickFrames(app, kNameGoneFrames);
}

// The lowest edge, in pixels of the reference screen, of a thing on the cabinet scene's top shelf.
constexpr float kTopShelfFoot = 200.0f;

// The room's own messages, each in its variants.
constexpr const char* kRoomMessages[] = {
    "DEFAULT_COMBINE_FAILED_1", "DEFAULT_COMBINE_FAILED_2", "DEFAULT_COMBINE_FAILED_3", "DEFAULT_COMBINE_FAILED_4",
    "DEFAULT_COMBINE_FAILED_5", "NEED_COMPLETE_SET_1",      "NEED_COMPLETE_SET_2",      "NEED_COMPLETE_SET_3",
    "NEED_COMPLETE_SET_4",      "NEED_COMPLETE_SET_5",      "NO_HINTS_HERE",            "GLOBAL_HINT_EXPLORE",
    "HINT_EXPLORE",             "HINT_TOWER",               "FIND_MORE_amulet",         "FOUND_PARTIAL_amulet",
    "FOUND_ALL_amulet",         "LEVER_STUCK"};

// Every line the sample shows there: each item's name, its text for a wrong use and its hint, each
// mini-game's message once it is done, and the room's own messages.
std::set<std::string> SampleLines() {
  std::set<std::string> lines(std::begin(kRoomMessages), std::end(kRoomMessages));
  for (const auto& slot : hom::ItemData::Instance().Records()) {
    for (const std::string* key : {&slot.second->Tooltip, &slot.second->CombineFailed, &slot.second->HintID}) {
      if (!key->empty()) lines.insert(*key);
    }
  }
  for (const auto& slot : hom::MinigameData::Instance().Records()) {
    if (!slot.second->CompletedMessage.empty()) lines.insert(slot.second->CompletedMessage);
  }
  return lines;
}

// Frames until the line's box has faded in whole.
bool TopLineShownWhole(GameApp& app) {
  const ui::UIWidget* box = ui::UIManager::Instance().FindWidget(MF2GameUI::kTipPanel);
  return box && TickUntilTrue(app, [box] { return box->IsVisible() && (box->GetColor() >> 24) == 0xFFu; });
}

// Whether the item's rectangle and the line's box share any area.
bool UnderTheLine(const hom::HOMItem& item) {
  const ui::UIWidget* box = ui::UIManager::Instance().FindWidget(MF2GameUI::kTipPanel);
  const Vec2 a = box->GetAbsolutePos(), aEnd = a + box->GetSize();
  const Vec2 b = item.GetPosition(hom::Placement::kAbsolute), bEnd = b + item.GetSize();
  return a.x < bEnd.x && b.x < aEnd.x && a.y < bEnd.y && b.y < aEnd.y;
}

// The line shows each of the sample's lines in turn, faded in whole; its box covers none of the
// things.
void ExpectNoNameHides(GameApp& app, const std::vector<const hom::HOMItem*>& things) {
  MF2GameUI* hud = GameScreen()->GetHUD();
  for (const std::string& name : SampleLines()) {
    SCOPED_TRACE(name);
    hud->ShowMessageUtf8(name, 0.0f, 99);
    ASSERT_TRUE(TopLineShownWhole(app));
    for (const hom::HOMItem* thing : things) EXPECT_FALSE(UnderTheLine(*thing)) << thing->GetName() << " lies under the line";
  }
  hud->ShowMessageUtf8("", -1.0f, 99);
}

class MF2TopLineTest : public SampleGameAtSizeFixture {};

TEST_P(MF2TopLineTest, TheLineIsEmptyOverNothingNamedAndTheMapsTipGoesWithThePointer) {
  std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  const Vec2 steward = PlaceCentre(sample::kStewardPlace);
  const Vec2 floor = RoomPixel(760.0f, 640.0f);
  const Vec2 hearth = RoomPixel(410.0f, 420.0f);

  ASSERT_TRUE(HoverOver(*app, "hall_steward", steward));
  TickFrames(*app, kNameGoneFrames);
  const std::string name = TopLine();
  EXPECT_FALSE(name.empty()) << "the steward is named";
  EXPECT_FALSE(TopLineShown().empty());
  RestOn(*app, floor);
  EXPECT_EQ(TopLine(), "") << "over the floor";
  EXPECT_EQ(TopLineShown(), "");

  ASSERT_TRUE(HoverOver(*app, "hall_steward", steward));
  EXPECT_EQ(TopLine(), name);
  RestOn(*app, hearth);
  EXPECT_EQ(TopLine(), "") << "over the hearth, which has no name";
  EXPECT_EQ(TopLineShown(), "");

  ASSERT_TRUE(HoverOver(*app, "coin", PlaceCentre(sample::kCoinPlace)));
  EXPECT_FALSE(TopLine().empty()) << "the coin is named";
  ASSERT_NO_FATAL_FAILURE(Collect(*app, "coin", sample::kCoinPlace));
  // The first find's notice was closed by its button meanwhile: back to where the coin lay.
  RestOn(*app, PlaceCentre(sample::kCoinPlace));
  EXPECT_EQ(TopLine(), "") << "where the coin lay before it was taken";
  EXPECT_EQ(TopLineShown(), "");

  const ui::UIWidget* map = BarWidget(MF2GameUI::kMapButton);
  ASSERT_NE(map, nullptr);
  RestOn(*app, map->GetAbsolutePos() + map->GetSize() * 0.5f);
  EXPECT_FALSE(BarTip().empty()) << "the map button is named";
  RestOn(*app, floor);
  EXPECT_EQ(BarTip(), "") << "the pointer has left the map button";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

TEST_P(MF2TopLineTest, ItsBoxHidesNeitherTheCabinetsTopShelfNorTheTowersOwl) {
  std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(*app, "study"));
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "study_cabinet", sample::kStudyCabinetPlace, "cabinet_scene"));
  std::vector<const hom::HOMItem*> shelf;
  std::vector<sample::CabinetThing> things(std::begin(sample::kCabinetFinds), std::end(sample::kCabinetFinds));
  things.insert(things.end(), std::begin(sample::kCabinetCandles), std::end(sample::kCabinetCandles));
  for (const sample::CabinetThing& thing : things) {
    if (thing.place.y + thing.place.height > kTopShelfFoot) continue;
    const hom::HOMItem* item = PuzzleItem("cabinet_scene", thing.name);
    ASSERT_NE(item, nullptr) << thing.name;
    shelf.push_back(item);
  }
  ASSERT_GE(shelf.size(), 3u) << "the top shelf holds things to find";
  ExpectNoNameHides(*app, shelf);
  ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, "cabinet_scene"));

  GameScreen()->GoToRoom("tower", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(*app, "tower"));
  const hom::HOMItem* owl = RoomItem("tower_owl");
  ASSERT_NE(owl, nullptr);
  ASSERT_TRUE(HoverOver(*app, "tower_bell", PlaceCentre(sample::kBellPlace)));
  ASSERT_TRUE(TopLineShownWhole(*app));
  EXPECT_FALSE(TopLine().empty()) << "the bell is named";
  EXPECT_FALSE(UnderTheLine(*owl)) << "the owl lies under the bell's name";
  ExpectNoNameHides(*app, {owl});

  // The chimes' name, shown while the pointer rested on them, goes with its box once their game
  // is open over the room.
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(*app, "tower_chimes", sample::kTowerChimesPlace, "chimes"));
  TickFrames(*app, kNameGoneFrames);
  EXPECT_EQ(TopLine(), "") << "the opener's name over its open game";
  EXPECT_FALSE(TopLineBoxShown()) << "an empty box over the open game";
  Click(*app, PopupWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

RVL_AT_EACH_WINDOW_SIZE(MF2TopLineTest);

}  // namespace
