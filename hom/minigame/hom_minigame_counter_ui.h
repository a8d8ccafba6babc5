#pragma once

#include <vector>

#include "hom/minigame/hom_minigame_genui.h"
#include "ui/widget_ref.h"

namespace hom {

class HOMItem;
class HOMMinigameUIFactory;

// Shows a mini-game's progress on the counter widgets of its panel: a progress bar, a slider, a
// dial, or a row of digit rollers (the first holds the most significant digit). The widget is the
// one the game's "CounterWidget" parameter names ("minigame_counter" by default), or else its
// first child that is a counter. All widgets of one counter are of the first one's kind, which
// decides how the value shows.
//
// Ownership: the owner UI owns this part and outlives it; the widgets belong to the panel and are
// held weakly. Main thread only.
class HOMMinigameCounterUI {
 public:
  HOMMinigameCounterUI() = default;
  virtual ~HOMMinigameCounterUI() = default;
  HOMMinigameCounterUI(const HOMMinigameCounterUI&) = delete;
  HOMMinigameCounterUI& operator=(const HOMMinigameCounterUI&) = delete;

  // Finds the counter widgets in the owner's panel and shows the game's progress at once; called
  // after every Setup of the owner.
  virtual void Setup(HOMMinigameUIBase* owner);
  // Shows the progress, animated, when it changed and CanRefresh allows; then it is shown.
  virtual void UpdateIfDirty();
  // True when the widget is a counter widget and was added (a roller with the rest of its row,
  // the later ones looked up in the parent).
  virtual bool AddCounterWidget(ui::UIWidget* parent, ui::UIWidget* widget);
  // Shows the owner game's progress.
  virtual void Refresh(bool immediate);
  // The ratio current ÷ total (0 for a total of 0), or on rollers the digits of current.
  virtual void SetValue(int current, int total, bool immediate);
  // Neither the owner UI nor its game is busy and no item transition runs.
  virtual bool CanRefresh() const;

  // The owner's progress changed; the next UpdateIfDirty shows it.
  void SetDirty() { dirty_ = true; }
  bool IsDirty() const { return dirty_; }
  // The counter widgets still alive, in the order found.
  std::vector<ui::UIWidget*> GetWidgets() const;

 private:
  // Appends the roller and the rollers numbered after it ("dial1", "dial2", …).
  void AddRollerSeries(ui::UIWidget* parent, ui::UIWidget* roller);
  void ShowDigits(int current, bool immediate);

  HOMMinigameUIBase* owner_ = nullptr;
  std::vector<ui::WidgetRef> widgets_;
  bool dirty_ = false;
};

// A UI kind with a counter as its second part: Setup sets the counter up after the UI, each item
// judged right or wrong marks the counter dirty, and Update shows the new progress once nothing
// is busy any more. The part is made after the UI and destroyed before it.
template <typename UI>
class HOMCounterUI : public UI {
 public:
  using UI::UI;

  void Setup() override {
    UI::Setup();
    counter_.Setup(this);
  }
  void Update(float dt) override {
    UI::Update(dt);
    counter_.UpdateIfDirty();
  }
  void OnItemCorrect(HOMItem* item) override {
    UI::OnItemCorrect(item);
    counter_.SetDirty();
  }
  void OnItemWrong(HOMItem* item) override {
    UI::OnItemWrong(item);
    counter_.SetDirty();
  }

  HOMMinigameCounterUI& GetCounter() { return counter_; }

 private:
  HOMMinigameCounterUI counter_;
};

// "ui_counter": the generic UI with a counter.
class HOMGenCounterUI : public HOMCounterUI<HOMGenUI> {
 public:
  using HOMCounterUI::HOMCounterUI;
};

// Puts "ui_counter" into the factory (a kind already there stays).
void RegisterCounterUI(HOMMinigameUIFactory& factory);

}  // namespace hom
