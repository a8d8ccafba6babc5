// The links base's placement: which item-list entry stands on which waypoint, the decorations
// of the rounds, the link records and the line item that draws them, and what bad data leaves.
#include "minigames/links/hom_minigame_links.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/minigames/links/links_fixture.h"
#include "vfx/effects/simple_text_sfx.h"

namespace links_test {
namespace {

using PlacementTest = LinksFixture;

// Twelve seeds repeat the placement because one run could put the same entry on 3, 4 and 5. The
// set gathers the names met there, and the check after the loop demands both A and B, while 1, 2
// and 6 must give the same name under every seed.
TEST_F(PlacementTest, EntriesStandOnlyOnTheWaypointsTheirRangesNameAndAStaticEntryWinsAtOnce) {
  std::set<std::string> onRange;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    // The seed is set before the game starts because the entries are drawn while it starts;
    // seeding afterwards would leave the draw unrepeatable.
    CRandSeed(seed);
    Started<ProbeLinks>();
    ASSERT_EQ(game_->GetPieces().size(), 6u);
    EXPECT_EQ(NameAt(1), "C");
    EXPECT_EQ(NameAt(2), "B");
    EXPECT_EQ(NameAt(6), "B");
    for (int uid : {3, 4, 5}) {
      EXPECT_TRUE(NameAt(uid) == "A" || NameAt(uid) == "B") << uid;
      onRange.insert(NameAt(uid));
    }
    // Each piece's item stands centred on its waypoint.
    for (int uid = 1; uid <= 6; ++uid) {
      // Centres are compared, not item positions, so the check does not depend on the size of the
      // item drawn.
      const Vec2 centre = Centre(ItemAt(uid));
      const Vec2 waypoint = game_->GetLayout()->FindWaypoint(uid)->GetPos();
      EXPECT_NEAR(centre.x, waypoint.x, 1e-5f);
      EXPECT_NEAR(centre.y, waypoint.y, 1e-5f);
    }
  }
  // The random choice reaches both eligible entries, and one entry fills several waypoints.
  EXPECT_EQ(onRange, (std::set<std::string>{"A", "B"}));
}

TEST_F(PlacementTest, CustomDataWithoutARangeIsLoggedAndNeverEligible) {
  struct Case {
    const char* customData;
    bool warned;
  };
  // Three strings give no usable range: no number, a range running backwards, and a lone
  // separator. "3-5" is the control, showing that the same static entry is placed once its range
  // can be read.
  for (const Case& c : {Case{"x", true}, Case{"5-3", true}, Case{";", true}, Case{"3-5", false}}) {
    // The list holds this one entry alone, so a piece on the board can only have come from it.
    ListEntries({std::string("Item = \"A\", CustomData = \"") + c.customData + "\", IsStatic = true"});
    // The warning names item A in every bad case, so one left from an earlier case would satisfy
    // the check for this one.
    log_.Clear();
    Started<ProbeLinks>();
    const bool placed = !game_->GetPieces().empty();
    if (c.warned) {
      EXPECT_FALSE(placed) << c.customData;
      EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_minigame_links",
                                  "Warning!!! Itemlist item A does not contain valid CustomData!!!"))
          << c.customData;
    }
    EXPECT_EQ(placed, !c.warned) << c.customData;
    // For the bad strings there are no pieces and the loop does nothing; for "3-5" it proves that
    // both bounds are kept.
    for (const auto& piece : game_->GetPieces()) {
      EXPECT_GE(piece->slotWaypoint->uid, 3) << c.customData;
      EXPECT_LE(piece->slotWaypoint->uid, 5) << c.customData;
    }
  }
}

TEST_F(PlacementTest, BackgroundEntriesAreDecorationsShownInTheirRounds) {
  hom::HOMItem* deco = AddItem("D", 10, 10);
  struct Case {
    int roundMin;
    int roundMax;
    int roundIndex;
    bool shown;
  };
  // Round bounds count from 1 but the index passed counts from 0: 1..1 is shown at index 0, which
  // is round 1, and 2..3 is not. Bounds of 0 or -1 set no limit, so -1..-1 is still shown at index
  // 4.
  const Case cases[] = {{0, 0, 0, true}, {2, 3, 0, false}, {1, 1, 0, true}, {-1, -1, 4, true}};
  for (const Case& c : cases) {
    ListEntries({"Item = \"B\"", "Item = \"D\", CustomData = \"Background\", RoundMin = " + std::to_string(c.roundMin) +
                                     ", RoundMax = " + std::to_string(c.roundMax)});
    // The item starts in the opposite state, so a result that was merely left over cannot pass.
    deco->SetVisible(!c.shown);
    Started<ProbeLinks>();
    ASSERT_EQ(game_->GetDecorations().size(), 1u);
    EXPECT_EQ(game_->GetDecorations()[0]->item.Get(), deco);
    game_->UpdateDecorations(c.roundIndex);
    EXPECT_EQ(deco->IsVisible(), c.shown) << c.roundMin << ".." << c.roundMax << " in " << c.roundIndex;
    // A background entry must never be dealt to a waypoint as a piece, even though it stands in
    // the same list.
    for (const auto& piece : game_->GetPieces()) EXPECT_NE(piece->item.Get(), deco);
  }
}

TEST_F(PlacementTest, LaterRoundsSwitchDecorationsThroughTheItemAnimation) {
  RegisterProbeItemAnim("links");
  record_.ItemAnim = "links";
  hom::HOMItem* deco = AddItem("D", 10, 10);
  // The keyword is in lower case here and capitalised in the test before; both must make a
  // decoration.
  ListEntries({"Item = \"B\"", "Item = \"D\", CustomData = \"background\", RoundMin = 2, RoundMax = 2"});
  Started<ProbeLinks>();
  // Visibility is set by hand after the start, so that index 1, which is round 2 and inside 2..2,
  // calls for a change.
  deco->SetVisible(false);
  game_->UpdateDecorations(1);
  EXPECT_EQ(CountAnim("links showat D"), 1);
  // The animation did not take it: left as it was.
  EXPECT_FALSE(deco->IsVisible());
  // The probe animation only journals the call and leaves the item hidden, so it is shown by hand
  // first. Index 2 is round 3, past RoundMax, and now there is something to hide.
  deco->SetVisible(true);
  game_->UpdateDecorations(2);
  EXPECT_EQ(CountAnim("links hideat D"), 1);
}

TEST_F(PlacementTest, OneLinkPerLayoutLinkWithBothEndsPlacedAndItsLineRunsBetweenTheCentres) {
  Started<ProbeLinks>();
  ASSERT_EQ(game_->GetLinks().size(), 5u);
  // The pairs stand in the order of the layout's links, and the first of each is endA. The loop
  // relies on both, since it compares by index.
  const int pairs[][2] = {{1, 2}, {1, 3}, {2, 5}, {3, 6}, {4, 6}};
  for (size_t i = 0; i < 5; ++i) {
    const hom::HOMLink& link = *game_->GetLinks()[i];
    EXPECT_EQ(link.endA, PieceAt(pairs[i][0]));
    EXPECT_EQ(link.endB, PieceAt(pairs[i][1]));
    const hom::HOMItemLinks::LINK* line = game_->GetLineItem()->FindLink(link.lineId);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_NEAR(line->points[0].x, Centre(ItemAt(pairs[i][0])).x, 1e-5f);
    EXPECT_NEAR(line->points[0].y, Centre(ItemAt(pairs[i][0])).y, 1e-5f);
    EXPECT_NEAR(line->points[1].x, Centre(ItemAt(pairs[i][1])).x, 1e-5f);
    EXPECT_NEAR(line->points[1].y, Centre(ItemAt(pairs[i][1])).y, 1e-5f);
    EXPECT_EQ(line->colour, hom::HOMMinigameLinksBase::kPlainColour);
  }
  // The ends are given in reverse, 2 then 1, and still find the link made as 1 to 2: the lookup
  // ignores direction. No link joins 2 and 3, which gives null.
  EXPECT_EQ(game_->FindLink(PieceAt(2), PieceAt(1)), game_->GetLinks()[0].get());
  EXPECT_EQ(game_->FindLink(PieceAt(2), PieceAt(3)), nullptr);
  std::vector<hom::HOMLink*> ofOne;
  // Piece 1 is an end of 1-2 and 1-3 only, hence two.
  EXPECT_EQ(game_->CollectLinksOfPiece(PieceAt(1), &ofOne), 2);
}

// A kind leaving a waypoint empty and drawing three points per line.
class SkippingLinks : public ProbeLinks {
 public:
  using ProbeLinks::ProbeLinks;
  bool SkipsWaypoint(hom::HOMLayoutWaypoint* waypoint) override { return waypoint->uid == 6; }
  int GetLinkPointCount() override { return 3; }
};

TEST_F(PlacementTest, ALinkWithAMissingEndIsLoggedAndLeftOut) {
  Started<SkippingLinks>();
  EXPECT_EQ(game_->GetPieces().size(), 5u);
  // Of the five links, 3-6 and 4-6 lose their end on the skipped waypoint, leaving three.
  EXPECT_EQ(game_->GetLinks().size(), 3u);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_minigame_links", "Could not find items to link 3, 6 !!!"));
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_minigame_links", "Could not find items to link 4, 6 !!!"));
  // Three points, the middle one halfway.
  const hom::HOMItemLinks::LINK* line = LineOf(1, 2);
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->points.size(), 3u);
  EXPECT_NEAR(line->points[1].x, 0.35f, 1e-5f);
  EXPECT_NEAR(line->points[1].y, 0.2f, 1e-5f);
}

TEST_F(PlacementTest, ALayoutWithoutLinksOrNoLayoutAtAllIsLogged) {
  data_.Write("layouts/bare.lua", "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 } } }");
  record_.Layout = "bare";
  Started<ProbeLinks>();
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_minigame_links", "No links were found in layout bare !!!"));
  // Missing links do not stop placement: the single waypoint still gets its piece.
  EXPECT_EQ(game_->GetPieces().size(), 1u);
  record_.Layout.clear();
  Started<ProbeLinks>();
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_minigame_links",
                              "Warning!!! Minigame knot requires a valid layout with links!!!"));
  EXPECT_TRUE(game_->GetPieces().empty());
}

TEST_F(PlacementTest, AMissingItemListIsLoggedAndTheGameOpensEmpty) {
  record_.ItemList = "gone";
  Started<ProbeLinks>();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not find itemlist gone for minigame knot !!!"));
  EXPECT_TRUE(game_->GetPieces().empty());
  // A tick with no pieces must do no harm, and an empty board must not count as a finished game.
  game_->Tick(0.02f);
  EXPECT_FALSE(game_->CheckGameOver());
}

TEST_F(PlacementTest, TheLineItemIsNamedLayeredAndTakesTheLineOptions) {
  Started<ProbeLinks>("LineWidth[3],OverlapLine,AltIntersectImage");
  hom::HOMItemLinks* line = game_->GetLineItem();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetName(), "knot_linkobj");
  EXPECT_EQ(room_.FindItem("knot_linkobj", hom::NeighbourSearch::kThisRoom), line);
  EXPECT_EQ(line->GetLayer(), 3);
  // The width is given in pixels and kept as a fraction of 1366, so 3 becomes about 0.0022.
  EXPECT_FLOAT_EQ(line->GetLineWidth(), 3.0f / 1366.0f);
  EXPECT_TRUE(line->GetLine().HasCaps());
  // The cast holds only because the probe game builds its line item from recording lines; another
  // line class here would be undefined behaviour.
  EXPECT_EQ(static_cast<RecordingLine&>(line->GetLine()).texture, "rope");
  ASSERT_NE(line->GetAltLine(), nullptr);
  EXPECT_EQ(static_cast<RecordingLine*>(line->GetAltLine())->texture, "rope_alt");
  // Started afresh without OverlapLine and AltIntersectImage, the line has no caps and no second
  // line exists.
  Started<ProbeLinks>("LineWidth[0]");
  EXPECT_FALSE(game_->GetLineItem()->GetLine().HasCaps());
  EXPECT_EQ(game_->GetLineItem()->GetAltLine(), nullptr);
}

TEST_F(PlacementTest, TheGameTakesItsLineItemOutOfTheRoomWhenItGoes) {
  Started<ProbeLinks>();
  // Finding the item first gives the last check its meaning: a name that was never registered
  // would also come back null.
  ASSERT_NE(room_.FindItem("knot_linkobj", hom::NeighbourSearch::kThisRoom), nullptr);
  game_->EndGame();
  EXPECT_TRUE(game_->GetPieces().empty());
  EXPECT_EQ(game_->GetTrackerId(), 0);
  // EndGame clears the pieces and the tracker id; the line item is looked for only once the game
  // object itself is destroyed.
  game_.reset();
  EXPECT_EQ(room_.FindItem("knot_linkobj", hom::NeighbourSearch::kThisRoom), nullptr);
}

}  // namespace
}  // namespace links_test
