/*
 * Plays the sample game as a player would: pointer, button, key and text events go in, the app is
 * ticked frame by frame, and the game's own singletons are asked whether the awaited state has
 * come. Points are fractions of the screen, so a widget's position and a room picture's pixel can
 * both be clicked once converted. The waits here are bounded in frames; the bool ones leave
 * reporting to their caller, while the void ones fail the test themselves. A fatal assertion
 * leaves only the function it stands in, so callers must check for it before going on. A run goes
 * from StartToMenu through PressPlay and WaitForRoom to the moves in the room, and ends with
 * LeaveAndQuit.
 */
#include "tests/game/room_player.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/ui_state.h"
#include "app/screens/achievements.h"
#include "app/screens/ui_popup.h"
#include "app/screens/game_settings.h"
#include "app/shell/game_app.h"
#include "app/shell/window_handler_win32.h"
#include "core/vfs.h"
#include "game/mf2_app.h"
#include "graphics/graphics.h"
#include "game/mf2_game_state.h"
#include "game/mf2_main_menu.h"
#include "game/mf2_game_ui.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/popups/hom_reward_popup.h"
#include "hom/rooms/hom_room.h"
#include "hom/transitions/hom_transition_go_inventory.h"
#include "hom/transitions/hom_transition_manager.h"
#include "platform/win32/win32_window.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/x_pointer.h"
#include "tools/sample_content/palette.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// Bounds, in frames, on a flight into the inventory and on a room change with its fades.
constexpr int kFlightFrames = 600;
constexpr int kRoomFrames = 2000;
// Frames a reward popup is given to finish its opening animation.
constexpr int kRewardOpeningFrames = 120;
// The popup a new game asks for its difficulty in.
constexpr const char* kDifficultyPopup = "difficulty";

// Sets the flag given as listener when the flight started is the inventory flight.
void NoteInventoryFlight(hom::HOMItemTransition* flight, void* flag, void* /*userData*/) {
  // The flag is set and not cleared here, so a flight of another kind starting later cannot undo
  // the find.
  if (dynamic_cast<hom::HOMItemTransitionGoInventory*>(flight)) *static_cast<bool*>(flag) = true;
}

}  // namespace

// On the 1366 pixel wide screen, a place at x 100 with width 50 gives 125 / 1366, about 0.09.
Vec2 PlaceCentre(const sample::ItemPlace& place) {
  return Vec2((place.x + place.width / 2.0f) / sample::kScreenWidth,
              (place.y + place.height / 2.0f) / sample::kScreenHeight);
}

void MoveTo(GameApp& app, const Vec2& point) {
  PointTo(app, point);
  // The queued motion takes effect only as frames run, so a caller may press or look right after
  // this returns.
  TickFrames(app, 3);
}

void MoveLikeAPlayer(GameApp& app, const Vec2& point) {
  // The cast to a reference throws std::bad_cast for another kind of window handler instead of
  // giving null.
  const auto& handler = dynamic_cast<const WindowHandlerWin32&>(*app.GetWindowHandler());
  SDL_Window* window = handler.GetWindowHandle()->GetSdlWindow();
  int left = 0, top = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window, &left, &top);
  SDL_GetWindowSize(window, &width, &height);
  // The X server wants desktop pixels, so the window's corner is added: with the window at left
  // 100 and 1366 wide, x 0.5 becomes 100 + 683 = 783.
  ASSERT_TRUE(MovePointerFromOutside(left + static_cast<int>(point.x * static_cast<float>(width)),
                                     top + static_cast<int>(point.y * static_cast<float>(height))))
      << "no X display to move the pointer on";
  // Cutting to whole pixels above loses up to one pixel, so an exact match cannot be asked for.
  // The slack is 1.5 pixels of the shorter side: 1.5 / 768, about 0.002, in a 1366 x 768 window.
  // The lower bound of 1 keeps a window of size zero from dividing by zero.
  const float pixel = 1.5f / static_cast<float>(std::max(1, std::min(width, height)));
  for (int frame = 0; frame < kFlightFrames; ++frame) {
    const Vec2 seen = input::MouseManager::Instance().GetPointer(0)->position;
    if (std::fabs(seen.x - point.x) <= pixel && std::fabs(seen.y - point.y) <= pixel) {
      TickFrames(app, 3);
      return;
    }
    ASSERT_TRUE(app.Tick());
  }
  // This failure is not fatal, so the caller's test runs on and HasFatalFailure does not report
  // it.
  ADD_FAILURE() << "the pointer never reached " << point.x << ", " << point.y;
}

// The pointer is moved once and stays on the point, so a true result can be followed by a press at
// the same place.
bool HoverOver(GameApp& app, const char* item, const Vec2& point) {
  MoveTo(app, point);
  for (int frame = 0; frame < kFlightFrames; ++frame) {
    // Screen and room are looked up anew each frame, as either may be missing or change while
    // frames run. An item found implies a game screen, which is why the condition below uses game
    // without a check of its own.
    MF2GameState* game = GameScreen();
    hom::HOMRoom* room = game ? game->GetRoom() : nullptr;
    const hom::HOMItem* under = room ? room->GetPointerItem(0) : nullptr;
    // A panel over the point (a popup's backdrop still fading out) would take the press.
    if (under && under->GetName() == item && game->GetInputBlock() == HOMGameState::InputBlock::kFree &&
        !ui::UIManager::Instance().IsOverUI(point)) {
      return true;
    }
    if (!app.Tick()) return false;
  }
  return false;
}

// Frames run between press and release, so the two do not arrive as one instant change of the
// button.
void ClickAt(GameApp& app, const Vec2& point) {
  MoveTo(app, point);
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  TickFrames(app, 3);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  TickFrames(app, 3);
}

void UseOn(GameApp& app, const char* held, const char* target, const sample::ItemPlace& place) {
  SCOPED_TRACE(std::string(held) + " on " + target);
  hom::HOMInventory& inventory = hom::HOMInventory::Instance();
  // The slot is looked up at each use, so callers need not know where in the bar the item sits.
  const ui::UIWidget* slot = inventory.GetEntrySlotWidget(inventory.FindEntry(held));
  ASSERT_NE(slot, nullptr) << "the inventory holds the item";
  // Position plus half the size is the slot's middle: a slot at (0.40, 0.90) sized (0.06, 0.08) is
  // clicked at (0.43, 0.94).
  ClickAt(app, slot->GetAbsolutePos() + slot->GetSize() * 0.5f);
  ASSERT_NE(hom::HOMDragItem::Instance().GetItem(), nullptr) << "the item is taken on the cursor";
  // Taking the item can leave the game busy for some frames, and a click sent then could be lost,
  // so the target must be found under the pointer first. What the click brings about is not
  // checked here.
  ASSERT_TRUE(HoverOver(app, target, PlaceCentre(place)));
  ClickAt(app, PlaceCentre(place));
}

// The first point is where the button goes down, so a list of one point is a plain click and an
// empty list does nothing.
void DragThrough(GameApp& app, const std::vector<Vec2>& points) {
  if (points.empty()) return;
  MoveTo(app, points.front());
  PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  TickFrames(app, 3);
  // Each MoveTo runs its own frames, so the game sees the drag as separate steps and not as one
  // jump to the end.
  for (size_t i = 1; i < points.size(); ++i) MoveTo(app, points[i]);
  PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  TickFrames(app, 3);
}

// Nothing but a scale is applied, so this converts distances as well as points: (683, 384) is the
// middle of a 1366 x 768 room, and as an offset it is half a screen each way. TurnTheLever relies
// on this.
Vec2 RoomPixel(float x, float y) { return Vec2(x / sample::kScreenWidth, y / sample::kScreenHeight); }

// The offset is taken off both axes, and y grows downwards, so the knob lies up and to the left of
// the middle of the lever's place.
Vec2 LeverKnob() {
  return RoomPixel(sample::kLeverPlace.x + sample::kLeverPlace.width / 2.0f - sample::kLeverKnobOffset,
                   sample::kLeverPlace.y + sample::kLeverPlace.height / 2.0f - sample::kLeverKnobOffset);
}

void TurnTheLever(GameApp& app) {
  const Vec2 knob = LeverKnob();
  // A press counts only while the room takes input and finds the lever under the pointer, so this
  // comes before the drag.
  ASSERT_TRUE(HoverOver(app, "lever", knob));
  std::vector<Vec2> path;
  // The steps are room pixels below the knob. The first is 0 because DragThrough presses at its
  // first point, which must be the knob itself; the last, 90 pixels, is about 0.12 of the screen's
  // height.
  for (const float down : {0.0f, 20.0f, 45.0f, 62.0f, 90.0f}) path.push_back(knob + RoomPixel(0.0f, down));
  DragThrough(app, path);
}

void TakeTheReward(GameApp& app) {
  for (int frame = 0; frame < kFlightFrames && !hom::HOMRewardPopup::Instance().IsShowing(); ++frame) {
    ASSERT_TRUE(app.Tick());
  }
  ASSERT_TRUE(hom::HOMRewardPopup::Instance().IsShowing()) << "a reward is offered";
  // IsShowing can hold while the popup is still opening, and its button would then be measured in
  // a place it is about to leave.
  TickFrames(app, kRewardOpeningFrames);
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("gain_item");
  ASSERT_NE(panel, nullptr);
  const ui::UIWidget* ok = panel->FindWidget("PromptOK");
  ASSERT_NE(ok, nullptr);
  ClickAt(app, ok->GetAbsolutePos() + ok->GetSize() * 0.5f);
  // Taking the reward can set an item flying, so the caller gets the game back only when nothing
  // is in the air.
  ASSERT_TRUE(WaitForFlights(app));
}

void OpenTheBox(GameApp& app) {
  // Without this check a failed use would still go on to wait out the whole bound for a reward
  // that cannot come.
  ASSERT_NO_FATAL_FAILURE(UseOn(app, "key", "box", sample::kBoxPlace));
  ASSERT_NO_FATAL_FAILURE(TakeTheReward(app));
}

std::string ItemStateName(const char* item) {
  const hom::HOMItem* found = RoomItem(item);
  const hom::HOMItemState* state = found ? found->GetItemState() : nullptr;
  // An empty result does not tell a missing item from one without a state; a test that cares must
  // ask RoomItem too.
  return state ? state->GetStateName() : std::string();
}

// With nothing in flight this returns at once and runs no frame, so a flight must have started
// before the call.
bool WaitForFlights(GameApp& app) {
  for (int frame = 0; frame < kFlightFrames; ++frame) {
    if (!hom::HOMItemTransitionManager::Instance().HasActive()) return true;
    // Ticking alone would not help here: the flights stand still under a notice, and the bound
    // would run out.
    if (PopupVisible(kAchievementNotice)) {
      if (!CloseAchievementNotices(app)) return false;
      continue;
    }
    if (!app.Tick()) return false;
  }
  // The last tick of the loop may have landed the last item, so the flights are asked once more.
  return !hom::HOMItemTransitionManager::Instance().HasActive();
}

bool CloseAchievementNotices(GameApp& app) {
  const Achievements* achievements = app.GetAchievements();
  const gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  for (int frame = 0; frame < kFlightFrames; ++frame) {
    // A notice taken from the waiting ones shows at the popups' next update.
    const bool showing = PopupVisible(kAchievementNotice) || popups.IsShowPending(kAchievementNotice);
    // A notice can be on screen, about to show or still counted as waiting. All of these must be
    // clear, or the function would return in the gap between two notices. Without an achievements
    // object only the popup counts.
    if (!showing && (!achievements || achievements->GetPendingCount() == 0)) return true;
    gameflow::UIPopup* notice = popups.FindPopup(kAchievementNotice);
    // The close button is pressed only on a notice that stands still; while it opens or closes,
    // frames just run.
    if (notice && notice->IsVisible() && !notice->IsAnimating()) {
      Click(app, PopupWidget(kAchievementNotice, kAchievementNoticeClose));
      continue;
    }
    if (!app.Tick()) return false;
  }
  return false;
}

bool WaitForRoom(GameApp& app, const std::string& room) {
  for (int frame = 0; frame < kRoomFrames; ++frame) {
    MF2GameState* game = GameScreen();
    // The name alone is not enough: the right room may be about to change, still fading in or
    // closed to input. The null checks stand before the calls that need them.
    if (Settled(MF2GameState::kName) && game && !game->IsChangePending() && game->GetRoom() &&
        game->GetRoom()->GetName() == room && game->GetInputBlock() == HOMGameState::InputBlock::kFree) {
      return true;
    }
    if (PopupVisible(kAchievementNotice)) {
      if (!CloseAchievementNotices(app)) return false;
      continue;
    }
    if (!app.Tick()) return false;
  }
  return false;
}

// The menu's button is handed on in every case, but NameNewPlayer presses it only when the box has
// not come by itself.
void CreateProfile(GameApp& app, gameflow::UIState& menu, const char* name) {
  ASSERT_NO_FATAL_FAILURE(NameNewPlayer(app, menu.FindWidget("CHANGE_USER"), name));
}

void NameNewPlayer(GameApp& app, ui::UIWidget* button, const char* name) {
  const gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // A box asked for but not yet drawn is only pending, so both are checked; otherwise the button
  // would be pressed for a box already on its way.
  if (!PopupVisible(GameSettings::kCreateProfilePopup) && !popups.IsShowPending(GameSettings::kCreateProfilePopup)) {
    Click(app, button);
  }
  ASSERT_TRUE(WaitForStillPopup(app, GameSettings::kCreateProfilePopup));
  const ui::UIWidget* nameBox = PopupWidget(GameSettings::kCreateProfilePopup, "NAME");
  ASSERT_NE(nameBox, nullptr);
  // The count is taken once, before the first deletion shortens the text: an offered name of size
  // 6 gets six Backspaces. A name left in place would end up joined to the typed one.
  for (size_t i = nameBox->GetText().size(); i > 0; --i) {
    PushKeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE);
    PushKeyEvent(SDL_KEYUP, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE);
    TickFrames(app, 1);
  }
  PushTextInput(name);
  TickFrames(app, 3);
  Click(app, PopupWidget(GameSettings::kCreateProfilePopup, "OKWidget"));
  // No frames are waited for here: the box must be hidden by the time Click returns.
  ASSERT_FALSE(PopupVisible(GameSettings::kCreateProfilePopup));
}

bool WaitForStillPopup(GameApp& app, const char* name) {
  const gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  for (int frame = 0; frame < kFlightFrames; ++frame) {
    // The popup is looked up each frame and may be null at first, which counts as not yet shown.
    const gameflow::UIPopup* popup = popups.FindPopup(name);
    if (popup && popup->IsVisible() && !popup->IsAnimating()) return true;
    if (!app.Tick()) return false;
  }
  return false;
}

bool WaitForPopupGone(GameApp& app, const char* name) {
  const gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  for (int frame = 0; frame < kFlightFrames; ++frame) {
    // A popup that is only pending is not gone. One that was not asked for at all passes at once,
    // so the press that closes it must come before this call.
    if (!PopupVisible(name) && !popups.IsShowPending(name)) return true;
    if (!app.Tick()) return false;
  }
  return false;
}

bool TickUntilMenuShown(GameApp& app) {
  if (!TickUntilSettled(app, MF2MainMenuState::kName)) return false;
  const auto* menu = dynamic_cast<MF2MainMenuState*>(MainMenu());
  if (!menu) return false;
  for (int frame = 0; frame < kFlightFrames; ++frame) {
    // Only the opening movement is waited out; any other state of a bar counts as still. Buttons
    // on a moving bar would be clicked where they no longer are.
    const bool still = menu->GetTopBar().GetState() != ui::UIGenSlidingPanel::kOpening &&
                       menu->GetBottomBar().GetState() != ui::UIGenSlidingPanel::kOpening;
    if (still) return true;
    if (!app.Tick()) return false;
  }
  return false;
}

bool WaitForTutorialQuestion(GameApp& app) {
  const char* box = gameflow::UIPopupManager::kYesNoName;
  // The game screen's fade-in and the difficulty box's closing come first.
  for (int frame = 0; frame < kRoomFrames; ++frame) {
    const ui::UIWidget* text = PopupWidget(box, "YesNoText");
    // The yes/no box is shared between questions, so it is recognised by its source text and not
    // by being visible. The wait for its opening has its own bound on top of this loop's.
    if (text && text->GetSourceText() == kTutorialQuestion) return WaitForStillPopup(app, box);
    if (!app.Tick()) return false;
  }
  return false;
}

void AnswerTheTutorialQuestion(GameApp& app, TutorialAnswer answer) {
  ASSERT_TRUE(WaitForTutorialQuestion(app)) << "a new game asks whether the tutorial should show the way";
  const char* box = gameflow::UIPopupManager::kYesNoName;
  Click(app, PopupWidget(box, answer == TutorialAnswer::kYes ? "YesWidget" : "NoWidget"));
  // The closing box could still take a press meant for the room, so it must be gone before the
  // test moves on.
  ASSERT_TRUE(WaitForPopupGone(app, box));
}

const char* DifficultyButton(Difficulty difficulty) {
  // Easy leaves the switch for the return at the end, which also gives a value outside the
  // enumerators a result. With no default case, a compiler can warn about a difficulty added
  // later.
  switch (difficulty) {
    case Difficulty::kNormal:
      return "DIFF_NORMAL";
    case Difficulty::kHard:
      return "DIFF_HARD";
    case Difficulty::kEasy:
      break;
  }
  return "DIFF_EASY";
}

void PressPlay(GameApp& app, TutorialAnswer answer, Difficulty difficulty) {
  // The main menu must exist here; StartToMenu returns an app only when it does.
  Click(app, MainMenu()->FindWidget("PLAY_GAME"));
  const gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // With no difficulty box showing or pending, the press has not begun a new game, and there is
  // nothing to answer.
  if (!PopupVisible(kDifficultyPopup) && !popups.IsShowPending(kDifficultyPopup)) return;
  ASSERT_TRUE(WaitForStillPopup(app, kDifficultyPopup));
  Click(app, PopupWidget(kDifficultyPopup, DifficultyButton(difficulty)));
  // Waiting for the tutorial's question here would run out its bound and fail the test, so the
  // answer given is unused on hard.
  if (difficulty == Difficulty::kHard) return;
  ASSERT_NO_FATAL_FAILURE(AnswerTheTutorialQuestion(app, answer));
}

MF2GameState* GameScreen() {
  // A state that is found need not be the one on screen, which is why WaitForRoom also asks
  // whether it has settled.
  return dynamic_cast<MF2GameState*>(gameflow::GameFlowManager::Instance().Find(MF2GameState::kName));
}

ui::UIWidget* BarWidget(const char* name) {
  ui::UIWidget* hud = ui::UIManager::Instance().FindPanel(MF2GameUI::kRoot);
  return hud ? hud->FindWidget(name) : nullptr;
}

hom::HOMItem* RoomItem(const char* name) {
  MF2GameState* game = GameScreen();
  hom::HOMRoom* room = game ? game->GetRoom() : nullptr;
  // The search is held to this room, so an item of the same name in a neighbouring one is not
  // returned.
  return room ? room->FindItem(name, hom::NeighbourSearch::kThisRoom) : nullptr;
}

void Collect(GameApp& app, const char* item, const sample::ItemPlace& place) {
  SCOPED_TRACE(item);
  // This pointer is read again after the flight, so the item's object must outlive its collection
  // and merely turn invisible.
  hom::HOMItem* scene = RoomItem(item);
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->IsVisible());
  bool flewToInventory = false;
  hom::HOMItemTransitionManager& flights = hom::HOMItemTransitionManager::Instance();
  // The player points at the item before taking it, once nothing stands over it any more.
  ASSERT_TRUE(HoverOver(app, item, PlaceCentre(place))) << "the item is under the pointer";
  // Listening starts just before the click, so a flight begun earlier is not taken for this
  // item's.
  flights.started.SetListener(&flewToInventory, &NoteInventoryFlight, nullptr);
  ClickAt(app, PlaceCentre(place));
  // The flag lives on this function's stack, so the callback is taken out before a later flight
  // could write to it.
  flights.started.SetListener(&flewToInventory, nullptr, nullptr);
  EXPECT_TRUE(flewToInventory) << "the item flies into the inventory";
  // A notice the find earns would hold the item in mid-flight: it waits until the item has landed.
  bool noticeOverFlight = false;
  // WaitForFlights would close a notice without a word, so the flight is first watched here frame
  // by frame. The loop stops at the first notice and leaves the rest of the flight to the wait
  // below.
  for (int frame = 0; frame < kFlightFrames && flights.HasActive() && !noticeOverFlight; ++frame) {
    noticeOverFlight = PopupVisible(kAchievementNotice);
    if (!noticeOverFlight && !app.Tick()) break;
  }
  EXPECT_FALSE(noticeOverFlight) << "no notice shows over the item's flight";
  ASSERT_TRUE(WaitForFlights(app));
  ASSERT_TRUE(CloseAchievementNotices(app));
  EXPECT_FALSE(scene->IsVisible()) << "a collected item leaves the room";
}

gameflow::UIState* MainMenu() {
  return dynamic_cast<gameflow::UIState*>(gameflow::GameFlowManager::Instance().Find("mainmenu"));
}

std::unique_ptr<MF2App> StartToMenu(const std::vector<std::string>& arguments, void (*installDevTools)(),
                                    void (*resetDevTools)()) {
  // argv[0] is the program's name; the parser reads what follows it.
  std::vector<std::string> texts = {"morrowfane2"};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers are taken only once texts has its final size: growing the vector moves the
  // strings, and a short string keeps its characters inside itself, so earlier pointers would
  // dangle.
  for (std::string& text : texts) argv.push_back(text.data());
  std::unique_ptr<MF2App> app = StartMorrowfane(static_cast<int>(argv.size()), argv.data(), &NoSleep, installDevTools, resetDevTools);
  // Each step runs only if the one before it succeeded. On failure the app is destroyed as the
  // function returns, and reporting is left to the caller.
  if (!app || !app->Init() || !TickUntilMenuShown(*app) || !MainMenu()) return nullptr;
  return app;
}

std::unique_ptr<MF2App> StartPlaying(Player player, const char* room, const std::vector<std::string>& arguments,
                                     void (*installDevTools)(), void (*resetDevTools)(), const char* newPlayer) {
  std::unique_ptr<MF2App> app = StartToMenu(arguments, installDevTools, resetDevTools);
  if (!app) {
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // pointer, so failures are added by hand and null is returned.
    ADD_FAILURE() << "the game never reached its main menu";
    return nullptr;
  }
  // A first start asks for a player's name at once; their Play begins a new game on easy.
  if (player == Player::kNew) {
    CreateProfile(*app, *MainMenu(), newPlayer);
    // This looks at the whole test so far, so a fatal failure from before the call also ends the
    // start here.
    if (::testing::Test::HasFatalFailure()) return nullptr;
  }
  // The defaults apply: the tutorial is declined and a new game is on easy. A saved game that
  // brings up no difficulty box uses neither.
  PressPlay(*app);
  if (::testing::Test::HasFatalFailure()) return nullptr;
  if (!WaitForRoom(*app, room)) {
    ADD_FAILURE() << "the game never showed the room " << room;
    return nullptr;
  }
  return app;
}

std::unique_ptr<MF2App> StartPlayingOn(Difficulty difficulty) {
  std::unique_ptr<MF2App> app = StartToMenu();
  if (!app) {
    ADD_FAILURE() << "the game never reached its main menu";
    return nullptr;
  }
  CreateProfile(*app, *MainMenu(), "Ada");
  if (::testing::Test::HasFatalFailure()) return nullptr;
  // The tutorial is declined on easy and normal; on hard the answer goes unused.
  PressPlay(*app, TutorialAnswer::kNo, difficulty);
  if (::testing::Test::HasFatalFailure()) return nullptr;
  if (!WaitForRoom(*app, "hall")) {
    ADD_FAILURE() << "the game never showed the hall";
    return nullptr;
  }
  return app;
}

void LeaveAndQuit(GameApp& app) {
  MF2GameState* game = GameScreen();
  ASSERT_NE(game, nullptr);
  game->GoToState("mainmenu", -1.0f, HOMGameState::ClosePopups::kYes);
  // The bars must have slid in before the quit button is pressed, as its place is read from the
  // widget.
  ASSERT_TRUE(TickUntilMenuShown(app));
  // An EXPECT and not an ASSERT, so that EndGame still runs when quitting fails.
  EXPECT_TRUE(QuitThroughMenu(app, MainMenu()->FindWidget("QUIT_GAME")));
  EndGame(app);
}

// How far a drawn pixel may stray from the colour it was drawn from (filtering, blending).
constexpr int kColourTolerance = 24;

uint32_t PixelAt(const ScreenshotRequest& shot, const Vec2& point) {
  // A point on the far edge is pulled back inside: x 1.0 on a 1366 pixel wide shot gives 1366, cut
  // to 1365. Only the upper end is held, so the fractions must not be negative.
  const int x = std::min(shot.width - 1, static_cast<int>(point.x * static_cast<float>(shot.width)));
  const int y = std::min(shot.height - 1, static_cast<int>(point.y * static_cast<float>(shot.height)));
  const auto* pixels = reinterpret_cast<const uint32_t*>(shot.pixels.get());
  // Rows follow one another without padding, and the mask drops the top byte: 0xFF123456 becomes
  // 0x123456.
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x)] & 0x00FFFFFFu;
}

bool CloseTo(uint32_t rgb, const sample::Colour& colour) {
  const float expected[3] = {colour.r, colour.g, colour.b};
  for (int channel = 0; channel < 3; ++channel) {
    // The shift is 16, 8 and 0 for red, green and blue, the order of the expected values above.
    const int value = static_cast<int>((rgb >> (16 - 8 * channel)) & 0xFFu);
    // Adding 0.5 rounds to the nearest whole value: a channel of 0.5 becomes 128, so 104 to 152
    // pass. One channel out of range is enough to refuse the pixel.
    if (std::abs(value - static_cast<int>(expected[channel] * 255.0f + 0.5f)) > kColourTolerance) return false;
  }
  return true;
}

bool ArrowShows(const ScreenshotRequest& shot, const ui::UIWidget* arrow) {
  if (!arrow) return false;
  const uint32_t middle = PixelAt(shot, arrow->GetAbsolutePos() + arrow->GetSize() * 0.5f);
  return CloseTo(middle, sample::kGold) || CloseTo(middle, sample::kPaleGold);
}

bool ReadGamePicture(const std::string& name, GamePicture* picture) {
  vfs::FileData file;
  if (!vfs::VFS::Instance().ReadFile(name, file)) return false;
  int width = 0, height = 0, components = 0;
  // The final 4 makes the decoder give four bytes a pixel whatever the file holds, which the
  // stride below depends on; components receives the file's own count and is not used.
  stbi_uc* decoded = stbi_load_from_memory(file.data, static_cast<int>(file.size), &width, &height, &components, 4);
  // The picture is written only after this point, so it keeps its former contents when reading or
  // decoding fails.
  if (!decoded) return false;
  picture->width = width;
  picture->height = height;
  picture->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < picture->pixels.size(); ++i) {
    const stbi_uc* p = decoded + 4 * i;
    // Bytes 0x12, 0x34, 0x56 and any alpha become 0x123456, the form PixelAt returns, so the two
    // can be compared directly.
    picture->pixels[i] = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
  // The decoder's buffer belongs to the caller and is released once its pixels have been copied.
  stbi_image_free(decoded);
  return true;
}
