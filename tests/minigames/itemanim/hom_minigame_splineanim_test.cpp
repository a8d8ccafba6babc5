// The spline movement item animation: pieces wandering on curves through the layout's waypoints,
// the found flight with its partner and second leg, the draw passes and the bad layouts.
#include "minigames/itemanim/hom_minigame_splineanim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "tests/minigames/itemanim/item_anim_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/room_layout_file.h"

namespace {

using hom::HOMItem;
using hom::HOMLayoutWaypoint;
using hom::HOMMinigameSplineAnim;
using hom::Placement;
using Lines = std::vector<std::string>;
using Mover = HOMMinigameSplineAnim::SplineMover;

// Every record of the process's table (it is read once per process, so every test writes the same).
constexpr const char* kSplineAnimFile = R"(SplineAnim = {
  { Name = "turning", Rotate = true },
  { Name = "linked", UseLinks = true },
  { Name = "typed", WaypointType = 2 },
  { Name = "overfx", RenderOverFX = true },
  { Name = "spin2", FoundRotationCount = 2 },
  { Name = "nospin", FoundRotationCount = 0 },
  { Name = "turning", Rotate = false, Speed = 1 },
  { Name = "", Speed = 9 },
})";

// An effect that writes "<record> <owner piece>" as it starts.
class SplineProbeEffect : public hom::HOMEffect {
 public:
  SplineProbeEffect(const hom::EffectInfo* record, Lines* played) : HOMEffect(record), name_(record->Name), played_(played) {}
  void Start() override {
    played_->push_back(name_ + " " + (GetOwnerItem() ? GetOwnerItem()->GetName() : "none"));
    HOMEffect::Start();
  }

 private:
  std::string name_;
  Lines* played_;
};

// The puzzle's layout "five": waypoints 0 (0.1, 0.1) and 1 (0.5, 0.1) of type 0 with a one-way
// link from 0 to 1, and 2 (0.9, 0.1), 3 (0.9, 0.9), 4 (0.1, 0.9) of type 2; the table and the
// effects "puzzle_onbegin" and "puzzle_onmatch" of the game's folder.
class HOMMinigameSplineAnimTest : public ItemAnimRoomTest {
 protected:
  HOMMinigameSplineAnimTest() {
    hom::RegisterSplineItemAnim(hom::HOMMinigameItemAnimFactory::Instance());
    folder_.Write("infos/splineanim.lua", kSplineAnimFile);
    effects_ = folder_.Read<hom::EffectData>(
        "{ { Name = 'puzzle_onbegin', Type = 'spline_probe' }, { Name = 'puzzle_onmatch', Type = 'spline_probe' } }");
    hom::HOMEffectManager::Instance().UseEffectTable(effects_.get());
    hom::HOMEffectFactory::Instance().Register(
        "spline_probe",
        [this](const hom::EffectInfo* record) { return std::make_unique<SplineProbeEffect>(record, &played_); },
        hom::HOMEffectFactory::Present::kReplace);
    CRandSeed(7);
  }
  ~HOMMinigameSplineAnimTest() override {
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectFactory::Instance().Reset();
  }

  void LoadFive() {
    RoomLayoutFile file;
    for (const auto& w : {std::make_pair(Vec2(0.1f, 0.1f), 0), std::make_pair(Vec2(0.5f, 0.1f), 0),
                          std::make_pair(Vec2(0.9f, 0.1f), 2), std::make_pair(Vec2(0.9f, 0.9f), 2),
                          std::make_pair(Vec2(0.1f, 0.9f), 2)}) {
      file.layout.CreateWaypoint(w.first, w.second, 0.0f, -1, -1);
    }
    file.layout.AddLink(file.layout.GetWaypoints()[0], file.layout.GetWaypoints()[1], true);
    SaveAndLoad(file, "five");
  }
  void SaveAndLoad(RoomLayoutFile& file, const std::string& name) {
    std::filesystem::create_directories("layouts");
    ASSERT_TRUE(file.layout.Save("layouts/" + name + ".lua"));
    minigame_.LoadLayout(name);
    ASSERT_NE(minigame_.GetLayout(), nullptr);
  }
  HOMLayoutWaypoint* Waypoint(int index) const { return minigame_.GetLayout()->GetWaypoints().at(index); }
  HOMMinigameSplineAnim* MakeSpline(const std::string& text) {
    anim_ = Make(text);
    return dynamic_cast<HOMMinigameSplineAnim*>(anim_.get());
  }
  HOMMinigameSplineAnim& spline() const { return dynamic_cast<HOMMinigameSplineAnim&>(*anim_); }
  // The piece standing where the waypoint is, so that it is the one nearest to it.
  void PutOn(HOMItem* item, int waypoint) {
    item->SetPosition(Waypoint(waypoint)->GetPos(), Placement::kAbsolute);
  }
  const Mover* MoverOf(const HOMItem* item, size_t nth = 0) const {
    for (const auto& mover : spline().GetMovers()) {
      if (mover->item.Get() == item && nth-- == 0) return mover.get();
    }
    return nullptr;
  }
  std::vector<int> VisitedUIDs(const Mover& mover) const {
    std::vector<int> uids;
    for (const HOMLayoutWaypoint* w : mover.visited) uids.push_back(w->uid);
    return uids;
  }
  int LogCount(const std::string& text) const {
    int count = 0;
    for (const LogCapture::Line& line : log_.Lines()) count += line.text.find(text) != std::string::npos;
    return count;
  }
  static Vec2 At(const HOMItem* item) { return item->GetPosition(Placement::kAbsolute); }
  HOMItem* cup() const { return items_[0]; }
  HOMItem* jug() const { return items_[1]; }
  DrawnPiece* drawn(HOMItem* item) const { return static_cast<DrawnPiece*>(item); }

  DataFolder folder_;
  std::unique_ptr<hom::EffectData> effects_;
  Lines played_;
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

TEST_F(HOMMinigameSplineAnimTest, TheTableKeepsTheFirstRecordOfANameWithItsDefaults) {
  const auto table = hom::SplineAnimData::Instance().Count();
  EXPECT_EQ(table, 6);
  const hom::SplineAnimInfo* turning = hom::SplineAnimData::Instance().Find("TURNING");
  ASSERT_NE(turning, nullptr);
  EXPECT_TRUE(turning->Rotate);
  EXPECT_FLOAT_EQ(turning->Speed, 0.05f);
  EXPECT_FLOAT_EQ(turning->FoundSpeed, 0.1f);
  EXPECT_EQ(turning->WaypointType, -1);
  EXPECT_EQ(turning->FoundRotationCount, 1);
  EXPECT_FALSE(turning->UseLinks);
  EXPECT_FALSE(turning->RenderOverFX);
  // A name the table lacks, or none, leaves every value at its default.
  EXPECT_EQ(MakeSpline("spline_move[nosuch]")->GetInfo(), nullptr);
  EXPECT_EQ(MakeSpline("spline_move")->GetInfo(), nullptr);
  EXPECT_EQ(MakeSpline("spline_move[typed]")->GetInfo()->WaypointType, 2);
}

TEST_F(HOMMinigameSplineAnimTest, APieceStartsWanderingOnceFromItsNearestWaypoint) {
  HOMMinigameSplineAnim* anim = MakeSpline("spline_move[typed]");
  EXPECT_FALSE(anim->ShowItem(cup(), 0, 0));  // no layout yet
  LoadFive();
  PutOn(cup(), 1);
  EXPECT_FALSE(anim->ShowItem(nullptr, 0, 0));
  ASSERT_TRUE(anim->ShowItem(cup(), 0, 0));
  EXPECT_FALSE(anim->ShowItem(cup(), 0, 0));
  ASSERT_EQ(anim->GetMovers().size(), 1u);
  // The nearest of any type, though the record wanders between type 2 alone.
  EXPECT_EQ(VisitedUIDs(*MoverOf(cup())), std::vector<int>{Waypoint(1)->uid});
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_FALSE(anim->IsItemBusy(cup(), true));
  EXPECT_FALSE(anim->CanCancelItems());
  EXPECT_FALSE(anim->MoveItemPair(cup(), jug(), 0, 0, Vec2(), Vec2(), 0, 0));

  anim->Update(0.1f);
  const std::vector<int> visited = VisitedUIDs(*MoverOf(cup()));
  ASSERT_EQ(visited.size(), 4u);
  for (size_t i = 1; i < visited.size(); ++i) EXPECT_EQ(minigame_.GetLayout()->FindWaypoint(visited[i])->type, 2);
}

TEST_F(HOMMinigameSplineAnimTest, AWanderingPieceFollowsItsCurveAtItsSpeedAvoidingRecentWaypoints) {
  LoadFive();
  std::vector<std::vector<int>> runs;
  for (int run = 0; run < 2; ++run) {
    CRandSeed(11);
    HOMMinigameSplineAnim* anim = MakeSpline("spline_move");
    PutOn(cup(), 0);
    cup()->SetRotation(20.0f, hom::RotationTarget::kItem);
    ASSERT_TRUE(anim->ShowItem(cup(), 0, 0));
    std::vector<int> chosen;
    for (int frame = 0; frame < 1500; ++frame) {
      const Mover* mover = MoverOf(cup());
      ASSERT_NE(mover, nullptr) << frame;
      const float before = mover->distance.remaining;
      const float length = mover->distance.duration;
      anim->Update(0.1f);
      ASSERT_EQ(mover->path.GetNodeCount(), 4) << frame;
      // Without a trim the piece went on by speed × dt.
      if (mover->distance.duration == length) {
        EXPECT_NEAR(before - mover->distance.remaining, 0.005f, 1e-6f);
      }
      const float t = mover->distance.duration - mover->distance.remaining;
      auto& path = const_cast<math::Spline2D&>(mover->path);
      // The path is trimmed before the step once the piece is past its second segment, so the
      // step itself may carry it a little into the third.
      EXPECT_LE(path.FindSegment(t, math::SPLINE_DISTANCE), 2) << frame;
      const Vec2 onCurve = path.GetPoint(t, math::SPLINE_DISTANCE);
      EXPECT_EQ(At(cup()), onCurve);
      // Never a waypoint it has recently headed for: the visited list holds each once.
      std::vector<int> visited = VisitedUIDs(*mover);
      std::vector<int> sorted = visited;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << frame;
      if (chosen.empty() || chosen.back() != visited.back()) chosen.push_back(visited.back());
    }
    // Without "Rotate" the piece keeps its rotation.
    EXPECT_FLOAT_EQ(cup()->GetRotation(), 20.0f);
    EXPECT_GE(chosen.size(), 6u);
    runs.push_back(chosen);
  }
  // The shared generator, seeded alike, chooses alike.
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(LogCount("waypoints"), 0);
  EXPECT_EQ(LogCount("ASSERT"), 0);
}

TEST_F(HOMMinigameSplineAnimTest, WithLinksAOneWayLinkLeadsOnlyBackAgainstItsDirection) {
  LoadFive();
  HOMMinigameSplineAnim* anim = MakeSpline("spline_move[linked]");
  PutOn(cup(), 1);  // last waypoint B: the link from A to B leads to A
  PutOn(jug(), 0);  // last waypoint A: nothing links to it
  ASSERT_TRUE(anim->ShowItem(cup(), 0, 0));
  ASSERT_TRUE(anim->ShowItem(jug(), 0, 0));
  anim->Update(0.1f);
  ASSERT_NE(MoverOf(cup()), nullptr);
  EXPECT_EQ(VisitedUIDs(*MoverOf(cup()))[1], Waypoint(0)->uid);
  // The jug finds no path and its mover ends at once.
  EXPECT_EQ(MoverOf(jug()), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No path from" + std::to_string(Waypoint(0)->uid) + ". Add more links."));
}

TEST_F(HOMMinigameSplineAnimTest, TooFewWaypointsEndTheMoverOrStopThePieceAtTheLastOne) {
  RoomLayoutFile file;
  file.layout.CreateWaypoint(Vec2(0.1f, 0.1f), 0, 0.0f, -1, -1);
  file.layout.CreateWaypoint(Vec2(0.5f, 0.5f), 2, 0.0f, -1, -1);
  SaveAndLoad(file, "lonely");
  const std::string message = "Not enough waypoints for movement. Add more waypoints.";

  // The one waypoint of its type is the piece's own: the first update ends the mover.
  HOMMinigameSplineAnim* anim = MakeSpline("spline_move[typed]");
  PutOn(cup(), 1);
  ASSERT_TRUE(anim->ShowItem(cup(), 0, 0));
  anim->Update(0.1f);
  EXPECT_EQ(MoverOf(cup()), nullptr);
  EXPECT_EQ(LogCount(message), 1);

  // Elsewhere, the piece travels to it, stops there and asks again every update.
  log_.Clear();
  PutOn(jug(), 0);
  ASSERT_TRUE(anim->ShowItem(jug(), 0, 0));
  for (int frame = 0; frame < 200; ++frame) anim->Update(0.1f);
  ASSERT_NE(MoverOf(jug()), nullptr);
  const Vec2 end = Waypoint(1)->GetAlignedPos(jug()->GetSize());
  EXPECT_NEAR(At(jug()).x, end.x, 1e-3f);
  EXPECT_NEAR(At(jug()).y, end.y, 1e-3f);
  EXPECT_EQ(LogCount(message), 200);
}

TEST_F(HOMMinigameSplineAnimTest, RotateTurnsTheHeadingTowardTheWayAheadAtHalfATurnASecond) {
  LoadFive();
  HOMMinigameSplineAnim* anim = MakeSpline("spline_move[turning]");
  PutOn(cup(), 0);
  cup()->SetRotation(0.0f, hom::RotationTarget::kItem);
  ASSERT_TRUE(anim->ShowItem(cup(), 0, 0));
  anim->Update(0.1f);  // the heading's first target is set after its first turn
  float previous = cup()->GetRotation();
  EXPECT_FLOAT_EQ(previous, 0.0f);
  for (int frame = 0; frame < 5; ++frame) {
    // Turned by 18 degrees toward the target of the last frame, or onto it from within two
    // turns' worth.
    const float ahead = MoverOf(cup())->heading.Distance();
    anim->Update(0.1f);
    const Mover* mover = MoverOf(cup());
    EXPECT_FLOAT_EQ(cup()->GetRotation(), mover->heading.angle);
    const float turned = std::fabs(math::AngleDiff(previous, cup()->GetRotation()));
    EXPECT_NEAR(turned, ahead > 36.0f ? 18.0f : ahead, 1e-3f) << frame;
    previous = cup()->GetRotation();
  }
  EXPECT_NE(previous, 0.0f);
}

TEST_F(HOMMinigameSplineAnimTest, AFoundPieceFliesToItsTargetSpinningAsItsRecordSays) {
  LoadFive();
  const struct {
    const char* text;
    float startRotation;
    float rotationAtAnEighth;  // of the flight
  } cases[] = {
      {"spline_move[spin2]", 0.0f, 90.0f},
      {"spline_move[spin2]", 90.0f, 90.0f},  // whole degrees drop out of the spin
      {"spline_move[spin2]", 0.5f, 270.0f},  // 0.25 + 0.5 of a turn
      {"spline_move[nospin]", 30.0f, 30.0f},
      {"spline_move", 30.0f, 30.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.startRotation));
    HOMMinigameSplineAnim* anim = MakeSpline(c.text);
    PutOn(cup(), 0);
    cup()->SetRotation(c.startRotation, hom::RotationTarget::kItem);
    cup()->SetVisible(false);
    ASSERT_TRUE(anim->ShowItem(cup(), 0, 0));
    EXPECT_FALSE(anim->MoveItem(jug(), Vec2(0.5f, 0.5f), nullptr, nullptr));  // no mover
    const Vec2 from = At(cup());
    const Vec2 target(from.x + 0.4f, from.y);
    ASSERT_TRUE(anim->MoveItem(cup(), target, nullptr, nullptr));
    EXPECT_TRUE(cup()->IsVisible());
    EXPECT_TRUE(anim->IsBusy());
    const Mover* mover = MoverOf(cup());
    EXPECT_FLOAT_EQ(mover->speed, 0.1f);
    EXPECT_NEAR(mover->distance.duration, 0.4f, 1e-3f);
    // An eighth of the way at 0.1 units a second.
    anim->Update(mover->distance.duration / 8.0f / 0.1f);
    EXPECT_NEAR(cup()->GetRotation(), c.rotationAtAnEighth, 0.05f);
    for (int frame = 0; frame < 100 && anim->IsBusy(); ++frame) anim->Update(0.1f);
    EXPECT_FALSE(anim->IsBusy());
    EXPECT_EQ(MoverOf(cup()), nullptr);
    EXPECT_NEAR(At(cup()).x, target.x, 1e-3f);
  }
}

TEST_F(HOMMinigameSplineAnimTest, PartnersMeetHalfWayAndThePieceGoesOnToItsWaypoint) {
  LoadFive();
  for (int effectsOn = 0; effectsOn <= 1; ++effectsOn) {
    SCOPED_TRACE(effectsOn);
    played_.clear();
    HOMMinigameSplineAnim* anim = MakeSpline("spline_move[nospin]");
    anim->SetMatchEffects(static_cast<uint8_t>(effectsOn));
    PutOn(cup(), 0);
    PutOn(jug(), 1);
    ASSERT_TRUE(anim->ShowItem(cup(), 0, 0));
    ASSERT_TRUE(anim->ShowItem(jug(), 0, 0));
    const Vec2 midpoint = (At(cup()) + At(jug())) * 0.5f;
    ASSERT_TRUE(anim->MoveItem(cup(), Vec2(0.3f, 0.3f), jug(), Waypoint(3)));
    EXPECT_EQ(played_, effectsOn ? Lines({"puzzle_onbegin cup", "puzzle_onbegin jug"}) : Lines{"puzzle_onbegin jug"});
    ASSERT_EQ(anim->GetMovers().size(), 3u);
    const Mover* secondLeg = MoverOf(cup(), 1);
    ASSERT_NE(secondLeg, nullptr);
    EXPECT_FALSE(secondLeg->active);
    EXPECT_TRUE(secondLeg->found);

    // Both reach the midpoint; the partner's mover ends there and leaves the list.
    for (int frame = 0; frame < 100 && MoverOf(jug()); ++frame) anim->Update(0.05f);
    EXPECT_EQ(MoverOf(jug()), nullptr);
    EXPECT_NEAR(At(jug()).x, midpoint.x, 1e-3f);
    EXPECT_NEAR(At(jug()).y, midpoint.y, 1e-3f);
    EXPECT_EQ(std::count(played_.begin(), played_.end(), "puzzle_onmatch jug"), effectsOn);

    // The piece flies on to the waypoint; its ended legs stay, and so does the busy answer.
    for (int frame = 0; frame < 400; ++frame) anim->Update(0.05f);
    const Vec2 end = Waypoint(3)->GetAlignedPos(cup()->GetSize());
    EXPECT_NEAR(At(cup()).x, end.x, 1e-3f);
    EXPECT_NEAR(At(cup()).y, end.y, 1e-3f);
    EXPECT_EQ(anim->GetMovers().size(), 1u);
    ASSERT_NE(MoverOf(cup()), nullptr);
    EXPECT_FALSE(MoverOf(cup())->active);
    EXPECT_TRUE(anim->IsBusy());
    anim->Clear();
    anim->FinishAll();
    EXPECT_TRUE(anim->IsBusy());
  }
}

TEST_F(HOMMinigameSplineAnimTest, APieceWithAFlightAndAWaitingLegRunsItsOwnFrameOncePerUpdate) {
  LoadFive();
  HOMMinigameSplineAnim* anim = MakeSpline("spline_move");
  PutOn(cup(), 0);
  PutOn(jug(), 1);
  ASSERT_TRUE(anim->ShowItem(cup(), 0, 0));
  ASSERT_TRUE(anim->ShowItem(jug(), 0, 0));
  // Wandering pieces are not updated by the animation.
  anim->Update(0.05f);
  EXPECT_EQ(drawn(cup())->updates, 0);
  ASSERT_TRUE(anim->MoveItem(cup(), Vec2(), jug(), Waypoint(3)));
  for (int frame = 1; frame <= 3; ++frame) {
    anim->Update(0.05f);
    EXPECT_EQ(drawn(cup())->updates, frame);
    EXPECT_EQ(drawn(jug())->updates, frame);
  }
}

TEST_F(HOMMinigameSplineAnimTest, ThePassesDrawActiveWanderersUnderAndFlightsOver) {
  LoadFive();
  for (const char* text : {"spline_move", "spline_move[overfx]"}) {
    SCOPED_TRACE(text);
    const bool overFX = std::string(text).find("overfx") != std::string::npos;
    HOMMinigameSplineAnim* anim = MakeSpline(text);
    PutOn(cup(), 0);
    PutOn(jug(), 1);
    PutOn(items_[2], 2);
    ASSERT_TRUE(anim->ShowItem(cup(), 0, 0));
    ASSERT_TRUE(anim->ShowItem(jug(), 0, 0));
    ASSERT_TRUE(anim->ShowItem(items_[2], 0, 0));
    // cup flies, with a waiting second leg that draws nothing; jug and tray wander.
    ASSERT_TRUE(anim->MoveItem(cup(), Vec2(), items_[2], Waypoint(3)));
    anim->Update(0.01f);
    auto names = [this] {
      Lines names;
      for (const std::string& line : draws_) names.push_back(line.substr(0, line.find(' ')));
      draws_.clear();
      return names;
    };
    draws_.clear();
    anim->Render(Vec2(), 1.0f);
    EXPECT_EQ(names(), overFX ? Lines{} : Lines{"jug"});
    anim->RenderOver(Vec2(), 1.0f);
    EXPECT_EQ(names(), overFX ? (Lines{"cup", "jug", "tray"}) : (Lines{"cup", "tray"}));
  }
}

TEST_F(HOMMinigameSplineAnimTest, HidingDropsOnlyThePiecesFirstMoverWhereItStands) {
  LoadFive();
  HOMMinigameSplineAnim* anim = MakeSpline("spline_move");
  PutOn(cup(), 0);
  PutOn(jug(), 1);
  ASSERT_TRUE(anim->ShowItem(cup(), 0, 0));
  ASSERT_TRUE(anim->ShowItem(jug(), 0, 0));
  ASSERT_TRUE(anim->MoveItem(cup(), Vec2(), jug(), Waypoint(3)));
  anim->Update(0.1f);
  const Vec2 at = At(cup());
  EXPECT_TRUE(anim->HideItem(cup(), 0, 0));
  ASSERT_NE(MoverOf(cup()), nullptr);
  EXPECT_FALSE(MoverOf(cup())->active);  // the waiting leg stays
  EXPECT_EQ(At(cup()), at);
  EXPECT_TRUE(cup()->IsVisible());
  anim->CancelItem(cup(), false);
  EXPECT_EQ(MoverOf(cup()), nullptr);
  EXPECT_FALSE(anim->HideItem(cup(), 0, 0));
  EXPECT_FALSE(anim->HideItem(nullptr, 0, 0));
  EXPECT_TRUE(anim->HideItemAt(jug(), nullptr));
  EXPECT_TRUE(anim->GetMovers().empty());
}

TEST_F(HOMMinigameSplineAnimTest, AMoverWhosePieceIsGoneIsReportedAndSkipped) {
  LoadFive();
  HOMMinigameSplineAnim* anim = MakeSpline("spline_move");
  PutOn(items_[3], 0);
  ASSERT_TRUE(anim->ShowItem(items_[3], 0, 0));
  ASSERT_TRUE(room_.RemoveItem(items_[3]));
  anim->Update(0.1f);
  anim->Render(Vec2(), 1.0f);
  EXPECT_EQ(anim->GetMovers().size(), 1u);
  EXPECT_GE(LogCount("--- PROGRAMMER ASSERT!!! ---"), 2);
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
}

}  // namespace
