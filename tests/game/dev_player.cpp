/*
 * Starts the game with the editor's tools and works its console and debug menu through key events.
 * The console and menu moves are built on PressKey, which runs frames after both halves of a press
 * so that the game handles one key before the next arrives. ChooseMenuEntry needs the menu to be
 * open already.
 */
#include "tests/game/dev_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/editor_dev_tools.h"
#include "editor/run_state.h"
#include "game/mf2_app.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "ui/dev/debug_menu.h"

namespace {

// The entry's place in the menu's order; -1 for none.
int DebugMenuIndex(const std::string& category, const std::string& label) {
  const auto& items = dd::DebugMenu::Instance().GetItems();
  for (size_t i = 0; i < items.size(); ++i) {
    // The index follows the menu's present order, so it is only good until the entries are sorted
    // again.
    if (items[i]->category == category && items[i]->label == label) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::unique_ptr<MF2App> StartDeveloping(const char* player, const char* room) {
  return StartPlaying(Player::kNew, room, {"-developer"}, &editor::InstallEditorTools, &editor::ResetEditorState,
                      player);
}

void PressKey(GameApp& app, SDL_Scancode scancode, SDL_Keycode sym, SDL_Keymod held) {
  // The modifiers go into SDL's global state as well as the event, for code that asks either. The
  // state is cleared at the end so that later keys do not inherit it.
  SDL_SetModState(held);
  PushKeyEvent(SDL_KEYDOWN, scancode, sym, held);
  TickFrames(app, 2);
  PushKeyEvent(SDL_KEYUP, scancode, sym, held);
  TickFrames(app, 2);
  SDL_SetModState(KMOD_NONE);
}

void TypeAtTheConsole(GameApp& app, const char* line) {
  PressKey(app, SDL_SCANCODE_F11, SDLK_F11);
  PushTextInput(line);
  TickFrames(app, 2);
  PressKey(app, SDL_SCANCODE_RETURN, SDLK_RETURN);
  PressKey(app, SDL_SCANCODE_F11, SDLK_F11);
}

void ChooseMenuEntry(GameApp& app, const std::string& category, const std::string& label) {
  SCOPED_TRACE(category + " / " + label);
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  ASSERT_TRUE(menu.IsOpen());
  // The menu sorts and lays out its entries in the state's next pass over the interface, drawn
  // or not.
  TickFrames(app, 1);
  ASSERT_FALSE(menu.GetItems().empty());
  ASSERT_GE(menu.GetItems()[0]->titleBox.x0, 0.0f) << "the open menu is drawn over the game";
  const int target = DebugMenuIndex(category, label);
  ASSERT_GE(target, 0) << "the menu has the entry";
  // The presses are counted once, from the selection at the start: from 2 to 5 makes three. A
  // target above the selection gets no presses, and the check below fails.
  for (int step = menu.GetSelected(); step < target; ++step) PressKey(app, SDL_SCANCODE_DOWN, SDLK_DOWN);
  ASSERT_EQ(menu.GetSelected(), DebugMenuIndex(category, label)) << "Down walks the selection to the entry";
  PressKey(app, SDL_SCANCODE_RETURN, SDLK_RETURN);
}
