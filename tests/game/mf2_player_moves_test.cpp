// A new player's first moves in the sample game's hall, made the way a player's mouse makes them:
// the pointer is moved by the X server from outside the program, which learns of it only from the
// events it is sent. The key taken from the bar follows the pointer over the room and the bar, and
// a right click puts it back; the window's cursor is each item's own over the items and
// the default over the wall, the bar and a popup, also after a bar slot's cursor; the lever turns
// with its knob while the knob is dragged down, as the walkthrough says, comes to its end only when
// dragged there, and is still turned on the next start.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/window_cursor.h"
#include "game/mf2_app.h"
#include "game/mf2_game_ui.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/popups/hom_help_screen.h"
#include "hom/save/hom_game_rms.h"
#include "platform/win32/win32_cursor.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/chapter_player.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/room_artwork.h"
#include "tools/sample_content/story_artwork.h"
#include "ui/ui_widget.h"

namespace {

// Points of the hall in the 1366 x 768 pixels its pictures are drawn in: the bare wall left of the
// window, between the window and the portrait, and between the portrait and the door, and the bare
// floor right of the box; none near an item.
constexpr float kBareSpots[][2] = {{200, 200}, {600, 330}, {895, 300}, {990, 645}};
// Frames a popup is given to finish its opening animation.
constexpr int kOpeningFrames = 120;

// Two drawn pixels are the same within what filtering and blending change.
bool SamePixel(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)) > 12) return false;
  }
  return true;
}

Vec2 Middle(const ui::UIWidget& widget) { return widget.GetAbsolutePos() + widget.GetSize() * 0.5f; }

const ui::UIWidget* SlotOf(const char* item) {
  hom::HOMInventory& inventory = hom::HOMInventory::Instance();
  return inventory.GetEntrySlotWidget(inventory.FindEntry(item));
}

// On the bar between its first two slots, where the bar's own picture lies.
Vec2 BetweenTheFirstSlots() {
  const ui::UIWidget* first = BarWidget("inv_slot1");
  const ui::UIWidget* second = BarWidget("inv_slot2");
  if (!first || !second) return Vec2();
  const float right = first->GetAbsolutePos().x + first->GetSize().x;
  return Vec2((right + second->GetAbsolutePos().x) * 0.5f, Middle(*first).y);
}

// The window cursor's current cursor, when the window shows it; "(not shown)" when the window
// shows another one.
std::string ShownCursor() {
  const WindowCursor::CursorData* current = WindowCursor::Instance().GetCurrent();
  if (!current) return std::string();
  return win32::GetCurrentCursor() == current->handle.get() ? current->name : "(not shown)";
}

// The window cursor the cursor manager's default kind shows.
std::string DefaultCursor() {
  const WindowCursorManager* cursors = WindowCursorManager::Current();
  if (!cursors) return std::string();
  for (size_t i = 0; i < cursors->GetEntryCount(); ++i) {
    const WindowCursorMap* map = cursors->GetEntryMap(static_cast<int>(i));
    if (map->kind == cursors->GetDefaultKind()) return map->imageName;
  }
  return std::string();
}

float LeverRotation() { return RoomItem("lever")->GetRotation(); }

std::string LeverState() { return ItemStateName("lever"); }

// The turn, anticlockwise on the screen in degrees, from the lever's knob at rest to the pointer,
// both seen from the pivot (screen y grows downwards).
float TurnTowards(const Vec2& pivot, const Vec2& knob, const Vec2& pointer) {
  const auto angle = [](const Vec2& v) { return std::atan2(-v.y, v.x) * 57.29578f; };
  float turn = angle(pointer - pivot) - angle(knob - pivot);
  if (turn <= -180.0f) turn += 360.0f;
  if (turn > 180.0f) turn -= 360.0f;
  return turn;
}

void PressLeft() { PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT); }
void ReleaseLeft() { PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT); }

// The left button pressed at the point and held until the lever's drag has begun (a press held
// still for half a second starts it there); false when it never begins.
bool GrabTheLever(GameApp& app, const Vec2& point) {
  MoveLikeAPlayer(app, point);
  PressLeft();
  for (int frame = 0; frame < kChapterWaitFrames; ++frame) {
    if (RoomItem("lever")->GetItemState()->IsDragging()) return true;
    if (!app.Tick()) return false;
  }
  return false;
}

// Frames until the lever's state is the named one (a state changes at the item's next update).
bool WaitForLeverState(GameApp& app, const std::string& state) {
  for (int frame = 0; frame < kChapterWaitFrames && LeverState() != state; ++frame) {
    if (!app.Tick()) return false;
  }
  return LeverState() == state;
}

class MF2PlayerMovesTest : public SampleGameFixture {
 protected:
  LogCapture log_;
};

TEST_F(MF2PlayerMovesTest, TheKeyTakenFromTheBarFollowsThePointerAndARightClickPutsItBack) {
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "key", sample::kKeyPlace));
    const ui::UIWidget* keySlot = SlotOf("key");
    ASSERT_NE(keySlot, nullptr);
    const Vec2 onTheBar = BetweenTheFirstSlots();
    const std::unique_ptr<ScreenshotRequest> bare = TakeScreenshot(*app);
    ASSERT_NE(bare, nullptr);

    ClickAt(*app, Middle(*keySlot));
    ASSERT_NE(hom::HOMDragItem::Instance().GetItem(), nullptr) << "the key is taken from the bar";
    std::vector<Vec2> visited;
    for (const auto& spot : kBareSpots) {
      const Vec2 point = RoomPixel(spot[0], spot[1]);
      SCOPED_TRACE(std::to_string(spot[0]) + ", " + std::to_string(spot[1]));
      ASSERT_NO_FATAL_FAILURE(MoveLikeAPlayer(*app, point));
      const std::unique_ptr<ScreenshotRequest> shot = TakeScreenshot(*app);
      ASSERT_NE(shot, nullptr);
      EXPECT_FALSE(SamePixel(PixelAt(*shot, point), PixelAt(*bare, point)))
          << "the key is drawn at the pointer: " << std::hex << PixelAt(*shot, point);
      for (const Vec2& left : visited) {
        EXPECT_TRUE(SamePixel(PixelAt(*shot, left), PixelAt(*bare, left))) << "and no longer where it was";
      }
      visited.push_back(point);
    }
    // Over the bar too: the held item is drawn after the panels, as the cursor it hangs on.
    ASSERT_NO_FATAL_FAILURE(MoveLikeAPlayer(*app, onTheBar));
    const std::unique_ptr<ScreenshotRequest> overBar = TakeScreenshot(*app);
    ASSERT_NE(overBar, nullptr);
    EXPECT_FALSE(SamePixel(PixelAt(*overBar, onTheBar), PixelAt(*bare, onTheBar))) << "the key is drawn over the bar";
    ASSERT_NE(hom::HOMDragItem::Instance().GetItem(), nullptr);

    // A right click in the room puts it back into its slot.
    const Vec2 room = RoomPixel(kBareSpots[1][0], kBareSpots[1][1]);
    ASSERT_NO_FATAL_FAILURE(MoveLikeAPlayer(*app, room));
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    TickFrames(*app, 3);
    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    TickFrames(*app, 3);
    EXPECT_EQ(hom::HOMDragItem::Instance().GetItem(), nullptr) << "a right click puts the key away";
    for (int frame = 0; frame < kChapterWaitFrames && !hom::HOMDragItem::Instance().GetFlights().empty(); ++frame) {
      ASSERT_TRUE(app->Tick());
    }
    const hom::InventoryEntry* entry = hom::HOMInventory::Instance().FindEntry("key");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->held) << "the key is back in its slot";
    EXPECT_EQ(entry->count, 1);
    const std::unique_ptr<ScreenshotRequest> back = TakeScreenshot(*app);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixel(PixelAt(*back, room), PixelAt(*bare, room))) << "and no longer at the pointer";
    EXPECT_TRUE(SamePixel(PixelAt(*back, Middle(*keySlot)), PixelAt(*bare, Middle(*keySlot))))
        << "its slot shows it as before it was taken";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log_);
}

TEST_F(MF2PlayerMovesTest, TheCursorIsEachItemsOwnOverItAndTheDefaultOverTheWallTheBarAndAPopup) {
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "key", sample::kKeyPlace));
    const std::string normal = DefaultCursor();
    ASSERT_FALSE(normal.empty());
    ASSERT_NE(WindowCursor::Instance().Find(normal), nullptr) << "the window has the default cursor";
    const Vec2 wall = RoomPixel(kBareSpots[0][0], kBareSpots[0][1]);
    const ui::UIWidget* keySlot = SlotOf("key");
    ASSERT_NE(keySlot, nullptr);
    const struct {
      const char* where;
      Vec2 point;
      std::string cursor;
    } moves[] = {
        {"the wall", wall, normal},
        {"the door", PlaceCentre(sample::kStudyDoorPlace), "take"},
        {"the wall after the door", wall, normal},
        {"the portrait", PlaceCentre(sample::kPortraitPlace), "take"},
        {"the bar after the portrait", BetweenTheFirstSlots(), normal},
        {"the key's slot", Middle(*keySlot), "take"},
        {"the wall after the slot", wall, normal},
        {"the door after the slot", PlaceCentre(sample::kStudyDoorPlace), "take"},
    };
    for (const auto& move : moves) {
      SCOPED_TRACE(move.where);
      ASSERT_NO_FATAL_FAILURE(MoveLikeAPlayer(*app, move.point));
      EXPECT_EQ(ShownCursor(), move.cursor);
    }

    // A popup over the room: the help screen from the in-game menu.
    ASSERT_NO_FATAL_FAILURE(OpenHelpFromMenu(*app));
    hom::HOMHelpScreen* help = hom::HOMHelpScreen::Instance();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->GetRoot(), nullptr);
    ASSERT_TRUE(help->GetRoot()->IsVisible());
    TickFrames(*app, kOpeningFrames);
    ASSERT_NO_FATAL_FAILURE(MoveLikeAPlayer(*app, PlaceCentre(sample::kStudyDoorPlace)));
    EXPECT_EQ(ShownCursor(), normal) << "over the help screen, above the door";
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log_);
}

TEST_F(MF2PlayerMovesTest, TheLeverFollowsItsKnobDraggedDownTurnsAtItsEndAndStaysTurnedOnTheNextStart) {
  const Vec2 pivot(sample::kLeverPlace.x + sample::kLeverPlace.width / 2.0f,
                   sample::kLeverPlace.y + sample::kLeverPlace.height / 2.0f);
  const Vec2 knob = pivot - Vec2(sample::kLeverKnobOffset, sample::kLeverKnobOffset);
  const auto at = [](const Vec2& pixels) { return RoomPixel(pixels.x, pixels.y); };
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(Collect(*app, "key", sample::kKeyPlace));
    ASSERT_NO_FATAL_FAILURE(OpenTheBox(*app));
    ASSERT_EQ(LeverState(), "lever_up");
    ASSERT_TRUE(HoverOver(*app, "lever", at(knob)));

    // A short pull: the lever goes back to its rest when let go, and is not turned.
    ASSERT_TRUE(GrabTheLever(*app, at(knob)));
    ASSERT_NO_FATAL_FAILURE(MoveLikeAPlayer(*app, at(knob + Vec2(0.0f, 10.0f))));
    EXPECT_GT(LeverRotation(), 5.0f) << "the lever follows the knob";
    ReleaseLeft();
    TickFrames(*app, 3);
    EXPECT_FLOAT_EQ(LeverRotation(), 0.0f) << "and settles back at rest";
    TickFrames(*app, 3);
    EXPECT_EQ(LeverState(), "lever_up");

    // The knob dragged straight down: the lever turns with it, step by step, to its end.
    ASSERT_TRUE(HoverOver(*app, "lever", at(knob)));
    ASSERT_TRUE(GrabTheLever(*app, at(knob)));
    for (const float down : {20.0f, 31.0f, 45.0f, 62.0f}) {
      const Vec2 pointer = knob + Vec2(0.0f, down);
      SCOPED_TRACE(down);
      ASSERT_NO_FATAL_FAILURE(MoveLikeAPlayer(*app, at(pointer)));
      EXPECT_NEAR(LeverRotation(), TurnTowards(pivot, knob, pointer), 2.0f) << "the lever follows the knob";
    }
    // Past its end it stays at its end.
    ASSERT_NO_FATAL_FAILURE(MoveLikeAPlayer(*app, at(knob + Vec2(0.0f, 90.0f))));
    EXPECT_NEAR(LeverRotation(), 90.0f, 0.01f);
    ReleaseLeft();
    ASSERT_TRUE(WaitForLeverState(*app, "lever_down")) << "let go at its end, the lever is turned";
    EXPECT_FLOAT_EQ(LeverRotation(), 90.0f);
    HOMGameRMS* store = HOMGameRMS::Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_GT(store->GetKeywordLevel("lever_turned"), 0);
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "hall");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(LeverState(), "lever_down") << "the turned lever stays turned";
    EXPECT_FLOAT_EQ(LeverRotation(), 90.0f);
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log_);
}

}  // namespace
