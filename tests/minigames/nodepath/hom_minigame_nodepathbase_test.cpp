// The node-path base: item specs from the list, pieces on the layout's nodes, rounds and what
// bad data leaves behind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "tests/minigames/nodepath/nodepath_fixture.h"

namespace nodepath_test {
namespace {

// The source name that the game's log messages are expected to carry, as passed to HasMessage.
constexpr const char* kSource = "hom_minigame_nodepathbase";

using NodepathBaseTest = NodepathFixture;

// The CustomData text of one list entry and the type and UID lists its spec should hold after
// loading.
struct SpecCase {
  const char* customData;
  std::vector<int32_t> types;
  std::vector<int32_t> uids;
};

// Types are written from one and stored from zero: '2-4' becomes 1, 2, 3, and type[0] would become
// -1 and is dropped. UIDs are kept as written, so 0 stays and only the negative one is left out.
TEST_F(NodepathBaseTest, ItemSpecsReadTypesFromOneAndUidsAsWritten) {
  const std::vector<SpecCase> cases = {
      {"type['2-4']", {1, 2, 3}, {}}, {"type['3']", {2}, {}},         {"type[3]", {2}, {}},
      {"type[0]", {}, {}},            {"type[-1]", {}, {}},            {"uid['4-6']", {}, {4, 5, 6}},
      {"uid[0]", {}, {0}},            {"uid[-2]", {}, {}},             {"type['1,3'], uid[9]", {0, 2}, {9}},
      {"", {}, {}},
  };
  for (const SpecCase& test : cases) {
    SCOPED_TRACE(test.customData);
    // The text is placed inside double quotes in the entry, which is why the ranges in the cases
    // use single quotes.
    ListEntries({std::string("Item = \"stone\", CustomData = \"") + test.customData + "\""});
    Make();
    ASSERT_EQ(game_->GetSpecs().size(), 1u);
    const hom::HOMNodepathItemSpec& wanted = *game_->GetSpecs()[0];
    EXPECT_EQ(wanted.types, test.types);
    EXPECT_EQ(wanted.uids, test.uids);
    // An empty CustomData leaves no parameter set at all, so users of a spec's params must allow
    // for null.
    EXPECT_EQ(wanted.params != nullptr, std::string(test.customData).size() > 0);
  }
}

// The types here are the stored ones, counted from zero. A spec with both lists empty matches
// every waypoint; as soon as one list is filled, a waypoint has to be found in one of them.
TEST_F(NodepathBaseTest, ASpecMatchesByUidOrTypeOrEverywhereWithNeither) {
  hom::HOMLayout layout(nullptr, hom::OwnsRoom::kNo);
  hom::HOMLayoutWaypoint* typeTwo = layout.CreateWaypoint(Vec2(), 2, 0.0f, 0, -1);
  typeTwo->uid = 5;
  hom::HOMLayoutWaypoint* typeZero = layout.CreateWaypoint(Vec2(), 0, 0.0f, 0, -1);
  typeZero->uid = 8;
  hom::HOMNodepathItemSpec plain;
  EXPECT_TRUE(plain.Matches(*typeTwo));
  EXPECT_TRUE(plain.Matches(*typeZero));
  hom::HOMNodepathItemSpec typed;
  typed.types = {2};
  EXPECT_TRUE(typed.Matches(*typeTwo));
  EXPECT_FALSE(typed.Matches(*typeZero));
  hom::HOMNodepathItemSpec byUid;
  byUid.uids = {8};
  EXPECT_FALSE(byUid.Matches(*typeTwo));
  EXPECT_TRUE(byUid.Matches(*typeZero));
  // Either list admits.
  typed.uids = {8};
  // The waypoint has type 0, which is not in {2}, but its UID 8 is listed, and that is enough.
  EXPECT_TRUE(typed.Matches(*typeZero));
}

// Only the offending token is dropped; the 3 after it still counts. Expanded, the range would hold
// two billion numbers of four bytes each, about 8 GB.
TEST_F(NodepathBaseTest, ATooWideRangeIsLoggedAndLeftOut) {
  ListEntries({"Item = \"stone\", CustomData = \"uid['1-2000000000,3']\""});
  Make();
  ASSERT_EQ(game_->GetSpecs().size(), 1u);
  EXPECT_EQ(game_->GetSpecs()[0]->uids, std::vector<int32_t>({3}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "is too wide"), 1);
}

TEST_F(NodepathBaseTest, EveryNodeGetsAPieceOfAMatchingSpecNamedAfterItsUid) {
  Start();
  EXPECT_EQ(game_->GetTag(), 20);
  const std::vector<std::string> names = PieceNames();
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[0], "stone_1");
  EXPECT_EQ(names[1], "stone_2");
  EXPECT_EQ(names[2], "gem_3");
  // The nodes with UID 4 and 5 match two specs each and the pick is random, so either name is
  // right.
  EXPECT_TRUE(names[3] == "gem_4" || names[3] == "key_4");
  EXPECT_TRUE(names[4] == "stone_5" || names[4] == "key_5");
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, kSource,
                              "No valid itemlist data found, unable to setup waypoint UID 7, type 3 !!"));
  // No spec matches the node with UID 7. It is logged and left empty, and the other nodes are
  // still filled.
  EXPECT_EQ(PieceOnUid(7), nullptr);
  for (const auto& piece : game_->GetPieces()) {
    SCOPED_TRACE(piece->item.Get()->GetName());
    // The state store keeps nothing of a piece.
    store_.lines.clear();
    // Moving an item is the kind of change that could be written to the store, so the store must
    // still be empty afterwards.
    piece->item.Get()->SetPosition(Vec2(0.3f, 0.3f), hom::Placement::kAbsolute);
    EXPECT_TRUE(store_.lines.empty());
    EXPECT_TRUE(piece->item.Get()->IsActive());
    // Takes the digits after the underscore, for example 5 from "stone_5", and compares them with
    // the node the piece stands on.
    EXPECT_EQ(piece->node->uid, std::stoi(piece->item.Get()->GetName().substr(piece->item.Get()->GetName().find('_') + 1)));
    EXPECT_NE(piece->params, nullptr);
    EXPECT_EQ(CountAnim("probe show " + piece->item.Get()->GetName()), 1);
    EXPECT_EQ(game_->FindPieceOnNode(piece->node), piece.get());
    EXPECT_EQ(game_->FindPieceOfItem(piece->item), piece.get());
  }
  EXPECT_EQ(game_->FindPieceOnNode(nullptr), nullptr);
  EXPECT_EQ(game_->FindPieceOfItem(nullptr), nullptr);
}

TEST_F(NodepathBaseTest, InactivePiecesAreMadeInactive) {
  Start("", [](ProbeNodepath& game) { game.inactivePieces = true; });
  // Without this check an empty list would let the loop below pass without testing anything.
  ASSERT_FALSE(game_->GetPieces().empty());
  for (const auto& piece : game_->GetPieces()) EXPECT_FALSE(piece->item.Get()->IsActive());
}

// With two specs on a node the pick follows rand(): the seeds that pick each must both exist,
// and the same seed picks the same again.
TEST_F(NodepathBaseTest, ThePickBetweenMatchingSpecsFollowsRandAndARerunRerolls) {
  std::set<std::string> seen;
  // Seeds 1 to 8 have to bring up both candidates between them, which the set at the end checks.
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    CRandSeed(seed);
    Start();
    // A copy, because the item it is read from goes when the round is cleared.
    const std::string first = PieceOnUid(4)->item.Get()->GetName();
    seen.insert(first);
    game_->ClearRound();
    EXPECT_TRUE(game_->GetPieces().empty());
    // The same seed is set right before the round is set up again. The comparison relies on Start
    // drawing no further random numbers ahead of the picks.
    CRandSeed(seed);
    game_->SetupRound(0);
    EXPECT_EQ(PieceOnUid(4)->item.Get()->GetName(), first);
  }
  EXPECT_EQ(seen, std::set<std::string>({"gem_4", "key_4"}));
}

// Goes through four kinds of bad data in turn: no such list, a type no node has, text that is no
// parameter set, and a layout without waypoints. Each is reported in the log and the game stays
// usable.
TEST_F(NodepathBaseTest, TheBadDataMessagesNameWhatIsMissing) {
  record_.ItemList = "nosuch";
  Start();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning! Could not find itemlist nosuch for minigame paths !!!"), 1);
  EXPECT_TRUE(game_->GetPieces().empty());
  // Without a list no helper is made, so code that uses it has to allow for null. An empty layout,
  // at the end of this test, does still give one.
  EXPECT_EQ(game_->GetRenderHelper(), nullptr);
  // Having no pieces does not count as a win.
  EXPECT_FALSE(game_->CheckGameOver());
  game_->EndGame();
  game_.reset();

  record_.ItemList = "pieces";
  // Written type 9 is stored as 8, which no node of the layout has.
  ListEntries({"Item = \"stone\", CustomData = \"type[9]\""});
  Start();
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, kSource, "No items were added to minigame paths !!"));
  game_.reset();

  // Not a parameter set at all: the entry stands everywhere but the layout refuses its image.
  ListEntries({"Item = \"ghost\", CustomData = \"[[[ '\""});
  Start();
  EXPECT_TRUE(game_->GetPieces().empty());
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, kSource, "No items were added to minigame paths !!"));
  game_.reset();

  WriteLayout({});
  ListEntries({"Item = \"stone\""});
  Start();
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, kSource, "No waypoints found in layout file layouts/board.lua !!"));
  // With no waypoints there is no highest layer to derive from, and the helper ends up on 0.
  EXPECT_EQ(game_->GetRenderHelper()->GetLayer(), 0);
}

// Texts that are no ranges read as the landed range reader reads them; the game still plays.
TEST_F(NodepathBaseTest, TypeAndUidTextsThatAreNoRangesLeaveAGameThatPlaysAndCloses) {
  ListEntries({"Item = \"stone\", CustomData = \"type['a-b-c'], uid['-,,']\"",
               "Item = \"gem\", CustomData = \"type['x-'], uid['--']\""});
  Start();
  ASSERT_EQ(game_->GetSpecs().size(), 2u);
  // A token with two dashes or an open end is no range.
  EXPECT_TRUE(game_->GetSpecs()[0]->types.empty());
  EXPECT_TRUE(game_->GetSpecs()[1]->types.empty());
  // With roundSolved set, a good move solves the puzzle and later clicks meet a solved game. Their
  // answers are not checked; what matters is that clicks, tick, win check and closing all get
  // through.
  game_->roundSolved = true;
  for (const auto& piece : game_->GetPieces()) game_->OnItemClicked(piece->item);
  game_->Tick(0.1f);
  EXPECT_FALSE(game_->CheckGameOver());
  game_->EndGame();
  game_.reset();
}

TEST_F(NodepathBaseTest, AListWithNoUsableEntryWarnsAndOpensEmpty) {
  // The refusal is an override, so the test needs its own subclass and calls Setup and StartGame
  // itself.
  struct Refusing : ProbeNodepath {
    using ProbeNodepath::ProbeNodepath;
    bool AcceptItemSpec(hom::HOMNodepathItemSpec*) override { return false; }
  };
  game_ = std::make_unique<Refusing>(&room_, &journal_);
  game_->Setup(&record_);
  game_->StartGame();
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, kSource, "Warning: No itemlist data loaded into minigame paths !!"));
  EXPECT_TRUE(game_->GetSpecs().empty());
  EXPECT_TRUE(game_->GetPieces().empty());
}

// Round 0 takes the entries of round 1, round 1 those of round 2.
class NodepathRoundsTest : public NodepathFixture {
 protected:
  // Neither entry has CustomData, so each may stand on every node; only the round limits tell them
  // apart.
  NodepathRoundsTest() {
    record_.Rounds = 2;
    ListEntries({"Item = \"stone\", RoundMin = 1, RoundMax = 1", "Item = \"gem\", RoundMin = 2, RoundMax = 2"});
  }
  // Any piece will do, since the probe game takes its verdict from the two flags. The piece is
  // looked up on each call because a new round brings new ones.
  void SolveRound() {
    game_->goodMove = true;
    game_->roundSolved = true;
    ASSERT_EQ(game_->OnItemClicked(game_->GetPieces()[0]->item), 1);
  }
};

// Solving round 0 only marks the advance as pending. A later tick carries it out, and only when
// neither the animation as a whole nor a single piece is busy.
TEST_F(NodepathRoundsTest, SolvingAFilteredRoundHidesItsPiecesAndSetsUpTheNextOnceIdle) {
  Start("", [](ProbeNodepath& game) { game.roundFilter = true; });
  EXPECT_EQ(PieceNames(), std::vector<std::string>({"stone_1", "stone_2", "stone_3", "stone_4", "stone_5", "stone_7"}));
  SolveRound();
  EXPECT_TRUE(game_->IsRoundAdvancePending());
  EXPECT_FALSE(game_->IsPuzzleSolved());
  for (const std::string& name : PieceNames()) EXPECT_EQ(CountAnim("probe hide " + name), 1) << name;
  // Refused while the advance waits.
  EXPECT_EQ(game_->OnItemClicked(game_->GetPieces()[0]->item), 3);

  ProbeItemAnims().answersTrue.insert("probe busy");
  game_->Tick(0.0f);
  EXPECT_TRUE(game_->IsRoundAdvancePending());
  // The assignment replaces the whole set, so the general busy answer is gone and stone_3 alone
  // holds the advance back.
  ProbeItemAnims().answersTrue = {"probe itembusy stone_3"};
  game_->Tick(0.0f);
  EXPECT_TRUE(game_->IsRoundAdvancePending());
  EXPECT_EQ(game_->GetCurrentRound(), 0);

  ProbeItemAnims().answersTrue.clear();
  // Emptied so that the release counted below belongs to the advance itself.
  ProbeItemAnims().calls.clear();
  game_->Tick(0.0f);
  EXPECT_FALSE(game_->IsRoundAdvancePending());
  EXPECT_EQ(game_->GetCurrentRound(), 1);
  EXPECT_EQ(CountAnim("probe release stone_1"), 1);
  // The old pieces are gone from the room too, not just from the game's list.
  EXPECT_EQ(room_.FindItem("stone_1", hom::NeighbourSearch::kThisRoom), nullptr);
  EXPECT_EQ(PieceNames(), std::vector<std::string>({"gem_1", "gem_2", "gem_3", "gem_4", "gem_5", "gem_7"}));

  SolveRound();
  // There is no round after the second, so the same good move now solves the puzzle instead of
  // asking for an advance.
  EXPECT_TRUE(game_->IsPuzzleSolved());
  EXPECT_FALSE(game_->IsRoundAdvancePending());
}

TEST_F(NodepathRoundsTest, SpecsOutOfTheRoundFillNoNode) {
  ListEntries({"Item = \"gem\", RoundMin = 2, RoundMax = 2"});
  Start("", [](ProbeNodepath& game) { game.roundFilter = true; });
  // Round 0 takes entries of round 1 and the only one starts at 2, so no node finds a match.
  EXPECT_TRUE(game_->GetPieces().empty());
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, kSource, "No items were added to minigame paths !!"));
}

TEST_F(NodepathRoundsTest, WithoutTheRoundFilterRoundsAreIgnored) {
  Start();
  // Both entries stand everywhere: the round limits do not count.
  EXPECT_EQ(game_->GetPieces().size(), 6u);
  SolveRound();
  // The record asks for two rounds, yet one solved round is enough when the kind does not filter
  // by round.
  EXPECT_TRUE(game_->IsPuzzleSolved());
  EXPECT_FALSE(game_->IsRoundAdvancePending());
}

}  // namespace
}  // namespace nodepath_test
