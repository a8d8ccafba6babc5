// The link-match game: its items scattered over the figure's box, the win test that matches the
// figure's connections rather than the places the items came from, and the win that puts every
// item back on its waypoint.
#include "minigames/links/hom_minigame_linkmatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "tests/minigames/links/links_fixture.h"

namespace links_test {
namespace {

class TestLinkMatch : public hom::HOMMinigameLinkMatch {
 public:
  using HOMMinigameLinkMatch::HOMMinigameLinkMatch;
  std::unique_ptr<hom::HOMItemLinks> CreateLinkLineItem() override { return MakeRecordedLineItem(GetRoom()); }
};

std::string Figure(const std::vector<Vec2>& at, const std::vector<std::pair<int, int>>& links) {
  std::string text = "Waypoints = {";
  for (size_t i = 0; i < at.size(); ++i) {
    text += " { UID = " + std::to_string(i + 1) + ", Pos = { " + std::to_string(at[i].x) + ", " +
            std::to_string(at[i].y) + " }, Layer = 2 },";
  }
  text += " } Links = {";
  for (const auto& link : links) {
    text += " { LinkFrom = " + std::to_string(link.first) + ", LinkTo = " + std::to_string(link.second) + " },";
  }
  return text + " }";
}

// The house: the roof's apex 1 over the eaves 2 and 3, the ground corners 4 and 5 below them,
// mirror-symmetric about x = 0.5.
const std::vector<Vec2> kHouse = {{0.5f, 0.2f}, {0.3f, 0.4f}, {0.7f, 0.4f}, {0.3f, 0.7f}, {0.7f, 0.7f}};
const std::vector<std::pair<int, int>> kHouseLinks = {{1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 5}, {4, 5}};

class LinkMatchTest : public LinksFixture {
 protected:
  LinkMatchTest() {
    for (const char* name : {"E", "F"}) {
      graphics_.AddImage(std::string("items/") + name + ".png", 50, 50);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, std::string("items/") + name + ".png"));
    }
    UseEntries(5);
    record_.Layout = "house";
    data_.Write("layouts/house.lua", Figure(kHouse, kHouseLinks));
    Random::Instance().Seed(7);
  }
  void UseEntries(int count) {
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i) entries.push_back(std::string("Item = \"") + char('A' + i) + "\"");
    ListEntries(entries);
  }
  TestLinkMatch& Open() { return Started<TestLinkMatch>(); }
  // The item first placed on waypoint from, centred on waypoint to.
  void Put(int from, int to) {
    hom::HOMLinkPiece* piece = PieceAt(from);
    hom::HOMItem* item = piece->item.Get();
    const Vec2 at = game_->GetLayout()->FindWaypoint(to)->GetPos() - item->GetSize() * 0.5f;
    game_->MovePiece(piece, at, hom::PieceMove::kExact);
  }
  void DropOn(int from) { game_->DropPiece(PieceAt(from)); }
  void ExpectCentredOnWaypoints() {
    for (const auto& piece : game_->GetPieces()) {
      hom::HOMItem* item = piece->item.Get();
      if (!item) continue;
      EXPECT_NEAR(Centre(item).x, piece->itemWaypoint->GetPos().x, 1e-5f) << item->GetName();
      EXPECT_NEAR(Centre(item).y, piece->itemWaypoint->GetPos().y, 1e-5f) << item->GetName();
    }
  }
};

TEST_F(LinkMatchTest, TheItemsScatterInsideTheFiguresBoxAndTheLinesFollowThem) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Random::Instance().Seed(seed);
    TestLinkMatch& game = Open();
    ASSERT_EQ(game.GetSlots().size(), 5u);
    EXPECT_FALSE(game.IsRoundSolved()) << seed;
    for (const auto& piece : game.GetPieces()) {
      hom::HOMItem* item = piece->item.Get();
      ASSERT_NE(item, nullptr);
      const Vec2 at = Where(item);
      EXPECT_GE(at.x, 0.0f) << seed;
      EXPECT_GE(at.y, 0.0f) << seed;
      EXPECT_LE(at.x + item->GetSize().x, 1.0f + 1e-5f) << seed;
      EXPECT_LE(at.y + item->GetSize().y, 1.0f + 1e-5f) << seed;
    }
    const hom::HOMLink* link = LinkOf(2, 4);
    ASSERT_NE(link, nullptr);
    EXPECT_NEAR(LineOf(2, 4)->points[0].x, Centre(link->endA->item.Get()).x, 1e-5f) << seed;
  }
}

TEST_F(LinkMatchTest, AnItemScatteredOntoAnotherIsPushedOffIt) {
  // A box of 0.01 across: every item is drawn onto the other and must be pushed off it.
  data_.Write("layouts/pair.lua", Figure({{0.5f, 0.5f}, {0.51f, 0.5f}}, {{1, 2}}));
  record_.Layout = "pair";
  UseEntries(2);
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Random::Instance().Seed(seed);
    TestLinkMatch& game = Open();
    ASSERT_EQ(game.GetPieces().size(), 2u);
    const hom::HOMItem* a = game.GetPieces()[0]->item.Get();
    const hom::HOMItem* b = game.GetPieces()[1]->item.Get();
    const float radii = std::min(a->GetSize().x, a->GetSize().y) * 0.5f + std::min(b->GetSize().x, b->GetSize().y) * 0.5f;
    EXPECT_GE((Centre(a) - Centre(b)).Length(), radii * 0.9999f) << seed;
  }
}

TEST_F(LinkMatchTest, AFigureOnOneLineScattersAlongThatLine) {
  data_.Write("layouts/line.lua", Figure({{0.2f, 0.5f}, {0.5f, 0.5f}, {0.8f, 0.5f}}, {{1, 2}, {2, 3}}));
  record_.Layout = "line";
  UseEntries(3);
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    Random::Instance().Seed(seed);
    TestLinkMatch& game = Open();
    // Drawn on the line; a push off a neighbour runs between their centres, nearly along it.
    for (const auto& piece : game.GetPieces()) EXPECT_NEAR(Where(piece->item.Get()).y, 0.5f, 0.02f) << seed;
  }
}

TEST_F(LinkMatchTest, ItemsBackOnTheirWaypointsWin) {
  TestLinkMatch& game = Open();
  for (int uid = 1; uid <= 4; ++uid) Put(uid, uid);
  DropOn(4);
  EXPECT_FALSE(game.IsSolved());
  Put(5, 5);
  DropOn(5);
  EXPECT_TRUE(game.IsSolved());
  EXPECT_TRUE(game.IsLastRound());
}

TEST_F(LinkMatchTest, AMirroredArrangementWithTheSameConnectionsWins) {
  TestLinkMatch& game = Open();
  const std::pair<int, int> mirror[] = {{1, 1}, {2, 3}, {3, 2}, {4, 5}, {5, 4}};
  for (const auto& move : mirror) Put(move.first, move.second);
  EXPECT_TRUE(game.IsRoundSolved());
  // The roof's eaves swapped without the ground corners: 2 now joins 4 across the house.
  for (int uid = 1; uid <= 5; ++uid) Put(uid, uid);
  Put(2, 3);
  Put(3, 2);
  EXPECT_FALSE(game.IsRoundSolved());
}

TEST_F(LinkMatchTest, OneWaypointHittingTwoItemsGoesToTheFirstInPieceOrder) {
  TestLinkMatch& game = Open();
  const auto& pieces = game.GetPieces();
  for (int uid = 1; uid <= 5; ++uid) Put(uid, uid);
  ASSERT_TRUE(game.IsRoundSolved());
  // The second piece's item moved onto the first piece's waypoint as well.
  const int first = pieces[0]->itemWaypoint->uid;
  const int second = pieces[1]->itemWaypoint->uid;
  Put(second, first);
  EXPECT_FALSE(game.IsRoundSolved());
  EXPECT_EQ(game.GetSlots()[0]->piece, pieces[0].get());
  EXPECT_EQ(game.GetSlots()[1]->piece, nullptr);
  Put(second, second);
  EXPECT_TRUE(game.IsRoundSolved());
}

TEST_F(LinkMatchTest, AWaypointWithoutLinksStillNeedsAnItem) {
  std::vector<Vec2> house = kHouse;
  house.push_back(Vec2(0.9f, 0.9f));
  data_.Write("layouts/house.lua", Figure(house, kHouseLinks));
  UseEntries(6);
  TestLinkMatch& game = Open();
  ASSERT_EQ(game.GetSlots().size(), 6u);
  for (int uid = 1; uid <= 5; ++uid) Put(uid, uid);
  Put(6, 1);
  EXPECT_FALSE(game.IsRoundSolved());
  Put(6, 6);
  EXPECT_TRUE(game.IsRoundSolved());
}

TEST_F(LinkMatchTest, TheWinCentresEveryItemOnItsWaypointAndEndsAllRounds) {
  record_.Rounds = 2;
  TestLinkMatch& game = Open();
  game.Win();
  ExpectCentredOnWaypoints();
  EXPECT_TRUE(game.IsSolved());
  EXPECT_TRUE(game.IsLastRound());
  EXPECT_NEAR(LineOf(4, 5)->points[0].y, 0.7f, 1e-5f);
}

TEST_F(LinkMatchTest, BadFiguresAreLoggedAndTheGameStaysPlayable) {
  // More waypoints than items may stand on: waypoint 5 stays empty, its links have no line and
  // the figure cannot be matched, but the game plays and wins by its skip.
  ListEntries({"Item = \"A\", CustomData = \"1-4\"", "Item = \"B\", CustomData = \"1-4\""});
  TestLinkMatch& game = Open();
  ASSERT_EQ(game.GetSlots().size(), 4u);
  for (int uid = 1; uid <= 4; ++uid) Put(uid, uid);
  DropOn(4);
  EXPECT_FALSE(game.IsSolved());
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 0);
  game.Win();
  ExpectCentredOnWaypoints();
  EXPECT_TRUE(game.IsSolved());
  // A check without its records.
  EXPECT_FALSE(game.IsLinkMatched(nullptr, game.GetLayout()->GetLinks().front().get()));
  hom::HOMLinkMatchSlot empty;
  EXPECT_FALSE(game.IsLinkMatched(&empty, nullptr));
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 2);

  // A figure without links: the base's warning, nothing to solve but the items' places.
  data_.Write("layouts/dots.lua", Figure({{0.2f, 0.5f}, {0.8f, 0.5f}}, {}));
  record_.Layout = "dots";
  UseEntries(2);
  log_.Clear();
  TestLinkMatch& dots = Open();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "No links were found in layout dots !!!"), 1);
  EXPECT_TRUE(dots.GetLinks().empty());
  dots.Win();
  ExpectCentredOnWaypoints();
  EXPECT_TRUE(dots.IsSolved());
  dots.EndGame();
}

}  // namespace
}  // namespace links_test
