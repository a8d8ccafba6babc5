// The cutscene replay state: the way back it remembers, the main menu when it has none, and the
// bonus menu it reopens on leaving.
#include "aids/bonus/hom_ce_states.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "aids/bonus/bonus_state.h"
#include "aids/run_state.h"
#include "app/flow/game_flow_manager.h"
#include "app/shell/run_state.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/story/hom_story.h"
#include "tests/hom/story/story_fixture.h"
#include "tests/support/fake_game_flow.h"

namespace {

using hom::HOMCECutsceneState;

constexpr float kCutsceneFrame = 0.1f;

// The bonus menu: it counts its openings.
class CutsceneBonusMenu : public hom::HOMUIPopup {
 public:
  std::string GetName() const override { return "bonus_ce"; }
  void Open(const std::string& /*text*/, void* /*argument*/) override { ++opened; }
  void BindWidgets(ui::UIWidget* /*panel*/) override {}
  bool CanOpen(const std::string& /*text*/, void* /*argument*/) override { return true; }
  int opened = 0;
};

class CutsceneReplayTest : public StoryFixture {
 protected:
  CutsceneReplayTest() {
    app::ResetRunState();
    hom::HOMPopupManager::ResetInstance();
    hom::HOMPopupContainer::Instance().Register(&menu_);
    flow_.SetTransitions(nullptr);
    flow_.AddState("mainmenu", std::make_unique<FakeGameState>(&trace_));
    state_ = static_cast<HOMCECutsceneState*>(flow_.AddState(
        HOMCECutsceneState::kName, std::make_unique<HOMCECutsceneState>(nullptr, "", "", "")));
  }
  ~CutsceneReplayTest() override {
    app::ResetRunState();
    aids::ResetAidsState();
    HOMGameState::ResetGlobals();
  }

  void Play(const std::string& story) {
    state_->GoToRoom(story, -1.0f, HOMGameState::ClosePopups::kNo);
    flow_.JumpToState(HOMCECutsceneState::kName);
  }
  // The story plays to its end and the state takes the frames that follow.
  void FinishStory() {
    ASSERT_NE(objects_.lastVideo, nullptr);
    objects_.lastVideo->index = static_cast<int>(objects_.pages.size());
    for (int i = 0; i < 5 && flow_.GetCurrentState() == state_; ++i) state_->Update(kCutsceneFrame);
  }

  CutsceneBonusMenu menu_;
  FlowTrace trace_;
  gameflow::GameFlowManager& flow_ = gameflow::GameFlowManager::Instance();
  HOMCECutsceneState* state_ = nullptr;
};

TEST_F(CutsceneReplayTest, FromTheMainMenuTheStoryPlaysAndTheBonusMenuComesBack) {
  flow_.JumpToState("mainmenu");
  Play("outro[video]");
  EXPECT_EQ(state_->GetReturnState(), "mainmenu");
  EXPECT_TRUE(HOMStory::Instance().IsPlaying());
  EXPECT_EQ(menu_.opened, 0);
  FinishStory();
  EXPECT_EQ(flow_.GetCurrentStateName(), "mainmenu");
  EXPECT_FALSE(HOMStory::Instance().IsPlaying());
  EXPECT_EQ(menu_.opened, 1);
  EXPECT_TRUE(hom::IsBonusMenuReturning());
}

// Entered again from itself, the state had nowhere to go and stayed once the story had ended.
TEST_F(CutsceneReplayTest, WithoutAWayBackTheStoryEndsOnTheMainMenu) {
  flow_.JumpToState("mainmenu");
  Play("outro[video]");
  // Leaving for itself drops the pending story: the story is started again by hand.
  flow_.JumpToState(HOMCECutsceneState::kName);
  EXPECT_EQ(state_->GetReturnState(), "");
  ASSERT_TRUE(state_->LoadRoom("outro[video]"));
  FinishStory();
  EXPECT_EQ(flow_.GetCurrentStateName(), "mainmenu");
}

}  // namespace
