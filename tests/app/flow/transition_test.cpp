#include "app/flow/transition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/swirl_grid.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/random.h"
#include "tests/support/console_recorder.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/transition_fakes.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using gameflow::GameTransition;
using gameflow::TransitionManager;

void NoSleep(uint32_t) {}

// A state that also notes the capture pass of the swirl: "content <name> <with UI> <with front>".
class CapturedState : public FakeGameState {
 public:
  explicit CapturedState(FlowTrace* trace) : FakeGameState(trace), trace_(trace) {}
  void RenderContent(bool withUI, bool withFront) override {
    trace_->push_back("content " + GetName() + " " + std::to_string(withUI) + " " + std::to_string(withFront));
  }

 private:
  FlowTrace* trace_;
};

// A kind of the test's own, to tell a registration apart from the built-in kinds.
class TestTransition : public GameTransition {
 public:
  explicit TestTransition(const std::string& name) : GameTransition(name) {}
};

std::unique_ptr<GameTransition> MakeTestTransition(const std::string& name) {
  return std::make_unique<TestTransition>(name);
}

// The class name of a kind, as typeid spells it, mapped back to the kind's key.
std::string KindOf(const GameTransition* transition) {
  static const std::map<std::string, std::string> kKinds = {
      {typeid(gameflow::GameTransitionFade).name(), "fade"},
      {typeid(gameflow::GameTransitionFadeWhite).name(), "fadewhite"},
      {typeid(gameflow::GameTransitionIris).name(), "iris"},
      {typeid(gameflow::GameTransitionRoll).name(), "roll"},
      {typeid(gameflow::GameTransitionGrid).name(), "grid"},
      {typeid(gameflow::GameTransitionCircle).name(), "circle"},
      {typeid(gameflow::GameTransitionXWipe).name(), "xwipe"},
      {typeid(gameflow::GameTransitionSwirl).name(), "swirl"},
      {typeid(TestTransition).name(), "test"},
  };
  if (!transition) return "none";
  const auto found = kKinds.find(typeid(*transition).name());
  if (found == kKinds.end()) return "other";
  // "swirl" and "swirl_all" share a class; the flag tells them apart.
  const auto* swirl = dynamic_cast<const gameflow::GameTransitionSwirl*>(transition);
  return swirl && swirl->IsWithUI() ? "swirl_all" : found->second;
}

// A game flow of its own with the states "A" and "B", its transition manager, the console
// writing into the trace, and a renderer recording the draws at 1366 × 768. The UI manager takes
// input again afterwards.
class TransitionTest : public ::testing::Test {
 protected:
  TransitionTest() : timer_(clock_), flow_(timer_, &NoSleep), console_(&trace_, "console "), manager_(flow_) {
    CRandSeed(1);
    flow_.AddState("A", std::make_unique<CapturedState>(&trace_));
    flow_.AddState("B", std::make_unique<CapturedState>(&trace_));
  }
  ~TransitionTest() override { ui_.SetInputEnabled(true); }

  std::unique_ptr<GameTransition> Make(const std::string& name, bool secondHalf) {
    std::unique_ptr<GameTransition> first, second;
    manager_.Create(name, &first, &second);
    return secondHalf ? std::move(second) : std::move(first);
  }

  // The motion at progress q exactly: duration 1, remaining 1 − q.
  static void SetMotion(GameTransition* transition, float q) {
    transition->Motion().duration = 1.0f;
    transition->Motion().remaining = 1.0f - q;
  }

  // Updates the manager until fn says stop; answers the time taken (in steps of dt).
  template <typename Until>
  float RunUntil(float dt, Until until) {
    float elapsed = 0.0f;
    for (int step = 0; step < 1000 && !until(); ++step) {
      manager_.Update(dt);
      elapsed += dt;
    }
    return elapsed;
  }

  int CountInTrace(const std::string& line) const { return static_cast<int>(std::count(trace_.begin(), trace_.end(), line)); }

  // Whether the UI manager takes mouse input.
  bool UIInputOn() const { return ui_.input::MouseListener::IsEnabled(); }

  FakeClock clock_;
  FrameTimer timer_;
  gameflow::GameFlowManager flow_;
  FlowTrace trace_;
  ui::UIManager& ui_ = ui::UIManager::Instance();
  ConsoleRecorder console_;
  RecordingGraphics graphics_{1366, 768};
  TransitionManager manager_;
};

TEST_F(TransitionTest, EveryNameBuildsItsKindIgnoringCaseAndTheSecondIsTheUncoveringHalf) {
  const std::vector<std::string> names = {"fade", "fadewhite", "iris", "roll", "grid", "circle", "xwipe", "swirl", "swirl_all"};
  for (const std::string& name : names) {
    std::unique_ptr<GameTransition> first, second;
    manager_.Create(name == "fade" ? "FADE" : name, &first, &second);
    ASSERT_NE(first, nullptr) << name;
    ASSERT_NE(second, nullptr) << name;
    EXPECT_EQ(KindOf(first.get()), name);
    EXPECT_EQ(KindOf(second.get()), name);
    EXPECT_FALSE(first->IsSecondHalf());
    EXPECT_TRUE(second->IsSecondHalf());
    EXPECT_EQ(first->GetManager(), &manager_);
    // Drawn in the manager's colour, black, whatever the kind.
    EXPECT_EQ(second->GetColour().red + second->GetColour().green + second->GetColour().blue, 0) << name;
  }
}

TEST_F(TransitionTest, AnEmptyNamePicksAmongTheSixRandomKindsInRegistrationOrder) {
  // rand() seeded with 1 gives 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464;
  // modulo 6 they pick from "xwipe", "circle", "grid", "roll", "iris", "fade" in that order.
  std::vector<std::string> picked;
  for (int i = 0; i < 10; ++i) picked.push_back(KindOf(Make("", false).get()));
  EXPECT_EQ(picked, (std::vector<std::string>{"fade", "fade", "iris", "iris", "fade", "iris", "xwipe", "xwipe", "iris", "grid"}));

  std::set<std::string> kinds;
  for (int i = 0; i < 600; ++i) kinds.insert(KindOf(Make("", false).get()));
  EXPECT_EQ(kinds, (std::set<std::string>{"xwipe", "circle", "grid", "roll", "iris", "fade"}));
}

TEST_F(TransitionTest, RegistrationKeepsTheFirstUnlessReplacedAndAReplacedKindLeavesTheRandomSet) {
  LogCapture log;
  manager_.Register("Fade", &MakeTestTransition, true, false);
  EXPECT_EQ(log.Count("already created a transition Fade"), 1);
  EXPECT_EQ(KindOf(Make("fade", false).get()), "fade");

  manager_.Register("fade", &MakeTestTransition, false, true);
  EXPECT_EQ(KindOf(Make("fade", false).get()), "test");
  std::set<std::string> kinds;
  for (int i = 0; i < 600; ++i) kinds.insert(KindOf(Make("", false).get()));
  EXPECT_EQ(kinds, (std::set<std::string>{"xwipe", "circle", "grid", "roll", "iris"}));
}

TEST_F(TransitionTest, WithoutRandomKindsAnEmptyNameTakesAnyRegisteredKind) {
  for (const char* name : {"xwipe", "circle", "grid", "roll", "iris", "fade"}) {
    manager_.Register(name, &MakeTestTransition, false, true);
  }
  LogCapture log;
  std::set<std::string> kinds;
  for (int i = 0; i < 100; ++i) kinds.insert(KindOf(Make("", false).get()));
  EXPECT_EQ(log.Count("No random transitions were registered; getting from the master set..."), 100);
  EXPECT_EQ(kinds, (std::set<std::string>{"test", "fadewhite", "swirl", "swirl_all"}));
}

TEST_F(TransitionTest, AnUnknownNameMakesNothingAndSwitchesNothing) {
  flow_.JumpToState("A");
  LogCapture log;
  std::unique_ptr<GameTransition> first = MakeTestTransition("x"), second = MakeTestTransition("y");
  manager_.Create("nope", &first, &second);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  manager_.Start("nope", "B", "", nullptr);
  EXPECT_FALSE(manager_.IsRunning());
  manager_.Update(0.5f);
  EXPECT_EQ(flow_.GetPendingState(), nullptr);
  EXPECT_EQ(log.Count("Couldn't find transition nope"), 2);
  EXPECT_EQ(log.Lines()[0].level, MSG_WARNING);
}

TEST_F(TransitionTest, ACoveringMotionAndHoldThenTheSwitchThenTheUncoveringHalfWithInputOff) {
  struct Timing {
    const char* name;
    float motion;
  };
  const float dt = 1.0f / 64.0f;
  for (const Timing& timing : {Timing{"fade", 0.8f}, Timing{"fadewhite", 0.3f}, Timing{"iris", 0.8f},
                               Timing{"roll", 0.8f}, Timing{"grid", 0.8f}, Timing{"circle", 0.8f},
                               Timing{"xwipe", 0.8f}}) {
    flow_.JumpToState("A");
    ui::UIWidget grabber;
    ui_.SetCapture(&grabber);
    manager_.Start(timing.name, "B", "", nullptr);
    ASSERT_TRUE(manager_.IsRunning()) << timing.name;
    // Input switched on between the updates is switched off again by each update of either half.
    int updatesLeavingInputOn = 0;
    const auto runUntil = [&](auto done) {
      float elapsed = 0.0f;
      for (int step = 0; step < 1000 && !done(); ++step) {
        ui_.SetInputEnabled(true);
        manager_.Update(dt);
        elapsed += dt;
        if (manager_.IsRunning() && UIInputOn()) ++updatesLeavingInputOn;
      }
      return elapsed;
    };
    const float covered = runUntil([&] { return flow_.GetPendingState() != nullptr; });
    EXPECT_NEAR(covered, timing.motion + 0.1f, dt) << timing.name;
    EXPECT_EQ(ui_.GetCapture(), nullptr) << timing.name;
    EXPECT_EQ(manager_.GetRunning(), nullptr);
    ASSERT_NE(manager_.GetWaiting(), nullptr);

    const float uncovered = runUntil([&] { return !manager_.IsRunning(); });
    EXPECT_NEAR(uncovered, timing.motion + 0.1f, dt) << timing.name;
    EXPECT_TRUE(UIInputOn()) << timing.name;
    EXPECT_EQ(updatesLeavingInputOn, 0) << timing.name;
  }
}

TEST_F(TransitionTest, TheScriptAndTheCallbackRunWhenTheScreenIsCoveredBeforeTheSwitch) {
  flow_.JumpToState("A");
  GameTransition* seen = nullptr;
  bool pendingAtCallback = true;
  manager_.Start("fade", "B", "OnCovered()", [&](GameTransition* transition) {
    seen = transition;
    pendingAtCallback = flow_.GetPendingState() != nullptr;
    trace_.push_back("callback");
  });
  GameTransition* first = manager_.GetRunning();
  EXPECT_EQ(first->GetScript(), "OnCovered()");
  EXPECT_EQ(manager_.GetWaiting()->GetScript(), "");
  trace_.clear();
  RunUntil(0.05f, [&] { return manager_.GetRunning() == nullptr; });
  EXPECT_EQ(seen, first);
  EXPECT_FALSE(pendingAtCallback);
  const auto script = std::find(trace_.begin(), trace_.end(), "console OnCovered()");
  ASSERT_NE(script, trace_.end());
  EXPECT_EQ(*(script + 1), "callback");
  EXPECT_EQ(flow_.GetPendingState(), flow_.Find("B"));
  // The uncovering half runs neither.
  RunUntil(0.05f, [&] { return !manager_.IsRunning(); });
  EXPECT_EQ(CountInTrace("callback"), 1);
  EXPECT_EQ(CountInTrace("console OnCovered()"), 1);
}

TEST_F(TransitionTest, ASpeedScalesBothPhases) {
  std::unique_ptr<GameTransition> fade = Make("fade", false);
  fade->SetSpeed(2.0f);
  fade->Update(0.38f);
  EXPECT_FALSE(fade->Motion().IsDone());
  fade->Update(0.03f);  // 0.82 s of motion at double speed
  EXPECT_TRUE(fade->Motion().IsDone());
  EXPECT_FALSE(fade->IsFinished());
  fade->Update(0.03f);  // the hold has had 0.12 s
  EXPECT_TRUE(fade->IsFinished());
}

TEST_F(TransitionTest, ANewStartDropsBothHalvesAtOnceWithoutTheirCallback) {
  flow_.JumpToState("A");
  int oldCallbacks = 0;
  manager_.Start("fade", "B", "", [&](GameTransition*) { ++oldCallbacks; });
  manager_.Update(0.5f);
  manager_.Start("iris", "A", "", nullptr);
  EXPECT_EQ(KindOf(manager_.GetRunning()), "iris");
  RunUntil(0.05f, [&] { return !manager_.IsRunning(); });
  EXPECT_EQ(oldCallbacks, 0);
  EXPECT_EQ(flow_.GetPendingState(), flow_.Find("A"));
}

TEST_F(TransitionTest, AStartThatFindsNoKindDuringATransitionGivesTheInputBack) {
  flow_.JumpToState("A");
  manager_.Start("fade", "B", "", nullptr);
  manager_.Update(0.5f);
  ASSERT_FALSE(UIInputOn());
  manager_.Start("nope", "B", "", nullptr);
  EXPECT_FALSE(manager_.IsRunning());
  EXPECT_TRUE(UIInputOn());
}

TEST_F(TransitionTest, ASwitchStartedFromTheCallbackReplacesTheRunningTransition) {
  flow_.JumpToState("A");
  manager_.Start("fade", "B", "", [&](GameTransition*) { manager_.Start("roll", "A", "", nullptr); });
  RunUntil(0.05f, [&] { return KindOf(manager_.GetRunning()) == "roll"; });
  // The replaced transition did not switch to "B".
  EXPECT_EQ(flow_.GetPendingState(), nullptr);
  RunUntil(0.05f, [&] { return manager_.GetRunning() == nullptr; });
  EXPECT_EQ(flow_.GetPendingState(), flow_.Find("A"));
}

TEST_F(TransitionTest, OnlyTheSwirlStopsTheStateUpdating) {
  flow_.JumpToState("A");
  EXPECT_TRUE(manager_.AllowsStateUpdate());
  manager_.Start("fade", "B", "", nullptr);
  EXPECT_TRUE(manager_.AllowsStateUpdate());
  manager_.Start("swirl", "B", "", nullptr);
  EXPECT_FALSE(manager_.AllowsStateUpdate());
  // Without an image cache the swirl ends at once; the uncovering swirl does the same.
  manager_.Update(0.01f);
  EXPECT_EQ(manager_.GetRunning(), nullptr);
  EXPECT_FALSE(manager_.AllowsStateUpdate());
}

// The questions a game state asks of the halves it plays between rooms: every screen kind
// keeps the defaults, the swirl alone draws the whole picture and may be sped up twice over.
TEST_F(TransitionTest, EveryKindAnswersTheRoomQuestionsAndOnlyTheSwirlsDiffer) {
  struct Case {
    const char* kind;
    bool drawsSceneUnder;
    float speedUp;
  };
  const Case cases[] = {{"fade", true, -1.0f},  {"fadewhite", true, -1.0f}, {"iris", true, -1.0f},
                        {"roll", true, -1.0f},  {"grid", true, -1.0f},      {"circle", true, -1.0f},
                        {"xwipe", true, -1.0f}, {"swirl", false, 2.0f},     {"swirl_all", false, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<GameTransition> first;
    std::unique_ptr<GameTransition> second;
    manager_.Create(c.kind, &first, &second);
    ASSERT_NE(first, nullptr);
    for (const GameTransition* half : {first.get(), second.get()}) {
      EXPECT_EQ(half->DrawsSceneUnder(), c.drawsSceneUnder);
      EXPECT_EQ(half->GetSpeedUp(), c.speedUp);
      EXPECT_TRUE(half->GetExtraFlag());
      EXPECT_TRUE(half->RunsDuringPopups());
    }
  }
}

// A widget made where a dead one lay (the storage here stands for the allocator handing the
// block out again) is a new widget: its binding is accepted and its release goes to its own state.
TEST_F(TransitionTest, ARecordOfADeadWidgetIsDroppedSoALaterWidgetAtItsAddressBinds) {
  alignas(ui::UIWidget) unsigned char storage[sizeof(ui::UIWidget)];
  auto* first = new (storage) ui::UIWidget(nullptr, "first_btn");
  int firstClicks = 0;
  manager_.AttachToWidget(first, "A", [&] { ++firstClicks; }, nullptr);
  first->~UIWidget();

  auto* second = new (storage) ui::UIWidget(nullptr, "second_btn");
  LogCapture log;
  manager_.AttachToWidget(second, "B", nullptr, nullptr);
  EXPECT_EQ(log.Count("There's already a transition state registered for second_btn"), 0);
  ASSERT_TRUE(second->FireEvent(ui::UIWidget::kEventLmbRelease));
  EXPECT_EQ(firstClicks, 0);
  EXPECT_EQ(flow_.GetCurrentStateName(), "B");
  second->~UIWidget();
}

TEST_F(TransitionTest, AReleasedWidgetSwitchesAtOnceBeforeAnyStateOrThroughARandomTransition) {
  ui::UIWidget button(nullptr, "play_btn");
  int clicks = 0;
  int completions = 0;
  manager_.AttachToWidget(&button, "B", [&] { ++clicks; }, [&](GameTransition*) { ++completions; });
  manager_.AttachToWidget(nullptr, "A", nullptr, nullptr);
  LogCapture log;
  manager_.AttachToWidget(&button, "A", nullptr, nullptr);
  EXPECT_EQ(log.Count("There's already a transition state registered for play_btn"), 1);
  EXPECT_EQ(log.Lines()[0].level, MSG_ERROR);

  ASSERT_TRUE(button.FireEvent(ui::UIWidget::kEventLmbRelease));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(flow_.GetCurrentStateName(), "B");
  EXPECT_FALSE(manager_.IsRunning());

  ASSERT_TRUE(button.FireEvent(ui::UIWidget::kEventLmbRelease));
  EXPECT_EQ(clicks, 2);
  ASSERT_TRUE(manager_.IsRunning());
  EXPECT_NE(KindOf(manager_.GetRunning()), "fadewhite");
  RunUntil(0.05f, [&] { return manager_.GetRunning() == nullptr; });
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(flow_.GetPendingState(), flow_.Find("B"));

  ui::UIWidget stranger;
  manager_.OnWidgetReleased(&stranger);
  EXPECT_EQ(clicks, 2);
}

// --- Drawing -------------------------------------------------------------------------------------

// The one draw of a transition, checked to be untextured triangles.
const RecordingGraphics::Draw& OnlyDraw(const RecordingGraphics& graphics) {
  EXPECT_EQ(graphics.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics.Draws().at(0);
  EXPECT_EQ(draw.primitiveKind, kPrimitiveTriangles);
  EXPECT_EQ(draw.texture, "");
  return draw;
}

TEST_F(TransitionTest, AFadeDarkensToBlackAndTheSecondHalfClearsFromIt) {
  for (bool secondHalf : {false, true}) {
    std::unique_ptr<GameTransition> fade = Make(secondHalf ? "fadewhite" : "fade", secondHalf);
    SetMotion(fade.get(), 0.25f);
    graphics_.Clear();
    fade->Render();
    const RecordingGraphics::Draw& draw = OnlyDraw(graphics_);
    ASSERT_EQ(draw.vertices.size(), 6u);
    for (const ScreenVertex& v : draw.vertices) {
      EXPECT_EQ(v.colour, secondHalf ? 0xBF000000u : 0x3F000000u);  // alpha 191 or 63
      EXPECT_TRUE(v.x == -0.5f || v.x == 1365.5f);
      EXPECT_TRUE(v.y == -0.5f || v.y == 767.5f);
    }
  }
}

// A vertex's distance from the screen centre in units where the screen's half-sides are 1.
float IrisRadius(const ScreenVertex& v) {
  const float x = (v.x + 0.5f) / 1366.0f - 0.5f;
  const float y = (v.y + 0.5f) / 768.0f - 0.5f;
  return 2.0f * std::sqrt(x * x + y * y);
}

TEST_F(TransitionTest, TheIrisRingClosesOnTheCentre) {
  struct Case {
    float p;
    float inner;
  };
  for (const Case& c : {Case{0.0f, 1.7f}, Case{0.5f, 0.85f}, Case{1.0f, 0.0f}}) {
    std::unique_ptr<GameTransition> iris = Make("iris", false);
    SetMotion(iris.get(), c.p);
    graphics_.Clear();
    iris->Render();
    const RecordingGraphics::Draw& draw = OnlyDraw(graphics_);
    ASSERT_EQ(draw.vertices.size(), 32u * 6u);
    int inner = 0;
    for (const ScreenVertex& v : draw.vertices) {
      EXPECT_EQ(v.colour, 0xFF000000u);
      const float r = IrisRadius(v);
      // Both circles are stretched to the screen's shape, so the radius is the same at every angle.
      const bool onInner = std::fabs(r - c.inner) < 0.001f;
      EXPECT_TRUE(onInner || std::fabs(r - 1.7f) < 0.001f) << r;
      inner += onInner;
      // At p = 0 the ring lies outside the screen.
      if (c.p == 0.0f) {
        EXPECT_TRUE(v.x < 0.0f || v.x > 1366.0f || v.y < 0.0f || v.y > 768.0f);
      }
    }
    EXPECT_GE(inner, 32 * 3);
  }
}

TEST_F(TransitionTest, TheRollGrowsFromTheLeftThenSlidesOffToTheRight) {
  for (bool secondHalf : {false, true}) {
    std::unique_ptr<GameTransition> roll = Make("roll", secondHalf);
    SetMotion(roll.get(), 0.25f);
    graphics_.Clear();
    roll->Render();
    const RecordingGraphics::Draw& draw = OnlyDraw(graphics_);
    float left = 1e9f, right = -1e9f;
    for (const ScreenVertex& v : draw.vertices) {
      left = std::min(left, v.x);
      right = std::max(right, v.x);
      EXPECT_EQ(v.colour, 0xFF000000u);
    }
    // The raw progress: the second half is not reversed.
    EXPECT_FLOAT_EQ(left, secondHalf ? 341.0f : -0.5f);
    EXPECT_FLOAT_EQ(right, secondHalf ? 1707.0f : 341.0f);
  }
}

// The cells a grid-family draw covers, read back from each quad's top-left corner.
std::set<std::pair<int, int>> CoveredCells(const RecordingGraphics& graphics) {
  std::set<std::pair<int, int>> cells;
  if (graphics.Draws().empty()) return cells;
  const RecordingGraphics::Draw& draw = OnlyDraw(graphics);
  for (size_t i = 0; i + 6 <= draw.vertices.size(); i += 6) {
    const ScreenVertex& topLeft = draw.vertices[i + 1];
    const ScreenVertex& bottomRight = draw.vertices[i + 2];
    // Each cell is one pixel wider and taller than its share of the screen.
    EXPECT_NEAR(bottomRight.x - topLeft.x, 1366.0f / 60.0f + 1.0f, 0.01f);
    EXPECT_NEAR(bottomRight.y - topLeft.y, 768.0f / 40.0f + 1.0f, 0.01f);
    cells.insert({static_cast<int>(std::lround((topLeft.x + 0.5f) * 60.0f / 1366.0f)),
                  static_cast<int>(std::lround((topLeft.y + 0.5f) * 40.0f / 768.0f))});
  }
  EXPECT_EQ(cells.size(), draw.vertices.size() / 6);
  return cells;
}

class GridCellsTest : public TransitionTest {
 protected:
  std::set<std::pair<int, int>> Cells(const std::string& name, bool secondHalf, float q) {
    std::unique_ptr<GameTransition> transition = Make(name, secondHalf);
    SetMotion(transition.get(), q);
    graphics_.Clear();
    transition->Render();
    return CoveredCells(graphics_);
  }
};

TEST_F(GridCellsTest, TheGridCoversTheDiagonalsUpToAHundredthOfTheProgress) {
  // q = 0.125: t = 12, so the first half covers x + y ≤ 12 and the second x + y ≥ 12.
  const std::set<std::pair<int, int>> first = Cells("grid", false, 0.125f);
  EXPECT_EQ(first.size(), 91u);
  EXPECT_TRUE(first.count({12, 0}) && first.count({0, 12}) && first.count({6, 6}));
  EXPECT_FALSE(first.count({13, 0}));
  const std::set<std::pair<int, int>> second = Cells("grid", true, 0.125f);
  EXPECT_EQ(second.size(), 2400u - 78u);
  EXPECT_TRUE(second.count({12, 0}) && second.count({59, 39}));
  EXPECT_FALSE(second.count({11, 0}));
  // At the end of the second half no cell is left, and nothing at all is drawn.
  EXPECT_TRUE(Cells("grid", true, 1.0f).empty());
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(GridCellsTest, TheCircleGrowsFromTheCentreAndReachesTheCornerOnlyAtTheEnd) {
  EXPECT_EQ(Cells("circle", false, 0.0f), (std::set<std::pair<int, int>>{{30, 20}}));
  EXPECT_EQ(Cells("circle", true, 0.0f).size(), 2400u);
  const std::set<std::pair<int, int>> half = Cells("circle", false, 0.5f);
  // R = √1300 / 2 ≈ 18.03: (30 ± 18, 20) inside, (30 + 19, 20) outside.
  EXPECT_TRUE(half.count({48, 20}) && half.count({12, 20}) && half.count({30, 38}));
  EXPECT_FALSE(half.count({49, 20}));
  EXPECT_FALSE(Cells("circle", false, 0.999f).count({0, 0}));
  const std::set<std::pair<int, int>> whole = Cells("circle", false, 1.0f);
  EXPECT_TRUE(whole.count({0, 0}));
  EXPECT_EQ(whole.size(), 2400u);
  // The second half at the end: only the cells at the full radius, the corner among them.
  EXPECT_TRUE(Cells("circle", true, 1.0f).count({0, 0}));
}

TEST_F(GridCellsTest, TheCrossWipeRunsBandsOfFourRowsInAlternatingDirections) {
  const std::set<std::pair<int, int>> first = Cells("xwipe", false, 0.5f);
  // Even bands cover from the right (60 − x ≤ 30), odd bands from the left (x ≤ 30).
  EXPECT_EQ(first.size(), 20u * 30u + 20u * 31u);
  EXPECT_TRUE(first.count({59, 0}) && first.count({30, 3}) && first.count({0, 4}) && first.count({30, 7}));
  EXPECT_FALSE(first.count({29, 0}) || first.count({31, 4}));
  const std::set<std::pair<int, int>> second = Cells("xwipe", true, 0.5f);
  EXPECT_TRUE(second.count({0, 0}) && second.count({30, 0}) && second.count({59, 4}));
  EXPECT_FALSE(second.count({31, 0}) || second.count({29, 4}));
}

// --- Swirl ----------------------------------------------------------------------------------------

class SwirlTest : public TransitionTest {
 protected:
  SwirlTest() : cache_(&calls_) {
    cache_.Create(2048, 1024, 32);
    auto pool = std::make_unique<FakeImageCachePool>(&calls_);
    pool_ = pool.get();
    graphics_.SetImageCachePool(std::move(pool));
    flow_.JumpToState("A");
  }
  // The pool writes into the calls until it goes.
  ~SwirlTest() override { graphics_.SetImageCachePool(nullptr); }

  std::vector<std::string> calls_;
  RecordingImageCache cache_;
  FakeImageCachePool* pool_;
};

TEST_F(SwirlTest, WithoutAnImageCacheTheSwirlEndsAtOnceAndStillRunsItsScriptAndCallback) {
  int callbacks = 0;
  manager_.Start("swirl", "B", "Covered()", [&](GameTransition*) { ++callbacks; });
  trace_.clear();
  manager_.Update(0.016f);
  EXPECT_EQ(manager_.GetRunning(), nullptr);
  EXPECT_EQ(flow_.GetPendingState(), flow_.Find("B"));
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(CountInTrace("console Covered()"), 1);
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "Acquire"), 1);
}

TEST_F(SwirlTest, TheCoveringSwirlCapturesTheStateWithoutUIAndTwistsItIntoBlack) {
  ScopedSwirlGridMaker maker(&calls_);
  pool_->lent = &cache_;
  std::unique_ptr<GameTransition> swirl = Make("swirl", false);
  swirl->Update(0.0f);  // no set-up before a frame with time
  EXPECT_TRUE(calls_.empty());
  trace_.clear();
  swirl->Update(0.2f);
  EXPECT_EQ(pool_->lastAcquire, "2048x1024x32 transition GameTransitionSwirl::InitTexture 341");
  EXPECT_EQ(calls_, (std::vector<std::string>{"grid 30x30 540.000", "duration 0.800", "reversed 0", "grid update 0.000",
                                              "Acquire", "clear FF000000", "begin", "end", "grid update 0.200",
                                              "colour 1.000 1.000 1.000 0.500"}));
  EXPECT_EQ(trace_, (FlowTrace{"content A 0 0"}));

  calls_.clear();
  swirl->Update(0.2f);  // p was 0.25 before this update
  EXPECT_EQ(calls_, (std::vector<std::string>{"grid update 0.200", "colour 0.750 0.750 0.750 0.500"}));

  calls_.clear();
  graphics_.Clear();
  swirl->Render();
  const RecordingGraphics::Draw& cover = OnlyDraw(graphics_);
  EXPECT_EQ(cover.vertices[0].colour, 0xFF000000u);
  EXPECT_EQ(calls_, (std::vector<std::string>{"texture 0.667 0.750", "render 0.000 0.000 1.000"}));
  EXPECT_FALSE(swirl->AllowsStateUpdate());

  while (!swirl->IsFinished()) swirl->Update(0.1f);
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "Release"), 1);
  auto* typed = static_cast<gameflow::GameTransitionSwirl*>(swirl.get());
  EXPECT_EQ(typed->GetCapture(), nullptr);
  swirl.reset();
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "Release"), 1);
}

// The grid the application installs: the effects library's swirl over 30 × 30 cells.
TEST_F(SwirlTest, TheEffectsLibrarysGridTwistsTheCaptureAndUntwistsItReversed) {
  std::unique_ptr<gameflow::SwirlGrid> grid = gameflow::MakeEffectsSwirlGrid(30, 30, 540.0f);
  grid->SetDuration(0.8f);
  grid->SetReversed(false);
  grid->Update(0.0f);
  grid->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());  // nothing without a texture

  calls_.clear();
  grid->SetTexture(&cache_, Vec2(0.0f, 0.0f), Vec2(0.5f, 0.75f));
  grid->SetColour(Vec4(0.5f, 0.5f, 0.5f, 1.0f));
  grid->Update(0.4f);
  grid->Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(calls_, (std::vector<std::string>{"bind 0"}));
  const RecordingGraphics::Draw& twisted = OnlyDraw(graphics_);
  ASSERT_EQ(twisted.vertices.size(), 31u * 31u);
  EXPECT_EQ(twisted.indices.size(), 30u * 30u * 6u);
  EXPECT_EQ(twisted.primitiveKind, kPrimitiveTriangles);
  EXPECT_EQ(twisted.vertices[0].colour, 0xFF7F7F7Fu);
  EXPECT_FLOAT_EQ(twisted.vertices.back().u, 0.5f);
  EXPECT_FLOAT_EQ(twisted.vertices.back().v, 0.75f);
  // Half way: a vertex a quarter of the way in has left its place on the lattice.
  const ScreenVertex& quarter = twisted.vertices[8 * 31 + 8];
  EXPECT_GT(std::hypot(quarter.x - 1366.0f * 8.0f / 30.0f, quarter.y - 768.0f * 8.0f / 30.0f), 10.0f);

  // Reversed to its end the picture is flat again.
  grid->SetReversed(true);
  grid->Update(0.4f);
  graphics_.Clear();
  grid->Render(Vec2(0.0f, 0.0f), 1.0f);
  const ScreenVertex& flat = OnlyDraw(graphics_).vertices[8 * 31 + 8];
  EXPECT_NEAR(flat.x, std::floor(1366.0f * 8.0f / 30.0f + 0.5f), 1.0f);
  EXPECT_NEAR(flat.y, std::floor(768.0f * 8.0f / 30.0f + 0.5f), 1.0f);
}

TEST_F(SwirlTest, TheUncoveringSwirlAllUpdatesTheNewStateFirstAndCapturesItWithItsUI) {
  ScopedSwirlGridMaker maker(&calls_);
  pool_->lent = &cache_;
  std::unique_ptr<GameTransition> swirl = Make("swirl_all", true);
  trace_.clear();
  swirl->Update(0.05f);
  EXPECT_EQ(calls_[2], "reversed 1");
  EXPECT_EQ(trace_, (FlowTrace{"update A 0.000", "content A 1 1"}));
  // Deleted before it ends, it still gives its cache back.
  swirl.reset();
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "Release"), 1);
}

TEST_F(SwirlTest, ACacheThatCannotBeDrawnIntoIsNotDrawnAndWithoutAGridOnlyTheCoverShows) {
  pool_->lent = &cache_;
  cache_.beginSucceeds = false;
  std::unique_ptr<GameTransition> swirl = Make("swirl", false);
  trace_.clear();
  swirl->Update(0.05f);
  EXPECT_TRUE(trace_.empty());
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "end"), 0);
  graphics_.Clear();
  swirl->Render();
  EXPECT_EQ(OnlyDraw(graphics_).vertices.size(), 6u);
}

}  // namespace
