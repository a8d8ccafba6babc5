/*
 * Keeps a mini-game UI's links and screen rectangle, and updates and draws the extra panels it has
 * adopted until they are handed back.
 */
#include "hom/minigame/hom_minigame_ui.h"

#include <utility>

#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {

HOMMinigameUIBase::HOMMinigameUIBase(HOMRoom* room, ui::UIWidget* panel) : room_(room), panel_(panel) {}

// Extra panels still held here are deleted with the UI, so Release must run first if the UI
// manager is to get them back.
HOMMinigameUIBase::~HOMMinigameUIBase() = default;

void HOMMinigameUIBase::Release() {
  // Moved to a local first, so extraWidgets_ is already empty should handing a panel over lead
  // back into this object.
  std::vector<std::unique_ptr<ui::UIWidget>> widgets = std::move(extraWidgets_);
  extraWidgets_.clear();
  for (auto& widget : widgets) {
    widget->SetVisible(false);
    widget->SetActive(false);
    ui::UIManager::Instance().AddPanel(std::move(widget));
  }
}

void HOMMinigameUIBase::Update(float dt) {
  for (const auto& widget : extraWidgets_) widget->Update(dt);
}

void HOMMinigameUIBase::Render() {
  for (const auto& widget : extraWidgets_) widget->Render(false);
}

void HOMMinigameUIBase::GetRect(Vec2* min, Vec2* max) const {
  if (min) *min = rectMin_;
  if (max) *max = rectMax_;
}

void HOMMinigameUIBase::SetRect(const Vec2& min, const Vec2& max) {
  rectMin_ = min;
  rectMax_ = max;
}

void HOMMinigameUIBase::AddExtraWidget(std::unique_ptr<ui::UIWidget> widget) {
  if (widget) extraWidgets_.push_back(std::move(widget));
}

}  // namespace hom
