// The game's tutorial: the player's yes kept in the profile, and the game's spotlight, which
// keeps moving under popups and fades out five times as fast as it fades in.
#include "game/mf2_tutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/mf2_profile.h"
#include "game/mf2_sys_opt.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/game/game_tables_fixture.h"
#include "tests/support/fake_alpha_grid.h"
#include "tutorial/run_state.h"
#include "tutorial/tutorial_data.h"
#include "tutorial/tutorial_event_kinds.h"

namespace {

using Zoom = hom::HOMTutorialFXBase::Zoom;

// The game's spotlight drawing through a fake grid.
class GameGridSpotlight : public MF2TutorialFX {
 public:
  // The journal is borrowed, not owned: the pointer is handed on to each fake grid this spotlight
  // makes, so the list must stay alive as long as they may use it.
  GameGridSpotlight(hom::HOMTutorial* tutorial, std::vector<std::string>* journal)
      : MF2TutorialFX(tutorial), journal_(journal) {}

 protected:
  // Only the grid is replaced; the fading and the timing under test stay those of MF2TutorialFX.
  std::unique_ptr<vfx::VFXAlphaGrid> CreateGrid() override { return std::make_unique<FakeAlphaGrid>(journal_); }

 private:
  std::vector<std::string>* journal_;
};

// The framework's spotlight drawing through a fake grid.
class FrameworkGridSpotlight : public hom::HOMTutorialFX {
 public:
  FrameworkGridSpotlight(hom::HOMTutorial* tutorial, std::vector<std::string>* journal)
      : HOMTutorialFX(tutorial), journal_(journal) {}

 protected:
  std::unique_ptr<vfx::VFXAlphaGrid> CreateGrid() override { return std::make_unique<FakeAlphaGrid>(journal_); }

 private:
  std::vector<std::string>* journal_;
};

// The game's tutorial whose spotlight is the game's or the framework's, through a fake grid.
class GridTutorial : public MF2Tutorial {
 public:
  enum class Spotlight { kGame, kFramework };

  GridTutorial(const tutorial::TutorialData& data, Spotlight spotlight)
      : MF2Tutorial(nullptr, data), spotlight_(spotlight) {}

  // The spotlight kind is fixed at construction, and both kinds are handed this tutorial's own
  // journal.
  std::unique_ptr<hom::HOMTutorialFXBase> CreateEffect() override {
    if (spotlight_ == Spotlight::kFramework) return std::make_unique<FrameworkGridSpotlight>(this, &grid_);
    return std::make_unique<GameGridSpotlight>(this, &grid_);
  }
  // The cast is unchecked and the effect is dereferenced without a null test, so call this only
  // once the effect exists; Pointing calls it after Start.
  hom::HOMTutorialFX& Spot() const { return *static_cast<hom::HOMTutorialFX*>(GetEffect()); }

 private:
  Spotlight spotlight_;
  std::vector<std::string> grid_;
};

class MF2TutorialTest : public GameTablesTest {
 protected:
  static constexpr float kFrame = 0.05f;

  // The popup manager's flag and the tutorial state are shared by the whole process, so they are
  // put back here, even after a failed assertion, lest one test's animating popup hold up the next
  // one's spotlight.
  ~MF2TutorialTest() override {
    hom::HOMPopupManager::Instance().anyOverlayAnimating = false;
    tutorial::ResetTutorialState();
  }

  void SetUp() override {
    GameTablesTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be asked about here
    // before the table is written.
    if (IsSkipped()) return;
    Write(tutorial::TutorialData::kFile, std::string(tutorial::TutorialData::kTable) + R"( = {
      { Name = "ask", Type = "starter", Message = "Play the tutorial?", Next = "look" },
      { Name = "look", Type = "wait" },
    })");
    steps_.Read();
    AddPlayer("ada");
  }

  // A tutorial of that spotlight started at "look", its spotlight pointing somewhere.
  std::unique_ptr<GridTutorial> Pointing(GridTutorial::Spotlight spotlight) {
    auto running = std::make_unique<GridTutorial>(steps_, spotlight);
    running->Start("look");
    running->Spot().Focus(Vec2(0.5f, 0.5f), 0.1f, Zoom::kRest);
    return running;
  }

  // Feeds the spotlight whole frames directly, without the tutorial's Update: 2.0 s is 40 frames,
  // 0.35 s is 7. The small margin keeps a rounded sum that falls just short of the bound from
  // adding one frame too many.
  static void Run(hom::HOMTutorialFXBase& spot, float seconds) {
    for (float run = 0.0f; run < seconds - 1e-4f; run += kFrame) spot.Update(kFrame);
  }

  tutorial::TutorialData steps_;
};

TEST_F(MF2TutorialTest, TheGamesOptionsMakeTheGamesTutorialWithTheGamesSpotlight) {
  MF2SysOpt options;
  std::unique_ptr<hom::HOMTutorial> made = options.CreateTutorial(nullptr);
  ASSERT_NE(dynamic_cast<MF2Tutorial*>(made.get()), nullptr);
  std::unique_ptr<hom::HOMTutorialFXBase> spot = made->CreateEffect();
  EXPECT_NE(dynamic_cast<MF2TutorialFX*>(spot.get()), nullptr);
  EXPECT_EQ(hom::HOMTutorial::GetCurrent(), made.get()) << "it is the current tutorial";
}

TEST_F(MF2TutorialTest, AYesToTheStarterTurnsTutorialModeOnAndANoLeavesIt) {
  // The no goes first, while the profile's mode is still 0: a no leaves the value alone, so after
  // a yes it would read 1.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    GridTutorial running(steps_, GridTutorial::Spotlight::kGame);
    running.Start("ask");
    auto* starter = dynamic_cast<tutorial::TutorialStarter*>(running.GetEvent());
    ASSERT_NE(starter, nullptr);
    if (yes) {
      starter->OnYes();
    } else {
      starter->OnNo();
    }
    EXPECT_EQ(GetProfileValue(profile::kTutorialMode), yes ? 1 : 0);
  }
}

TEST_F(MF2TutorialTest, UnderAnAnimatingPopupTheGamesSpotlightKeepsFadingWhereTheFrameworksStandsStill) {
  std::unique_ptr<GridTutorial> game = Pointing(GridTutorial::Spotlight::kGame);
  std::unique_ptr<GridTutorial> framework = Pointing(GridTutorial::Spotlight::kFramework);
  // Raised only after both spotlights are pointed, so they start alike and differ just in how they
  // take the popup.
  hom::HOMPopupManager::Instance().anyOverlayAnimating = true;
  for (int frame = 0; frame < 10; ++frame) {
    game->Update(kFrame);
    framework->Update(kFrame);
  }
  EXPECT_NEAR(game->Spot().GetDarkness(), 0.2f, 1e-4f) << "half a second of the two-second fade to 0.8";
  EXPECT_FLOAT_EQ(framework->Spot().GetDarkness(), 0.0f);
}

TEST_F(MF2TutorialTest, AFadeOutOfTwoSecondsOfFadeTimeEndsAfterFourTenthsOfASecond) {
  std::unique_ptr<GridTutorial> running = Pointing(GridTutorial::Spotlight::kGame);
  hom::HOMTutorialFX& spot = running->Spot();
  Run(spot, 2.0f);
  ASSERT_NEAR(spot.GetDarkness(), 0.8f, 1e-4f);
  spot.FadeOut();
  // Seven frames at five times the speed use up 1.75 s of the two seconds of fade time, so the
  // spotlight still shows; the eighth frame below brings it to 2.0 s and ends it.
  Run(spot, 0.35f);
  EXPECT_TRUE(spot.IsShowing());
  Run(spot, 0.05f);
  EXPECT_FALSE(spot.IsShowing());
  EXPECT_FALSE(spot.IsFadingOut());
}

}  // namespace
