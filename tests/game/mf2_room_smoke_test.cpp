// The sample game's hall played in this process by a player's mouse and keyboard events: main
// menu, a new player, play; the cursor over items and the room's ambient loop; the coin and the
// amulet's three parts collected into the inventory by their flights; the key taken and used on
// the box, the gem taken from the reward popup; the lever turned by dragging it; a hint; the help
// screen; the study and back through the doors; back to the menu and quit. Then a second start
// continues the player and finds the inventory, the items' states and the keywords as they were
// left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/ui_state.h"
#include "app/shell/window_cursor.h"
#include "audio/audio_manager.h"
#include "audio/audio_provider.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_room.h"
#include "graphics/graphics.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/popups/hom_help_screen.h"
#include "hom/popups/hom_reward_popup.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/chapter_player.h"
#include "tests/game/effect_watch.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/room_artwork.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// The hall's ambient loop and the cursor shown over items that can be taken or used.
constexpr const char* kAmbientLoop = "hall_ambient";
constexpr const char* kItemCursor = "take";
// Frames a popup is given to finish its opening or closing animation.
constexpr int kPopupAnimationFrames = 120;
// A hint's ring and glow stay at least this long, so that the player sees where to look; timed
// from the press on the hint button, the ring may end a frame or two early of its record's time.
constexpr float kLeastHintSeconds = 3.0f;
constexpr float kHintFrameSlack = 0.1f;


std::string StateOf(const char* item) {
  hom::HOMItem* found = RoomItem(item);
  return found && found->GetItemState() ? found->GetItemState()->GetStateName() : std::string();
}

int Count(const char* item) { return hom::HOMInventory::Instance().GetCount(item); }

// Frames until the item's state is the named one (states change at the item's next update).
bool WaitForState(const char* item, const std::string& state, GameApp& app) {
  for (int frame = 0; frame < kPopupAnimationFrames; ++frame) {
    if (StateOf(item) == state) return true;
    if (!app.Tick()) return false;
  }
  return StateOf(item) == state;
}

// The name of the cursor shown now; empty without one.
std::string CursorName() {
  const WindowCursorManager* cursors = WindowCursorManager::Current();
  const WindowCursorMap* map = cursors ? cursors->GetEntryMap(cursors->GetCurrentIndex()) : nullptr;
  return map ? map->name : std::string();
}

// Whether the loop of that name plays on a channel of its own.
bool LoopPlays(const char* name) {
  audio::AudioManager& sounds = audio::AudioManager::Instance();
  if (!sounds.GetProvider()) return false;
  const audio::AudioManager::LOOP_DATA* loop = sounds.GetLoopData(sounds.GetProvider()->FindLoop(name));
  return loop && loop->refCount > 0 && loop->channel != 0;
}

// A point in fractions of the screen from one in the 1366 x 768 pixels the rooms are laid out in.
Vec2 ScreenPoint(float x, float y) { return Vec2(x / sample::kScreenWidth, y / sample::kScreenHeight); }

// The text of the quantity widget of the slot that shows the item.
std::string SlotCount(const char* item) {
  hom::HOMInventory& inventory = hom::HOMInventory::Instance();
  ui::UIWidget* slot = inventory.GetEntrySlotWidget(inventory.FindEntry(item));
  if (!slot) return std::string();
  const ui::UIWidget* quantity = slot->FindWidget(slot->GetName() + "_quantity");
  return quantity ? quantity->GetText() : std::string();
}

void PlayFirstRun() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr) << "the game reaches its main menu";
    gameflow::UIState* menu = MainMenu();
    ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *menu, "Ada"));

    PressPlay(*app);
    ASSERT_TRUE(WaitForRoom(*app, "hall")) << "the play button enters the hall";
    ASSERT_NE(BarWidget("inv_slot1"), nullptr);
    EXPECT_TRUE(BarWidget("inv_slot1")->IsVisible()) << "the in-game bar shows";
    const std::unique_ptr<ScreenshotRequest> hall = TakeScreenshot(*app);
    ASSERT_NE(hall, nullptr);
    EXPECT_GT(DistinctColours(*hall), 50u) << "the hall is drawn, not a flat colour";
    EXPECT_EQ(StateOf("box"), "box_closed");
    EXPECT_EQ(StateOf("lever"), "lever_up");

    // The room's ambient loop plays; the cursor changes over an item and a door, and back over
    // the bare wall.
    EXPECT_TRUE(HOMAudioManager::Instance().IsAmbientLoop(kAmbientLoop));
    EXPECT_TRUE(LoopPlays(kAmbientLoop)) << "the hall's ambient loop plays";
    MoveTo(*app, ScreenPoint(40.0f, 60.0f));
    const std::string plain = CursorName();
    EXPECT_NE(plain, kItemCursor);
    MoveTo(*app, PlaceCentre(sample::kCoinPlace));
    EXPECT_EQ(CursorName(), kItemCursor) << "over the coin";
    MoveTo(*app, PlaceCentre(sample::kStudyDoorPlace));
    EXPECT_EQ(CursorName(), kItemCursor) << "over the door";
    MoveTo(*app, ScreenPoint(40.0f, 60.0f));
    EXPECT_EQ(CursorName(), plain) << "back over the wall";

    ASSERT_NO_FATAL_FAILURE(Collect(*app, "coin", sample::kCoinPlace));
    EXPECT_EQ(Count("coin"), 1);
    // A whole set shows no counter.
    const std::string expected[] = {"1/3", "2/3", ""};
    for (int part = 0; part < 3; ++part) {
      const std::string name = "amulet_part" + std::to_string(part + 1);
      ASSERT_NO_FATAL_FAILURE(Collect(*app, name.c_str(), sample::kAmuletPlaces[part]));
      EXPECT_EQ(Count("amulet"), part + 1);
      EXPECT_EQ(SlotCount("amulet"), expected[part]);
    }
    EXPECT_TRUE(hom::HOMInventory::Instance().HasItem("amulet", hom::HOMInventory::UnitCheck::kAtLeastOne,
                                                      hom::HOMInventory::CompleteCheck::kComplete));
    // The whole amulet's icon shows in its slot: its stone's colour in the middle of the icon.
    hom::HOMInventory& inventory = hom::HOMInventory::Instance();
    const ui::UIWidget* amuletSlot = inventory.GetEntrySlotWidget(inventory.FindEntry("amulet"));
    ASSERT_NE(amuletSlot, nullptr);
    const std::unique_ptr<ScreenshotRequest> whole = TakeScreenshot(*app);
    ASSERT_NE(whole, nullptr);
    const Vec2 iconCentre = amuletSlot->GetAbsolutePos() + amuletSlot->GetSize() * 0.5f;
    EXPECT_TRUE(CloseTo(PixelAt(*whole, iconCentre), sample::AmuletIconCentre()))
        << std::hex << PixelAt(*whole, iconCentre);
    EXPECT_FALSE(CloseTo(PixelAt(*hall, iconCentre), sample::AmuletIconCentre())) << "the slot was empty before";

    ASSERT_NO_FATAL_FAILURE(Collect(*app, "key", sample::kKeyPlace));
    EXPECT_EQ(Count("key"), 1);

    // A hint: the hinted item gets its hint effect (its own, else the game's) behind it.
    MF2GameState* game = GameScreen();
    const ui::UIWidget* hintButton = BarWidget(MF2GameUI::kHintButton);
    ASSERT_NE(hintButton, nullptr);
    const float hintStart = FrameTimer::Instance().GetTotalTime();
    ClickAt(*app, hintButton->GetAbsolutePos() + hintButton->GetSize() * 0.5f);
    const std::string hinted = game->GetRoom()->GetLastHintedItem();
    ASSERT_FALSE(hinted.empty()) << "the hint button hints an item";
    const hom::ItemInfo* record = RoomItem(hinted.c_str())->GetInfo();
    ASSERT_NE(record, nullptr);
    const std::string effect = record->HintFX.empty() ? MF2Room::kHintEffect : record->HintFX;
    hom::HOMItem* shown = RoomItem(effect.c_str());
    ASSERT_NE(shown, nullptr) << effect << " shows on " << hinted;
    EXPECT_EQ(shown->GetLayer(), RoomItem(hinted.c_str())->GetLayer() - hom::HOMRoom::kHintEffectLayers);
    // It lasts as long as its record says, and the hinted item glows meanwhile, both long enough
    // to be seen.
    const hom::EffectInfo* ring = hom::EffectData::Instance().Find(effect);
    ASSERT_NE(ring, nullptr);
    EXPECT_GE(ring->Duration, kLeastHintSeconds);
    const hom::HOMItem* hintedItem = RoomItem(hinted.c_str());
    float ringSeconds = 0.0f, glowSeconds = 0.0f;
    TickUntilWithin(*app, ring->Duration + 1.0f, [&] {
      const float elapsed = FrameTimer::Instance().GetTotalTime() - hintStart;
      const hom::HOMItem* now = RoomItem(effect.c_str());
      if (now && !now->IsRemoved()) ringSeconds = elapsed;
      if (hintedItem->IsGlowForced()) glowSeconds = elapsed;
      return false;
    });
    EXPECT_GE(ringSeconds, ring->Duration - kHintFrameSlack) << effect << " lasts as long as its record says";
    EXPECT_GE(glowSeconds, kLeastHintSeconds) << hinted << " glows while hinted";

    // The help screen from the in-game menu, at its first page, and its close button.
    ASSERT_NO_FATAL_FAILURE(OpenHelpFromMenu(*app));
    hom::HOMHelpScreen* help = hom::HOMHelpScreen::Instance();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->GetRoot(), nullptr);
    EXPECT_TRUE(help->GetRoot()->IsVisible()) << "the menu's help opens the help screen";
    EXPECT_EQ(help->GetCurrentIndex(), 0);
    // Its opening animation ends before its buttons take clicks.
    for (int frame = 0; frame < kPopupAnimationFrames; ++frame) ASSERT_TRUE(app->Tick());
    const ui::UIWidget* close = help->GetRoot()->FindWidget(help->GetCloseButtonName());
    ASSERT_NE(close, nullptr);
    ClickAt(*app, close->GetAbsolutePos() + close->GetSize() * 0.5f);
    // It leaves with its closing animation.
    for (int frame = 0; frame < kPopupAnimationFrames && help->GetRoot()->IsVisible(); ++frame) ASSERT_TRUE(app->Tick());
    EXPECT_FALSE(help->GetRoot()->IsVisible()) << "its close button closes it";

    // The key on the box: it opens, and the gem inside comes through the reward popup.
    const ui::UIWidget* keySlot = inventory.GetEntrySlotWidget(inventory.FindEntry("key"));
    ASSERT_NE(keySlot, nullptr);
    ClickAt(*app, keySlot->GetAbsolutePos() + keySlot->GetSize() * 0.5f);
    ASSERT_NE(hom::HOMDragItem::Instance().GetItem(), nullptr) << "the key is taken on the cursor";
    ASSERT_TRUE(HoverOver(*app, "box", PlaceCentre(sample::kBoxPlace))) << "the box is under the key";
    ClickAt(*app, PlaceCentre(sample::kBoxPlace));
    ASSERT_TRUE(WaitForState("box", "box_open", *app));
    ASSERT_TRUE(hom::HOMRewardPopup::Instance().IsShowing()) << "the gem is offered";
    for (int frame = 0; frame < kPopupAnimationFrames; ++frame) ASSERT_TRUE(app->Tick());
    ui::UIWidget* rewardPanel = ui::UIManager::Instance().FindPanel("gain_item");
    ASSERT_NE(rewardPanel, nullptr);
    const ui::UIWidget* ok = rewardPanel->FindWidget("PromptOK");
    ASSERT_NE(ok, nullptr);
    ClickAt(*app, ok->GetAbsolutePos() + ok->GetSize() * 0.5f);
    ASSERT_TRUE(WaitForFlights(*app));
    EXPECT_EQ(Count("gem"), 1);
    EXPECT_EQ(Count("key"), 0) << "the key is used up";

    // The lever turned as the walkthrough says: its knob dragged down, past the lever's end.
    const float knobX = sample::kLeverPlace.x + sample::kLeverPlace.width / 2.0f - sample::kLeverKnobOffset;
    const float knobY = sample::kLeverPlace.y + sample::kLeverPlace.height / 2.0f - sample::kLeverKnobOffset;
    ASSERT_TRUE(HoverOver(*app, "lever", ScreenPoint(knobX, knobY)));
    DragThrough(*app, {ScreenPoint(knobX, knobY), ScreenPoint(knobX, knobY + 20.0f), ScreenPoint(knobX, knobY + 45.0f),
                       ScreenPoint(knobX, knobY + 62.0f), ScreenPoint(knobX, knobY + 90.0f)});
    ASSERT_TRUE(WaitForState("lever", "lever_down", *app)) << "the drag's drop turns the lever down";
    HOMGameRMS* store = HOMGameRMS::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_GT(store->GetKeywordLevel("lever_turned"), 0);

    // The study and back through the doors.
    ASSERT_TRUE(HoverOver(*app, "study_door", PlaceCentre(sample::kStudyDoorPlace)));
    ClickAt(*app, PlaceCentre(sample::kStudyDoorPlace));
    ASSERT_TRUE(WaitForRoom(*app, "study"));
    EXPECT_EQ(Count("amulet"), 3) << "the inventory goes along";
    ASSERT_TRUE(HoverOver(*app, "hall_door", PlaceCentre(sample::kHallDoorPlace)));
    ClickAt(*app, PlaceCentre(sample::kHallDoorPlace));
    ASSERT_TRUE(WaitForRoom(*app, "hall"));
    EXPECT_FALSE(RoomItem("coin")->IsVisible()) << "a collected item stays collected";

    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

void PlaySecondRun() {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr) << "the game reaches its main menu";
    gameflow::UIState* menu = MainMenu();
    EXPECT_EQ(menu->FindWidget("PlayerName")->GetText(), "Ada") << "the player is kept";

    PressPlay(*app);
    ASSERT_TRUE(WaitForRoom(*app, "hall")) << "the player goes on in the room left";
    EXPECT_EQ(Count("coin"), 1);
    EXPECT_EQ(Count("amulet"), 3);
    EXPECT_EQ(Count("gem"), 1);
    EXPECT_EQ(SlotCount("amulet"), "") << "the whole amulet shows no counter";
    for (const char* taken : {"coin", "amulet_part1", "amulet_part2", "amulet_part3", "key"}) {
      ASSERT_NE(RoomItem(taken), nullptr) << taken;
      EXPECT_FALSE(RoomItem(taken)->IsVisible()) << taken << " stays collected";
    }
    EXPECT_EQ(StateOf("box"), "box_open") << "the opened box stays open";
    EXPECT_EQ(StateOf("lever"), "lever_down") << "the turned lever stays down";
    HOMGameRMS* store = HOMGameRMS::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_GT(store->GetKeywordLevel("box_opened"), 0);
    EXPECT_GT(store->GetKeywordLevel("lever_turned"), 0);
    EXPECT_EQ(store->GetKeywordLevel("hall_visits"), 3) << "two visits before, this one now";
    EXPECT_EQ(store->GetKeywordLevel("study_visits"), 1);

    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_FALSE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

class MF2RoomSmokeTest : public SampleGameFixture {};

TEST_F(MF2RoomSmokeTest, APlayerCollectsInTheHallVisitsTheStudyAndFindsItAllAgainOnTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(PlayFirstRun());
  ASSERT_NO_FATAL_FAILURE(PlaySecondRun());
}

}  // namespace
