// GEN_FX: the wave, the kinds of motion, the rest pose shared by two actions, the spinner that
// outlives its duration, dying items and the complaints of bad data.
#include "hom/actions/hom_action_genfx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/action_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMActionGenFX;

// Curves are looked up by Name. "unit" gives neither Duration nor CycleCount, and the tests count
// on one cycle in one second: a Tick of 0.25 has to land on its peak. The last entry has no Name
// on purpose, so nine entries are read and eight are kept.
constexpr const char* kCurves = R"({
  { Name = "shake", Magnitude = 0.01, Duration = 1.0, CycleCount = 3 },
  { Name = "unit", Magnitude = 1 },
  { Name = "triangle", Magnitude = 1, IsLinear = true },
  { Name = "onesided", Magnitude = 1, NonZeroSum = true },
  { Name = "onesidedtriangle", Magnitude = 1, NonZeroSum = true, IsLinear = true },
  { Name = "damped", Magnitude = 1, CycleCount = 3, DampingFactor = 0.5 },
  { Name = "growing", Magnitude = 1, CycleCount = 3, DampingFactor = 0.5, ReverseDamping = true },
  { Name = "spin", Magnitude = 360, Duration = 1, IsLinear = true },
  { Magnitude = 5 },
})";

// The room "Hall" with the active items "lamp" and "door" (laid out at 0.1, 0.2 and 0.5, 0.5; the lamp turned by
// 10 degrees), the curves above in place of the process's table.
class GenFXTest : public ::testing::Test {
 protected:
  // The table is handed over as a raw pointer, so the fixture keeps ownership and curves_ must be
  // read first. The lamp's 10 degrees let a test tell a restored rotation from one that was merely
  // reset to 0.
  GenFXTest() {
    curves_ = data_.Read<hom::ActionEffectData>(kCurves);
    HOMActionGenFX::UseCurveTable(curves_.get());
    hom::HOMActionRegistry::Instance().Reset();
    room_.SetName("Hall");
    lamp_ = Place("lamp", Vec2(0.1f, 0.2f));
    lamp_->SetRotationUnrecorded(10.0f, hom::RotationTarget::kItem);
    door_ = Place("door", Vec2(0.5f, 0.5f));
  }
  // The body runs before the members are destroyed, so the process lets go of the curve table
  // while curves_ still exists. Resetting the registry keeps actions of one test out of the next.
  ~GenFXTest() override {
    HOMActionGenFX::UseCurveTable(nullptr);
    hom::HOMActionRegistry::Instance().Reset();
  }

  // The raw pointer is taken before the move, since the room owns the item afterwards. It stays
  // good until the room removes the item.
  FakeItem* Place(const std::string& name, const Vec2& position) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, name + ".png", 0, 0, 100, 100, 5, "");
    item->SetPositionUnrecorded(position, hom::Placement::kRelative);
    item->SetActive(true);  // an item without a record starts inactive
    FakeItem* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  // The caller owns the returned action, so a test can end it by destroying it. A null room stands
  // for Hall here, which means that an action without a room has to be constructed directly. The
  // result is null if the factory made nothing.
  std::unique_ptr<HOMActionGenFX> Make(const std::string& token, hom::HOMItem* target = nullptr,
                                       hom::HOMRoom* room = nullptr) {
    hom::ActionList made;
    hom::HOMActionFactory::Instance().CreateActions(made, token, room ? room : &room_, target);
    if (made.empty()) return nullptr;
    return std::unique_ptr<HOMActionGenFX>(dynamic_cast<HOMActionGenFX*>(made.front().release()));
  }
  // The name must be one from kCurves, because the result of Find is dereferenced without a check.
  const hom::ActionEffectInfo& Curve(const std::string& name) { return *curves_->Find(name); }
  static Vec2 Where(const hom::HOMItem& item) { return item.GetPosition(hom::Placement::kRelative); }

  // Members are destroyed in reverse order, so the room and its items go before the curves, the
  // recording store and the log capture declared above it.
  DataFolder data_;
  LogCapture log_;
  RecordingItemStore store_;
  std::unique_ptr<hom::ActionEffectData> curves_;
  hom::HOMRoom room_;
  FakeItem* lamp_ = nullptr;
  FakeItem* door_ = nullptr;
};

TEST_F(GenFXTest, TheWaveAtPointsOfItsCycles) {
  // The motion decides how much of a sine one cycle covers. The wiggle runs a full turn, so 0.125
  // gives sin(45 degrees), about 0.707. The spinner runs half a turn, so it needs 0.25 for the
  // same value and peaks at 0.5. A NonZeroSum curve makes the wiggle a half wave as well.
  hom::HOMGenFXWiggle plain(nullptr, 1, 0);
  hom::HOMGenFXSpinner halfWave(nullptr);
  const float root = std::sqrt(0.5f);
  const struct {
    const char* curve;
    hom::HOMGenFX* motion;
    float progress;
    float value;
  } cases[] = {
      {"unit", &plain, 0.25f, 1.0f},           {"unit", &plain, 0.5f, 0.0f},
      {"unit", &plain, 0.75f, -1.0f},          {"unit", &plain, 0.125f, root},
      {"unit", &halfWave, 0.5f, 1.0f},         {"unit", &halfWave, 0.25f, root},
      {"onesided", &plain, 0.75f, root},       {"onesided", &plain, 0.5f, 1.0f},
      {"triangle", &plain, 0.125f, 0.5f},      {"triangle", &plain, 0.25f, 1.0f},
      {"triangle", &plain, 0.5f, 0.0f},        {"triangle", &plain, 0.625f, -0.5f},
      {"triangle", &plain, 0.875f, -0.5f},     {"onesidedtriangle", &plain, 0.25f, 0.5f},
      {"onesidedtriangle", &plain, 0.75f, 0.5f}, {"onesidedtriangle", &plain, 0.5f, 1.0f},
      // Three cycles: each completed one halves the amplitude, or adds half to it.
      {"damped", &plain, 0.25f / 3.0f, 1.0f},  {"damped", &plain, 1.25f / 3.0f, 0.5f},
      {"damped", &plain, 2.25f / 3.0f, 0.25f}, {"growing", &plain, 0.25f / 3.0f, 0.5f},
      {"growing", &plain, 1.25f / 3.0f, 1.0f}, {"growing", &plain, 2.25f / 3.0f, 1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.curve) + " at " + std::to_string(c.progress));
    math::Counter run(1.0f);
    // The counter runs down, so a progress of 0.25 is set as 0.75 remaining. In the damped rows a
    // progress of 1.25 / 3 over three cycles is 1.25 cycles: one is complete and the second is at
    // its peak, hence 1 * 0.5.
    run.remaining = 1.0f - c.progress;
    EXPECT_NEAR(hom::GenFXWaveValue(Curve(c.curve), *c.motion, run), c.value, 1e-3f);
  }
  // The half-wave constant as written: a full turn short of 2 pi leaves a trace at the end.
  math::Counter end(1.0f, 0.0f);
  // The sine of 6.28318 is about -5e-6, not 0. The tolerance of 1e-7 is tight enough to notice a
  // more exact constant.
  EXPECT_NEAR(hom::GenFXWaveValue(Curve("unit"), plain, end), std::sin(6.28318f), 1e-7f);
}

TEST_F(GenFXTest, WiggleLeftAndRightThreeTimesWithinOnePercentAndBackToTheSpot) {
  const Vec2 start = Where(*lamp_);
  std::unique_ptr<HOMActionGenFX> action = Make("GEN_FX[lamp|wiggle_lr|shake]");
  ASSERT_NE(action, nullptr);
  action->Start();
  ASSERT_FALSE(action->IsDone());
  // A started action takes its item out of play until Stop, which is why the flag is checked again
  // at the end.
  EXPECT_FALSE(lamp_->IsActive());
  int rightSwings = 0;
  int leftSwings = 0;
  char side = 0;
  float widest = 0.0f;
  // The cap of 200 frames, over three seconds for a one-second curve, turns an action that doesn't
  // finish into a failed test instead of an endless loop.
  for (int frame = 0; frame < 200 && !action->IsDone(); ++frame) {
    action->Tick(1.0f / 60.0f);
    const Vec2 at = Where(*lamp_);
    EXPECT_FLOAT_EQ(at.y, start.y);
    const float dx = at.x - start.x;
    widest = std::max(widest, std::fabs(dx));
    // Within 0.005 of the start the previous side is kept, so passing through the middle doesn't
    // count as a swing. At 60 frames a second each of the three cycles takes 20 frames, and the
    // fifth reaches the full 0.01.
    const char now = dx > 0.005f ? 'r' : dx < -0.005f ? 'l' : side;
    if (now != side) (now == 'r' ? rightSwings : leftSwings) += 1;
    side = now;
  }
  EXPECT_TRUE(action->IsDone());
  EXPECT_EQ(rightSwings, 3);
  EXPECT_EQ(leftSwings, 3);
  EXPECT_LE(widest, 0.01f + 1e-6f);
  EXPECT_GT(widest, 0.009f);
  action->Stop();
  // The comparison is exact, unlike the ones made during the motion: Stop has to write back the
  // stored position, without a rounding error left over from the offsets.
  EXPECT_EQ(Where(*lamp_).x, start.x);
  EXPECT_EQ(Where(*lamp_).y, start.y);
  EXPECT_TRUE(lamp_->IsActive());
  EXPECT_TRUE(HOMActionGenFX::Running().empty());
}

TEST_F(GenFXTest, TheKindsMoveAlongTheirOwnAxes) {
  const struct {
    const char* kind;
    float dx;
    float dy;
    float turn;
  } cases[] = {
      {"wiggle_lr", 1, 0, 0}, {"wiggle_ud", 0, 1, 0}, {"wiggle_x1", 1, 1, 0},
      {"wiggle_x2", 1, -1, 0}, {"jiggle", 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The door serves here because its rotation starts at 0, so the turn can be read off directly.
    // It is reused for each kind, which works because every Stop puts it back.
    const Vec2 start = Where(*door_);
    std::unique_ptr<HOMActionGenFX> action = Make(std::string("GEN_FX[door|") + c.kind + "|unit]");
    action->Start();
    action->Tick(0.25f);  // the wave's peak
    EXPECT_NEAR(Where(*door_).x - start.x, c.dx, 1e-3f);
    EXPECT_NEAR(Where(*door_).y - start.y, c.dy, 1e-3f);
    EXPECT_NEAR(door_->GetRotation(), c.turn, 1e-3f);
    action->Stop();
    EXPECT_EQ(Where(*door_).x, start.x);
    EXPECT_EQ(door_->GetRotation(), 0.0f);
  }
  // The effect name is accepted in capitals too, while an unknown name gives null for the caller
  // to report.
  EXPECT_NE(hom::HOMGenFXFactory::Instance().Create("WIGGLE_RANDOM", &Curve("unit")), nullptr);
  EXPECT_EQ(hom::HOMGenFXFactory::Instance().Create("wobble", &Curve("unit")), nullptr);
}

TEST_F(GenFXTest, ASecondActionStartsFromTheFirstsRestPoseAndEachRestoresIt) {
  const Vec2 start = Where(*lamp_);
  std::unique_ptr<HOMActionGenFX> first = Make("GEN_FX[lamp|wiggle_lr|unit]");
  first->Start();
  first->Tick(0.25f);
  ASSERT_NE(Where(*lamp_).x, start.x);
  std::unique_ptr<HOMActionGenFX> second = Make("GEN_FX[lamp|wiggle_ud|unit]");
  second->Start();
  ASSERT_EQ(second->GetRecords().size(), 1u);
  // At this point the lamp is displaced by the first action and inactive. If the second recorded
  // what it sees, its own Stop would leave the lamp off its spot and switched off, so it must take
  // over the pose from the first one's record.
  EXPECT_EQ(second->GetRecords()[0].position.x, start.x);
  EXPECT_TRUE(second->GetRecords()[0].active);
  EXPECT_EQ(HOMActionGenFX::Running().size(), 2u);
  first->Stop();
  EXPECT_EQ(Where(*lamp_).x, start.x);
  second->Tick(0.1f);
  second->Stop();
  EXPECT_EQ(Where(*lamp_).x, start.x);
  EXPECT_EQ(Where(*lamp_).y, start.y);
  EXPECT_TRUE(lamp_->IsActive());
}

TEST_F(GenFXTest, TheSpinnerTurnsPastItsDurationUntilUpright) {
  std::unique_ptr<HOMActionGenFX> action = Make("GEN_FX[lamp|spinner|spin]");
  action->Start();
  bool outlived = false;
  int frame = 0;
  for (; frame < 2000 && !action->IsDone(); ++frame) {
    action->Tick(1.0f / 60.0f);
    // The duration of "spin" is one second, but the action may end only when the angle is upright
    // again. The flag proves that there was at least one frame with the timer finished and the
    // action still running.
    if (action->runTimer.IsDone() && !action->IsDone()) outlived = true;
  }
  EXPECT_TRUE(outlived);
  EXPECT_TRUE(action->IsDone());
  EXPECT_LT(frame, 2000);
  // Upright: the spin angle came back to 0, so the lamp shows its rest rotation.
  EXPECT_NEAR(lamp_->GetRotation(), 10.0f, 1e-4f);
  action->Stop();
  EXPECT_EQ(lamp_->GetRotation(), 10.0f);
}

TEST_F(GenFXTest, AnItemDeletedWhileItWigglesIsNotTouchedAgain) {
  std::unique_ptr<HOMActionGenFX> action = Make("GEN_FX[lamp,door|wiggle_lr|unit]");
  action->Start();
  action->Tick(0.1f);
  // The room owns the door, so removing it destroys it and door_ dangles from here on. The action
  // must drop the door and still move and restore the lamp.
  ASSERT_TRUE(room_.RemoveItem(door_));
  action->Tick(0.1f);  // under the sanitizer, a touch of the dead door would stop the test here
  action->Stop();
  EXPECT_TRUE(lamp_->IsActive());
}

TEST_F(GenFXTest, AnActionDestroyedBeforeItsEndPutsItsItemsBack) {
  const Vec2 start = Where(*lamp_);
  std::unique_ptr<HOMActionGenFX> action = Make("GEN_FX[lamp|jiggle|unit]");
  action->Start();
  action->Tick(0.25f);
  // A step of no time must leave the lamp turned: the wave's peak adds 1 to the 10 degrees.
  action->Tick(0.0f);
  ASSERT_NE(lamp_->GetRotation(), 10.0f);
  // Clearing the store first makes sure that the lines found below come from the destructor. There
  // is no call to Stop in this test.
  store_.lines.clear();
  action.reset();
  EXPECT_EQ(lamp_->GetRotation(), 10.0f);
  EXPECT_EQ(Where(*lamp_).x, start.x);
  EXPECT_TRUE(lamp_->IsActive());
  // The store keeps the item as it was put back.
  EXPECT_FALSE(store_.lines.empty());
  EXPECT_TRUE(HOMActionGenFX::Running().empty());
}

TEST_F(GenFXTest, BadDataIsReportedAndLeavesTheItemsAsTheyWere) {
  const struct {
    const char* token;
    hom::HOMRoom* room;
    const char* line;
  } cases[] = {
      {"GEN_FX[lamp|wiggle_lr]", &room_, "GEN_FX[lamp|wiggle_lr] GenFX action needs valid VAR2 and VAR3!!"},
      {"GEN_FX[ghost|wiggle_lr|unit]", &room_, "GEN_FX[ghost|wiggle_lr|unit] could not find item 'ghost' in room!!"},
      {"GEN_FX[lamp|wobble|unit]", &room_, "GEN_FX[lamp|wobble|unit] could not create effect type 'wobble' !!"},
      {"GEN_FX[lamp|wiggle_lr|nosuch]", &room_, "GEN_FX[lamp|wiggle_lr|nosuch] could not find data 'nosuch' !!"},
  };
  const Vec2 start = Where(*lamp_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    log_.Clear();
    std::unique_ptr<HOMActionGenFX> action = Make(c.token, nullptr, c.room);
    // After a failed Start the action counts as done, is not listed as running and has not
    // deactivated the lamp. The later Tick checks that it stays harmless if it is driven anyway.
    action->Start();
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, c.line));
    EXPECT_TRUE(action->IsDone());
    EXPECT_TRUE(HOMActionGenFX::Running().empty());
    EXPECT_TRUE(lamp_->IsActive());
    action->Tick(0.25f);
    EXPECT_EQ(Where(*lamp_).x, start.x);
  }
  // Without a room, and with neither Var1 nor an item.
  hom::ActionInfo record;
  // One record without Var1 serves all three actions below. They differ in which of item and room
  // they are given, and so in the check that stops them.
  record.name = "shake";
  record.value2 = "wiggle_lr";
  record.value3 = "unit";
  HOMActionGenFX roomless(lamp_, &record, nullptr);
  roomless.Start();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "shake GenFX action requires a valid room!!"));
  EXPECT_TRUE(roomless.IsDone());
  HOMActionGenFX itemless(nullptr, &record, &room_);
  itemless.Start();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "shake GenFX action requires VAR1 or Item to be set!!"));
  EXPECT_TRUE(lamp_->IsActive());
  // With its own item and no Var1 it takes that item.
  HOMActionGenFX own(lamp_, &record, &room_);
  own.Start();
  EXPECT_FALSE(lamp_->IsActive());
  own.Stop();
  EXPECT_TRUE(lamp_->IsActive());
  // A curve without a Name was dropped.
  EXPECT_EQ(curves_->Count(), 8);
}

}  // namespace
