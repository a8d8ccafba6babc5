// The counter part of the counter UI kinds: which widgets of the panel it takes, how each kind of
// counter widget shows the game's progress, when a change shows, and the kinds in the factory.
#include "hom/minigame/hom_minigame_counter_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/scenes/hom_minigame_ho_counter_ui.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_dial_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_roller_widget.h"
#include "ui/widgets/ui_slider.h"
#include "ui/widgets/ui_ver_slider.h"

namespace {

using hom::HOMMinigameCounterUI;

// A game whose progress and busy state the test sets.
class CounterProbeGame : public hom::HOMMinigameBase {
 public:
  using HOMMinigameBase::HOMMinigameBase;
  // Either out pointer may be null. A count of zero or below gives a ratio of 0, so the division
  // never sees a zero count; 3 of 4 gives 0.75.
  float GetProgress(int* done, int* total) const override {
    if (done) *done = current;
    if (total) *total = count;
    return count > 0 ? static_cast<float>(current) / static_cast<float>(count) : 0.0f;
  }
  bool IsBusy() const override { return busy; }

  // Tests write these directly. A new value reaches the widgets only when the UI is set up or when
  // an item event followed by an Update makes the counter read it.
  int current = 0;
  int count = 0;
  bool busy = false;
};

// The generic UI with a busy test the test sets, and its counter kind.
class BusyGenUI : public hom::HOMGenUI {
 public:
  using HOMGenUI::HOMGenUI;
  // Overriding here, below the HOMCounterUI template, lets a test hold the counter back through
  // the UI's own busy state, apart from the game's.
  bool IsBusy() const override { return busy; }
  bool busy = false;
};
using BusyCounterUI = hom::HOMCounterUI<BusyGenUI>;

// A panel "mg_panel" holding: a plain "minigame_counter" with a label, the progress bar "bar" and
// the dial "late"; the dial "needle"; the sliders "hslider" and "vslider"; a plain "plain"; and
// rollers of ten digit images each.
class CounterUITest : public WidgetTest {
 protected:
  // The digit images are registered before any test adds a roller that names them. Child order
  // matters too: "label" comes first to show that a widget that cannot count is passed over, and
  // "bar" stands before "late" so that it is the first one that can.
  CounterUITest() {
    for (int i = 0; i < 10; ++i) graphics_.AddImage(Digit(i), 20, 40);
    panel_ = std::make_unique<ui::UIWidget>(nullptr, "mg_panel");
    auto* counter = Add<ui::UIWidget>(panel_.get(), "minigame_counter");
    Add<ui::UIWidget>(counter, "label");
    Add<ui::UIProgress>(counter, "bar");
    Add<ui::UIDialWidget>(counter, "late");
    Add<ui::UIDialWidget>(panel_.get(), "needle");
    Add<ui::UISlider>(panel_.get(), "hslider");
    Add<ui::UIVerSlider>(panel_.get(), "vslider");
    Add<ui::UIWidget>(panel_.get(), "plain");
    game_ = std::make_unique<CounterProbeGame>(&room_);
  }
  // The game and the UI hold plain pointers to each other, so the game lets go of the UI before
  // the UI is destroyed, and the UI goes before the game. The manager is one shared instance, so
  // it is reset to keep state out of the next test.
  ~CounterUITest() override {
    game_->SetUI(nullptr);
    ui_.reset();
    game_.reset();
    hom::HOMMinigameManager::Instance().Reset();
  }

  static std::string Digit(int digit) { return "ui/digit" + std::to_string(digit) + ".png"; }

  template <typename Kind>
  static Kind* Add(ui::UIWidget* parent, const std::string& name) {
    // The parent takes the new widget; the pointer returned is only for further building. The
    // check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    auto* widget = new Kind(nullptr, name);
    EXPECT_TRUE(parent->AddChild(widget)) << name;
    return widget;
  }
  // A roller showing the digits 0–9, at 0.
  static ui::UIRollerWidget* AddRoller(ui::UIWidget* parent, const std::string& name) {
    auto* roller = Add<ui::UIRollerWidget>(parent, name);
    // Entries go in by rising digit, so a roller's index equals the digit it shows, which Digits()
    // relies on.
    for (int i = 0; i < 10; ++i) roller->AddEntry(Digit(i));
    return roller;
  }

  // The game set up with the parameters and linked with a UI of that type over the panel, set
  // up with the progress current of total.
  template <typename UI = hom::HOMGenCounterUI>
  UI& Start(const std::string& parameters, int current, int total) {
    return Link(std::make_unique<UI>(&room_, panel_.get()), parameters, current, total);
  }
  template <typename UI>
  UI& Link(std::unique_ptr<UI> ui, const std::string& parameters, int current, int total) {
    // The order counts: the parameters are parsed before the game is set up with the record, and
    // the progress is in place before the UI's Setup, which shows it at once. Start("", 1, 4)
    // therefore leaves the bar at 0.25 without an Update.
    record_.Parameters.Parse(parameters, true);
    game_->Setup(&record_);
    game_->current = current;
    game_->count = total;
    // Taken before the move, which leaves the parameter null while the object stays where it is.
    UI& made = *ui;
    // A second Start or Link in one test destroys the UI made earlier, so references returned
    // before are dead from here on.
    ui_ = std::move(ui);
    ui_->SetMinigame(game_.get());
    game_->SetUI(ui_.get());
    ui_->LoadPanel();
    ui_->Setup();
    return made;
  }

  // Keeps the counter's own order, so comparing the result also checks which roller stands first.
  static std::vector<std::string> Names(const HOMMinigameCounterUI& counter) {
    std::vector<std::string> names;
    for (const ui::UIWidget* widget : counter.GetWidgets()) names.push_back(widget->GetName());
    return names;
  }
  std::vector<int> Digits(const std::vector<std::string>& rollers) {
    std::vector<int> shown;
    for (const std::string& name : rollers) {
      // Each name must belong to a roller in the panel, as the lookup result is dereferenced
      // without a test.
      shown.push_back(static_cast<ui::UIRollerWidget*>(panel_->FindRoller(name))->GetIndex());
    }
    return shown;
  }
  // Looked up afresh on each call, at any depth below the panel. Not to be called once a test has
  // removed the bar.
  ui::UIProgress& Bar() { return *static_cast<ui::UIProgress*>(panel_->FindProgress("bar")); }
  ui::UIDialWidget& Dial(const char* name) { return *static_cast<ui::UIDialWidget*>(panel_->FindWidget(name)); }

  LogCapture log_;
  hom::HOMSysOpt options_;
  BoundedRoom room_;
  hom::MinigameInfo record_;
  // Declared before the game and the UI, so it is destroyed after both.
  std::unique_ptr<ui::UIWidget> panel_;
  std::unique_ptr<CounterProbeGame> game_;
  std::unique_ptr<hom::HOMMinigameUIBase> ui_;
};

// ---- which widgets ----

TEST_F(CounterUITest, ARollerRowRunsOnFromTheNumberEndingItsName) {
  // The extra names are bait. "reel1" must not join "reel", "r13" lies beyond the gap at r12, and
  // "6" must not follow "5". "x007" reads as 7, so the next name tried is "x8", and r9 to r10
  // shows that the number may grow a digit.
  for (const char* name : {"reel", "reel1", "r9", "r10", "r11", "r13", "5", "6", "x007", "x8", "big99999999999"}) {
    AddRoller(panel_.get(), name);
  }
  const struct {
    const char* named;
    std::vector<std::string> row;
  } cases[] = {
      {"reel", {"reel"}},                          // no digits: a row of one
      {"r9", {"r9", "r10", "r11"}},                // until the first number missing
      {"5", {"5"}},                                // a lone digit is no number
      {"x007", {"x007", "x8"}},                    // leading zeros count for nothing
      {"big99999999999", {"big99999999999"}},      // too large for a number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    hom::HOMGenCounterUI& ui = Start(std::string("CounterWidget['") + c.named + "']", 0, 0);
    EXPECT_EQ(Names(ui.GetCounter()), c.row);
  }
}

TEST_F(CounterUITest, ThreeRollersShowTheLastThreeDigitsUnitsLast) {
  ui::UIWidget* counter = panel_->FindWidget("minigame_counter");
  // With the bar or the dial still there, the default choice would stop at the bar, the first
  // child that can count, and never reach the rollers.
  counter->RemoveChild(counter->FindWidget("bar"), true);
  counter->RemoveChild(counter->FindWidget("late"), true);
  for (const char* name : {"dial1", "dial2", "dial3"}) AddRoller(counter, name);
  // 1234 loses its thousands and shows 2, 3, 4; 5 is padded to 0, 0, 5; a negative count shows
  // zeros, not the digits of its size.
  const struct {
    int current;
    std::vector<int> digits;
  } cases[] = {{47, {0, 4, 7}}, {1234, {2, 3, 4}}, {5, {0, 0, 5}}, {0, {0, 0, 0}}, {-12, {0, 0, 0}}};
  hom::HOMGenCounterUI& ui = Start("", 999, 1000);
  EXPECT_EQ(Names(ui.GetCounter()), (std::vector<std::string>{"dial1", "dial2", "dial3"}));
  EXPECT_EQ(Digits({"dial1", "dial2", "dial3"}), (std::vector<int>{9, 9, 9})) << "Setup shows at once";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    // The total stays at 10 while the count goes to 1234: rollers show the count itself, neither
    // capped by the total nor turned into a ratio.
    ui.GetCounter().SetValue(c.current, 10, true);
    EXPECT_EQ(Digits({"dial1", "dial2", "dial3"}), c.digits);
  }
  // A roller the panel lost is dropped; the others still count.
  counter->RemoveChild(counter->FindWidget("dial2"), true);
  // Places are counted from the last roller left, so dial1 moves from hundreds to tens: 47 now
  // reads 4, 7 where three rollers read 0, 4, 7.
  ui.GetCounter().SetValue(47, 100, true);
  EXPECT_EQ(Digits({"dial1", "dial3"}), (std::vector<int>{4, 7}));
}

TEST_F(CounterUITest, TheNamedWidgetOrItsFirstCounterChildShowsTheRatio) {
  const struct {
    const char* parameters;
    const char* used;
  } cases[] = {
      {"", "bar"},  // a plain "minigame_counter": its first counter child, not the dial after it
      {"CounterWidget['needle']", "needle"},
      {"CounterWidget['hslider']", "hslider"},
      {"CounterWidget['vslider']", "vslider"},
  };
  // Read before any Start, so the check below compares with the dial's real starting value and
  // assumes none.
  const float lateBefore = Dial("late").GetValue(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    hom::HOMGenCounterUI& ui = Start(c.parameters, 3, 4);
    // Must be an ASSERT: front() on an empty list is undefined, and the casts below rely on the
    // widget being the expected one.
    ASSERT_EQ(Names(ui.GetCounter()), std::vector<std::string>{c.used});
    ui::UIWidget* used = ui.GetCounter().GetWidgets().front();
    switch (used->GetType()) {
      case ui::UIWidget::kKindProgress:
        EXPECT_FLOAT_EQ(static_cast<ui::UIProgress*>(used)->GetProgress(true), 0.75f);
        EXPECT_FLOAT_EQ(Dial("late").GetValue(true), lateBefore) << "the later child stays as it was";
        break;
      case ui::UIWidget::kKindDial:
        EXPECT_NEAR(static_cast<ui::UIDialWidget*>(used)->GetValue(false), 0.75f, 1e-4f);
        break;
      // Both slider kinds land here and are read through their common base.
      default: {
        auto* slider = static_cast<ui::UISliderBase*>(used);
        EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
        EXPECT_FALSE(slider->GetEnableInput()) << "the player cannot drag a counter";
      }
    }
  }
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(CounterUITest, ATotalOfZeroShowsNothingDone) {
  hom::HOMGenCounterUI& ui = Start("", 3, 4);
  // The first case leaves the bar at 0.25, so 5 of 0 has to write a zero and cannot pass by
  // leaving the bar alone. A negative total counts as zero too: 2 of -3 gives 0, not -0.67.
  const struct {
    int current;
    int total;
    float ratio;
  } cases[] = {{1, 4, 0.25f}, {5, 0, 0.0f}, {0, 0, 0.0f}, {2, -3, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << "/" << c.total);
    ui.GetCounter().SetValue(c.current, c.total, true);
    EXPECT_FLOAT_EQ(Bar().GetProgress(true), c.ratio);
  }
}

TEST_F(CounterUITest, APanelWithoutCountersWarnsAndStaysIdle) {
  // A named widget that cannot count is not replaced by the default one: the bar stays at 0 below,
  // although 1 of 2 would put it at 0.5.
  hom::HOMGenCounterUI& ui = Start("CounterWidget['plain']", 1, 2);
  EXPECT_TRUE(ui.GetCounter().GetWidgets().empty());
  EXPECT_TRUE(log_.HasMessage(MSG_WARNING, "hom_minigame_counter_ui",
                              "Could not find any counters in panel 'mg_panel' to setup!!"));
  ui.OnItemCorrect(nullptr);
  ui.Update(0.1f);
  EXPECT_FLOAT_EQ(Bar().GetProgress(true), 0.0f);
  // Cleared so that the count below covers the second setup alone, which must warn exactly once.
  log_.Clear();
  Start("CounterWidget['missing']", 1, 2);
  EXPECT_EQ(log_.Count(MSG_WARNING, "Could not find any counters in panel 'mg_panel'"), 1);
}

TEST_F(CounterUITest, WithoutPanelOrGameNothingShows) {
  // No panel: nothing is looked for, nothing is said.
  auto bare = std::make_unique<hom::HOMGenCounterUI>(&room_, nullptr);
  hom::HOMGenCounterUI& ui = Link(std::move(bare), "", 1, 2);
  EXPECT_TRUE(ui.GetCounter().GetWidgets().empty());
  EXPECT_TRUE(log_.Lines().empty());
  // No game: the default widget is found but shows nothing.
  auto orphan = std::make_unique<hom::HOMGenCounterUI>(&room_, panel_.get());
  // Set up directly, not through Link, so no game is ever attached.
  orphan->Setup();
  EXPECT_EQ(Names(orphan->GetCounter()), std::vector<std::string>{"bar"});
  orphan->OnItemCorrect(nullptr);
  orphan->Update(0.1f);
  EXPECT_FLOAT_EQ(Bar().GetProgress(true), 0.0f);
  // A counter with no UI behind it must bear the whole sequence, a pending change included.
  HOMMinigameCounterUI detached;
  detached.Setup(nullptr);
  detached.SetDirty();
  detached.UpdateIfDirty();
  EXPECT_FALSE(detached.CanRefresh());
}

// ---- when a change shows ----

TEST_F(CounterUITest, SetupShowsAtOnceAndLaterChangesMoveTheBar) {
  Bar().SetSpeed(0.5f);
  hom::HOMGenCounterUI& ui = Start("", 1, 4);
  EXPECT_FLOAT_EQ(Bar().GetProgress(true), 0.25f);
  // Changing the field tells the UI nothing; the item event marks the counter dirty, and the next
  // Update passes the new ratio on.
  game_->current = 3;
  ui.OnItemCorrect(nullptr);
  EXPECT_TRUE(ui.GetCounter().IsDirty());
  ui.Update(0.0f);
  EXPECT_FALSE(ui.GetCounter().IsDirty());
  EXPECT_FLOAT_EQ(Bar().GetProgress(false), 0.75f);
  EXPECT_FLOAT_EQ(Bar().GetProgress(true), 0.25f) << "the bar moves there at its own speed";
  // Half a second at speed 0.5 adds 0.25, from 0.25 to 0.5, still short of the 0.75 it is heading
  // for.
  Bar().Update(0.5f);  // the UI manager updates the panel
  EXPECT_FLOAT_EQ(Bar().GetProgress(true), 0.5f);
}

TEST_F(CounterUITest, AChangeWaitsWhileTheUITheGameOrATransitionIsBusy) {
  ScopedProbeTransitions probes;
  // Lives outside the loop because the transition is given its address.
  hom::ItemInfo flying;
  flying.Name = "coin";
  enum class Busy { kUI, kGame, kTransition };
  for (Busy busy : {Busy::kUI, Busy::kGame, Busy::kTransition}) {
    SCOPED_TRACE(static_cast<int>(busy));
    BusyCounterUI& ui = Start<BusyCounterUI>("", 1, 4);
    game_->current = 2;
    ui.busy = busy == Busy::kUI;
    game_->busy = busy == Busy::kGame;
    if (busy == Busy::kTransition) {
      // Without a running flight the third round would hold nothing back, so a failed start ends
      // the test.
      ASSERT_NE(hom::HOMItemTransitionManager::Instance().StartForInfo("probe", &flying, &room_, 0, 1), nullptr);
    }
    ui.OnItemWrong(nullptr);
    ui.Update(0.1f);
    EXPECT_FALSE(ui.GetCounter().CanRefresh());
    // Reads the bar's target, not the value shown, so a refresh that came too early cannot hide
    // behind the bar's slow movement.
    EXPECT_FLOAT_EQ(Bar().GetProgress(false), 0.25f);
    EXPECT_TRUE(ui.GetCounter().IsDirty());
    ui.busy = false;
    game_->busy = false;
    hom::HOMItemTransitionManager::Instance().Update(2.0f);  // the flight lands and is deleted
    // No second item event is sent: the mark kept during the wait is enough to bring 2 of 4, or
    // 0.5, to the bar.
    ui.Update(0.1f);
    EXPECT_FLOAT_EQ(Bar().GetProgress(false), 0.5f);
    EXPECT_FALSE(ui.GetCounter().IsDirty());
  }
}

// ---- the kinds ----

TEST_F(CounterUITest, TheFactoryMakesBothCounterKindsInAnyCase) {
  hom::HOMMinigameUIFactory factory;
  hom::RegisterCounterUI(factory);
  hom::RegisterFindListCounterUI(factory);
  const struct {
    const char* kind;
    bool findList;
  } cases[] = {{"ui_counter", false}, {"UI_Counter", false}, {"ui_ho_counter", true}, {"UI_HO_COUNTER", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The factory returns the base type, so the casts below tell the kinds apart; the find-list
    // kind must not also pass as the generic one.
    std::unique_ptr<hom::HOMMinigameUIBase> made = factory.Create(c.kind, &room_, panel_.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->HasFindList(), c.findList);
    EXPECT_EQ(dynamic_cast<hom::HOMHOCounterUI*>(made.get()) != nullptr, c.findList);
    EXPECT_EQ(dynamic_cast<hom::HOMGenCounterUI*>(made.get()) != nullptr, !c.findList);
    // Either kind shows the game's progress on its counter once set up.
    Bar().SetProgress(0.0f, true);
    // The bar outlives each round and would still stand at 0.5 from the last one, hence the return
    // to 0 first. The move empties the pointer, so the checks on the kind come before it.
    Link(std::move(made), "", 1, 2);
    EXPECT_FLOAT_EQ(Bar().GetProgress(true), 0.5f);
  }
}

}  // namespace
