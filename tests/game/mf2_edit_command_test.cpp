// The console's "edit" command in a developer's run of the sample game: the snow of the belfry
// opens over the hall with its editor, F4 closes editor and entry; a name the game lacks opens
// nothing; the next entry edited replaces the open one.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/log.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_manager.h"
#include "editor/editor_dev_tools.h"
#include "editor/run_state.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "ui/dev/console.h"

namespace mf2_edit_command_test {

// A key pressed and let go, and the frames after it.
void TapKey(GameApp& app, SDL_Scancode scancode, SDL_Keycode sym) {
  PushKeyEvent(SDL_KEYDOWN, scancode, sym, KMOD_NONE);
  TickFrames(app, 2);
  PushKeyEvent(SDL_KEYUP, scancode, sym, KMOD_NONE);
  TickFrames(app, 2);
}

// The line typed into the console opened with F11, which closes it again.
void TypeAtTheConsole(GameApp& app, const char* line) {
  TapKey(app, SDL_SCANCODE_F11, SDLK_F11);
  PushTextInput(line);
  TickFrames(app, 2);
  TapKey(app, SDL_SCANCODE_RETURN, SDLK_RETURN);
  TapKey(app, SDL_SCANCODE_F11, SDLK_F11);
}

void NoteCreated(cutscene::VFXEntry* entry, void* listener, void* /*userData*/) {
  static_cast<std::vector<cutscene::VFXEntry*>*>(listener)->push_back(entry);
}

class MF2EditCommandTest : public SampleGameFixture {};

TEST_F(MF2EditCommandTest, EditTypedOpensTheSnowEntryOverTheRoomAndF4ClosesIt) {
  LogCapture log;
  std::unique_ptr<MF2App> app =
      StartPlaying(Player::kNew, "hall", {"-developer"}, &editor::InstallEditorTools, &editor::ResetEditorState);
  ASSERT_NE(app, nullptr);
  MF2GameState* game = GameScreen();
  ASSERT_NE(game, nullptr);
  cutscene::VFXEntryManager& entries = cutscene::VFXEntryManager::Instance();
  std::vector<cutscene::VFXEntry*> created;
  entries.EntryCreated.SetListener(&created, &NoteCreated, nullptr);
  const size_t liveBefore = entries.GetLiveCount();

  TypeAtTheConsole(*app, ":edit SnowVFX belfry_snow");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]->GetTypeKey(), "SnowVFX");
  EXPECT_TRUE(created[0]->IsEditing()) << "the snow editor open at once";
  EXPECT_TRUE(game->IsGridEditorOpen());
  EXPECT_EQ(entries.GetLiveCount(), liveBefore + 1);
  TickFrames(*app, 5);

  TapKey(*app, SDL_SCANCODE_F4, SDLK_F4);
  EXPECT_FALSE(game->IsGridEditorOpen());
  EXPECT_EQ(entries.GetLiveCount(), liveBefore) << "the entry handed back";

  TypeAtTheConsole(*app, ":edit SnowVFX no_such_snow");
  EXPECT_EQ(log.Count(MSG_COMMENT, "Cannot edit cutscene entry 'SnowVFX no_such_snow'"), 1);
  EXPECT_FALSE(game->IsGridEditorOpen());
  entries.EntryCreated.RemoveListener(&created);
  LeaveAndQuit(*app);
}

TEST_F(MF2EditCommandTest, TheNextEditReplacesTheVideoOpenWithItsEditor) {
  std::unique_ptr<MF2App> app =
      StartPlaying(Player::kNew, "hall", {"-developer"}, &editor::InstallEditorTools, &editor::ResetEditorState);
  ASSERT_NE(app, nullptr);
  MF2GameState* game = GameScreen();
  ASSERT_NE(game, nullptr);
  cutscene::VFXEntryManager& entries = cutscene::VFXEntryManager::Instance();
  std::vector<cutscene::VFXEntry*> created;
  entries.EntryCreated.SetListener(&created, &NoteCreated, nullptr);
  const size_t liveBefore = entries.GetLiveCount();

  TypeAtTheConsole(*app, ":edit video bell_night");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]->GetTypeKey(), "video");
  EXPECT_TRUE(created[0]->IsEditing()) << "the video editor open at once";
  TickFrames(*app, 5);
  TypeAtTheConsole(*app, ":edit SnowVFX belfry_snow");
  ASSERT_EQ(created.size(), 2u);
  EXPECT_TRUE(created[1]->IsEditing());
  EXPECT_EQ(entries.GetLiveCount(), liveBefore + 1) << "the video handed back";
  TapKey(*app, SDL_SCANCODE_F4, SDLK_F4);
  EXPECT_FALSE(game->IsGridEditorOpen());
  EXPECT_EQ(entries.GetLiveCount(), liveBefore);
  entries.EntryCreated.RemoveListener(&created);
  LeaveAndQuit(*app);
}

}  // namespace mf2_edit_command_test
