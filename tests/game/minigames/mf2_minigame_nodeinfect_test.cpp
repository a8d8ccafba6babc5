// The game's node infection: the infections it counts, the node the boss picks and the recolouring
// of a node with its neighbours, and the infect bomb that waits for a move to end and falls after
// the player's moves.
#include "game/minigames/mf2_minigame_nodeinfect.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/random.h"
#include "game/minigames/mf2_minigame_rule_bossfight.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/minigames/nodepath/nodepath_fixture.h"
#include "tests/support/popup_boxes.h"

namespace mf2_nodeinfect_test {
namespace {

using nodepath_test::NodepathFixture;

// Five beads in a chain 1-2-3-4-5 of the values 1, 1, 5, 3, 3; the player floods towards 2
// ("CorrectInfection"). The infectors: "red" floods node 1 with 2, "blue" node 5 with 4,
// "green" node 3 with 6. The boss table: "bomb" drops 6 every second, "triggered" drops 6 after
// three moves (its timer never runs out by itself).
class MF2NodeInfectTest : public NodepathFixture {
 protected:
  // The image, the sprite, the layout and the boss table are in place first, then the room items
  // and the entries that name them, and only then is the game set up and started. Each test
  // therefore begins with a running game and no infection made.
  MF2NodeInfectTest() {
    ResetBossfightData();
    graphics_.AddImage("pics/bead.png", 40, 40);
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("bead", "pics/bead.png"));
    WritePopupBoxes(data_.Dir());
    data_.Write("layouts/chain.lua",
                "Waypoints = { { UID = 1, Pos = { 0.1, 0.5 }, Layer = 3 }, { UID = 2, Pos = { 0.2, 0.5 }, Layer = 3 },"
                "  { UID = 3, Pos = { 0.3, 0.5 }, Layer = 3 }, { UID = 4, Pos = { 0.4, 0.5 }, Layer = 3 },"
                "  { UID = 5, Pos = { 0.5, 0.5 }, Layer = 3 } }"
                "Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 2, LinkTo = 3 }, { LinkFrom = 3, LinkTo = 4 },"
                "  { LinkFrom = 4, LinkTo = 5 } }");
    data_.Write(MF2BossfightData::kFile, R"(BossfightData = {
      { Name = "bomb", Type = "infectbomb", Params = "Value[6]", Duration = 1 },
      { Name = "triggered", Type = "infectbomb", Params = "Value[6], TriggerC[3]", Duration = 100 } })");
    for (const char* name : {"red", "blue", "green"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, "", 10, 10, 40, 40, 1, "");
      room_.AddItem(std::move(item));
    }
    std::vector<std::string> entries;
    // The values are indexed by uid minus one, so bead 3 takes values[2], which is 5, and
    // separates the pair of 1s from the pair of 3s.
    const int values[] = {1, 1, 5, 3, 3};
    for (int uid = 1; uid <= 5; ++uid) {
      entries.push_back("Item = \"bead\", CustomData = \"uid[" + std::to_string(uid) + "], value[" +
                        std::to_string(values[uid - 1]) + "]\"");
    }
    entries.push_back("Item = \"red\", CustomData = \"infector[uid[1], value[2]]\"");
    entries.push_back("Item = \"blue\", CustomData = \"infector[uid[5], value[4]]\"");
    entries.push_back("Item = \"green\", CustomData = \"infector[uid[3], value[6]]\"");
    ListEntries(entries);
    record_.Name = "nodes";
    record_.Type = MF2MinigameNodeInfect::kTypeName;
    record_.Layout = "chain";
    record_.CustomData = "path";
    record_.Parameters.Parse("CorrectInfection[2]", true);
    game_ = std::make_unique<MF2MinigameNodeInfect>(&room_);
    game_->Setup(&record_);
    game_->StartGame();
  }
  // The rule was built on a bare pointer to the game, so it goes first. The game is ended before
  // it is destroyed, and the singletons are reset last.
  ~MF2NodeInfectTest() override {
    rule_.reset();
    game_->EndGame();
    game_.reset();
    hom::HOMPopupManager::ResetInstance();
    gameflow::UIPopupManager::Instance().Reset();
    ResetBossfightData();
  }

  hom::HOMNodeInfectPiece* Bead(int uid) const {
    return static_cast<hom::HOMNodeInfectPiece*>(game_->FindPieceOnNode(game_->GetLayout()->FindWaypoint(uid)));
  }
  hom::HOMItem* BeadItem(int uid) const { return Bead(uid)->item.Get(); }
  // One digit per bead in uid order, so "22544" reads as beads 1 and 2 holding 2, bead 3 holding 5
  // and beads 4 and 5 holding 4. This stays readable only while the values are single digits, and
  // each node must hold a piece.
  std::string Values() const {
    std::string values;
    for (int uid = 1; uid <= 5; ++uid) values += std::to_string(Bead(uid)->value);
    return values;
  }
  std::string Counts() const {
    std::string counts;
    for (int uid = 1; uid <= 5; ++uid) counts += std::to_string(Bead(uid)->infectCount);
    return counts;
  }
  // Infectors are matched by their room item, not by an index, so the order of the entries does
  // not matter. The result is null when no infector uses the item.
  hom::HOMNodeInfector* Infector(const std::string& name) const {
    hom::HOMItem* item = room_.FindItem(name, hom::NeighbourSearch::kThisRoom);
    for (const auto& infector : game_->GetInfectors()) {
      if (infector->item.Get() == item) return infector.get();
    }
    return nullptr;
  }
  void Flood() {
    // The limit of 100 ticks, 20 seconds of game time, keeps a flood that does not end from
    // hanging the test; the value checks that follow would then fail instead.
    for (int tick = 0; tick < 100 && game_->IsMoveUnderWay(); ++tick) game_->Tick(0.2f);
  }
  // Red then blue, each flood played out: values 2, 2, 5, 4, 4.
  void RedAndBlue() {
    // Red turns beads 1 and 2 from 1 to 2 and stops at bead 3, which holds 5. Blue turns beads 5
    // and 4 from 3 to 4 and stops at the same bead. The flood must finish in between, since an
    // infection asked for while one runs is not counted.
    game_->UseInfector(Infector("red"));
    Flood();
    game_->UseInfector(Infector("blue"));
    Flood();
  }
  MF2MinigameBossInfectBomb& Bomb(const std::string& record) {
    // The record name selects the entry of the boss table written by the constructor. The rule is
    // started at once, so its timer is ready for the first tick.
    rule_ = std::make_unique<MF2MinigameBossInfectBomb>(MF2MinigameBossInfectBomb::kKind, record, game_.get());
    rule_->OnStart();
    return *rule_;
  }

  std::unique_ptr<MF2MinigameNodeInfect> game_;
  std::unique_ptr<MF2MinigameBossInfectBomb> rule_;
};

TEST_F(MF2NodeInfectTest, OnlyInfectionsStartedWhileNoneRunsAreCounted) {
  ASSERT_EQ(Values(), "11533");
  game_->UseInfector(Infector("red"));
  EXPECT_TRUE(game_->IsMoveUnderWay());
  EXPECT_EQ(game_->GetInfectionCount(), 1);
  game_->UseInfector(Infector("blue"));
  EXPECT_EQ(game_->GetInfectionCount(), 1) << "asked while one runs";
  Flood();
  ASSERT_EQ(Bead(5)->value, 4);
  // Bead 5 already holds 4 after the first blue flood, so asking again starts no move and the
  // count stays at 1.
  game_->UseInfector(Infector("blue"));
  EXPECT_FALSE(game_->IsMoveUnderWay()) << "its node holds its value already";
  EXPECT_EQ(game_->GetInfectionCount(), 1);
  game_->UseInfector(Infector("green"));
  EXPECT_EQ(game_->GetInfectionCount(), 2);
}

// Never the player's value (2), the excluded one or a bead never infected.
TEST_F(MF2NodeInfectTest, TheBossPicksOnlyInfectedBeadsOfAnotherValue) {
  EXPECT_EQ(game_->PickRandomNode(-1), nullptr) << "nothing infected yet";
  RedAndBlue();
  ASSERT_EQ(Values(), "22544");
  ASSERT_EQ(Counts(), "11011");
  std::set<hom::HOMItem*> picked;
  // Twenty fixed seeds make the random picks repeatable, and the set gathers every bead that came
  // up. Beads 1 and 2 hold the player's value and bead 3 has an infection count of 0, which leaves
  // exactly 4 and 5.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    CRandSeed(seed);
    picked.insert(game_->PickRandomNode(-1));
  }
  EXPECT_EQ(picked, (std::set<hom::HOMItem*>{BeadItem(4), BeadItem(5)}));
  // Both remaining candidates hold 4, so excluding that value leaves nothing to pick.
  EXPECT_EQ(game_->PickRandomNode(4), nullptr);
}

TEST_F(MF2NodeInfectTest, RecolouringTakesTheNeighboursOfAnotherValueAndClearsTheirCounts) {
  RedAndBlue();
  // Bead 2 and its neighbours 1 and 3 change to 4 and their counts drop to 0. Bead 4 already holds
  // 4 and lies two links away, so its count of 1 survives, as does that of bead 5.
  EXPECT_TRUE(game_->RecolourNode(BeadItem(2), 4));
  EXPECT_EQ(Values(), "44444");
  EXPECT_EQ(Counts(), "00011") << "bead 4, no neighbour, keeps its count";
  EXPECT_FALSE(game_->RecolourNode(nullptr, 4));
  EXPECT_FALSE(game_->RecolourNode(room_.FindItem("red", hom::NeighbourSearch::kThisRoom), 4)) << "no bead";
  // A negative value: one of the infectors' values but the bead's and the player's.
  EXPECT_TRUE(game_->RecolourNode(BeadItem(5), -1));
  // The infectors offer 2, 4 and 6. Bead 5 holds 4 and the player floods towards 2, so only 6 is
  // left, and no seed is needed for a fixed result. Its neighbour, bead 4, changes with it.
  EXPECT_EQ(Bead(5)->value, 6);
  EXPECT_EQ(Bead(4)->value, 6);
}

TEST_F(MF2NodeInfectTest, TheBombWaitsForTheMoveUnderWayAndFallsWhenItEnds) {
  RedAndBlue();
  MF2MinigameBossInfectBomb& bomb = Bomb("bomb");
  ASSERT_FALSE(bomb.IsEnded());
  EXPECT_EQ(bomb.GetValue(), 6);
  game_->UseInfector(Infector("green"));
  ASSERT_TRUE(game_->IsMoveUnderWay());
  // A tick of 1.5 exceeds the bomb's duration of 1, so only the green flood still under way can be
  // holding the drop back.
  bomb.Tick(1.5f);
  EXPECT_EQ(Values(), "22544") << "the timer has run out but a move is under way";
  Flood();
  ASSERT_EQ(Values(), "22644");
  // The tiny tick shows that the drop was already due. Either bead 4 or bead 5 may be picked, but
  // each takes the other along and bead 3 already holds 6, so the result is the same for both.
  bomb.Tick(0.01f);
  EXPECT_EQ(Values(), "22666") << "a bead of 4 and its neighbour of 4";
  // The timer starts again from its full duration of 1; the time spent waiting for the move is not
  // taken off the next round.
  EXPECT_NEAR(bomb.GetTimer().remaining, 1.0f, 1e-5f);
}

TEST_F(MF2NodeInfectTest, WithATriggerCountTheBombFallsAfterThePlayersThirdMove) {
  MF2MinigameBossInfectBomb& bomb = Bomb("triggered");
  EXPECT_EQ(bomb.GetTriggerCount(), 3);
  RedAndBlue();
  bomb.Tick(0.01f);
  EXPECT_EQ(Values(), "22544") << "two moves";
  game_->UseInfector(Infector("green"));
  Flood();
  // Green is the third counted move. This tick only sets the count back to 0 and runs the timer
  // out, and the next tick makes the drop, which is why two ticks are needed before the values
  // change.
  bomb.Tick(0.01f);
  EXPECT_EQ(game_->GetInfectionCount(), 0) << "the moves are counted afresh";
  EXPECT_TRUE(bomb.GetTimer().IsDone());
  bomb.Tick(0.01f);
  EXPECT_EQ(Values(), "22666");
  // After the drop the timer is back at 100, so the following bomb again depends on three moves
  // and not on time.
  EXPECT_NEAR(bomb.GetTimer().remaining, 100.0f, 1e-3f);
}

TEST_F(MF2NodeInfectTest, TheGameReplacesTheFrameworksKind) {
  // The framework's kind is registered first and the game's second under the same key, so the
  // created object shows that the later registration wins.
  hom::HOMMinigameFactory& factory = hom::HOMMinigameFactory::Instance();
  hom::RegisterNodeInfectGame(factory);
  MF2RegisterNodeInfect(factory);
  const std::unique_ptr<hom::HOMMinigameBase> made = factory.Create("NODE_INFECT", nullptr, &room_, nullptr);
  EXPECT_NE(dynamic_cast<MF2MinigameNodeInfect*>(made.get()), nullptr);
}

}  // namespace
}  // namespace mf2_nodeinfect_test
