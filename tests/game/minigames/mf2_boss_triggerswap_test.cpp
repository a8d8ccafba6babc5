// The boss rule "triggerswap" on the game's trigger swap: it fires a trigger that moves a piece
// standing home, and puts its effect on the fired trigger's button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/minigames/mf2_minigame_rule_bossfight.h"
#include "game/minigames/mf2_minigame_triggerswap.h"
#include "tests/minigames/swaps/swap_kinds_fixture.h"

namespace mf2_boss_triggerswap_test {
namespace {

// Three pieces p1 .. p3 (ids a, b, c) cycled by the button t1; the boss "swapper" acts every
// second.
class MF2BossTriggerSwapTest : public swap_test::SwapKindFixture {
 protected:
  MF2BossTriggerSwapTest() {
    ResetBossfightData();
    data_.Write(MF2BossfightData::kFile,
                R"(BossfightData = { { Name = "swapper", Type = "triggerswap", Duration = 1 } })");
    AddItem("p1", 40, 60, 80, 60);
    AddItem("p2", 160, 60, 80, 60);
    AddItem("p3", 280, 60, 80, 60);
    AddItem("t1", 100, 300, 40, 40);
    ListEntries({"Item = \"p1\", Params = \"id['a']\"", "Item = \"p2\", Params = \"id['b']\"",
                 "Item = \"p3\", Params = \"id['c']\"", "Item = \"t1\", Params = \"trigger['a, b, c']\""});
    game_ = static_cast<MF2MinigameTriggerSwap*>(&Play(std::make_unique<MF2MinigameTriggerSwap>(&room_)));
  }
  ~MF2BossTriggerSwapTest() override {
    rule_.reset();
    Close();
    ResetBossfightData();
  }
  std::string Ids() const {
    std::string ids;
    for (const char* name : {"p1", "p2", "p3"}) ids += static_cast<MF2MinigameTriggerSwap::Piece*>(Piece(name))->id;
    return ids;
  }

  MF2MinigameTriggerSwap* game_ = nullptr;
  std::unique_ptr<MF2MinigameBossTriggerSwap> rule_;
};

TEST_F(MF2BossTriggerSwapTest, TheBossFiresATriggerThatMovesAPieceStandingHome) {
  rule_ = std::make_unique<MF2MinigameBossTriggerSwap>(MF2MinigameBossTriggerSwap::kKind, "swapper", game_);
  rule_->OnStart();
  ASSERT_FALSE(rule_->IsEnded());
  ASSERT_EQ(Ids(), "abc");
  rule_->Tick(0.5f);
  EXPECT_EQ(Ids(), "abc") << "before its time";
  // Each firing hands every piece the next one's identity; a pick of a piece no trigger moves
  // fires nothing, so the seconds give it several picks.
  std::vector<std::string> seen;
  for (int second = 0; second < 8; ++second) {
    const std::string before = Ids();
    rule_->Tick(1.01f);
    if (Ids() != before) seen.push_back(before + ">" + Ids());
  }
  ASSERT_FALSE(seen.empty());
  for (const std::string& change : seen) {
    EXPECT_TRUE(change == "abc>bca" || change == "bca>cab" || change == "cab>abc") << change;
  }
  EXPECT_FALSE(rule_->IsBusy());
}

}  // namespace
}  // namespace mf2_boss_triggerswap_test
