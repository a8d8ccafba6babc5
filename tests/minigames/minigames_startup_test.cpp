// The library's start-up and run reset: its kinds are there after StartUp, gone after the
// framework's shutdown and the library's reset, and back after the next StartUp.
#include "minigames/minigames_startup.h"

#include <gtest/gtest.h>

#include <memory>

#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "minigames/itemanim/hom_minigame_comboanim.h"
#include "minigames/run_state.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/log_capture.h"

namespace {

bool BuildsCombo(hom::HOMMinigameBase* minigame) {
  std::unique_ptr<hom::HOMMinigameItemAnim> anim =
      hom::HOMMinigameItemAnimFactory::Instance().Create("combo[fade+scale]", minigame);
  return dynamic_cast<hom::HOMMinigameComboAnim*>(anim.get()) != nullptr;
}

// The item-animation kinds of this library, by key.
constexpr const char* kMinigamesItemAnimKeys[] = {"combo",       "picswap",    "picswaplock", "itemswap",
                                                  "popanim",     "rotate",     "rotate_q",    "spline_move",
                                                  "fly_top",     "fly_bottom", "fly_left",    "fly_right",
                                                  "fly_surround", "fly_central", "match_move"};

int CountBuiltKinds(hom::HOMMinigameBase* minigame) {
  int built = 0;
  for (const char* key : kMinigamesItemAnimKeys) {
    built += hom::HOMMinigameItemAnimFactory::Instance().Create(key, minigame) != nullptr;
  }
  return built;
}

TEST(MinigamesStartUpTest, TheKindsComeWithStartUpAndLeaveWithTheRunsShutdown) {
  // The shutdown's steps log what a run without data lacks; that is not this test's business.
  LogCapture log;
  MinigameTrace trace;
  FakeMinigame minigame("puzzle", &trace);
  EXPECT_FALSE(BuildsCombo(&minigame));
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    hom::HOMSysOpt options;
    minigames::StartUp();
    EXPECT_TRUE(BuildsCombo(&minigame));
    EXPECT_EQ(CountBuiltKinds(&minigame), 15);
    options.OnShutdown();
    minigames::ResetMinigamesState();
    EXPECT_FALSE(BuildsCombo(&minigame));
    EXPECT_EQ(CountBuiltKinds(&minigame), 0);
  }
}

}  // namespace
