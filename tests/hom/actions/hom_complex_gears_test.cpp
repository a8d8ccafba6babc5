// COMPLEX_GEARS with START_GEAR and STOP_GEAR: stepped and continuous turning of linked gears,
// the keyword listener, the final keyword, dying gear items and bad data.
#include "hom/actions/hom_complex_gears.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "script/state_cache.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMComplexGears;

// Each table is one puzzle, named by the token's argument. Stepped and Continuous differ in StepC:
// without it the gears turn steadily. LateLink lists gearB before the gear it links to, and
// Missing names items the room doesn't have.
constexpr const char* kGearTables = R"(
Stepped = { RotateSpeed = 90, RotateTime = 1, StepC = 4, StepRatio = 0.25, KeywordDone = "gears_done",
  Gears = { { Item = "gearA", AutoStart = true }, { Item = "gearB", Link = "gearA", GearRatio = -2 } } }
Continuous = { RotateSpeed = 90, RotateTime = 2, Gears = { { Item = "gearA", AutoStart = true, GearRatio = 0.5 } } }
LateLink = { RotateSpeed = 90, StepC = 4,
  Gears = { { Item = "gearB", Link = "gearA", AutoStart = true }, { Item = "gearA" } } }
Keyed = { RotateSpeed = 90, StepC = 4, Gears = { { Item = "gearA", KeywordStart = "go", KeywordStop = "halt" } } }
Missing = { Gears = { { Item = "nothing" }, { Item = "gearA", Link = "nowhere" } } }
)";

// An eighth is exact in binary, so the ticks add up without error: 2 ticks are the quarter step in
// which gears turn and 8 ticks are a full 1 s step. The expected angles show that a ninth tick
// closes the step, so a new turn begins with the tenth.
constexpr float kGearTick = 0.125f;

// The room "Hall" with the visible gear items "gearA" and "gearB", upright, and the tables above.
class ComplexGearsTest : public ::testing::Test {
 protected:
  ComplexGearsTest() {
    // Both singletons outlive a test, so they are reset here and in the destructor; otherwise what
    // one test leaves in them could reach the next.
    script::StateCache::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    data_.Write("infos/complex_gears.lua", kGearTables);
    room_.SetName("Hall");
    gearA_ = Place("gearA");
    gearB_ = Place("gearB");
  }
  ~ComplexGearsTest() override {
    hom::HOMActionRegistry::Instance().Reset();
    script::StateCache::Instance().Reset();
  }

  FakeItem* Place(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, name + ".png", 0, 0, 100, 100, 5, "");
    item->SetActive(true);
    item->SetVisible(true);
    FakeItem* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  // Hands back only the first action built and lets go of the rest; a token that builds none gives
  // null. The action is neither started nor given to a runner, so the caller drives it.
  std::unique_ptr<hom::HOMAction> Make(const std::string& token, hom::HOMRoom* room) {
    hom::ActionList made;
    hom::HOMActionFactory::Instance().CreateActions(made, token, room, nullptr);
    if (made.empty()) return nullptr;
    return std::move(made.front());
  }
  std::unique_ptr<HOMComplexGears> Puzzle(const std::string& table) {
    std::unique_ptr<hom::HOMAction> made = Make("COMPLEX_GEARS[" + table + "]", &room_);
    auto puzzle = std::unique_ptr<HOMComplexGears>(dynamic_cast<HOMComplexGears*>(made.release()));
    if (puzzle) puzzle->Start();
    return puzzle;
  }
  // The action is deleted when this returns, so START_GEAR and STOP_GEAR must do their work in
  // Start; the puzzle keeps the request.
  void Run(const std::string& token) {
    std::unique_ptr<hom::HOMAction> action = Make(token, &room_);
    ASSERT_NE(action, nullptr);
    action->Start();
  }
  static void Ticks(HOMComplexGears& puzzle, int count) {
    for (int tick = 0; tick < count; ++tick) puzzle.Tick(kGearTick);
  }
  // Notify tells the puzzle's listener at once, so tests can check a request before any tick.
  void SetKeyword(const std::string& text) {
    keywords_.Store().SetKeywords(text, HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Notify);
  }

  DataFolder data_;
  LogCapture log_;
  RecordingItemStore store_;
  ScopedKeywordStore keywords_;
  // Declared after the stores, so it is destroyed before them with the gear items in it.
  hom::HOMRoom room_;
  FakeItem* gearA_ = nullptr;
  FakeItem* gearB_ = nullptr;
};

TEST_F(ComplexGearsTest, SteppedGearsTurnInTheFirstQuarterOfEachStepAndTheLinkedGearTwiceAsFarTheOtherWay) {
  std::unique_ptr<HOMComplexGears> puzzle = Puzzle("Stepped");
  ASSERT_NE(puzzle, nullptr);
  ASSERT_FALSE(puzzle->IsDone());
  EXPECT_TRUE(puzzle->IsStepped());
  EXPECT_TRUE(puzzle->IsPersistent());
  ASSERT_EQ(puzzle->GetGears().size(), 1u);
  ASSERT_EQ(puzzle->GetGears()[0]->driven.size(), 1u);

  // gearA turns 90 degrees in two ticks, so one gives 45. gearB follows with ratio -2: 45 * -2 =
  // -90, which wraps to 270, and after the second tick -180, which wraps to 180.
  Ticks(*puzzle, 1);
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 45.0f);
  EXPECT_FLOAT_EQ(gearB_->GetRotation(), 270.0f);
  Ticks(*puzzle, 1);
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 90.0f);
  EXPECT_FLOAT_EQ(gearB_->GetRotation(), 180.0f);
  // The rest of the step is a pause.
  Ticks(*puzzle, 7);
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 90.0f);
  EXPECT_FLOAT_EQ(gearB_->GetRotation(), 180.0f);
  // The next step turns on from there.
  Ticks(*puzzle, 2);
  // Eleven ticks in all: nine for the first step and two for the second turn, so gearA goes from
  // 90 to 180 and gearB from 180 by -180 to 0.
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 180.0f);
  EXPECT_FLOAT_EQ(gearB_->GetRotation(), 0.0f);
  EXPECT_FALSE(puzzle->IsDone());
}

TEST_F(ComplexGearsTest, ContinuousGearsTurnBySpeedRatioAndTimeOverTheRotateTime) {
  // Set before the puzzle is made, so the gear counts on from here. 350 is close enough to 360 for
  // the first tick to show the wrap.
  gearA_->SetRotationUnrecorded(350.0f, hom::RotationTarget::kItem);
  std::unique_ptr<HOMComplexGears> puzzle = Puzzle("Continuous");
  ASSERT_NE(puzzle, nullptr);
  EXPECT_FALSE(puzzle->IsStepped());
  puzzle->Tick(0.5f);
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 1.25f);  // 350 + 90 × 0.5 × 0.5 ÷ 2, wrapped
  // 1.5 s in all: 350 + 90 * 0.5 * 1.5 / 2 = 383.75, which wraps to 23.75.
  puzzle->Tick(1.0f);
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 23.75f);
}

TEST_F(ComplexGearsTest, ALinkToALaterGearIsReportedAndTheGearTurnsAsATopLevelGear) {
  std::unique_ptr<HOMComplexGears> puzzle = Puzzle("LateLink");
  ASSERT_NE(puzzle, nullptr);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Link item 'gearA' not found or not yet declared!!"), 1);
  ASSERT_EQ(puzzle->GetGears().size(), 2u);
  // A gear with a link never starts by itself, even when it lost its link.
  Ticks(*puzzle, 2);
  EXPECT_FLOAT_EQ(gearB_->GetRotation(), 0.0f);
  // The gear's name is matched without regard to case.
  Run("START_GEAR[GEARB]");
  Ticks(*puzzle, 9);  // the step under way ends first
  Ticks(*puzzle, 2);
  EXPECT_FLOAT_EQ(gearB_->GetRotation(), 90.0f);
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 0.0f);
}

TEST_F(ComplexGearsTest, StopGearLetsTheStepUnderWayFinishBeforeTheGearAndItsDrivenGearStop) {
  std::unique_ptr<HOMComplexGears> puzzle = Puzzle("Stepped");
  ASSERT_NE(puzzle, nullptr);
  Ticks(*puzzle, 1);
  Run("STOP_GEAR[gearA]");
  // The request is only noted: the gear, halfway at 45 degrees, goes on to the 90 its step was
  // heading for.
  EXPECT_TRUE(puzzle->GetGears()[0]->stopRequested);
  Ticks(*puzzle, 1);
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 90.0f);
  // 14 ticks in all, well past tick 11, at which a gear still running would have reached 180.
  Ticks(*puzzle, 12);
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 90.0f);
  EXPECT_FLOAT_EQ(gearB_->GetRotation(), 180.0f);
  EXPECT_FALSE(puzzle->GetGears()[0]->running);
}

TEST_F(ComplexGearsTest, StartAndStopGearWithoutAnyVariableComplain) {
  Run("START_GEAR");
  Run("STOP_GEAR");
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Start/stop gears action requires at least one VAR set!!"), 2);
  std::unique_ptr<hom::HOMAction> stop = Make("STOP_GEAR[gearA]", &room_);
  ASSERT_NE(stop, nullptr);
  // No puzzle exists here, so this checks the action's own life and nothing else.
  stop->Start();
  EXPECT_FALSE(stop->BlocksPlayer());
  EXPECT_FALSE(stop->IsDone());  // it ends with its run time
  stop->Tick(5.0f);
  EXPECT_TRUE(stop->IsDone());
}

TEST_F(ComplexGearsTest, KeywordLevelsStartAndStopAGear) {
  std::unique_ptr<HOMComplexGears> puzzle = Puzzle("Keyed");
  ASSERT_NE(puzzle, nullptr);
  const hom::ComplexGear& gear = *puzzle->GetGears()[0];
  SetKeyword("halt");  // stop above 0 on a gear not running: nothing to stop
  EXPECT_FALSE(gear.startRequested);
  EXPECT_FALSE(gear.stopRequested);
  SetKeyword("go[2]");  // start 2 above stop 1
  EXPECT_TRUE(gear.startRequested);
  Ticks(*puzzle, 2);
  EXPECT_TRUE(gear.running);
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 90.0f);
  // Stop and start levels are both 2 now, and the tie goes to the stop.
  SetKeyword("halt[2]");  // stop at the start level
  EXPECT_TRUE(gear.stopRequested);
  EXPECT_FALSE(gear.startRequested);
  Ticks(*puzzle, 12);
  EXPECT_FALSE(gear.running);
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 90.0f);
}

TEST_F(ComplexGearsTest, TheFinalKeywordEndsAtAStepStartAtOnceAndMidStepAfterTheStep) {
  {
    std::unique_ptr<HOMComplexGears> puzzle = Puzzle("Stepped");
    ASSERT_NE(puzzle, nullptr);
    SetKeyword("gears_done");
    // The keyword is there before the first step begins, so the puzzle is done without turning a
    // gear.
    Ticks(*puzzle, 1);
    EXPECT_TRUE(puzzle->IsDone());
    EXPECT_FLOAT_EQ(gearA_->GetRotation(), 0.0f);
  }
  // Without this, gears_done would still be set and the second puzzle would end on its first tick
  // too.
  keywords_.Clear();
  std::unique_ptr<HOMComplexGears> puzzle = Puzzle("Stepped");
  ASSERT_NE(puzzle, nullptr);
  Ticks(*puzzle, 1);
  SetKeyword("gears_done");
  Ticks(*puzzle, 7);
  EXPECT_FALSE(puzzle->IsDone());
  // After 8 ticks the end is decided but the step is not closed; the ninth tick makes the puzzle
  // done.
  EXPECT_TRUE(puzzle->HasEnded());
  Ticks(*puzzle, 1);
  EXPECT_TRUE(puzzle->IsDone());
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 90.0f);
  // Cleared after the end, a gear goes back to where it was at load.
  puzzle->Stop();
  EXPECT_FLOAT_EQ(gearA_->GetRotation(), 0.0f);
  EXPECT_TRUE(puzzle->GetGears().empty());
}

TEST_F(ComplexGearsTest, AHiddenGearIsAskedToStopAndADyingGearTakesItsDrivenGearsAlong) {
  std::unique_ptr<HOMComplexGears> puzzle = Puzzle("Stepped");
  ASSERT_NE(puzzle, nullptr);
  Ticks(*puzzle, 1);
  gearB_->SetVisible(false);
  Ticks(*puzzle, 1);
  EXPECT_TRUE(puzzle->GetGears()[0]->driven[0]->stopRequested);
  gearB_->SetVisible(true);
  // Ten ticks in all. Visible again before the step closed, gearB goes on turning: 180 + 45 * -2 =
  // 90.
  Ticks(*puzzle, 8);  // halfway through the second step's turn
  EXPECT_FLOAT_EQ(gearB_->GetRotation(), 90.0f);

  // Takes the item out of the room and deletes it; gearA_ must not be used from here on. The
  // puzzle reacts to the deletion at once, without a tick.
  room_.TakeItem(gearA_).reset();
  EXPECT_TRUE(puzzle->GetGears().empty());
  // The driven gear was put at the angle its step was heading for, and turns no more.
  EXPECT_FLOAT_EQ(gearB_->GetRotation(), 0.0f);
  Ticks(*puzzle, 12);
  EXPECT_FLOAT_EQ(gearB_->GetRotation(), 0.0f);
}

TEST_F(ComplexGearsTest, BadDataIsLoggedAndFinishesOrSkips) {
  const struct {
    const char* token;
    bool withRoom;
    int level;
    const char* line;
  } cases[] = {
      {"COMPLEX_GEARS[Stepped]", false, MSG_BADDATA, "Warning!!! Complex gears requires a valid room!!!"},
      {"COMPLEX_GEARS", true, MSG_BADDATA, "Warning!!! Complex gears needs VAR1 to be set!!!"},
      {"COMPLEX_GEARS[Missing]", true, MSG_BADDATA, "Could not find gear item 'nothing' in room!!"},
      {"COMPLEX_GEARS[Missing]", true, MSG_BADDATA, "Could not find link item 'nowhere' in room!!"},
      {"COMPLEX_GEARS[NoSuchTable]", true, MSG_BADDATA, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    log_.Clear();
    std::unique_ptr<hom::HOMAction> made = Make(c.token, c.withRoom ? &room_ : nullptr);
    ASSERT_NE(made, nullptr);
    made->Start();
    if (c.line) {
      // Exactly one such line; the two faults of the Missing table are checked in separate rows,
      // each of which builds the puzzle afresh.
      EXPECT_EQ(log_.Count(c.level, c.line), 1);
    }
    // The Missing table keeps its gear with the broken link as a top-level gear.
    EXPECT_EQ(made->IsDone(), std::string(c.token) != "COMPLEX_GEARS[Missing]");
  }
}

}  // namespace
