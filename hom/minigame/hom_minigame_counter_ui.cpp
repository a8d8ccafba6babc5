/*
 * Finds the widgets that display a mini-game's progress and writes the game's numbers into them.
 * Setup collects them through AddCounterWidget and draws the first value at once; later changes
 * set a dirty flag, which UpdateIfDirty turns into a Refresh when nothing is busy. Refresh reads
 * the progress from the game, and SetValue picks the form by the first live widget: a ratio for
 * bars, sliders and dials, decimal digits for rollers. Without an owner and widgets from Setup,
 * the later calls show nothing.
 */
#include "hom/minigame/hom_minigame_counter_ui.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "core/log.h"
#include "core/meta_factory.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/transitions/hom_transition_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_dial_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_roller_widget.h"
#include "ui/widgets/ui_slider.h"

namespace hom {

namespace {

constexpr const char* kDefaultCounterWidgetName = "minigame_counter";

// Where the trailing number of a roller's name starts, never before its second character;
// npos when the name does not end in digits.
size_t CounterRollerNumberStart(const std::string& name) {
  // Walks back over the digits: "dial12" gives 4, so the stem is "dial" and the number 12.
  // Stopping at index 1 keeps the stem non-empty, so a name of just "7" gives npos.
  size_t start = name.size();
  while (start > 1 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  return start < name.size() ? start : std::string::npos;
}

}  // namespace

void HOMMinigameCounterUI::Setup(HOMMinigameUIBase* owner) {
  owner_ = owner;
  // Setup can run repeatedly, so the old references go first; otherwise the same widgets would be
  // listed twice.
  widgets_.clear();
  ui::UIWidget* panel = owner ? owner->GetPanel() : nullptr;
  if (!panel) return;
  const HOMMinigameBase* game = owner->GetMinigame();
  const std::string name =
      game ? game->GetParamString("CounterWidget", kDefaultCounterWidgetName) : kDefaultCounterWidgetName;
  // A named widget that is itself a counter wins, and its roller row is continued in the panel.
  // Otherwise its children are tried in order until one is a counter, with the named widget as the
  // parent.
  if (ui::UIWidget* named = panel->FindWidget(name); named && !AddCounterWidget(panel, named)) {
    std::vector<ui::UIWidget*> children;
    named->GetChildren(children);
    for (ui::UIWidget* child : children) {
      if (AddCounterWidget(named, child)) break;
    }
  }
  if (widgets_.empty()) {
    LOG_WARNING("Could not find any counters in panel '" << panel->GetName() << "' to setup!!");
    return;
  }
  Refresh(true);
}

void HOMMinigameCounterUI::UpdateIfDirty() {
  // While something is busy the flag stays set, so the change is not lost, and several changes in
  // that time end in one refresh.
  if (!dirty_ || !CanRefresh()) return;
  dirty_ = false;
  Refresh(false);
}

bool HOMMinigameCounterUI::AddCounterWidget(ui::UIWidget* parent, ui::UIWidget* widget) {
  if (!widget) return false;
  switch (widget->GetType()) {
    case ui::UIWidget::kKindProgress:
    case ui::UIWidget::kKindDial:
      widgets_.emplace_back(widget);
      return true;
    case ui::UIWidget::kKindSlider:
    case ui::UIWidget::kKindVerSlider:
      // The player must not drag a slider that only shows the game's progress.
      static_cast<ui::UISliderBase*>(widget)->SetEnableInput(false);
      widgets_.emplace_back(widget);
      return true;
    case ui::UIWidget::kKindRoller:
      AddRollerSeries(parent, widget);
      return true;
    default:
      return false;
  }
}

void HOMMinigameCounterUI::AddRollerSeries(ui::UIWidget* parent, ui::UIWidget* roller) {
  widgets_.emplace_back(roller);
  const std::string& name = roller->GetName();
  const size_t start = CounterRollerNumberStart(name);
  if (start == std::string::npos || !parent) return;
  int number = 0;
  const char* end = name.data() + name.size();
  // A number too large for an int names no row.
  if (std::from_chars(name.data() + start, end, number).ptr != end) return;
  const std::string stem = name.substr(0, start);
  // The row ends at the first missing number: starting at "dial1" with "dial2" and "dial4" present
  // adds only "dial2". The bound keeps the increment from overflowing.
  while (number < INT_MAX) {
    ++number;
    ui::UIWidget* next = parent->FindRoller(stem + std::to_string(number));
    if (!next) break;
    widgets_.emplace_back(next);
  }
}

void HOMMinigameCounterUI::Refresh(bool immediate) {
  HOMMinigameBase* game = owner_ ? owner_->GetMinigame() : nullptr;
  if (widgets_.empty() || !game) return;
  int current = 0;
  int total = 0;
  game->GetProgress(&current, &total);
  SetValue(current, total, immediate);
}

void HOMMinigameCounterUI::SetValue(int current, int total, bool immediate) {
  const std::vector<ui::UIWidget*> widgets = GetWidgets();
  if (widgets.empty()) return;
  // 3 of 12 gives 0.25. The ratio is not clamped here, so a current above the total gives more
  // than 1.
  const float ratio = total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f;
  ui::UIWidget* first = widgets.front();
  switch (first->GetType()) {
    case ui::UIWidget::kKindProgress:
      static_cast<ui::UIProgress*>(first)->SetProgress(ratio, immediate);
      break;
    case ui::UIWidget::kKindSlider:
    case ui::UIWidget::kKindVerSlider:
      static_cast<ui::UISliderBase*>(first)->SetValue(ratio);
      break;
    case ui::UIWidget::kKindDial:
      static_cast<ui::UIDialWidget*>(first)->SetValue(ratio, immediate);
      break;
    case ui::UIWidget::kKindRoller:
      ShowDigits(current, immediate);
      break;
    default:
      break;
  }
}

void HOMMinigameCounterUI::ShowDigits(int current, bool immediate) {
  const std::vector<ui::UIWidget*> rollers = GetWidgets();
  // A negative count has no digits to show: the rollers show 0.
  int rest = std::max(current, 0);
  // Going from the last roller backwards puts the units there: 47 on three rollers sets 7, 4, then
  // 0, while 1234 shows as 234.
  for (auto it = rollers.rbegin(); it != rollers.rend(); ++it) {
    if ((*it)->GetType() != ui::UIWidget::kKindRoller) continue;
    static_cast<ui::UIRollerWidget*>(*it)->SetIndex(rest % 10, immediate);
    rest /= 10;
  }
}

bool HOMMinigameCounterUI::CanRefresh() const {
  if (!owner_ || owner_->IsBusy()) return false;
  const HOMMinigameBase* game = owner_->GetMinigame();
  if (game && game->IsBusy()) return false;
  return !HOMItemTransitionManager::Instance().HasActive();
}

std::vector<ui::UIWidget*> HOMMinigameCounterUI::GetWidgets() const { return ui::LiveTargets(widgets_); }

void RegisterCounterUI(HOMMinigameUIFactory& factory) {
  using CounterUIMaker = num::MetaFactory2<HOMMinigameUIBase, HOMRoom*, ui::UIWidget*>;
  factory.Register("ui_counter", &CounterUIMaker::Make<HOMGenCounterUI>, false);
}

}  // namespace hom
