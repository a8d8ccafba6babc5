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
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "tests/game/dev_player.h"
#include "tests/game/room_player.h"
#include "tests/support/dummy_video.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "ui/dev/console.h"

namespace mf2_edit_command_test {

void NoteCreated(cutscene::VFXEntry* entry, void* listener, void* /*userData*/) {
  static_cast<std::vector<cutscene::VFXEntry*>*>(listener)->push_back(entry);
}

// The game in the hall in developer mode with the editor library's tools, noting every cutscene
// entry made from then on.
class MF2EditCommandTest : public SampleGameFixture {
 protected:
  void SetUp() override {
    SampleGameFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    app_ = StartDeveloping("Ada", "hall");
    ASSERT_NE(app_, nullptr);
    screen_ = GameScreen();
    ASSERT_NE(screen_, nullptr);
    Entries().EntryCreated.SetListener(&created_, &NoteCreated, nullptr);
    liveBefore_ = Entries().GetLiveCount();
  }
  void TearDown() override {
    Entries().EntryCreated.RemoveListener(&created_);
    if (app_) LeaveAndQuit(*app_);
    SampleGameFixture::TearDown();
  }
  static cutscene::VFXEntryManager& Entries() { return cutscene::VFXEntryManager::Instance(); }

  std::unique_ptr<MF2App> app_;
  MF2GameState* screen_ = nullptr;
  std::vector<cutscene::VFXEntry*> created_;
  size_t liveBefore_ = 0;
};

TEST_F(MF2EditCommandTest, EditTypedOpensTheSnowEntryOverTheRoomAndF4ClosesIt) {
  LogCapture log;
  TypeAtTheConsole(*app_, ":edit SnowVFX belfry_snow");
  ASSERT_EQ(created_.size(), 1u);
  EXPECT_EQ(created_[0]->GetTypeKey(), "SnowVFX");
  EXPECT_TRUE(created_[0]->IsEditing()) << "the snow editor open at once";
  EXPECT_TRUE(screen_->IsGridEditorOpen());
  EXPECT_EQ(Entries().GetLiveCount(), liveBefore_ + 1);
  TickFrames(*app_, 5);

  PressKey(*app_, SDL_SCANCODE_F4, SDLK_F4);
  EXPECT_FALSE(screen_->IsGridEditorOpen());
  EXPECT_EQ(Entries().GetLiveCount(), liveBefore_) << "the entry handed back";

  TypeAtTheConsole(*app_, ":edit SnowVFX no_such_snow");
  EXPECT_EQ(log.Count(MSG_COMMENT, "Cannot edit cutscene entry 'SnowVFX no_such_snow'"), 1);
  EXPECT_FALSE(screen_->IsGridEditorOpen());
}

TEST_F(MF2EditCommandTest, TheNextEditReplacesTheVideoOpenWithItsEditor) {
  TypeAtTheConsole(*app_, ":edit video bell_night");
  ASSERT_EQ(created_.size(), 1u);
  EXPECT_EQ(created_[0]->GetTypeKey(), "video");
  EXPECT_TRUE(created_[0]->IsEditing()) << "the video editor open at once";
  TickFrames(*app_, 5);
  TypeAtTheConsole(*app_, ":edit SnowVFX belfry_snow");
  ASSERT_EQ(created_.size(), 2u);
  EXPECT_TRUE(created_[1]->IsEditing());
  EXPECT_EQ(Entries().GetLiveCount(), liveBefore_ + 1) << "the video handed back";
  PressKey(*app_, SDL_SCANCODE_F4, SDLK_F4);
  EXPECT_FALSE(screen_->IsGridEditorOpen());
  EXPECT_EQ(Entries().GetLiveCount(), liveBefore_);
}

}  // namespace mf2_edit_command_test
