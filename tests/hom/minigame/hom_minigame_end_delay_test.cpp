// The plain end delay: its countdown from the system options or the record's "WinDelay", the
// click-to-continue wait with the room's continue text, the registry's start and end events, and
// how the game's passes leave a delay without a visual unmasked.
#include "hom/minigame/hom_minigame_end_delay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "hom/data/minigame_data.h"
#include "tests/support/end_delay_fixture.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/recording_graphics.h"

namespace {

using Lines = std::vector<std::string>;

class MinigameEndDelayTest : public ::testing::Test {
 protected:
  MinigameEndDelayTest() { record_.Name = "lockbox"; }
  ~MinigameEndDelayTest() override { hom::HOMMinigamePresentation::Reset(); }

  MessageTimeOptions options_;
  MessageRoom room_;
  hom::MinigameInfo record_;
  MinigameTrace trace_;
};

TEST_F(MinigameEndDelayTest, TheCountdownTakesWinDelayWhenItIsNotNegative) {
  const struct {
    float winDelay;
    float waits;
  } cases[] = {{-1.0f, 2.0f}, {-0.5f, 2.0f}, {0.0f, 0.0f}, {1.5f, 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.winDelay);
    record_.WinDelay = c.winDelay;
    FakeMinigame game("lockbox", &trace_, &room_, &record_);
    EndDelayEventLog events(&game);
    hom::HOMMinigameEndDelay delay(game, std::string());
    EXPECT_FALSE(delay.Update(10.0f)) << "an idle delay waits for its start";
    delay.Start();
    EXPECT_EQ(events.Take(), (Lines{"started"}));
    EXPECT_TRUE(delay.IsRunning());
    if (c.waits > 0.0f) {
      EXPECT_FALSE(delay.Update(c.waits - 0.05f));
      EXPECT_FALSE(delay.IsDone());
      EXPECT_TRUE(events.Take().empty());
    }
    EXPECT_TRUE(delay.Update(0.1f));
    EXPECT_TRUE(delay.IsDone());
    EXPECT_TRUE(delay.Update(0.1f));
    EXPECT_EQ(events.Take(), (Lines{"finished"}));
    // A plain countdown shows nothing, so the game's passes never draw or mask it.
    EXPECT_FALSE(delay.HasVisual());
    EXPECT_TRUE(room_.messages.empty());
  }
}

TEST_F(MinigameEndDelayTest, ClickContinueWaitsForASkipWithTheContinueTextShowing) {
  record_.ClickContinue = true;
  FakeMinigame game("lockbox", &trace_, &room_, &record_);
  EndDelayEventLog events(&game);
  hom::HOMMinigameEndDelay delay(game, std::string());
  // Idle, only a forced skip does anything.
  EXPECT_FALSE(delay.Skip(false));
  EXPECT_FALSE(delay.IsRunning());
  delay.Start();
  for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(delay.Update(60.0f));
  EXPECT_EQ(room_.messages, Lines(4, "CLICK_TO_CONTINUE|3|9999"));
  room_.messages.clear();
  // Any skip while it runs ends the wait.
  EXPECT_TRUE(delay.Skip(false));
  EXPECT_TRUE(delay.Update(0.0f));
  EXPECT_EQ(room_.messages, (Lines{"|0.1|9999"}));
  EXPECT_EQ(events.Take(), (Lines{"started", "finished"}));
  // A second round asks nothing of the options again: the time is kept for the run.
  delay.Reset();
  EXPECT_FALSE(delay.IsDone());
  delay.Start();
  EXPECT_TRUE(delay.Skip(true));
  EXPECT_TRUE(delay.Update(0.0f));
  EXPECT_EQ(events.Take(), (Lines{"started", "finished"}));
  EXPECT_EQ(options_.messageTimeAsks, 1);
  // The run reset forgets it.
  hom::HOMMinigameEndDelay::ForgetMessageTime();
  delay.Reset();
  delay.Start();
  EXPECT_EQ(options_.messageTimeAsks, 2);
}

TEST_F(MinigameEndDelayTest, AForcedSkipEndsAPlainCountdownAndAnIdleOneStartsRunning) {
  FakeMinigame game("lockbox", &trace_, &room_, &record_);
  hom::HOMMinigameEndDelay running(game, std::string());
  running.Start();
  EXPECT_FALSE(running.Skip(false)) << "a countdown does not wait for clicks";
  EXPECT_FALSE(running.Update(0.5f));
  EXPECT_TRUE(running.Skip(true));
  EXPECT_TRUE(running.Update(0.0f));
  hom::HOMMinigameEndDelay idle(game, std::string());
  EXPECT_TRUE(idle.Skip(true));
  EXPECT_TRUE(idle.IsRunning());
  EXPECT_TRUE(idle.Update(0.0f));
}

// The game's end flow with the plain kind installed: the win starts it, the ticks run it out and
// the game sees it done; with the colour-only switch on its passes set no mask around it.
TEST_F(MinigameEndDelayTest, TheGameRunsThePlainDelayToItsEndWithoutMaskingIt) {
  hom::HOMMinigamePresentation::SetEndDelayCreator([](const std::string& name, hom::HOMMinigameBase& owner) {
    return std::make_unique<hom::HOMMinigameEndDelay>(owner, name);
  });
  RecordingGraphics graphics;
  record_.WinDelay = 0.5f;
  FakeMinigame game("lockbox", &trace_, &room_, &record_);
  EndDelayEventLog events(&game);
  game.PlayWinEffect(false);
  ASSERT_NE(game.GetEndDelayEffect(), nullptr);
  EXPECT_TRUE(game.IsEffectRunning(false));
  EXPECT_FALSE(game.IsEndDelayDone());
  game.SetEffectsColourOnly(true);
  game.Render(Vec2(), 1.0f);
  game.RenderOver(Vec2(), 1.0f);
  for (const std::string& call : graphics.Calls()) {
    EXPECT_NE(call.rfind("state " + std::to_string(kRenderColourWrite) + " ", 0), 0u) << call;
  }
  game.Tick(0.3f);
  EXPECT_FALSE(game.IsEndDelayDone());
  game.Tick(0.3f);
  EXPECT_TRUE(game.IsEndDelayDone());
  game.Tick(0.3f);
  EXPECT_EQ(events.Take(), (Lines{"started", "finished"}));
}

}  // namespace
