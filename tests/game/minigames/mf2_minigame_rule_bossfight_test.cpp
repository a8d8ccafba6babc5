// The boss-fight rules and their table: the records kept and dropped, the action timer and its
// wait, the picks and clicks of the invalidators, the refused clicks, the trigger effect, the
// rules that end at their start (no record, a game of the wrong kind) and the default rules the
// game's system options add.
#include "game/minigames/mf2_minigame_rule_bossfight.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "game/mf2_sys_opt.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/log_capture.h"

namespace mf2_bossfight_test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kBossTable = R"(BossfightData = {
  { Name = "crypt", Type = "invalidator" },
  { Name = "crypt_fx", Type = "invalidator", TriggerEffect = "sparks", Duration = 2 },
  { Name = "pairs", Type = "invalidate_pair", Duration = 1 },
  { Name = "bog", Type = "infectbomb", Params = "Value[2], TriggerC[3]", Duration = 2.5 },
  { Name = "", Type = "invalidator" },
  { Name = "untyped" },
  { Name = "crypt", Type = "triggerswap", Duration = 9 },
})";

// A mini-game named "crypt" whose item states and click answers are the test's. Each click is
// journaled with what the rule under test said of the item then ("gem allowed busy").
class ScriptedGame : public FakeMinigame {
 public:
  ScriptedGame(MinigameTrace* trace, hom::HOMRoom* room, const hom::MinigameInfo* record)
      : FakeMinigame("scripted", trace, room, record) {}
  bool GetItemState(hom::HOMItem* item, uint32_t* flags) const override {
    const auto it = states.find(item->GetName());
    if (it == states.end()) return false;
    *flags = it->second;
    return true;
  }
  int OnItemClicked(hom::HOMItem* item) override {
    std::string line = item->GetName();
    if (rule) line += std::string(rule->AllowsItem(item) ? " allowed" : " refused") + (rule->IsBusy() ? " busy" : "");
    clicks.push_back(line);
    const auto it = answers.find(item->GetName());
    return it == answers.end() ? 1 : it->second;
  }

  std::map<std::string, uint32_t> states;
  std::map<std::string, int> answers;
  hom::HOMMinigameRule* rule = nullptr;
  Lines clicks;
};

// An effect that does nothing: the trigger effect's item needs one to exist.
class QuietEffect : public hom::HOMEffect {
 public:
  using HOMEffect::HOMEffect;
};

// The boss table above in a folder of its own, a room holding "gem" (in play and home: bits 1
// and 2), "loose" (bit 1), "done" (bits 1, 2 and 4), "hidden" (bits 1 and 2, not visible) and
// "home" (bit 2), the scripted game over it, the effect "sparks" and the C random source seeded.
class MF2BossRuleTest : public ::testing::Test {
 protected:
  MF2BossRuleTest() {
    ResetBossfightData();
    data_.Write(MF2BossfightData::kFile, kBossTable);
    hom::HOMEffectFactory::Instance().Register(
        "quiet", [](const hom::EffectInfo* info) { return std::make_unique<QuietEffect>(info); },
        hom::HOMEffectFactory::Present::kReplace);
    effects_ = data_.Read<hom::EffectData>(R"({ { Name = "sparks", Type = "quiet" } })");
    hom::HOMEffectManager::Instance().UseEffectTable(effects_.get());
    record_.Name = "crypt";
    AddItem("gem", 3);
    AddItem("loose", 1);
    AddItem("done", 7);
    AddItem("hidden", 3)->SetVisible(false);
    AddItem("home", 2);
    CRandSeed(1);
  }
  ~MF2BossRuleTest() override {
    rule_.reset();
    game_.reset();
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectManager::Instance().UseEffectTable(nullptr);
    hom::HOMEffectFactory::Instance().Reset();
    ResetBossfightData();
  }

  FakeItem* AddItem(const std::string& name, uint32_t state) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", 100, 100, 50, 50, 5, "");
    item->SetActive(true);
    FakeItem* placed = item.get();
    room_.AddItem(std::move(item));
    if (state) game_->states[name] = state;
    return placed;
  }
  template <typename Rule>
  Rule& Start(const std::string& parameters) {
    auto rule = std::make_unique<Rule>(Rule::kKind, parameters, game_.get());
    Rule& made = *rule;
    rule_ = std::move(rule);
    game_->rule = rule_.get();
    rule_->OnStart();
    return made;
  }
  // Ticks for the seconds in frames of 1/64 s; the times (seconds) at which a click came.
  std::vector<float> Run(float seconds) {
    std::vector<float> times;
    const float dt = 1.0f / 64.0f;
    size_t seen = game_->clicks.size();
    for (int frame = 1; frame * dt <= seconds; ++frame) {
      rule_->Tick(dt);
      if (game_->clicks.size() != seen) times.push_back(frame * dt);
      seen = game_->clicks.size();
    }
    return times;
  }
  int EffectItems() const {
    int count = 0;
    for (hom::HOMItem* item : room_.GetItems()) count += item->GetName() == "sparks" ? 1 : 0;
    return count;
  }

  DataFolder data_;
  LogCapture log_;
  RecordingItemStore store_;
  MinigameTrace trace_;
  hom::HOMRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::EffectData> effects_;
  std::unique_ptr<ScriptedGame> game_ = std::make_unique<ScriptedGame>(&trace_, &room_, &record_);
  std::unique_ptr<MF2MinigameBossRule> rule_;
};

TEST_F(MF2BossRuleTest, TheTableKeepsTheFirstOfEachNameAndDropsRecordsWithoutNameOrType) {
  const MF2BossfightData& table = MF2BossfightData::Instance();
  EXPECT_EQ(table.Records().Count(), 4u);
  const MF2BossfightInfo* crypt = table.Find("CRYPT");
  ASSERT_NE(crypt, nullptr);
  EXPECT_EQ(crypt->Type, "invalidator");
  EXPECT_EQ(crypt->TriggerEffect, "");
  EXPECT_FLOAT_EQ(crypt->Duration, 5.0f);
  EXPECT_FALSE(table.HasEntry("untyped"));
  const MF2BossfightInfo* bog = table.Find("bog");
  ASSERT_NE(bog, nullptr);
  EXPECT_EQ(bog->Params.GetInt("Value", -1), 2);
  EXPECT_EQ(bog->Params.GetInt("TriggerC", -1), 3);
  EXPECT_FLOAT_EQ(bog->Duration, 2.5f);
}

TEST_F(MF2BossRuleTest, AMissingOrBrokenTableGivesNoBossFights) {
  for (const char* text : {"", "BossfightData = { { Name = 'crypt', Type = ", "BossfightData = 'crypt'"}) {
    SCOPED_TRACE(text);
    ResetBossfightData();
    data_.Write(MF2BossfightData::kFile, text);
    EXPECT_EQ(MF2BossfightData::Instance().Records().Count(), 0u);
    EXPECT_EQ(MF2BossRuleFor(game_.get()), "");
  }
}

// Without a Duration the rule acts every 5 s, and only on the visible piece in play and home.
TEST_F(MF2BossRuleTest, TheInvalidatorClicksThePieceInPlayEveryFiveSeconds) {
  Start<MF2MinigameBossInvalidator>("crypt");
  const std::vector<float> times = Run(15.5f);
  ASSERT_EQ(times.size(), 3u);
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 5.0f * static_cast<float>(i + 1), 0.05f) << i;
  EXPECT_EQ(game_->clicks, (Lines{"gem allowed busy", "gem allowed busy", "gem allowed busy"}))
      << "the rule's own click is allowed while it is busy with the item";
  EXPECT_FALSE(rule_->IsBusy());
  EXPECT_TRUE(rule_->AllowsItem(room_.FindItem("gem", hom::NeighbourSearch::kThisRoom)));
}

// A refused click spoils nothing and the timer starts again; a taken one shows the effect one
// layer below the item.
TEST_F(MF2BossRuleTest, ARefusedClickFailsAndATakenOnePutsTheEffectBelowTheItem) {
  for (int refused : {3, 0, -1}) {
    SCOPED_TRACE(refused);
    game_->answers["gem"] = refused;
    MF2MinigameBossInvalidator& rule = Start<MF2MinigameBossInvalidator>("crypt_fx");
    EXPECT_EQ(rule.PickTarget()->GetName(), "gem");
    EXPECT_FALSE(rule.Act(room_.FindItem("gem", hom::NeighbourSearch::kThisRoom)));
    EXPECT_EQ(Run(2.1f).size(), 1u);
    EXPECT_NEAR(rule.GetTimer().remaining, 2.0f - (2.1f - 2.0f), 0.05f) << "restarted after the failure";
    EXPECT_EQ(EffectItems(), 0);
  }
  game_->answers.clear();
  Start<MF2MinigameBossInvalidator>("crypt_fx");
  EXPECT_EQ(Run(2.1f).size(), 1u);
  ASSERT_EQ(EffectItems(), 1);
  hom::HOMItem* effect = room_.FindItem("sparks", hom::NeighbourSearch::kThisRoom);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetLayer(), 4);
  EXPECT_EQ(effect->GetParent(), nullptr);
}

TEST_F(MF2BossRuleTest, APairRuleClicksTheTargetAndAnotherPieceButNeverTheTargetAlone) {
  game_->states.erase("loose");
  Start<MF2MinigameBossInvalidatePair>("pairs");
  EXPECT_EQ(Run(1.1f).size(), 0u) << "the target is the only piece";
  game_->states["loose"] = 1;
  EXPECT_EQ(Run(1.1f).size(), 1u);
  EXPECT_EQ(game_->clicks, (Lines{"gem allowed busy", "loose allowed busy"}));
  game_->clicks.clear();
  game_->answers["gem"] = 3;
  Run(1.1f);
  EXPECT_EQ(game_->clicks, (Lines{"gem allowed busy"})) << "a refused first click ends the action";
}

TEST_F(MF2BossRuleTest, ARuleNamingNoRecordEndsAtItsStartAndNeverActs) {
  MF2MinigameBossInvalidator& rule = Start<MF2MinigameBossInvalidator>("nowhere");
  EXPECT_TRUE(rule.IsEnded());
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "nowhere"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "crypt"));
  Run(12.0f);
  EXPECT_TRUE(game_->clicks.empty());
}

TEST_F(MF2BossRuleTest, TheNodeAndTriggerRulesEndAtTheStartOfAnyOtherGame) {
  Start<MF2MinigameBossInfectBomb>("bog");
  EXPECT_TRUE(rule_->IsEnded());
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "infectbomb: crypt is not a valid minigame type!!"));
  Start<MF2MinigameBossTriggerSwap>("crypt");
  EXPECT_TRUE(rule_->IsEnded());
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "triggerswap: crypt is not a valid minigame type!!"));
  Run(12.0f);
  EXPECT_TRUE(game_->clicks.empty());
}

// The factory makes the four kinds by name, and a mini-game the table names gets its boss after
// the click penalty.
TEST_F(MF2BossRuleTest, TheSystemOptionsAddTheBossOfAGameTheTableNames) {
  hom::HOMMinigameRuleFactory factory;
  MF2RegisterBossRules(factory);
  for (const char* kind : {"invalidator", "invalidate_pair", "infectbomb", "triggerswap"}) {
    std::unique_ptr<hom::HOMMinigameRule> made = factory.Create(kind, "crypt", game_.get());
    ASSERT_NE(dynamic_cast<MF2MinigameBossRule*>(made.get()), nullptr) << kind;
    EXPECT_EQ(static_cast<MF2MinigameBossRule*>(made.get())->GetRecord(), MF2BossfightData::Instance().Find("crypt"));
  }
  MF2SysOpt options;
  game_->SetTag(1);
  std::vector<std::string> rules;
  options.AddDefaultRules(game_.get(), rules);
  EXPECT_EQ(rules, (Lines{"click_penalty", "invalidator[crypt]"}));
  hom::MinigameInfo other;
  other.Name = "elsewhere";
  ScriptedGame unnamed(&trace_, &room_, &other);
  rules.clear();
  options.AddDefaultRules(&unnamed, rules);
  EXPECT_TRUE(rules.empty());
}

}  // namespace
}  // namespace mf2_bossfight_test
