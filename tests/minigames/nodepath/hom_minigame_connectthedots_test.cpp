/*
 * Plays the connect-the-dots minigame on a small ring and checks direction, closing, refused
 * clicks, hints, skipping and bad data. Play writes the layout and parameters, then sets up and
 * starts a new game, so one test can play several boards. The helpers name dots by zero-based
 * position, while StartID takes a UID, which is one higher. Results are read from the current
 * path's segments, the solved state and the log.
 */
#include "minigames/nodepath/hom_minigame_connectthedots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/input/hom_interaction_manager.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "tests/minigames/nodepath/nodepath_fixture.h"

namespace {

using hom::HOMMinigameConnectTheDots;
using nodepath_test::NodepathFixture;

// A ring of dots with UIDs 1..n (order positions 0..n-1), one "dot" each ("dot_" + UID).
class ConnectTheDotsTest : public NodepathFixture {
 protected:
  ConnectTheDotsTest() {
    graphics_.AddImage("pics/dot.png", 40, 40);
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("dot", "pics/dot.png"));
    ListEntries({"Item = \"dot\""});
  }
  ~ConnectTheDotsTest() override {
    // The pointer is null until Play runs. The game was given the fixture's room, so it is ended
    // and freed before the base class goes.
    if (dots_) dots_->EndGame();
    dots_.reset();
  }
  HOMMinigameConnectTheDots& Play(int count, const std::string& parameters = std::string()) {
    std::vector<nodepath_test::Waypoint> ring;
    for (int uid = count; uid >= 1; --uid) ring.push_back({uid, 0, 3});  // written out of order
    WriteLayout(ring);
    // Setup is handed this record, so the parameters must be parsed before it runs.
    record_.Parameters.Parse(parameters, true);
    dots_ = std::make_unique<HOMMinigameConnectTheDots>(&room_);
    dots_->Setup(&record_);
    dots_->StartGame();
    return *dots_;
  }
  hom::HOMItem* Dot(int position) const {
    return room_.FindItem("dot_" + std::to_string(position + 1), hom::NeighbourSearch::kThisRoom);
  }
  void Click(std::initializer_list<int> positions) {
    for (int position : positions) dots_->OnItemClicked(Dot(position));
  }
  size_t Segments() const { return dots_->GetCurrentPath()->segments.size(); }
  // Only answer 2 yields an item; any other becomes null, so a test that must tell 0 from 3 calls
  // ShowHint itself.
  hom::HOMItem* Hint() {
    std::unique_ptr<hom::HOMGameItem> target;
    return dots_->ShowHint(&target) == 2 ? target->item : nullptr;
  }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.05f) dots_->Tick(0.05f);
  }

  std::unique_ptr<HOMMinigameConnectTheDots> dots_;
};

TEST_F(ConnectTheDotsTest, DownwardsFromTheSecondDotTheFigureClosesByItself) {
  Play(5);
  // The first click only begins the figure. The segments are 1-0, 0-4 and 4-3, and the wrap from 0
  // to 4 leaves the direction at -1.
  Click({1, 0, 4, 3});
  EXPECT_EQ(dots_->GetDirection(), -1);
  EXPECT_EQ(Segments(), 3u);
  EXPECT_FALSE(dots_->IsPuzzleSolved());
  // The last free dot adds two segments at once, 3-2 and the closing 2-1, so the count goes from 3
  // to 5.
  Click({2});
  EXPECT_EQ(Segments(), 5u);
  EXPECT_TRUE(dots_->IsPuzzleSolved());
}

TEST_F(ConnectTheDotsTest, UpwardsFromTheFirstDotTheClickOnTheLastCloses) {
  Play(5);
  Click({0, 1, 2, 3});
  EXPECT_FALSE(dots_->IsPuzzleSolved());
  Click({4});
  EXPECT_EQ(Segments(), 5u);
  EXPECT_TRUE(dots_->IsPuzzleSolved());
}

TEST_F(ConnectTheDotsTest, StepsOutOfOrderAreRefused) {
  Play(5, "OneWay[1]");
  // OneWay refuses the step down from 2 to 1, but 2 stays the current dot, so the next click on 3
  // draws a segment.
  Click({2, 1});
  EXPECT_EQ(Segments(), 0u);
  Click({3, 1});
  EXPECT_EQ(Segments(), 1u);  // a skipped dot is refused
  Play(5, "StartID[3]");
  Click({0});
  EXPECT_EQ(dots_->GetFirstDot(), nullptr);
  Click({2});
  ASSERT_NE(dots_->GetFirstDot(), nullptr);
  EXPECT_EQ(dots_->GetFirstDot()->item.Get(), Dot(2));
}

TEST_F(ConnectTheDotsTest, AStartIdPastTheDataBoundIsRefusedWithOneLineAndAnyDotStarts) {
  for (const char* parameters : {"StartID[3.0e9]", "StartID[-1.0e30]"}) {
    SCOPED_TRACE(parameters);
    // Cleared for each case, so the counts below belong to a single Play.
    log_.Clear();
    Play(5, parameters);
    EXPECT_EQ(log_.Count(MSG_BADDATA, ""), 1);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/minigames.lua: minigame paths: \"StartID\""), 1);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "is outside -1 to 16777216; refused"), 1);
    // As without a start: the first dot clicked begins the figure.
    Click({0});
    ASSERT_NE(dots_->GetFirstDot(), nullptr);
    EXPECT_EQ(dots_->GetFirstDot()->item.Get(), Dot(0));
    record_.Parameters = num::ParamSet();
  }
}

TEST_F(ConnectTheDotsTest, ThreeDotsCloseWithThreeSegmentsAndTwoNeverComplete) {
  Play(3);
  Click({0, 1, 2});
  EXPECT_EQ(Segments(), 3u);
  EXPECT_TRUE(dots_->IsPuzzleSolved());
  Play(2);
  Click({0, 1, 0});
  EXPECT_FALSE(dots_->IsPuzzleSolved());
}

TEST_F(ConnectTheDotsTest, ResetOnWrongClearsThePath) {
  Play(5, "ResetOnWrong[1]");
  Click({0, 1, 2});
  ASSERT_EQ(Segments(), 2u);
  Click({4});
  EXPECT_EQ(Segments(), 0u);
  EXPECT_EQ(dots_->GetFirstDot(), nullptr);
}

TEST_F(ConnectTheDotsTest, TheHintIsTheNextDotWrappingAtBothEnds) {
  Play(5, "StartID[2]");
  EXPECT_EQ(Hint(), Dot(1));
  // Going from 1 to 0 sets the direction downwards, so the dot after 0 is 4.
  Click({1, 0});
  EXPECT_EQ(Hint(), Dot(4));
  Play(5);
  EXPECT_EQ(Hint(), Dot(0));
  Click({3, 4});
  EXPECT_EQ(Hint(), Dot(0));
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockHoverCursor);
  EXPECT_EQ(Hint(), nullptr);
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockHoverCursor);
  // Segment 3-4 exists already; these clicks add 4-0, 0-1 and 1-2, and 2-3 closes the figure,
  // hence answer 3.
  Click({0, 1, 2});
  std::unique_ptr<hom::HOMGameItem> target;
  EXPECT_EQ(dots_->ShowHint(&target), 3);
}

TEST_F(ConnectTheDotsTest, SkipClosesTheFigureFromTheNextDot) {
  Play(5);
  Click({2, 1});
  // The two clicks fixed the direction downwards, which leaves 0, 4 and 3 to be joined during the
  // ticks.
  dots_->Win();
  Run(1.0f);
  EXPECT_TRUE(dots_->IsPuzzleSolved());
  EXPECT_EQ(Segments(), 5u);
  EXPECT_FALSE(log_.Contains("did not auto-complete"));
}

TEST_F(ConnectTheDotsTest, BadLayoutsAreReported) {
  Play(5, "StartID[9]");
  EXPECT_TRUE(log_.Contains("Could not find starting waypoint UID 9 in layout 'layouts/board.lua' !!"));
  Play(0);
  EXPECT_TRUE(log_.Contains("Layout file 'layouts/board.lua' has no waypoints!!"));
  std::unique_ptr<hom::HOMGameItem> target;
  EXPECT_EQ(dots_->ShowHint(&target), 0);
  // Without dots there is nothing to play out: the game is solved at once, before any tick.
  dots_->Win();
  EXPECT_TRUE(dots_->IsPuzzleSolved());
}

}  // namespace
