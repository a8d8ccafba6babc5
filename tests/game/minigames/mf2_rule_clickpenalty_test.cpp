// The click penalty: the wrong clicks that start it and what a right click does, its length with
// and without the shade video, the darkening's strength over the penalty, the cursor it asks for,
// the refused items and hints, and the achievement of a game without penalty.
#include "game/minigames/mf2_rule_clickpenalty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "cutscene/vfx_entry.h"
#include "game/mf2_profile.h"
#include "hom/data/minigame_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "tests/game/game_tables_fixture.h"
#include "tests/support/fake_cutscene_video.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/recording_graphics.h"

namespace mf2_clickpenalty_test {
namespace {

constexpr int kNoClickKind = 9;
constexpr int kHandKind = 10;
constexpr int kArrowKind = 1;
constexpr const char* kPenaltyShadeFile = "cutscenes/penalty_shade.lua";

// A game whose rules the test sets up from its record.
class RuledGame : public FakeMinigame {
 public:
  RuledGame(MinigameTrace* trace, const hom::MinigameInfo* record) : FakeMinigame("list", trace, nullptr, record) {}
  using FakeMinigame::SetupRules;
};

// A find-list game of a player whose misclick limit is 5 and penalty 2 s (easy), the rule made
// by the factory, a recording renderer and the cursors "arrow" (the default), "noclick" and
// "hand" (listed last, so that it wins among plain requests).
class MF2ClickPenaltyTest : public GameTablesTest {
 protected:
  void SetUp() override {
    GameTablesTest::SetUp();
    if (IsSkipped()) return;
    UseConstants(R"({ Name = "HO_MAX_MISCLICK_COUNT_EASY", Data = 5 }, { Name = "HO_PENALTY_EASY", Data = 2 })");
    // Each case decides whether there is a shade video: the sample's own is left out.
    std::remove((GameFolder() + "/" + kPenaltyShadeFile).c_str());
    AddPlayer("ada");
    MF2RegisterClickPenalty(hom::HOMMinigameRuleFactory::Instance());
    record_.Name = "study_list";
    game_ = std::make_unique<RuledGame>(&trace_, &record_);
    game_->SetPlayArea(Vec2(0.2f, 0.1f), Vec2(0.8f, 0.9f));
    hom::HOMInteractionManager& cursors = hom::HOMInteractionManager::Instance();
    cursors.AddCursorMap("arrow", "arrow.png", kArrowKind, "", kArrowKind);
    cursors.AddCursorMap(MF2RuleClickPenalty::kNoClickCursor, "noclick.png", kNoClickKind, "", kNoClickKind);
    cursors.AddCursorMap("hand", "hand.png", kHandKind, "", kHandKind);
    cursors.SetDefaultKind(kArrowKind);
    cursors.Update(true);
  }
  void TearDown() override {
    rule_.reset();
    hom::HOMInteractionManager::Instance().ClearCursorMaps();
    hom::HOMMinigameRuleFactory::Instance().Reset();
    app_.AdoptAchievements(nullptr);
  }

  // The rule as the factory makes it, started.
  MF2RuleClickPenalty& Start() {
    std::unique_ptr<hom::HOMMinigameRule> made =
        hom::HOMMinigameRuleFactory::Instance().Create(MF2RuleClickPenalty::kKind, "", game_.get());
    rule_.reset(dynamic_cast<MF2RuleClickPenalty*>(made.release()));
    EXPECT_NE(rule_, nullptr);
    rule_->OnStart();
    return *rule_;
  }
  void Wrong(int times) {
    for (int i = 0; i < times; ++i) rule_->OnItemWrong(nullptr);
  }
  // The name of the cursor the frame's requests chose.
  static std::string ChosenCursor() {
    hom::HOMInteractionManager& cursors = hom::HOMInteractionManager::Instance();
    cursors.Update(false);
    const WindowCursorMap* map = cursors.GetEntryMap(cursors.GetCurrentIndex());
    return map ? map->name : "none";
  }
  static int ClickPenalties() { return GetProfileValue(profile::kClickPenalties); }

  RecordingGraphics graphics_;
  MinigameTrace trace_;
  hom::MinigameInfo record_;
  std::unique_ptr<RuledGame> game_;
  std::unique_ptr<MF2RuleClickPenalty> rule_;
};

TEST_F(MF2ClickPenaltyTest, TheFifthWrongClickStartsOnePenaltyAndARightClickEndsIt) {
  MF2RuleClickPenalty& rule = Start();
  EXPECT_EQ(rule.GetLimit(), 5);
  Wrong(4);
  EXPECT_FALSE(rule.IsPenaltyRunning());
  EXPECT_TRUE(rule.AllowsItem(nullptr));
  Wrong(1);
  EXPECT_TRUE(rule.IsPenaltyRunning());
  EXPECT_EQ(ClickPenalties(), 1);
  EXPECT_EQ(rule.GetPenalties(), 1);
  EXPECT_FALSE(rule.AllowsItem(nullptr));
  EXPECT_TRUE(rule.IsItemBusy(nullptr));
  EXPECT_FALSE(rule.AllowsHint());
  rule.SkipEffects();
  EXPECT_EQ(rule.GetWrongClicks(), 6) << "a skip counts as a wrong click";
  EXPECT_EQ(ClickPenalties(), 1) << "the same penalty is not counted again";
  EXPECT_EQ(rule.GetPenalties(), 1);
  rule.OnItemCorrect(nullptr);
  EXPECT_FALSE(rule.IsPenaltyRunning());
  EXPECT_EQ(rule.GetWrongClicks(), 0);
  EXPECT_TRUE(rule.AllowsItem(nullptr));
  EXPECT_TRUE(rule.AllowsHint());
}

TEST_F(MF2ClickPenaltyTest, ARightClickStartsTheCountAgain) {
  MF2RuleClickPenalty& rule = Start();
  Wrong(4);
  rule.OnItemCorrect(nullptr);
  EXPECT_EQ(rule.GetWrongClicks(), 0);
  Wrong(4);
  EXPECT_FALSE(rule.IsPenaltyRunning());
  EXPECT_EQ(ClickPenalties(), 0);
}

// While the penalty runs the mini-game itself refuses hints.
TEST_F(MF2ClickPenaltyTest, APenalisedGameRefusesHints) {
  record_.Rules = MF2RuleClickPenalty::kKind;
  game_->SetupRules();
  hom::HOMMinigameRules* rules = game_->GetRules();
  ASSERT_NE(rules, nullptr);
  rules->OnStart();
  for (int i = 0; i < 5; ++i) rules->OnItemWrong(nullptr);
  EXPECT_FALSE(rules->AllowsHint());
  EXPECT_FALSE(game_->TryHint());
  EXPECT_FALSE(game_->IsHintUsed()) << "a refused hint is no hint";
  rules->OnItemCorrect(nullptr);
  EXPECT_TRUE(rules->AllowsHint());
}

// The game's data has no shade video: nothing is asked of the entry manager, even when any video
// would load.
TEST_F(MF2ClickPenaltyTest, WithoutAShadeVideoThePenaltyLastsTheTunedTimeAndOnlyTheDarkeningIsDrawn) {
  ScopedFakeVideoKind videos(45, 1.0f / 30.0f);
  MF2RuleClickPenalty& rule = Start();
  EXPECT_EQ(rule.GetShadeVideo(), nullptr);
  EXPECT_FLOAT_EQ(rule.GetTimer().duration, 2.0f);
  Wrong(5);
  rule.Tick(1.9f);
  EXPECT_TRUE(rule.IsPenaltyRunning());
  rule.Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "");
  rule.Tick(0.2f);
  EXPECT_FALSE(rule.IsPenaltyRunning());
  EXPECT_EQ(rule.GetWrongClicks(), 0) << "a served penalty clears the count";
  EXPECT_TRUE(rule.AllowsItem(nullptr));
  rule.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(graphics_.Draws().size(), 1u) << "nothing is drawn outside the penalty";
}

TEST_F(MF2ClickPenaltyTest, WithAShadeVideoThePenaltyLastsTheVideoAndTheIdleVideoRestsOnAWholeFrame) {
  Write(kPenaltyShadeFile, "VideoSettings = { NativeWidth = 1366, NativeHeight = 768 }");
  ScopedFakeVideoKind videos(45, 1.0f / 30.0f);
  MF2RuleClickPenalty& rule = Start();
  cutscene::VFXEntry* shade = rule.GetShadeVideo();
  ASSERT_NE(shade, nullptr);
  EXPECT_FALSE(shade->loop);
  EXPECT_NEAR(rule.GetTimer().duration, 1.5f, 1e-5f);
  Wrong(5);
  rule.Tick(0.5f);
  EXPECT_NEAR(shade->GetTime(), 0.5f, 1e-5f) << "the video plays with the penalty";
  rule.OnItemCorrect(nullptr);
  shade->SetTime(0.51f);
  rule.Tick(0.3f);
  EXPECT_NEAR(shade->GetTime(), 16.0f / 30.0f, 1e-5f) << "held, rounded up to frame 16";
  Wrong(5);
  EXPECT_FLOAT_EQ(shade->GetTime(), 0.0f) << "a new penalty plays the video from its start";
  // Handed back while the fake kind is registered, so that its scope clears it from the cache.
  rule_.reset();
}

// The darkening over the play area (0.2, 0.1)-(0.8, 0.9): in over the first 15 %, held at half,
// out over the last quarter.
TEST_F(MF2ClickPenaltyTest, TheDarkeningComesInHoldsAndGoesOverThePlayArea) {
  MF2RuleClickPenalty& rule = Start();
  Wrong(5);
  const struct {
    float progress;
    int alpha;
  } cases[] = {{0.1f, static_cast<int>(255.0 * 0.5 * (0.1 / 0.15))}, {0.5f, 127}, {0.875f, 63}};
  float elapsed = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    rule.Tick(c.progress * 2.0f - elapsed);
    elapsed = c.progress * 2.0f;
    const size_t before = graphics_.Draws().size();
    rule.Render(Vec2(0.1f, 0.0f), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), before + 1);
    const std::vector<ScreenVertex>& quad = graphics_.Draws().back().vertices;
    ASSERT_EQ(quad.size(), 6u);
    EXPECT_NEAR(static_cast<int>(quad[0].colour >> 24), c.alpha, 1);
    EXPECT_EQ(quad[0].colour & 0xffffffu, 0u) << "black";
    float minX = quad[0].x;
    float maxX = quad[0].x;
    float minY = quad[0].y;
    float maxY = quad[0].y;
    for (const ScreenVertex& vertex : quad) {
      minX = std::min(minX, vertex.x);
      maxX = std::max(maxX, vertex.x);
      minY = std::min(minY, vertex.y);
      maxY = std::max(maxY, vertex.y);
    }
    // Less the origin: 0.1 to 0.7 across (a width of 0.6 against 0.1 from the left edge).
    EXPECT_NEAR((maxX - minX) / minX, 6.0f, 0.1f);
    EXPECT_NEAR((maxY - minY) / minY, 8.0f, 0.1f);
  }
}

TEST_F(MF2ClickPenaltyTest, ThePenaltyAsksForNoclickEveryFrameAndTheDefaultCursorAtItsEnd) {
  MF2RuleClickPenalty& rule = Start();
  rule.Tick(0.1f);
  EXPECT_FALSE(hom::HOMInteractionManager::Instance().HasRequests()) << "no penalty, no cursor";
  Wrong(5);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    const int before = hom::HOMInteractionManager::Instance().GetCurrentIndex();
    rule.Tick(0.5f);
    EXPECT_EQ(hom::HOMInteractionManager::Instance().GetCurrentIndex(), before) << "not applied at once";
    hom::HOMInteractionManager::Instance().RequestCursorByName("hand", false, false);
    EXPECT_EQ(ChosenCursor(), MF2RuleClickPenalty::kNoClickCursor) << "forced over a plain request";
  }
  rule.Tick(0.6f);
  EXPECT_FALSE(rule.IsPenaltyRunning());
  EXPECT_EQ(ChosenCursor(), "arrow");
  hom::HOMInteractionManager::Instance().RequestCursorByName("noclick", false, false);
  rule.Tick(0.1f);
  EXPECT_EQ(ChosenCursor(), MF2RuleClickPenalty::kNoClickCursor) << "the default was asked for once";
}

TEST_F(MF2ClickPenaltyTest, OnlyAGameFinishedWithoutPenaltyCountsTowardsItsAchievement) {
  app_.AdoptAchievements(std::make_unique<Achievements>());
  Achievements& achievements = *GameApp::CurrentAchievements();
  Start().OnFinish();
  EXPECT_EQ(achievements.GetCounter(MF2RuleClickPenalty::kAchievement), 1);
  MF2RuleClickPenalty& penalised = Start();
  Wrong(5);
  penalised.OnItemCorrect(nullptr);
  penalised.OnFinish();
  EXPECT_EQ(achievements.GetCounter(MF2RuleClickPenalty::kAchievement), 1);
  app_.AdoptAchievements(nullptr);
  Start().OnFinish();
}

// A hostile misclick limit or penalty time in "infos/constants.lua" reaches the rule held to its
// range (a NaN or infinite time as the default), each read with one BADDATA line; the game goes on.
TEST_F(MF2ClickPenaltyTest, AHostileLimitOrPenaltyTimeIsHeldToItsRangeWithOneLine) {
  const struct {
    const char* limit;
    const char* penalty;
    int expectedLimit;
    float expectedPenalty;
  } cases[] = {{"1/0", "0/0", 1000, 4.0f},
               {"0/0", "1/0", 10, 4.0f},
               {"3e9", "1e30", 1000, 3600.0f},
               {"-3e9", "-2", 0, 0.0f},
               {"-1/0", "7", 0, 7.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.limit) + ", " + c.penalty);
    UseConstants(std::string(R"({ Name = "HO_MAX_MISCLICK_COUNT_EASY", Data = )") + c.limit +
                 R"( }, { Name = "HO_PENALTY_EASY", Data = )" + c.penalty + " }");
    log_.Clear();
    MF2RuleClickPenalty& rule = Start();
    EXPECT_EQ(rule.GetLimit(), c.expectedLimit);
    EXPECT_FLOAT_EQ(rule.GetTimer().duration, c.expectedPenalty);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/constants.lua: HO_MAX_MISCLICK_COUNT_EASY: \"Data\""), 1);
    const bool penaltyInRange = c.expectedPenalty == 7.0f;
    EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/constants.lua: HO_PENALTY_EASY: \"Data\""), penaltyInRange ? 0 : 1);
  }
}

}  // namespace
}  // namespace mf2_clickpenalty_test
