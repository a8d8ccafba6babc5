/*
 * Plays the node path minigame, in which clicks extend a path along a layout's links from a start
 * node to an end node. Each test lists the stones, calls Play to parse the parameters and start a
 * new game, then clicks stones by UID and reads the segments, flags, hints and log. Entries must
 * be listed before Play, while links are added after it, because they go into the running game's
 * layout. Skipping needs Run after Win, since the path is completed over several ticks.
 */
#include "minigames/nodepath/hom_minigame_nodepath.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/input/hom_interaction_manager.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "tests/minigames/nodepath/nodepath_fixture.h"

namespace {

using hom::HOMMinigameNodepath;
using nodepath_test::NodepathFixture;

// The fixture's chain 1-2-3-4-5-7 with one "stone" on every node (named "stone_" + UID).
class NodepathGameTest : public NodepathFixture {
 protected:
  NodepathGameTest() { ListEntries({"Item = \"stone\""}); }
  ~NodepathGameTest() override {
    // A test may end without a game, hence the check. The game goes first because it was given the
    // fixture's room.
    if (path_) path_->EndGame();
    path_.reset();
  }
  HOMMinigameNodepath& Play(const std::string& parameters) {
    record_.Parameters.Parse(parameters, true);
    path_ = std::make_unique<HOMMinigameNodepath>(&room_);
    path_->Setup(&record_);
    path_->StartGame();
    return *path_;
  }
  // Orders 1..4 (or from 0) on UIDs 1..4; UID 5 and 7 take an entry without data.
  void OrderedEntries(int first) {
    std::vector<std::string> entries;
    // The order is first + uid - 1: from 1, UID 4 gets order 4; from 0, it gets order 3.
    for (int uid = 1; uid <= 4; ++uid) {
      entries.push_back("Item = \"stone\", CustomData = \"uid[" + std::to_string(uid) + "], order[" +
                        std::to_string(first + uid - 1) + "]\"");
    }
    // The range also spans 6, which the chain does not have, so the entry serves 5 and 7.
    entries.push_back("Item = \"stone\", CustomData = \"uid['5-7']\"");
    ListEntries(entries);
  }
  hom::HOMItem* Item(int uid) const {
    return room_.FindItem("stone_" + std::to_string(uid), hom::NeighbourSearch::kThisRoom);
  }
  // Goes through the running game's layout, so the piece belongs to the latest Play and must not
  // be kept across another.
  hom::HOMNodepathPiece* On(int uid) const { return path_->FindPieceOnNode(path_->GetLayout()->FindWaypoint(uid)); }
  int Click(int uid) { return path_->OnItemClicked(Item(uid)); }
  size_t Segments() const { return path_->GetCurrentPath()->segments.size(); }
  int Flags() const {
    int flags = 0;
    path_->GetStatusFlags(&flags);
    return flags;
  }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.05f) path_->Tick(0.05f);
  }

  std::unique_ptr<HOMMinigameNodepath> path_;
};

TEST_F(NodepathGameTest, TheRoundIsCompleteOnlyWhenTwoOrMoreSegmentsReachTheEnd) {
  Play("StartID[1], EndID[2]");
  // The path reaches its end here, yet one segment is too short to count as a solution.
  Click(1);
  Click(2);
  EXPECT_EQ(Segments(), 1u);
  EXPECT_FALSE(path_->IsPuzzleSolved());

  Play("StartID[1], EndID[3]");
  for (int uid : {1, 2, 3}) Click(uid);
  EXPECT_EQ(Segments(), 2u);
  EXPECT_TRUE(path_->IsPuzzleSolved());
}

TEST_F(NodepathGameTest, EndAndStartIdsPastTheDataBoundAreRefusedWithTheirLine) {
  const struct {
    const char* parameters;
    const char* line;
    bool start, end;
  } cases[] = {
      {"StartID[1], EndID[1.0e30]", "\"EndID\" 1e+30 is outside -1 to 16777216; refused", true, false},
      {"StartID[3.0e9], EndID[3]", "\"StartID\" 3000000000 is outside -1 to 16777216; refused", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    log_.Clear();
    // Emptied so that no ID from the previous case can stand in for the one refused in this case.
    record_.Parameters = num::ParamSet();
    Play(c.parameters);
    EXPECT_EQ(log_.Count(MSG_BADDATA, std::string("infos/minigames.lua: minigame paths: ") + c.line), 1);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "is outside"), 1);
    // Only the refused ID leaves its node null; the valid one in the same parameters still takes
    // effect.
    EXPECT_EQ(path_->GetStartNode() != nullptr, c.start);
    EXPECT_EQ(path_->GetEndNode() != nullptr, c.end);
    // The game goes on, never solved.
    for (int uid : {1, 2, 3}) Click(uid);
    Run(0.2f);
    EXPECT_FALSE(path_->IsPuzzleSolved());
  }
}

TEST_F(NodepathGameTest, EachStepIsLinkedInTheItemAnimation) {
  Play("StartID[1], EndID[7]");
  for (int uid : {1, 2, 3}) Click(uid);
  // Three clicks give two calls, since the first only begins the path. Each call names the stone
  // its segment leaves: 1-2 names stone_1 and 2-3 names stone_2.
  EXPECT_EQ(AnimCalls("probe link "), (std::vector<std::string>{"probe link stone_1", "probe link stone_2"}));
}

TEST_F(NodepathGameTest, APieceWithoutItsItemIsAssertedAndNotReported) {
  Play("StartID[1], EndID[7]");
  Click(1);
  hom::HOMNodepathPiece* piece = On(2);
  piece->item = nullptr;
  EXPECT_FALSE(path_->TryPiece(piece));
  path_->ReportPiece(piece, false);
  // One assert comes from TryPiece and one from ReportPiece; neither draws a segment.
  EXPECT_EQ(log_.Count("--- PROGRAMMER ASSERT!!! ---"), 2);
  EXPECT_EQ(Segments(), 0u);
  // The missing item in the middle of the chain does not keep a skip from finishing.
  path_->Win();
  Run(2.0f);
  EXPECT_TRUE(path_->IsPuzzleSolved());
}

TEST_F(NodepathGameTest, StepRule) {
  struct Case {
    const char* name;
    int firstOrder;  // 0 without orders
    std::string parameters;
    int from;
    int to;
    bool allowed;
  };
  const Case cases[] = {
      {"along a link", -1, "", 2, 3, true},
      {"backwards along a two-way link", -1, "", 3, 2, true},
      {"no link", -1, "", 1, 3, false},
      {"one-way forwards", -1, "", 4, 1, true},
      {"one-way backwards", -1, "", 1, 4, false},
      {"next order", 1, "MaxOrder[4]", 2, 3, true},
      {"order skipped back", 1, "MaxOrder[4]", 3, 2, false},
      {"4 wraps to 1", 1, "MaxOrder[4]", 4, 1, true},
      {"3 wraps to 0 from zero", 0, "MaxOrder[4]", 4, 1, true},
      {"4 is past MaxOrder 3", 1, "MaxOrder[3]", 4, 1, false},
      {"missing order", 1, "MaxOrder[4]", 4, 5, false},
  };
  for (const Case& c : cases) {
    // Here -1 lists plain stones without orders, while 0 or 1 is the order given to UID 1.
    if (c.firstOrder >= 0) OrderedEntries(c.firstOrder);
    else ListEntries({"Item = \"stone\""});
    Play(c.parameters);
    // A one-way link from 4 to 1 is added in every case. It lets the wrapping rows depend on the
    // orders alone: with MaxOrder 4, order 4 is followed by 1, and in the row counted from zero
    // order 3 is followed by 0.
    path_->GetLayout()->AddLink(path_->GetLayout()->FindWaypoint(4), path_->GetLayout()->FindWaypoint(1), true);
    EXPECT_EQ(path_->IsStepAllowed(On(c.from), On(c.to)), c.allowed) << c.name;
  }
}

TEST_F(NodepathGameTest, MissingOrdersUnderMaxOrderAreReported) {
  Play("MaxOrder[4], StartID[1], EndID[7]");
  EXPECT_TRUE(log_.Contains("Warning: Itemlist data 'stone' does not contain any 'order' value!!"));
  // Nodes 1 and 2 are linked, but under MaxOrder a stone without an order cannot be stepped to.
  Click(1);
  Click(2);
  EXPECT_EQ(Segments(), 0u);
}

TEST_F(NodepathGameTest, AWrongLinkIsDrawnBlocksFurtherStepsAndIsTakenBack) {
  for (const char* toggle : {"", ", DisableToggle[1]"}) {
    OrderedEntries(1);
    Play(std::string("MaxOrder[4], StartID[2], EndID[4], AllowWrongLink[1]") + toggle);
    Click(2);
    Click(1);  // linked, but against the order
    ASSERT_EQ(Segments(), 1u) << toggle;
    EXPECT_EQ(path_->GetWrongIndex(), 0);
    // From 2 this would be a correct step, but nothing more can be drawn while the wrong segment
    // stands.
    Click(3);
    EXPECT_EQ(Segments(), 1u) << toggle;
    // The flag is 0x10 while a click can take the wrong segment back, and 0x20 when DisableToggle
    // rules that out.
    EXPECT_EQ(Flags() & 0x30, *toggle ? 0x20 : 0x10);
    // With toggling off the segment cannot be taken back, so the remaining checks apply to the
    // first case only.
    if (*toggle) continue;
    // Node 1 is the path's last node, so clicking it again removes segment 2-1 and clears the
    // wrong index.
    Click(1);
    EXPECT_EQ(Segments(), 0u);
    EXPECT_EQ(path_->GetWrongIndex(), -1);
    EXPECT_EQ(Flags() & 0x30, 0);
    Click(4);  // no link from 2: nothing is drawn
    EXPECT_EQ(Segments(), 0u);
    EXPECT_EQ(path_->GetWrongIndex(), -1);
  }
}

TEST_F(NodepathGameTest, ResetOnWrongClearsThePath) {
  Play("StartID[1], EndID[7], ResetOnWrong[1]");
  Click(1);
  Click(2);
  ASSERT_EQ(Segments(), 1u);
  // Node 5 has no link from 2, so the click is wrong and the segment 1-2 is lost with it.
  Click(5);
  EXPECT_EQ(Segments(), 0u);
}

TEST_F(NodepathGameTest, ClickingTheLastNodeTakesItBackUnlessToggleIsOff) {
  Play("StartID[1], EndID[7]");
  for (int uid : {1, 2, 3}) Click(uid);
  Click(2);  // not the last node
  EXPECT_EQ(Segments(), 2u);
  // Clicking the last node removes only its own segment: 2-3 goes and 1-2 stays.
  Click(3);
  EXPECT_EQ(Segments(), 1u);
  Play("StartID[1], EndID[7], DisableToggle[1]");
  for (int uid : {1, 2, 3}) Click(uid);
  Click(3);
  EXPECT_EQ(Segments(), 2u);
}

TEST_F(NodepathGameTest, DisableStartGlowLeavesTheStartDarkUntilClicked) {
  Play("StartID[1], EndID[7]");
  path_->RefreshPieceStates();
  EXPECT_TRUE(Item(1)->IsGlowing());
  Play("StartID[1], EndID[7], DisableStartGlow[1]");
  path_->RefreshPieceStates();
  EXPECT_FALSE(Item(1)->IsGlowing());
  // The click alone lights the start; no further RefreshPieceStates is needed.
  Click(1);
  EXPECT_TRUE(Item(1)->IsGlowing());
}

TEST_F(NodepathGameTest, HintsFollowTheGraph) {
  Play("StartID[1], EndID[7]");
  std::unique_ptr<hom::HOMGameItem> target;
  ASSERT_EQ(path_->ShowHint(&target), 2);
  EXPECT_EQ(target->item, Item(2));  // from the start on an empty path
  Click(1);
  Click(2);
  Click(3);
  ASSERT_EQ(path_->ShowHint(&target), 2);
  EXPECT_EQ(target->item, Item(4));  // the next node from the last one
  // The lock sits in a shared manager that outlives this test, so it has to be removed again
  // below.
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockHoverCursor);
  EXPECT_EQ(path_->ShowHint(&target), 0);
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockHoverCursor);
}

TEST_F(NodepathGameTest, HintsPointAtAWrongSegmentAndAtTheFirstDetourFromTheStart) {
  OrderedEntries(1);
  Play("MaxOrder[4], StartID[2], EndID[4], AllowWrongLink[1]");
  Click(2);
  Click(1);
  std::unique_ptr<hom::HOMGameItem> target;
  ASSERT_EQ(path_->ShowHint(&target), 2);
  // The wrong segment runs from 2 to 1, and the hint is the node it leaves.
  EXPECT_EQ(target->item, Item(2));

  // A path the end cannot be reached from: the graph's path from the start shows where it left.
  ListEntries({"Item = \"stone\""});
  Play("StartID[3], EndID[1]");
  // The chain already leads from 3 to 1 through 2. This direct link makes the route one step long,
  // so the expected hint is 1 and not 2.
  path_->GetLayout()->AddLink(path_->GetLayout()->FindWaypoint(3), path_->GetLayout()->FindWaypoint(1), true);
  Click(3);
  Click(4);
  Click(5);
  ASSERT_EQ(path_->ShowHint(&target), 2);
  // From 5 the path must walk back over its own segments, so the start's path 3-1 is the hint.
  EXPECT_EQ(target->item, Item(1));
}

TEST_F(NodepathGameTest, HintIsNotNowOnceSolved) {
  Play("StartID[1], EndID[3]");
  for (int uid : {1, 2, 3}) Click(uid);
  std::unique_ptr<hom::HOMGameItem> target;
  EXPECT_EQ(path_->ShowHint(&target), 3);
}

TEST_F(NodepathGameTest, SkipClicksThePathToTheEnd) {
  Play("StartID[1], EndID[7]");
  Click(1);
  Click(2);
  path_->Win();
  // Win does not solve the round by itself; nodes 3, 4, 5 and 7 are still to be joined, which
  // takes more than the first 0.3 s.
  EXPECT_FALSE(path_->IsPuzzleSolved());
  Run(0.3f);
  EXPECT_FALSE(path_->IsPuzzleSolved());
  Run(0.6f);
  EXPECT_TRUE(path_->IsPuzzleSolved());
  // Six nodes give five segments: the one drawn by hand and four from the skip.
  EXPECT_EQ(Segments(), 5u);
  EXPECT_FALSE(log_.Contains("did not auto-complete"));
}

TEST_F(NodepathGameTest, SkipThatCannotCompleteWarnsOnceAndCompletes) {
  Play("StartID[1], EndID[7]");
  path_->Win();
  // The end's record loses its item: its click is never taken.
  On(7)->item = nullptr;
  // The end can never be joined, so the skip runs out, logs one warning and solves the round all
  // the same.
  Run(3.0f);
  EXPECT_TRUE(path_->IsPuzzleSolved());
  EXPECT_EQ(log_.Count("Warning: automators have completed but minigame paths did not auto-complete!!"), 1);
}

TEST_F(NodepathGameTest, BadLayoutsAreReportedAndTheGameCloses) {
  Play("StartID[42], EndID[43]");
  EXPECT_TRUE(log_.Contains("Could not find starting waypoint ID 42 !!"));
  EXPECT_TRUE(log_.Contains("Could not find ending waypoint ID 43 !!"));
  Click(1);
  EXPECT_EQ(Segments(), 0u);
  std::unique_ptr<hom::HOMGameItem> target;
  EXPECT_EQ(path_->ShowHint(&target), 0);
  // A single waypoint has nothing to link to, so the missing links are reported even though both
  // IDs exist.
  WriteLayout({{1, 0, 3}});
  Play("StartID[1], EndID[1]");
  EXPECT_TRUE(log_.Contains("Could not find any links for nodepath game in layout layouts/board.lua !!"));
}

}  // namespace
