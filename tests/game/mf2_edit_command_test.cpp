// The console's "edit" command in a developer's run of the sample game: the snow of the belfry
// opens over the hall with its editor, F4 closes editor and entry; a name the game lacks opens
// nothing; the next entry edited replaces the open one; the bell's embers open with their
// editor, whose colour wheel follows a drag and whose auto brush records the dragged path.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/log.h"
#include "cutscene/particles/particle_cutscene.h"
#include "cutscene/particles/cutscene_timeline.h"
#include "cutscene/particles/particle_cutscene_group.h"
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

// The bell's embers edited over the hall: a drag on the colour wheel turns the hue to where the
// pointer ends, and the auto brush keys the path the pointer drags the first group along. Both
// take the frames the button is held, which the game state hands to its open editor.
TEST_F(MF2EditCommandTest, TheEmbersEditorsWheelAndAutoBrushFollowADrag) {
  TypeAtTheConsole(*app_, ":edit PartCutscene bell_embers");
  ASSERT_EQ(created_.size(), 1u);
  auto* embers = dynamic_cast<cutscene::ParticleCutscene*>(created_[0]);
  ASSERT_NE(embers, nullptr);
  ASSERT_FALSE(embers->GetGroups().empty());
  // The editor selects the first group.
  cutscene::TimelineSet& tracks = embers->GetGroups().front()->GetTracks();

  // The wheel's colour as the first group's start colour at the first frame, key 1 of the brush.
  PressKey(*app_, SDL_SCANCODE_5, SDLK_5);
  const auto startColour = [&]() {
    PressKey(*app_, SDL_SCANCODE_1, SDLK_1);
    Vec4 colour;
    EXPECT_TRUE(tracks.GetVec4(tracks.HashOf("ColorStart"), 0, colour));
    return colour;
  };
  // Two points on the wheel's ring, a quarter turn apart, and the square inside it: the wheel
  // stands at its fixed place, 195 pixels square with its corner at (0.15, 0.2) of the screen,
  // its ring 87 pixels out.
  const Vec2 centre = Vec2(0.15f, 0.2f) + RoomPixel(97.5f, 97.5f);
  const Vec2 right = centre + RoomPixel(87.0f, 0.0f);
  const Vec2 below = centre + RoomPixel(0.0f, 87.0f);
  // A saturated colour first, from the square inside the ring: white has no hue to turn.
  ClickAt(*app_, centre + RoomPixel(25.0f, -25.0f));
  ClickAt(*app_, right);
  const Vec4 rightColour = startColour();
  ClickAt(*app_, below);
  const Vec4 belowColour = startColour();
  EXPECT_GT(std::fabs(rightColour.x - belowColour.x) + std::fabs(rightColour.y - belowColour.y) +
                std::fabs(rightColour.z - belowColour.z),
            0.1f)
      << "the two points show different colours";
  DragThrough(*app_, {right, centre + RoomPixel(62.0f, 62.0f), below});
  const Vec4 dragged = startColour();
  EXPECT_NEAR(dragged.x, belowColour.x, 0.02f) << "the drag took the colour to where it ended";
  EXPECT_NEAR(dragged.y, belowColour.y, 0.02f);
  EXPECT_NEAR(dragged.z, belowColour.z, 0.02f);

  PressKey(*app_, SDL_SCANCODE_4, SDLK_4);
  const cutscene::PropertyTrack* path = tracks.FindTrack(tracks.HashOf("Pos"));
  ASSERT_NE(path, nullptr);
  const int keysBefore = path->KeyCount();
  DragThrough(*app_, {Vec2(0.4f, 0.4f), Vec2(0.45f, 0.45f), Vec2(0.5f, 0.5f), Vec2(0.6f, 0.45f)});
  EXPECT_GT(path->KeyCount(), keysBefore) << "the held frames keyed the path";
  PressKey(*app_, SDL_SCANCODE_F4, SDLK_F4);
  EXPECT_FALSE(screen_->IsGridEditorOpen());
}

}  // namespace mf2_edit_command_test
