// The cutscene state: one story played through the story manager, its end announced once and
// only when no popup is in the way, and a second entry that lets the story play again.
#include "hom/states/hom_cutscene_state.h"

#include <gtest/gtest.h>

#include "app/shell/run_state.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/story/hom_story.h"
#include "tests/hom/story/story_fixture.h"

namespace {

using hom::HOMPopupManager;

constexpr float kFrame = 0.1f;

// An end scene counting what follows the story.
class EndScene : public HOMCutsceneState {
 public:
  EndScene() : HOMCutsceneState(nullptr, "", "", "") {}
  void OnCutsceneFinished() override { ++followUps; }
  int followUps = 0;
};

class CutsceneStateTest : public StoryFixture {
 protected:
  CutsceneStateTest() {
    app::ResetRunState();
    HOMPopupManager::ResetInstance();
    state_.onFinished.SetListener(this, &CutsceneStateTest::CountAnnouncement, nullptr);
  }
  ~CutsceneStateTest() override {
    HOMPopupManager::ResetInstance();
    HOMGameState::ResetGlobals();
    app::ResetRunState();
  }

  // Plays the story until the story manager has seen its end.
  void EndStory() {
    ASSERT_NE(objects_.lastVideo, nullptr);
    objects_.lastVideo->index = static_cast<int>(objects_.pages.size());
  }

  EndScene state_;
  int announced_ = 0;

 private:
  static void CountAnnouncement(HOMGameState*, void* listener, void*) {
    ++static_cast<CutsceneStateTest*>(listener)->announced_;
  }
};

TEST_F(CutsceneStateTest, AStoryEndingUnderAPopupIsAnnouncedOnceOnTheFirstFrameAfterItCloses) {
  ASSERT_TRUE(state_.LoadRoom("outro[video]"));
  state_.OnFreeFrame(kFrame, 0);
  EXPECT_EQ(announced_, 0) << "still playing";

  EndStory();
  HOMPopupManager::Instance().visiblePopups = 1;
  state_.OnFreeFrame(kFrame, 0);
  state_.OnFreeFrame(kFrame, 0);
  EXPECT_TRUE(HOMStory::Instance().IsFinished());
  EXPECT_EQ(announced_, 0) << "a popup is visible";

  HOMPopupManager::Instance().visiblePopups = 0;
  state_.OnFreeFrame(kFrame, 0);
  EXPECT_EQ(announced_, 1);
  EXPECT_EQ(state_.followUps, 1);
  EXPECT_TRUE(state_.IsFinished());
  state_.OnFreeFrame(kFrame, 0);
  EXPECT_EQ(announced_, 1);
  EXPECT_EQ(state_.followUps, 1);
}

TEST_F(CutsceneStateTest, EnteringAgainLetsTheStoryPlayASecondTime) {
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(state_.OnEnter());
    EXPECT_FALSE(state_.IsFinished());
    ASSERT_TRUE(state_.LoadRoom("outro[video]"));
    EndStory();
    state_.OnFreeFrame(kFrame, 0);
    EXPECT_EQ(announced_, round);
    ASSERT_TRUE(state_.OnExit());
    EXPECT_FALSE(HOMStory::Instance().IsPlaying()) << "leaving stops the story";
  }
}

}  // namespace
