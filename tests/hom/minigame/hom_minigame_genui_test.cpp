// The generic mini-game UI, its skip timer and the UI-kind factory: the standard widgets, the
// buttons and what a click does to the game, the timer that frees the skip button and the time
// kept in the profile's string data.
#include "hom/minigame/hom_minigame_genui.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

#include "app/save/gen_string_data.h"
#include "hom/minigame/hom_minigame_genui2.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/save/hom_game_rms.h"
#include "tests/hom/minigame/hom_minigame_probe.h"
#include "tests/support/keyword_store.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace minigame_probe {
namespace {

// The probe skip-timer UI: key "skip", 30 s.
class ProbeTimerUI : public hom::HOMGenUI2 {
 public:
  using HOMGenUI2::HOMGenUI2;
  // SkipTimerTest reads and writes the stored timer under this same "skip" key, so the two must
  // change together.
  void GetSkipSaveKey(std::string* key) const override { *key = "skip"; }
  void GetSkipFXName(std::string* name) const override { *name = ""; }
  // Seconds a fresh timer runs. The sums in the skip-timer tests start from this number, for
  // example 30 - 17.5 = 12.5 left on leaving.
  float GetSkipDelay() const override { return 30.0f; }
};

// A game whose exit the test decides.
class ExitProbeGame : public ProbeMinigame {
 public:
  using ProbeMinigame::ProbeMinigame;
  // Keeps the argument of each call, so a test can tell both how often the exit was asked for and
  // with which flag, whatever the answer was.
  bool CanExit(bool skipEffects) override {
    exitAsked.push_back(skipEffects);
    return allowExit;
  }
  // Leaves both int outputs unwritten; the returned fraction is the whole answer.
  float GetProgress(int*, int*) const override { return progress; }
  void ResetGame(int flag) override { resets.push_back(flag); }
  bool allowExit = true;
  float progress = 0.0f;
  std::vector<bool> exitAsked;
  std::vector<int> resets;
};

// A generic UI noting its reset hook.
class ResetNotingUI : public hom::HOMGenUI {
 public:
  using HOMGenUI::HOMGenUI;
  void OnReset() override { ++resetHooks; }
  int resetHooks = 0;
};

// Options that ask before a skip.
class ConfirmingOptions : public hom::HOMSysOpt {
 public:
  bool ConfirmsSkip() override { return true; }
};

class GenUITest : public MinigameBaseTest {
 protected:
  GenUITest() {
    panel_ = std::make_unique<ui::UIWidget>(nullptr, "mg_panel");
    for (const char* name : {"Minigame_Close", "minigame_skip", "minigame_reset", "panel_minigame"}) {
      panel_->AddChild(new ui::UIWidget(nullptr, name));
    }
    auto* area = new ui::UIWidget(nullptr, "active_area");
    panel_->AddChild(area);
    // Position (0.1, 0.2) plus size (0.5, 0.4) gives the far corner (0.6, 0.6) that the setup test
    // expects from GetRect.
    area->SetAbsolutePos(Vec2(0.1f, 0.2f));
    area->SetSize(Vec2(0.5f, 0.4f));
    panel_->AddChild(new ui::UIProgress(nullptr, "minigame_progress"));
    game_ = std::make_unique<ExitProbeGame>(&room_, &journal_);
    game_->Setup(&record_);
  }
  // The unchecked cast holds as long as game_ is given nothing but an ExitProbeGame, which also
  // goes for a test that replaces the game.
  ExitProbeGame& Game() { return static_cast<ExitProbeGame&>(*game_); }
  template <typename UI>
  std::unique_ptr<UI> Link(std::unique_ptr<UI> ui) {
    // The game is linked before the panel is loaded. Setup is left to the test, which can still
    // change the game's answers before the buttons are bound.
    ui->SetMinigame(game_.get());
    ui->LoadPanel();
    return ui;
  }
  static void Click(ui::UIWidget* button) { button->FireEvent(ui::UIWidget::kEventLmbRelease); }

  hom::HOMSysOpt options_;
  std::unique_ptr<ui::UIWidget> panel_;
};

TEST_F(GenUITest, FactoryBuildsTheGenericKindsInAnyCaseAndKeepsTheFirstCreator) {
  hom::HOMMinigameUIFactory& factory = hom::HOMMinigameUIFactory::Instance();
  factory.RegisterFrameworkKinds();
  for (const char* kind : {"default", "UI_Generic"}) {
    std::unique_ptr<hom::HOMMinigameUIBase> made = factory.Create(kind, nullptr, panel_.get());
    ASSERT_NE(made, nullptr) << kind;
    auto* generic = dynamic_cast<hom::HOMGenUI*>(made.get());
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(made->GetKindName(), kind);
    EXPECT_NE(generic->GetCloseButton(), nullptr) << "LoadPanel ran";
  }
  EXPECT_EQ(factory.Create("ui_nothing", nullptr, nullptr), nullptr);
  const auto timer = [](hom::HOMRoom* room, ui::UIWidget* panel) -> hom::HOMMinigameUIBase* {
    return new ProbeTimerUI(room, panel);
  };
  // With false the creator already there stays, so "default" still builds the generic UI; the same
  // call with true replaces it.
  factory.Register("default", timer, false);
  EXPECT_EQ(dynamic_cast<ProbeTimerUI*>(factory.Create("default", nullptr, nullptr).get()), nullptr);
  factory.Register("default", timer, true);
  EXPECT_NE(dynamic_cast<ProbeTimerUI*>(factory.Create("default", nullptr, nullptr).get()), nullptr);
  // The factory is a singleton that outlives this test. Emptying it drops the probe creator too,
  // so a later user has to register its kinds again.
  factory.Reset();
  EXPECT_EQ(factory.Create("default", nullptr, nullptr), nullptr);
}

TEST_F(GenUITest, SetupBindsTheButtonsOnceAndTakesTheActiveArea) {
  // Both passes share one panel. The Release at the end of the first pass has to take the
  // callbacks off the widgets, or the second would start with them bound.
  for (bool resettable : {false, true}) {
    SCOPED_TRACE(resettable);
    Game().resettable = resettable;
    auto ui = Link(std::make_unique<hom::HOMGenUI>(nullptr, panel_.get()));
    ui->Setup();
    ui->Setup();
    EXPECT_TRUE(ui->GetCloseButton()->HasEventCallback(ui::UIWidget::kEventLmbRelease));
    EXPECT_TRUE(ui->GetSkipButton()->HasEventCallback(ui::UIWidget::kEventLmbRelease));
    EXPECT_EQ(ui->GetResetButton()->HasEventCallback(ui::UIWidget::kEventLmbRelease), resettable);
    EXPECT_EQ(ui->GetResetButton()->IsVisible(), resettable);
    Vec2 min, max;
    ui->GetRect(&min, &max);
    EXPECT_FLOAT_EQ(min.x, 0.1f);
    EXPECT_FLOAT_EQ(min.y, 0.2f);
    EXPECT_FLOAT_EQ(max.x, 0.6f);
    EXPECT_FLOAT_EQ(max.y, 0.6f);
    // Two setups, one click: the close runs once.
    Game().exitAsked.clear();
    Click(ui->GetCloseButton());
    // A single entry means a single call although Setup ran twice; true is the flag a close click
    // hands to CanExit.
    EXPECT_EQ(Game().exitAsked, std::vector<bool>{true});
    ui->LockButtons(true);
    EXPECT_FALSE(ui->GetCloseButton()->IsActive());
    EXPECT_FALSE(ui->GetSkipButton()->IsActive());
    // Locking covers close and skip but leaves the reset button active, in the pass where it is
    // hidden as well.
    EXPECT_TRUE(ui->GetResetButton()->IsActive());
    ui->Release();
    EXPECT_FALSE(ui->GetCloseButton()->HasEventCallback(ui::UIWidget::kEventLmbRelease));
  }
}

TEST_F(GenUITest, APanelWithoutWidgetsOrNoPanelGivesAUIWithoutThoseFeatures) {
  ui::UIWidget bare(nullptr, "bare");
  // The cast gives both list entries the same type; a plain nullptr beside &bare would leave the
  // loop's list without one.
  for (ui::UIWidget* panel : {&bare, static_cast<ui::UIWidget*>(nullptr)}) {
    auto ui = Link(std::make_unique<hom::HOMGenUI>(nullptr, panel));
    ui->Setup();
    ui->LockButtons(false);
    ui->RefreshProgress();
    ui->Release();
    EXPECT_EQ(ui->GetCloseButton(), nullptr);
    EXPECT_EQ(ui->GetProgressBar(), nullptr);
  }
  // A missing widget or panel counts as a normal layout, so none of the calls above may log a
  // line.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(GenUITest, CloseAsksTheGameAndRequestsTheExitOnlyWhenAllowed) {
  auto ui = Link(std::make_unique<hom::HOMGenUI>(nullptr, panel_.get()));
  ui->Setup();
  Game().allowExit = false;
  ui->OnCloseClicked();
  EXPECT_FALSE(Game().IsSkipRequested());
  Game().allowExit = true;
  ui->OnCloseClicked();
  EXPECT_TRUE(Game().IsSkipRequested());
}

TEST_F(GenUITest, SkipWinsAFastSkipGameAndSkipsAnyOther) {
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast);
    // Changed before the new game is built, because the game gets the record in its Setup.
    record_.FastSkip = fast;
    game_ = std::make_unique<ExitProbeGame>(&room_, &journal_);
    game_->Setup(&record_);
    auto ui = Link(std::make_unique<hom::HOMGenUI>(nullptr, panel_.get()));
    ui->Setup();
    ui->OnSkipClicked();
    EXPECT_TRUE(game_->IsEndedEarly());
    EXPECT_EQ(game_->IsWon(), fast);
  }
}

TEST_F(GenUITest, ResetRunsTheHookThenResetsOnlyAGameThatCanResetNow) {
  auto ui = Link(std::make_unique<ResetNotingUI>(nullptr, panel_.get()));
  Game().resettable = false;
  ui->OnResetClicked();
  EXPECT_EQ(ui->resetHooks, 0);
  EXPECT_TRUE(Game().resets.empty());
  Game().resettable = true;
  ui->OnResetClicked();
  EXPECT_EQ(ui->resetHooks, 1);
  EXPECT_EQ(Game().resets, std::vector<int>{0});
  // The game can still be reset in principle, but a requested skip stops the click before the
  // hook. Neither this click nor the one after the failed setup moves a count.
  Game().RequestSkip();
  ui->OnResetClicked();
  Game().SetSetupFailed();
  ui->OnResetClicked();
  EXPECT_EQ(ui->resetHooks, 1);
  EXPECT_EQ(Game().resets.size(), 1u);
}

TEST_F(GenUITest, AConfirmedSkipWaitsForTheAnswer) {
  // It is handed to nobody: constructing it is what puts its answers in force in place of those of
  // options_.
  ConfirmingOptions confirming;
  auto ui = Link(std::make_unique<hom::HOMGenUI>(nullptr, panel_.get()));
  ui->Setup();
  ui->OnSkipClicked();
  EXPECT_FALSE(game_->IsEndedEarly());
}

TEST_F(GenUITest, TheBarMovesTowardsTheGamesProgressAfterEachItemAndEachRefresh) {
  auto ui = Link(std::make_unique<hom::HOMGenUI>(nullptr, panel_.get()));
  ui->Setup();
  enum class Told { kCorrect, kWrong, kRefresh };
  // Each row has its own progress value, so a path that fails to move the bar shows the previous
  // row's number and the check fails.
  const struct {
    Told told;
    float progress;
  } cases[] = {{Told::kCorrect, 0.25f}, {Told::kWrong, 0.5f}, {Told::kRefresh, 0.75f}};
  for (const auto& c : cases) {
    Game().progress = c.progress;
    switch (c.told) {
      case Told::kCorrect: ui->OnItemCorrect(nullptr); break;
      case Told::kWrong: ui->OnItemWrong(nullptr); break;
      case Told::kRefresh: ui->RefreshNoList(); break;
    }
    EXPECT_FLOAT_EQ(ui->GetProgressBar()->GetProgress(false), c.progress);
  }
}

// ---- skip timer ----

class SkipTimerTest : public GenUITest {
 protected:
  std::string Stored() {
    std::string text;
    // The text stays empty when nothing is stored, which is why the tests compare with "" to see
    // that no timer is kept.
    keywords_.Store().GetStringData().GetString("skip", "lockbox", text, nullptr, nullptr, 2);
    return text;
  }
  void Store(const std::string& text) { keywords_.Store().GetStringData().SetString("skip", "lockbox", text); }
  ScopedKeywordStore keywords_;
};

TEST_F(SkipTimerTest, TheSkipButtonWaitsForTheTimerAndOneMoreUpdate) {
  auto ui = Link(std::make_unique<ProbeTimerUI>(nullptr, panel_.get()));
  ui->Setup();
  EXPECT_FALSE(ui->GetSkipButton()->IsActive());
  // 30 - 29 leaves 1 s. The next update takes 1.5 s and ends the timer but does not free the
  // button yet; the one after it does so, even with zero seconds passed.
  ui->Update(29.0f);
  EXPECT_FALSE(ui->GetSkipButton()->IsActive());
  ui->Update(1.5f);
  EXPECT_TRUE(ui->GetSkipTimer().IsDone());
  EXPECT_FALSE(ui->GetSkipButton()->IsActive());
  ui->Update(0.0f);
  EXPECT_TRUE(ui->GetSkipButton()->IsActive());
  // Finishing the game only takes effect on the button in the next Update, which switches it off
  // again though the timer is done.
  ui->OnGameFinished();
  ui->Update(0.1f);
  EXPECT_FALSE(ui->GetSkipButton()->IsActive());
}

TEST_F(SkipTimerTest, AResetKeepsTheRunningTimerThroughTheNextSetup) {
  auto ui = Link(std::make_unique<ProbeTimerUI>(nullptr, panel_.get()));
  ui->Setup();
  ui->Update(10.0f);
  // OnReset saves the running timer from one Setup only: 30 - 10 = 20 survives the first, and the
  // second starts a fresh 30.
  ui->OnReset();
  ui->Setup();
  EXPECT_FLOAT_EQ(ui->GetSkipTimer().remaining, 20.0f);
  ui->Setup();
  EXPECT_FLOAT_EQ(ui->GetSkipTimer().remaining, 30.0f);
}

TEST_F(SkipTimerTest, LeavingKeepsTheTimeLeftWithAPointInAnyLocale) {
  // Copied into a string at once, since a later setlocale call may overwrite the text behind the
  // returned pointer.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // Returns null and changes nothing where that locale is not installed. The test then still runs,
  // and the failure message tells which case it was.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  auto ui = Link(std::make_unique<ProbeTimerUI>(nullptr, panel_.get()));
  ui->Setup();
  ui->Update(17.5f);
  ui->Release();
  // Put back before the second UI loads, so writing happens under the comma locale and reading
  // under the original one.
  std::setlocale(LC_NUMERIC, before.c_str());
  // Time left, a bar, then the full duration, each with six decimals: 30 - 17.5 = 12.5.
  EXPECT_EQ(Stored(), "12.500000|30.000000") << "comma locale: " << comma;
  auto next = Link(std::make_unique<ProbeTimerUI>(nullptr, panel_.get()));
  next->Setup();
  EXPECT_FLOAT_EQ(next->GetSkipTimer().remaining, 12.5f);
  EXPECT_FLOAT_EQ(next->GetSkipTimer().duration, 30.0f);
  // Setup takes the entry out of the store when it resumes the timer, so the same time cannot be
  // resumed twice.
  EXPECT_EQ(Stored(), "");
}

TEST_F(SkipTimerTest, NothingIsKeptForAGameThatEndedEarly) {
  auto ui = Link(std::make_unique<ProbeTimerUI>(nullptr, panel_.get()));
  ui->Setup();
  ui->Update(5.0f);
  // Without this the Release below would store the 25 s that are left.
  game_->SkipGame();
  ui->Release();
  EXPECT_EQ(Stored(), "");
}

TEST_F(SkipTimerTest, ABadStoredTimerIsDroppedAndTheDelayRuns) {
  // Not-a-number in either field, a duration of zero or less, or a field count other than two
  // brings back the full 30 s. The "soon" row differs: its first field reads as 0 and its duration
  // is valid, so it is accepted as a timer that has already run out. "7.25|20" shows that a stored
  // duration wins over the 30 of GetSkipDelay.
  const struct {
    const char* stored;
    float remaining;
    float duration;
  } cases[] = {
      {"nan|30", 30.0f, 30.0f},       {"5|nan", 30.0f, 30.0f},  {"5|0", 30.0f, 30.0f},
      {"5|-2", 30.0f, 30.0f},         {"5", 30.0f, 30.0f},      {"1|2|3", 30.0f, 30.0f},
      {"soon|20.000000", 0.0f, 20.0f}, {"7.25|20", 7.25f, 20.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Store(c.stored);
    auto ui = Link(std::make_unique<ProbeTimerUI>(nullptr, panel_.get()));
    ui->Setup();
    EXPECT_FLOAT_EQ(ui->GetSkipTimer().remaining, c.remaining);
    EXPECT_FLOAT_EQ(ui->GetSkipTimer().duration, c.duration);
    // The entry is removed whether it was accepted or rejected.
    EXPECT_EQ(Stored(), "");
  }
}

}  // namespace
}  // namespace minigame_probe
