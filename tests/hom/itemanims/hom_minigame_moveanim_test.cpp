// "move": the record's speeds, set-up without a layout, wandering between free waypoints with
// hover times and the mouse, carrying matched items over their meeting point, the requests the
// game moves or hides itself, and a carry record without a carry speed.
#include "hom/itemanims/hom_minigame_moveanim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/minigame/hom_layout.h"
#include "tests/hom/itemanims/move_anim_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/probe_actions.h"
#include "ui/input/mouse_manager.h"

namespace {

using Walker = hom::HOMMinigameMoveAnim::Walker;

// An item that writes "<name> at (x, y) hidden|shown" whenever it is drawn.
class DrawnWalkItem : public FakeItem {
 public:
  DrawnWalkItem(hom::HOMRoom* room, std::vector<std::string>* journal) : FakeItem(room), journal_(journal) {}
  // The hidden flag is read at the moment of drawing, which lets a test see that the animation
  // shows a hidden item just for its own draw.
  void Draw(const Vec2& position, const Vec2&, float) override {
    char line[96];
    std::snprintf(line, sizeof(line), "%s at (%.2f, %.2f) %s", GetName().c_str(), position.x, position.y,
                  IsHidden() ? "hidden" : "shown");
    journal_->push_back(line);
  }

 private:
  std::vector<std::string>* journal_;
};

// Records of "infos/itemanim.lua" and two layouts: "walk" with six type-0 waypoints at the
// corners and edge middles of (0.1, 0.1)–(0.9, 0.9) and one of type 2 in the middle, and "near"
// with three type-0 waypoints next to the middle. Two 100 × 100 pixel items: "moth" centred at
// (0.3, 0.5), "fly" centred at (0.7, 0.5). The mouse rests in a corner.
class MoveWalkAnimTest : public MoveAnimTest {
 protected:
  MoveWalkAnimTest() {
    // Walkers choose their waypoints at random; a fixed seed makes each run take the same ones.
    CRandSeed(1);
    records_ = data_.Read<hom::ItemAnimData>(R"({
      { Name = "fast", RandomMoveSpeed = 0.3, MoveToFoundSlotSpeed = 1.2, RotationSpeed = 45, DisableFacing = true },
      { Name = "lazy", HoverTime = 0.2 },
      { Name = "quick", RandomMoveSpeed = 0.5, MoveToFoundSlotSpeed = 1.0, RotationSpeed = 3600, HoverTime = 0.4 },
      { Name = "shy", RandomMoveSpeed = 0.5, RotationSpeed = 3600, HoverMouse = true, DisableFacing = true },
      { Name = "still", ProcessOnMove = false },
      { Name = "waiting", RandomMoveSpeed = 0.5, RotationSpeed = 3600, ProcessOnStart = false },
    })");
    // The animation class keeps using this table for its records, so it has to be in place before
    // the first Start and withdrawn before records_ is destroyed.
    hom::HOMMinigameMoveAnim::UseRecordTable(records_.get());
    data_.Write("layouts/walk.lua",
                "Waypoints = { { UID = 1, Pos = { 0.1, 0.1 } }, { UID = 2, Pos = { 0.5, 0.1 } },"
                "  { UID = 3, Pos = { 0.9, 0.1 } }, { UID = 4, Pos = { 0.1, 0.9 } }, { UID = 5, Pos = { 0.5, 0.9 } },"
                "  { UID = 6, Pos = { 0.9, 0.9 } }, { UID = 7, Pos = { 0.5, 0.5 }, Type = 2 } }");
    data_.Write("layouts/near.lua",
                "Waypoints = { { UID = 1, Pos = { 0.3, 0.5 } }, { UID = 2, Pos = { 0.35, 0.5 } },"
                "  { UID = 3, Pos = { 0.3, 0.55 } } }");
    hom::HOMActionFactory& actions = hom::HOMActionFactory::Instance();
    RegisterProbes(actions);
    // Puts a probe in place of the action, so a test can see that it ran without anything being
    // hidden by it.
    actions.Register("HIDE_ITEM", &CreateProbeNow, hom::HOMActionFactory::Replace::kReplace);
    ProbeJournal().clear();
    // Makes the key "move" known to the factory; Start relies on it.
    hom::RegisterMoveItemAnim(hom::HOMMinigameItemAnimFactory::Instance());
    // Parked away from both items, so the mouse holds no walker until a test moves it.
    input::MouseManager::Instance().MouseMove(0, Vec2(0.999f, 0.999f));
    // Positions are upper left corners in pixels: 250 plus half of 100 puts the centre at 0.3,
    // while At gives 0.25.
    moth_ = Add("moth", 250, 450);
    fly_ = Add("fly", 650, 450);
  }
  ~MoveWalkAnimTest() override {
    // The animation goes first, while the record table, the room and the mini-game it works with
    // still exist.
    anim_.reset();
    hom::HOMMinigameMoveAnim::UseRecordTable(nullptr);
    hom::HOMActionFactory::Instance().Reset();
    ProbeJournal().clear();
  }

  // The "move" animation with the parameter, over the layout (none for an empty name), set up.
  hom::HOMMinigameMoveAnim& Start(const std::string& parameter, const std::string& layout) {
    // The layout must be loaded before Setup, which gathers the free waypoints from it and logs an
    // error if there is none.
    if (!layout.empty()) minigame_.LoadLayout(layout);
    std::unique_ptr<hom::HOMMinigameItemAnim> made = Make(parameter.empty() ? "move" : "move[" + parameter + "]");
    // Destroys the animation of an earlier Start, so references returned before are dead after
    // this. The cast relies on "move" making this very type.
    anim_.reset(static_cast<hom::HOMMinigameMoveAnim*>(made.release()));
    anim_->Setup();
    anim_->SetAnimateMoves(1);
    return *anim_;
  }

  const Walker& WalkerAt(size_t index) const { return *anim_->GetWalkers().at(index); }

  // Updates of dt until the walker stands idle, at most a thousand; the updates taken.
  int UpdateUntilIdle(size_t walker, float dt) {
    int updates = 0;
    // Updates at least once, because a walker may stand idle before its first step. The limit
    // turns a walker that never arrives into a failed check and not an endless loop.
    do {
      anim_->Update(dt);
      ++updates;
    } while (!WalkerAt(walker).idle && updates < 1000);
    return updates;
  }

  // Needs a layout; do not call it after a Start with an empty layout name.
  hom::HOMLayoutWaypoint* Waypoint(int uid) const { return minigame_.GetLayout()->FindWaypoint(uid); }

  DataFolder data_;
  std::unique_ptr<hom::ItemAnimData> records_;
  std::vector<std::string> draws_;
  std::unique_ptr<hom::HOMMinigameMoveAnim> anim_;
  // Owned by the room; a test that takes an item out of the room must stop using its pointer.
  FakeItem* moth_ = nullptr;
  FakeItem* fly_ = nullptr;

 private:
  FakeItem* Add(const char* name, int x, int y) {
    auto item = std::make_unique<DrawnWalkItem>(&room_, &draws_);
    item->Init(name, "", x, y, 100, 100, 1, "");
    // Without item records the items would not take the mouse.
    item->SetActive(true);
    // Kept before the move, as the room owns the item afterwards.
    FakeItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
};

TEST_F(MoveWalkAnimTest, AFoundRecordReplacesAllFourSpeedAndFacingValuesAndAnUnknownOneNone) {
  // A field that a found record leaves out counts as zero or false and not as the default: "lazy"
  // names only a hover time, so all three of its speeds drop to 0. Only a missing record keeps
  // 0.1, 0.6 and 90.
  const struct {
    const char* parameter;
    float wander, carry, turn;
    bool noFacing;
  } cases[] = {
      {"", 0.1f, 0.6f, 90.0f, false},
      {"nothere", 0.1f, 0.6f, 90.0f, false},
      {"fast", 0.3f, 1.2f, 45.0f, true},
      {"lazy", 0.0f, 0.0f, 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameter);
    hom::HOMMinigameMoveAnim& anim = Start(c.parameter, "walk");
    EXPECT_FLOAT_EQ(anim.GetWanderSpeed(), c.wander);
    EXPECT_FLOAT_EQ(anim.GetCarrySpeed(), c.carry);
    EXPECT_FLOAT_EQ(anim.GetTurnSpeed(), c.turn);
    EXPECT_EQ(anim.IsFacingDisabled(), c.noFacing);
    // The type-0 waypoints only.
    EXPECT_EQ(anim.GetFreeWaypoints().size(), 6u);
  }
}

TEST_F(MoveWalkAnimTest, WithoutALayoutWalkersStandUntilMovedAndAMovedOneStillArrives) {
  hom::HOMMinigameMoveAnim& anim = Start("quick", "");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Cannot animate movement, no valid layout for minigame puzzle"));
  ASSERT_TRUE(anim.ShowItem(moth_, 0, 0));
  // A whole second passes, but without waypoints there is nowhere to wander to, so the moth keeps
  // its place.
  for (int i = 0; i < 50; ++i) anim.Update(0.02f);
  ExpectAt(At(moth_), 0.25f, 0.45f);
  EXPECT_TRUE(WalkerAt(0).idle);

  hom::HOMLayoutWaypoint corner(nullptr);
  corner.pos = Vec2(0.3f, 0.2f);
  // The waypoint decides the target and the zero position is ignored: centring the moth on (0.3,
  // 0.2) gives (0.25, 0.15).
  ASSERT_TRUE(anim.MoveItem(moth_, Vec2(0.0f, 0.0f), nullptr, &corner));
  EXPECT_TRUE(anim.IsBusy());
  UpdateUntilIdle(0, 0.01f);
  ExpectAt(WalkerAt(0).position, 0.25f, 0.15f);
  // Reaching the place only makes the walker idle; a further update is needed to finish the move
  // and end the busy state.
  anim.Update(0.01f);
  EXPECT_FALSE(anim.IsBusy());
}

TEST_F(MoveWalkAnimTest, AWanderingWalkerHoversAtEachStopThenTakesAFarFreeWaypoint) {
  hom::HOMMinigameMoveAnim& anim = Start("quick", "walk");
  ASSERT_TRUE(anim.ShowItem(moth_, 0, 0));
  // A shown walker has no goal yet; the first update reserves one and takes it off the free list,
  // so that no other walker can choose it.
  anim.Update(0.01f);
  const hom::HOMLayoutWaypoint* first = WalkerAt(0).reserved;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(anim.GetFreeWaypoints().size(), 5u);
  EXPECT_EQ(std::count(anim.GetFreeWaypoints().begin(), anim.GetFreeWaypoints().end(), first), 0);
  EXPECT_FALSE(WalkerAt(0).idle);
  // Wandering never counts as busy, otherwise the game would wait for it forever.
  EXPECT_FALSE(anim.IsBusy());

  UpdateUntilIdle(0, 0.01f);
  const Vec2 stop = first->GetAlignedPos(moth_->GetSize());
  ExpectAt(WalkerAt(0).position, stop.x, stop.y);
  // No waypoint lies straight up from the moth: it has turned to face its way.
  EXPECT_NE(moth_->GetRotation(), 0.0f);
  // The record's hover time is set on arrival and has not begun to run down.
  EXPECT_FLOAT_EQ(WalkerAt(0).hoverTimer.remaining, 0.4f);

  // 0.3 s of the 0.4 s hover: still standing, and still holding the reservation so the place stays
  // taken.
  for (int i = 0; i < 30; ++i) anim.Update(0.01f);
  EXPECT_TRUE(WalkerAt(0).idle);
  EXPECT_EQ(WalkerAt(0).reserved, first);
  // 0.45 s in total, past the hover time, so the walker has picked a new goal and set off.
  for (int i = 0; i < 15; ++i) anim.Update(0.01f);
  // The old stop went back to the end of the free list.
  ASSERT_NE(WalkerAt(0).reserved, first);
  EXPECT_FALSE(WalkerAt(0).idle);
  EXPECT_EQ(anim.GetFreeWaypoints().back(), first);
  const Vec2 next = WalkerAt(0).reserved->GetAlignedPos(moth_->GetSize());
  const Vec2 d = next - stop;
  // The limit applies to the squared distance: 0.025 is about 0.158 units. The nearest neighbours
  // in "walk" are 0.4 apart, which squared is 0.16.
  EXPECT_GT(d.x * d.x + d.y * d.y, 0.025f);
}

TEST_F(MoveWalkAnimTest, AWalkerWithoutAFarEnoughWaypointKeepsStandingAndRetrying) {
  hom::HOMMinigameMoveAnim& anim = Start("quick", "near");
  ASSERT_TRUE(anim.ShowItem(moth_, 0, 0));
  // The waypoints of "near" lie 0, 0.05 and 0.05 from the moth's centre; 0.05 squared is 0.0025,
  // far below the limit, so each try fails and reserves nothing.
  for (int i = 0; i < 20; ++i) anim.Update(0.05f);
  EXPECT_TRUE(WalkerAt(0).idle);
  EXPECT_EQ(WalkerAt(0).reserved, nullptr);
  EXPECT_EQ(anim.GetFreeWaypoints().size(), 3u);
  ExpectAt(At(moth_), 0.25f, 0.45f);
}

TEST_F(MoveWalkAnimTest, WithHoverMouseAWalkerStandsUnderTheCursorAndGoesOnWhenItLeaves) {
  hom::HOMMinigameMoveAnim& anim = Start("shy", "walk");
  ASSERT_TRUE(anim.ShowItem(moth_, 0, 0));
  anim.Update(0.01f);
  anim.Update(0.01f);
  const Vec2 before = WalkerAt(0).position;
  input::MouseManager::Instance().MouseMove(0, moth_->GetCenter(hom::Placement::kAbsolute));
  const Vec2 cursor = input::MouseManager::Instance().GetCursorPos(0);
  // Makes sure the cursor really is on the moth; otherwise the standstill below would prove
  // nothing.
  ASSERT_TRUE(moth_->HitTest(cursor));
  for (int i = 0; i < 5; ++i) anim.Update(0.01f);
  ExpectAt(WalkerAt(0).position, before.x, before.y);
  input::MouseManager::Instance().MouseMove(0, Vec2(0.999f, 0.999f));
  anim.Update(0.01f);
  const Vec2 moved = WalkerAt(0).position - before;
  // One update at the record's speed: 0.5 × 0.01 = 0.005 units, with no jump to make up for the
  // time spent standing.
  EXPECT_NEAR(moved.Length(), 0.005f, 1e-4f);
}

TEST_F(MoveWalkAnimTest, AMatchCarriesBothItemsOverTheirMidpointThenOnToTheWaypointOrAway) {
  hom::HOMMinigameMoveAnim& anim = Start("", "walk");
  std::vector<hom::HOMItem*> animPieces{moth_};
  // Only the moth is listed. The match itself adds the fly's walker, which therefore comes second.
  anim.SetItemList(animPieces);
  // Midpoint (0.45, 0.45); each item flies 0.2 units at 0.6 a second.
  ASSERT_TRUE(anim.MoveItem(moth_, At(fly_), fly_, Waypoint(1)));
  EXPECT_TRUE(anim.IsBusy());
  EXPECT_TRUE(moth_->IsHidden());
  ASSERT_EQ(anim.GetWalkers().size(), 2u);
  EXPECT_TRUE(WalkerAt(0).carried);
  EXPECT_TRUE(WalkerAt(1).carried);
  // The two part ways after the meeting: the fly vanishes there, while the moth goes on to the
  // waypoint.
  EXPECT_TRUE(WalkerAt(1).vanishAtEnd);
  EXPECT_FALSE(WalkerAt(0).vanishAtEnd);

  float elapsed = 0.0f;
  while (!(WalkerAt(0).idle && WalkerAt(1).idle) && elapsed < 5.0f) {
    anim.Update(0.01f);
    elapsed += 0.01f;
  }
  // 0.2 units at 0.6 a second take about 0.33 s, so both stand at the midpoint well before the
  // half second is over.
  EXPECT_LT(elapsed, 0.5f);
  ExpectAt(WalkerAt(0).position, 0.45f, 0.45f);
  ExpectAt(WalkerAt(1).position, 0.45f, 0.45f);
  // Carried items are drawn at their walkers by the animation alone.
  anim.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  // Drawn as "shown" although both are hidden before and after: the animation lifts the flag just
  // for its own draw, and the hidden flag keeps the room from drawing them a second time.
  EXPECT_EQ(draws_, (std::vector<std::string>{"moth at (0.45, 0.45) shown", "fly at (0.45, 0.45) shown"}));
  EXPECT_TRUE(moth_->IsHidden());
  EXPECT_TRUE(fly_->IsHidden());

  // They wait until half a second after the request.
  while (elapsed < 0.48f) {
    anim.Update(0.01f);
    elapsed += 0.01f;
  }
  EXPECT_TRUE(WalkerAt(0).idle);
  EXPECT_TRUE(fly_->IsVisibleFlagSet());
  // About 0.51 s since the request: the wait is over, the moth sets off and the fly loses its
  // visible flag.
  anim.Update(0.03f);
  EXPECT_FALSE(WalkerAt(0).idle);
  EXPECT_FALSE(fly_->IsVisibleFlagSet());
  EXPECT_FALSE(WalkerAt(1).carried);

  UpdateUntilIdle(0, 0.01f);
  // Waypoint 1 at (0.1, 0.1) less half the moth's size.
  ExpectAt(WalkerAt(0).position, 0.05f, 0.05f);
  EXPECT_TRUE(anim.IsBusy());
  anim.Update(0.01f);
  EXPECT_FALSE(anim.IsBusy());
  EXPECT_TRUE(moth_->IsVisibleFlagSet());
}

TEST_F(MoveWalkAnimTest, OnlyACollectionGameMarksACarriedItemForItsMatchEffect) {
  // The match effect plays from an effect table of the test's own, without records.
  std::unique_ptr<hom::EffectData> noEffects = data_.Read<hom::EffectData>("{}");
  // The manager is given a bare pointer to a local table, so the Reset at the end must come before
  // the table goes out of scope.
  hom::HOMEffectManager::Instance().UseEffectTable(noEffects.get());
  const struct {
    int family;
    bool marked;
  } cases[] = {{1, false}, {4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    minigame_.SetTag(c.family);
    hom::HOMMinigameMoveAnim& anim = Start("", "walk");
    // On in both cases, so the mini-game's tag alone decides whether the walker is marked.
    anim.SetMatchEffects(1);
    // Gives the moth its walker; without one the move would be left to the game.
    anim.ShowItem(moth_, 0, 0);
    ASSERT_TRUE(anim.MoveItem(moth_, Vec2(0.0f, 0.0f), nullptr, Waypoint(2)));
    EXPECT_EQ(WalkerAt(0).matchEffect, c.marked);
    UpdateUntilIdle(0, 0.01f);
    anim.Update(0.01f);
    // The mark is used up on arrival, so the effect cannot play twice for one move.
    EXPECT_FALSE(WalkerAt(0).matchEffect);
  }
  hom::HOMEffectManager::Instance().Reset();
}

TEST_F(MoveWalkAnimTest, RequestsTheAnimationLeavesToTheGame) {
  hom::HOMMinigameMoveAnim& plain = Start("", "walk");
  // Never shown: the game moves it.
  EXPECT_FALSE(plain.MoveItem(fly_, Vec2(0.1f, 0.1f), nullptr, Waypoint(1)));
  EXPECT_FALSE(plain.MoveItem(nullptr, Vec2(0.1f, 0.1f), nullptr, nullptr));
  EXPECT_FALSE(fly_->IsHidden());

  // This Start destroys the first animation, so plain must not be used from here on. The same goes
  // for still at the next Start.
  hom::HOMMinigameMoveAnim& still = Start("still", "walk");
  std::vector<hom::HOMItem*> stillPieces{moth_, fly_};
  still.SetItemList(stillPieces);
  EXPECT_FALSE(still.MoveItem(moth_, At(fly_), fly_, Waypoint(1)));
  // With ProcessOnMove off the animation takes no part at all: handing it the list makes no
  // walkers either.
  EXPECT_TRUE(still.GetWalkers().empty());

  hom::HOMMinigameMoveAnim& waiting = Start("waiting", "walk");
  // ProcessOnStart off turns the answer to false, yet the walker is made and will wander later.
  EXPECT_FALSE(waiting.ShowItem(moth_, 0, 0));
  ASSERT_EQ(waiting.GetWalkers().size(), 1u);
  // While a queued step of the game uses the moth, nothing walks.
  PartJournal steps;
  auto step = std::make_unique<RecordingQueuedStep>("busy", &steps);
  step->usedItem = moth_;
  minigame_.QueueItemAnim(std::move(step));
  // The queued step names the moth as in use, which holds back the choice of a waypoint on each
  // update.
  for (int i = 0; i < 5; ++i) waiting.Update(0.01f);
  EXPECT_EQ(WalkerAt(0).reserved, nullptr);
  minigame_.ClearAnimQueue(hom::QueueStop::kDiscard);
  // Once the queue is empty, a single update is enough for the walker to pick its goal.
  waiting.Update(0.01f);
  EXPECT_NE(WalkerAt(0).reserved, nullptr);
}

TEST_F(MoveWalkAnimTest, HidingAtAPlaceRunsHideItemExceptInAFindListGame) {
  // Tag 1 runs no action and tag 3 runs HIDE_ITEM, but the rest is the same for both: the answer
  // is true and the walker is dropped.
  const struct {
    int family;
    std::vector<std::string> ran;
  } cases[] = {{1, {}}, {3, {"HIDE_ITEM"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    minigame_.SetTag(c.family);
    hom::HOMMinigameMoveAnim& anim = Start("quick", "walk");
    anim.ShowItem(moth_, 0, 0);
    anim.Update(0.01f);
    // There must be a reservation to give back, or the count of six at the end would show nothing.
    ASSERT_NE(WalkerAt(0).reserved, nullptr);
    EXPECT_TRUE(anim.HideItemAt(moth_, nullptr));
    EXPECT_EQ(TakeExecutedProbes(), c.ran);
    EXPECT_TRUE(anim.GetWalkers().empty());
    // Its reservation is free again.
    EXPECT_EQ(anim.GetFreeWaypoints().size(), 6u);
  }
}

TEST_F(MoveWalkAnimTest, ACarriedWalkerOfARecordWithoutACarrySpeedStillArrives) {
  hom::HOMMinigameMoveAnim& anim = Start("lazy", "walk");
  anim.ShowItem(moth_, 0, 0);
  // The "lazy" carry speed is 0, so a flight time cannot come from dividing by it; the walker is
  // put on its target in the first update, at (0.9, 0.1) less half its size.
  ASSERT_TRUE(anim.MoveItem(moth_, Vec2(0.0f, 0.0f), nullptr, Waypoint(3)));
  anim.Update(0.01f);
  ExpectAt(WalkerAt(0).position, 0.85f, 0.05f);
  // The second update finishes the move, as with a walker that really flew.
  anim.Update(0.01f);
  EXPECT_FALSE(anim.IsBusy());
}

TEST_F(MoveWalkAnimTest, AnItemTakenFromTheRoomLeavesAStandingWalker) {
  hom::HOMMinigameMoveAnim& anim = Start("quick", "walk");
  std::vector<hom::HOMItem*> animPieces{moth_, fly_};
  anim.SetItemList(animPieces);
  anim.Update(0.01f);
  ASSERT_TRUE(room_.RemoveItem(fly_));
  // The item has left the room, so the fixture's pointer must not be followed any more.
  fly_ = nullptr;
  // Updating and drawing must get by without the item. Its walker is not removed, so the count
  // stays at two and indices into the list keep their meaning.
  for (int i = 0; i < 20; ++i) anim.Update(0.01f);
  anim.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(anim.GetWalkers().size(), 2u);
  anim.Clear();
  EXPECT_TRUE(anim.GetWalkers().empty());
  // Clear empties the free list too, and does not merely return the reserved waypoints to it.
  EXPECT_TRUE(anim.GetFreeWaypoints().empty());
}

}  // namespace
