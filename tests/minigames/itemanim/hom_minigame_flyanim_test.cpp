// The fly-in and fly-out item animations: the FlyAnim table, the edge kinds with their waits,
// off-screen points, bulge and spin, the hurry and clearing, and fly_central's converging and
// spreading pieces (including the pieces a later request used to send astray).
#include "minigames/itemanim/hom_minigame_flyanim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/data_folder.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigameFlyAnim;
using hom::HOMMinigameFlyCentralAnim;
using hom::Placement;

// Every record of the process's table (it is read once per process, so every test writes the same).
constexpr const char* kFlyAnimFile = R"(FlyAnim = {
  { Name = "slow", Duration = 1.0, Delay = 0, PlayOnStart = true },
  { Name = "nostart", PlayOnStart = false, PlayOnEnd = true },
  { Name = "out", PlayOnStart = true, PlayOnEnd = true },
  { Name = "twice", PlayOnStart = true, RotationCount = 2 },
  { Name = "slow", Duration = 7.0 },
  { Name = "", Duration = 9.0 },
})";

// A UI that holds the item animations while the test says so.
class FlyHoldingUI : public hom::HOMMinigameUIBase {
 public:
  explicit FlyHoldingUI(hom::HOMRoom* room) : HOMMinigameUIBase(room, nullptr) {}
  bool LoadPanel() override { return true; }
  void Setup() override {}
  // Read afresh at each call, so a test can hold and release the animations between two updates.
  bool HoldsItemAnimations() const override { return holds; }

  bool holds = false;
};

// Positions are fractions of the screen, so the default tolerance of 1e-4 is 0.08 pixel on a width
// of 800. The piece's name is added to a failure because callers often check several pieces in a
// loop.
void ExpectFlyPieceAt(const HOMItem* item, const Vec2& expected, float tolerance = 1e-4f) {
  const Vec2 at = item->GetPosition(Placement::kAbsolute);
  EXPECT_NEAR(at.x, expected.x, tolerance) << item->GetName();
  EXPECT_NEAR(at.y, expected.y, tolerance) << item->GetName();
}

class HOMMinigameFlyAnimTest : public ItemAnimRoomTest {
 protected:
  HOMMinigameFlyAnimTest() {
    hom::RegisterFlyItemAnims(hom::HOMMinigameItemAnimFactory::Instance());
    folder_.Write("infos/flyanim.lua", kFlyAnimFile);
    // A fixed seed makes the choices drawn from the shared generator the same in each run.
    CRandSeed(3);
  }

  // Replaces the animation made before, so a reference from an earlier call must not be used
  // afterwards. The cast throws if the text names another kind.
  HOMMinigameFlyAnim& MakeFly(const std::string& text) {
    anim_ = Make(text);
    return dynamic_cast<HOMMinigameFlyAnim&>(*anim_);
  }
  HOMMinigameFlyCentralAnim& MakeCentral(const std::string& text) {
    anim_ = Make(text);
    return dynamic_cast<HOMMinigameFlyCentralAnim&>(*anim_);
  }
  // A fifth drawn piece, 100 × 100 pixels at (800, 0).
  HOMItem* AddFifthPiece() {
    auto item = std::make_unique<DrawnPiece>(&room_, &draws_);
    item->Init("lamp", "lamp.png", 800, 0, 100, 100, 1, "");
    // Taken before the move, which empties the unique_ptr. The room owns the piece from then on,
    // and items_ just points to it.
    HOMItem* added = item.get();
    room_.AddItem(std::move(item));
    items_.push_back(added);
    return added;
  }
  // Whether the room draws the piece (its hidden flag).
  static bool Hidden(const HOMItem* item) { return item->IsHidden(); }
  static Vec2 At(const HOMItem* item) { return item->GetPosition(Placement::kAbsolute); }

  HOMItem* cup() const { return items_[0]; }
  HOMItem* jug() const { return items_[1]; }
  HOMItem* tray() const { return items_[2]; }

  DataFolder folder_;
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

TEST_F(HOMMinigameFlyAnimTest, TheTableKeepsTheFirstRecordOfANameAndUnknownNamesTakeTheDefaults) {
  // Six records are written and four are kept: the second "slow" and the nameless one are dropped.
  // The duration of 1.0 below confirms that the later 7.0 did not replace the first.
  EXPECT_EQ(hom::FlyAnimData::Instance().Count(), 4);
  const hom::FlyAnimInfo* slow = hom::FlyAnimData::Instance().Find("SLOW");
  ASSERT_NE(slow, nullptr);
  EXPECT_FLOAT_EQ(slow->Duration, 1.0f);
  EXPECT_FLOAT_EQ(slow->Delay, 0.0f);
  EXPECT_TRUE(slow->PlayOnStart);
  // Fields left out of a record take defaults: no flight at the end and one rotation here, and for
  // "out" a duration of 0.5 s and a delay of 0.1 s.
  EXPECT_FALSE(slow->PlayOnEnd);
  EXPECT_EQ(slow->RotationCount, 1);
  const hom::FlyAnimInfo* out = hom::FlyAnimData::Instance().Find("out");
  ASSERT_NE(out, nullptr);
  EXPECT_FLOAT_EQ(out->Duration, 0.5f);
  EXPECT_FLOAT_EQ(out->Delay, 0.1f);

  // The same pointer is expected, so the animation refers to the table's record and does not hold
  // a copy.
  EXPECT_EQ(MakeFly("fly_top[slow]").GetInfo(), slow);
  log_.Clear();  // the table's loading line
  EXPECT_EQ(MakeFly("fly_top[nosuch]").GetInfo(), nullptr);
  EXPECT_EQ(MakeCentral("fly_central[nosuch]").GetInfo(), nullptr);
  // A record the table lacks flies like none: every piece flies in.
  EXPECT_TRUE(MakeFly("fly_left[nosuch]").ShowItem(cup(), 0, 0));
  // A line logged since the clearing fails the test with its own text, so an unknown record name
  // has to be accepted silently.
  for (const LogCapture::Line& line : log_.Lines()) ADD_FAILURE() << line.text;
}

TEST_F(HOMMinigameFlyAnimTest, PiecesShownTogetherWaitInTurnThenEachFliesItsDuration) {
  // With five pieces the default delay of 0.1 s spreads the waits from 0 to 0.4 s.
  AddFifthPiece();
  // With dt 0.07 a piece waits through the updates that begin with some of its wait left, flies
  // from the next one and lands at the update that takes its flight below zero.
  const struct {
    const char* text;
    std::vector<int> firstFlying;  // update number, per piece
    std::vector<int> landed;
  } cases[] = {
      // Waits 0, 0.1, 0.2, 0.3, 0.4 s; flights of 0.5 s take 8 updates.
      {"fly_top", {2, 3, 4, 6, 7}, {9, 10, 11, 13, 14}},
      // No wait between pieces; flights of 1 s take 15 updates.
      {"fly_top[slow]", {2, 2, 2, 2, 2}, {16, 16, 16, 16, 16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HOMMinigameFlyAnim& anim = MakeFly(c.text);
    std::vector<Vec2> homes;
    for (HOMItem* item : items_) {
      // Read before the show, which moves the piece to its start above the screen at once.
      homes.push_back(At(item));
      ASSERT_TRUE(anim.ShowItem(item, 0, 0));
      EXPECT_TRUE(Hidden(item));
    }
    std::vector<int> firstFlying(items_.size(), 0);
    std::vector<int> landed(items_.size(), 0);
    for (int update = 1; update <= 30; ++update) {
      anim.Update(0.07f);
      for (size_t i = 0; i < items_.size(); ++i) {
        // The start of a flight from the top is y = -height, so a larger y means that the piece
        // has begun to move. This test would not fit the other edges.
        const bool offStart = At(items_[i]).y > -items_[i]->GetSize().y + 1e-4f;
        if (offStart && firstFlying[i] == 0) firstFlying[i] = update;
        if (landed[i] == 0 && !anim.IsItemBusy(items_[i], false)) landed[i] = update;
      }
    }
    // The fourth piece's wait of 0.3 s goes 0.23, 0.16, 0.09, 0.02, -0.05, so it moves on update
    // 6. The overshoot of 0.05 s is not credited to the flight: 0.5 s still takes eight updates
    // and ends on 13. A wait of 0 also uses up one update, so the first piece moves on update 2.
    EXPECT_EQ(firstFlying, c.firstFlying);
    EXPECT_EQ(landed, c.landed);
    for (size_t i = 0; i < items_.size(); ++i) {
      ExpectFlyPieceAt(items_[i], homes[i]);
      EXPECT_FALSE(Hidden(items_[i]));
    }
    EXPECT_FALSE(anim.IsBusy());
  }
}

TEST_F(HOMMinigameFlyAnimTest, ARecordDecidesWhichRequestsFly) {
  // Without a record a set value refuses the show; a hide flies whatever its value.
  {
    HOMMinigameFlyAnim& anim = MakeFly("fly_top");
    EXPECT_FALSE(anim.ShowItem(cup(), 1, 0));
    EXPECT_FALSE(anim.ShowItem(nullptr, 0, 0));
    EXPECT_FALSE(anim.HideItem(nullptr, 0, 0));
    EXPECT_TRUE(anim.HideItem(jug(), 1, 0));
    // Refused requests leave no entry behind, so the jug's hide stands alone.
    EXPECT_EQ(anim.GetEntries().size(), 1u);
  }
  // "PlayOnStart" false: the shows answer false and leave the piece alone.
  HOMMinigameFlyAnim& anim = MakeFly("fly_top[nostart]");
  // Set away from its usual place, so that a refused show which still moved the piece would be
  // noticed.
  cup()->SetPosition(Vec2(0.3f, 0.4f), Placement::kAbsolute);
  EXPECT_FALSE(anim.ShowItem(cup(), 0, 0));
  EXPECT_FALSE(anim.ShowItemAt(cup(), nullptr));
  ExpectFlyPieceAt(cup(), Vec2(0.3f, 0.4f));
  EXPECT_FALSE(Hidden(cup()));
  // The record has "PlayOnEnd" set, so the hide flies even with a value of 1.
  EXPECT_TRUE(anim.HideItem(cup(), 1, 0));
  // "PlayOnEnd" unset: the hides answer false.
  HOMMinigameFlyAnim& slow = MakeFly("fly_top[slow]");
  EXPECT_FALSE(slow.HideItem(jug(), 0, 0));
  EXPECT_FALSE(slow.HideItemAt(jug(), nullptr));
  EXPECT_TRUE(slow.GetEntries().empty());
}

TEST_F(HOMMinigameFlyAnimTest, PiecesEnterAndLeaveAcrossTheirEdges) {
  const Vec2 home(0.4f, 0.3f);
  // The pieces measure 100 × 100 pixels of the 800 × 600 screen.
  const float w = cup()->GetSize().x;
  const float h = cup()->GetSize().y;
  ASSERT_FLOAT_EQ(w, 0.125f);
  // A piece leaves by the edge opposite to the one it enters by, so both flights run the same way:
  // "fly_top" comes in from above and goes out below.
  const struct {
    const char* text;
    bool hide;
    Vec2 start;
    Vec2 end;
  } cases[] = {
      {"fly_top", false, {0.4f, -h}, home},    {"fly_bottom", false, {0.4f, 1.0f}, home},
      {"fly_left", false, {-w, 0.3f}, home},   {"fly_right", false, {1.0f, 0.3f}, home},
      {"fly_top", true, home, {0.4f, 1.0f}},   {"fly_bottom", true, home, {0.4f, -h}},
      {"fly_left", true, home, {1.0f, 0.3f}},  {"fly_right", true, home, {-w, 0.3f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.hide ? " out" : " in"));
    HOMMinigameFlyAnim& anim = MakeFly(c.text);
    // The case before may have left the piece off the screen and hidden, so both are restored
    // first.
    cup()->SetPosition(home, Placement::kAbsolute);
    cup()->SetHidden(false);
    ASSERT_TRUE(c.hide ? anim.HideItem(cup(), 0, 0) : anim.ShowItem(cup(), 0, 0));
    // The request itself puts the piece at its start, before the first update.
    ExpectFlyPieceAt(cup(), c.start);
    // A piece flying out stays in sight while it waits.
    EXPECT_EQ(Hidden(cup()), !c.hide);
    // The limit of 20 updates, 1 s in all, is enough for a flight of 0.5 s and keeps a piece that
    // never lands from looping forever.
    for (int update = 0; update < 20 && anim.IsBusy(); ++update) anim.Update(0.05f);
    EXPECT_FALSE(anim.IsBusy());
    ExpectFlyPieceAt(cup(), c.end);
    EXPECT_EQ(Hidden(cup()), c.hide);
  }
}

TEST_F(HOMMinigameFlyAnimTest, SurroundPicksItsEdgeByTheSharedGenerator) {
  const Vec2 size = cup()->GetSize();
  std::set<int> edges;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    CRandSeed(seed);
    // Works out the expected edge from the first number drawn after seeding. The animation has to
    // draw its edge first too, or the prediction would not match.
    const int edge = CRand() % 4;
    edges.insert(edge);
    // Seeded again because the draw above moved the generator on.
    CRandSeed(seed);
    HOMMinigameFlyAnim& anim = MakeFly("fly_surround");
    ASSERT_TRUE(anim.ShowItem(cup(), 0, 0));
    const Vec2 start = anim.GetEntries().front()->start;
    // Edges 0 and 1 are top and bottom, where x is random and y fixed; 2 and 3 are left and right,
    // where it is the other way round. The random coordinate lies between minus the piece's size
    // and 1.0.
    const bool freeX = edge < 2;
    const float fixed = freeX ? start.y : start.x;
    const float freeCoord = freeX ? start.x : start.y;
    const float fixedExpected[] = {-size.y, 1.0f, -size.x, 1.0f};
    EXPECT_FLOAT_EQ(fixed, fixedExpected[edge]);
    EXPECT_GE(freeCoord, freeX ? -size.x : -size.y);
    EXPECT_LE(freeCoord, 1.0f);
    anim.Clear();
  }
  // Makes sure that the 24 seeds reached all four edges, so that none of the expected values above
  // went unused.
  EXPECT_EQ(edges.size(), 4u);
}

TEST_F(HOMMinigameFlyAnimTest, HalfWayThePieceBulgesSidewaysAndHasTurnedHalfItsSpin) {
  const struct {
    const char* text;
    // The offset from the midpoint of the straight way, which is where the piece would be without
    // the bulge.
    Vec2 bulge;
    float turns;
  } cases[] = {
      {"fly_top", {0.1f, 0.0f}, 1.0f},         {"fly_bottom", {-0.1f, 0.0f}, 1.0f},
      {"fly_left", {0.0f, -0.1f}, 1.0f},       {"fly_right", {0.0f, 0.1f}, 1.0f},
      {"fly_surround", {0.0f, 0.0f}, 1.0f},    {"fly_top[twice]", {0.1f, 0.0f}, 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HOMMinigameFlyAnim& anim = MakeFly(c.text);
    cup()->SetPosition(Vec2(0.4f, 0.3f), Placement::kAbsolute);
    // An angle other than 0 shows that the spin is added to the piece's own rotation and that
    // landing restores it.
    cup()->SetRotation(30.0f, hom::RotationTarget::kItem);
    ASSERT_TRUE(anim.ShowItem(cup(), 0, 0));
    const HOMMinigameFlyAnim::FlyEntry& entry = *anim.GetEntries().front();
    // The direction of the spin may be either way, so the test reads it from the entry instead of
    // assuming one.
    ASSERT_TRUE(entry.spinSign == 1 || entry.spinSign == -1);
    const Vec2 start = entry.start;
    const Vec2 end = entry.end;
    const int spinSign = entry.spinSign;
    anim.Update(0.01f);  // the wait of 0
    anim.Update(0.25f);  // half of the flight
    ExpectFlyPieceAt(cup(), (start + end) * 0.5f + c.bulge);
    EXPECT_FALSE(Hidden(cup()));
    // Half of a full turn is 180 degrees, so one turn gives 210 or -150 here. The two turns of
    // "twice" give 390 or -330.
    EXPECT_NEAR(cup()->GetRotation(), 30.0f + static_cast<float>(spinSign) * c.turns * 180.0f, 1e-3f);
    // The flight time adds up to 0.55 s, past the 0.5 s it lasts, so the piece lands exactly on
    // its end and its old angle.
    anim.Update(0.3f);
    EXPECT_FLOAT_EQ(cup()->GetRotation(), 30.0f);
    ExpectFlyPieceAt(cup(), Vec2(0.4f, 0.3f));
  }
}

TEST_F(HOMMinigameFlyAnimTest, FinishAllLandsTheFlyingPieceAndTheWaitingOnesWhenTheirWaitIsOver) {
  HOMMinigameFlyAnim& anim = MakeFly("fly_top");
  const std::vector<Vec2> homes = {At(cup()), At(jug()), At(tray())};
  for (HOMItem* item : {cup(), jug(), tray()}) ASSERT_TRUE(anim.ShowItem(item, 0, 0));
  // The first update is spent on the cup's wait of 0 and the second one moves it, which gives the
  // test one flying piece and two waiting ones.
  anim.Update(0.06f);
  anim.Update(0.02f);  // cup flies; jug waits 0.02 s more, tray 0.12 s
  const float aboveTop = -cup()->GetSize().y;
  ASSERT_GT(At(cup()).y, aboveTop);
  // Hurrying lands the flying piece at once but does not cut the waits short: the other two stay
  // hidden at their starts.
  anim.FinishAll();
  ExpectFlyPieceAt(cup(), homes[0]);
  EXPECT_FALSE(Hidden(cup()));
  EXPECT_FALSE(anim.IsItemBusy(cup(), false));
  for (HOMItem* item : {jug(), tray()}) {
    ExpectFlyPieceAt(item, Vec2(At(item).x, aboveTop));
    EXPECT_TRUE(Hidden(item));
  }
  anim.Update(0.03f);  // jug's wait runs out on this update; it still stands at its start
  ExpectFlyPieceAt(jug(), Vec2(homes[1].x, aboveTop));
  // A step of 0.001 s is enough to land the jug, so its flight has been cut to nothing while its
  // wait ran on.
  anim.Update(0.001f);
  ExpectFlyPieceAt(jug(), homes[1]);
  EXPECT_FALSE(Hidden(jug()));
  ExpectFlyPieceAt(tray(), Vec2(homes[2].x, aboveTop));
  // The tray has 0.12 - 0.03 - 0.001 = 0.089 s of wait left, which ends on the third of these
  // updates, and it lands on the fourth. A flight of the normal 0.5 s would need 17 updates after
  // the wait and would not fit into ten.
  for (int update = 0; update < 10; ++update) anim.Update(0.03f);
  ExpectFlyPieceAt(tray(), homes[2]);
  EXPECT_FALSE(anim.IsBusy());
}

TEST_F(HOMMinigameFlyAnimTest, ClearPutsEveryPieceAtItsEndAndCancelLeavesItWhereItIs) {
  HOMMinigameFlyAnim& anim = MakeFly("fly_left");
  const Vec2 cupHome = At(cup());
  const Vec2 jugHome = At(jug());
  cup()->SetRotation(15.0f, hom::RotationTarget::kItem);
  ASSERT_TRUE(anim.ShowItem(cup(), 0, 0));
  ASSERT_TRUE(anim.HideItem(jug(), 0, 0));
  ASSERT_TRUE(anim.ShowItem(tray(), 0, 0));
  // This update uses up the cup's wait of 0, so the next one carries it into its flight and turns
  // it.
  anim.Update(0.01f);
  anim.Update(0.2f);
  ASSERT_NE(cup()->GetRotation(), 15.0f);
  const Vec2 trayAt = At(tray());
  // Cancelling drops the entry, so the Clear below no longer moves the tray. It stays hidden at
  // its start outside the screen, and a caller who wants it back must place and show it.
  anim.CancelItem(tray(), false);
  EXPECT_FALSE(anim.IsItemBusy(tray(), false));
  anim.Clear();
  EXPECT_FALSE(anim.IsBusy());
  ExpectFlyPieceAt(cup(), cupHome);
  EXPECT_FLOAT_EQ(cup()->GetRotation(), 15.0f);
  EXPECT_FALSE(Hidden(cup()));
  // Clearing a hide completes it: the jug ends past the right edge and hidden, as if it had flown
  // the whole way.
  ExpectFlyPieceAt(jug(), Vec2(1.0f, jugHome.y));
  EXPECT_TRUE(Hidden(jug()));
  ExpectFlyPieceAt(tray(), trayAt);
  EXPECT_TRUE(Hidden(tray()));
}

// ---- fly_central ----

TEST_F(HOMMinigameFlyAnimTest, CentralPiecesConvergeFromOneUnitOutAlongTheWayFromTheirCentre) {
  HOMMinigameFlyCentralAnim& anim = MakeCentral("fly_central");
  const std::vector<HOMItem*> pieces = {cup(), jug(), tray()};
  std::vector<Vec2> homes;
  for (HOMItem* item : pieces) {
    homes.push_back(At(item));
    ASSERT_TRUE(anim.ShowItem(item, 0, 0));
    EXPECT_TRUE(Hidden(item));
  }
  // Refused requests must not count toward the common centre, which is checked below against the
  // three accepted pieces alone.
  EXPECT_FALSE(anim.ShowItem(nullptr, 0, 0));
  EXPECT_FALSE(anim.ShowItem(items_[3], 1, 0));
  Vec2 centre(0.0f, 0.0f);
  // Worked out before the first update, because that update moves the pieces out to their starts.
  for (HOMItem* item : pieces) centre += item->GetCenter(Placement::kAbsolute) * (1.0f / 3.0f);
  anim.Update(0.1f);  // the start: no time passes yet
  EXPECT_NEAR(anim.GetCentre().x, centre.x, 1e-5f);
  EXPECT_NEAR(anim.GetCentre().y, centre.y, 1e-5f);
  std::vector<Vec2> starts;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Vec2 out = At(pieces[i]) - homes[i];
    EXPECT_NEAR(out.Length(), 1.0f, 1e-4f);
    // The direction runs from the common centre to the piece's position, its top-left corner, and
    // not to the piece's own centre. A cross product of zero means parallel, and a positive dot
    // product rules out the opposite way.
    const Vec2 away = homes[i] - centre;
    // Parallel and the same way.
    EXPECT_NEAR(out.x * away.y - out.y * away.x, 0.0f, 1e-4f);
    EXPECT_GT(out.x * away.x + out.y * away.y, 0.0f);
    EXPECT_FALSE(Hidden(pieces[i]));
    starts.push_back(At(pieces[i]));
  }
  // Half of the default 0.5 s, so the pieces are at the midpoints of straight ways; this kind has
  // no bulge.
  anim.Update(0.25f);
  for (size_t i = 0; i < pieces.size(); ++i) ExpectFlyPieceAt(pieces[i], (starts[i] + homes[i]) * 0.5f);
  anim.Update(0.26f);
  for (size_t i = 0; i < pieces.size(); ++i) ExpectFlyPieceAt(pieces[i], homes[i]);
  EXPECT_FALSE(anim.IsBusy());
}

TEST_F(HOMMinigameFlyAnimTest, ACentralPieceAloneComesFromTowardItsTopLeft) {
  HOMMinigameFlyCentralAnim& anim = MakeCentral("fly_central");
  const Vec2 home = At(jug());
  // From its centre toward its top-left corner: along the diagonal of its size.
  Vec2 towardCorner = home - jug()->GetCenter(Placement::kAbsolute);
  ASSERT_TRUE(anim.ShowItem(jug(), 0, 0));
  // An update of no time is enough to put the piece at its start.
  anim.Update(0.0f);
  towardCorner = towardCorner / towardCorner.Length();
  EXPECT_LT(towardCorner.x, 0.0f);
  EXPECT_LT(towardCorner.y, 0.0f);
  EXPECT_NEAR(towardCorner.x / towardCorner.y, jug()->GetSize().x / jug()->GetSize().y, 1e-5f);
  ExpectFlyPieceAt(jug(), home + towardCorner);
}

TEST_F(HOMMinigameFlyAnimTest, CentralHidesFlyOnlyWithARecordThatAsksForThem) {
  {
    HOMMinigameFlyCentralAnim& anim = MakeCentral("fly_central");
    // Unlike the edge kinds, which fly a hide when they have no record, this kind refuses it and
    // leaves the piece in sight.
    EXPECT_FALSE(anim.HideItem(cup(), 0, 0));
    EXPECT_FALSE(anim.HideItemAt(cup(), nullptr));
    EXPECT_FALSE(Hidden(cup()));
    EXPECT_FALSE(anim.IsBusy());
  }
  {
    HOMMinigameFlyCentralAnim& anim = MakeCentral("fly_central[nostart]");
    EXPECT_FALSE(anim.ShowItem(cup(), 0, 0));
    EXPECT_FALSE(Hidden(cup()));
  }
  HOMMinigameFlyCentralAnim& anim = MakeCentral("fly_central[out]");
  const Vec2 cupHome = At(cup());
  const Vec2 jugHome = At(jug());
  ASSERT_TRUE(anim.HideItem(cup(), 0, 0));
  ASSERT_TRUE(anim.HideItemAt(jug(), nullptr));
  // The first update just starts the move, and a hide starts from the piece's own place, so
  // nothing has shifted yet.
  anim.Update(0.1f);
  ExpectFlyPieceAt(cup(), cupHome);
  ExpectFlyPieceAt(jug(), jugHome);
  for (int update = 0; update < 20; ++update) anim.Update(0.05f);
  // Spread out one unit, left and right of their common centre.
  EXPECT_NEAR((At(cup()) - cupHome).Length(), 1.0f, 1e-3f);
  EXPECT_NEAR((At(jug()) - jugHome).Length(), 1.0f, 1e-3f);
  // The common centre lies between the two pieces, with the cup on its left, so they part in
  // opposite directions.
  EXPECT_LT(At(cup()).x, cupHome.x);
  EXPECT_GT(At(jug()).x, jugHome.x);
  EXPECT_FALSE(anim.IsBusy());
}

TEST_F(HOMMinigameFlyAnimTest, PiecesShownAfterAHideOrAFrameApartStillEndAtTheirPlaces) {
  HOMMinigameFlyCentralAnim& anim = MakeCentral("fly_central[out]");
  const Vec2 cupHome = At(cup());
  const Vec2 jugHome = At(jug());
  const Vec2 trayHome = At(tray());
  const Vec2 vaseHome = At(items_[3]);
  // A hide, then a show a frame later that catches the hidden piece half way.
  ASSERT_TRUE(anim.HideItem(cup(), 0, 0));
  // The first update starts the hide and the next flies 0.2 s of its 0.5 s, so the cup is in the
  // air when the jug's show arrives.
  anim.Update(0.05f);
  anim.Update(0.2f);
  ASSERT_TRUE(anim.ShowItem(jug(), 0, 0));
  anim.Update(0.05f);
  anim.Update(0.2f);
  // Another show while both are in the air.
  ASSERT_TRUE(anim.ShowItem(tray(), 0, 0));
  for (int update = 0; update < 30 && anim.IsBusy(); ++update) anim.Update(0.05f);
  EXPECT_FALSE(anim.IsBusy());
  // The ends must be the places the pieces had when they were requested. A later request that
  // joins while others fly may not shift them or turn a show into a hide.
  ExpectFlyPieceAt(jug(), jugHome);
  ExpectFlyPieceAt(tray(), trayHome);
  EXPECT_NEAR((At(cup()) - cupHome).Length(), 1.0f, 1e-3f);
  EXPECT_FALSE(Hidden(jug()));
  EXPECT_FALSE(Hidden(tray()));

  // Once everything has ended, the old hide turns no later show around.
  ASSERT_TRUE(anim.ShowItem(items_[3], 0, 0));
  for (int update = 0; update < 30 && anim.IsBusy(); ++update) anim.Update(0.05f);
  ExpectFlyPieceAt(items_[3], vaseHome);
}

TEST_F(HOMMinigameFlyAnimTest, CentralMovesWaitWhileTheUIHoldsThem) {
  FlyHoldingUI ui(&room_);
  // The game keeps a pointer to this local object, so it has to be cleared at the end of the test,
  // before the object is destroyed.
  minigame_.SetUI(&ui);
  HOMMinigameFlyCentralAnim& anim = MakeCentral("fly_central");
  const Vec2 home = At(cup());
  ASSERT_TRUE(anim.ShowItem(cup(), 0, 0));
  ui.holds = true;
  // Holding does not stop the start: the piece still goes to its starting point, and just the
  // flight from there waits.
  anim.Update(0.1f);
  const Vec2 start = At(cup());
  // Two seconds pass, four times the length of the flight, without moving the piece or ending its
  // move.
  for (int update = 0; update < 20; ++update) anim.Update(0.1f);
  ExpectFlyPieceAt(cup(), start);
  EXPECT_TRUE(anim.IsBusy());
  ui.holds = false;
  // Time spent on hold is not made up afterwards: 0.25 s after the release the piece is exactly
  // half way.
  anim.Update(0.25f);
  ExpectFlyPieceAt(cup(), (start + home) * 0.5f);
  anim.Update(0.3f);
  ExpectFlyPieceAt(cup(), home);
  minigame_.SetUI(nullptr);
}

TEST_F(HOMMinigameFlyAnimTest, CentralClearAndCancelLeaveNoPieceHiddenOrAstray) {
  HOMMinigameFlyCentralAnim& anim = MakeCentral("fly_central");
  const Vec2 cupHome = At(cup());
  ASSERT_TRUE(anim.ShowItem(cup(), 0, 0));
  ASSERT_TRUE(anim.ShowItem(jug(), 0, 0));
  // The cancelled move is taken off the list at once, without waiting for an update, and the cup's
  // move stays.
  anim.CancelItem(jug(), false);
  EXPECT_EQ(anim.GetMoves().size(), 1u);
  // No update has run, so the move has not started; clearing must still put the piece in its place
  // and undo the hiding done by the show.
  anim.Clear();
  EXPECT_FALSE(anim.IsBusy());
  ExpectFlyPieceAt(cup(), cupHome);
  EXPECT_FALSE(Hidden(cup()));
}

}  // namespace
