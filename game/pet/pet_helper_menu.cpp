/*
 * Keeps a two-level list and shows a window of it on a fixed row of item widgets. menuMode_ says
 * which list is current, menus_ or actions_, and offset_ is the entry on the first item. A click
 * handler changes these and then calls Refresh, which redraws the items, arrows and back button
 * from them. For a first opening, Attach comes before SetRoot, then CollectMenus and Build, then
 * Refresh. Leaving takes several frames: the exit handler starts the slide and Update closes the
 * menu when it ends.
 */
#include "game/pet/pet_helper_menu.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/log.h"
#include "core/vec.h"
#include "game/pet/pet.h"
#include "game/pet/pet_action.h"
#include "game/pet/pet_data.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_mover.h"

namespace pet {

// ---- PetViewWidget ----

PetViewWidget::PetViewWidget(ui::UIWidget* parent, const std::string& name) : UIWidget(parent, name) {}

// The pet's own position is overwritten on each drawn frame, so it follows the panel while that
// slides. A parent at (0.2, 0.3) of size (0.4, 0.2) puts the pet at (0.4, 0.4).
bool PetViewWidget::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  const ui::UIWidget* parent = GetParent();
  if (!pet || !parent) return true;
  const Vec2 centre = parent->GetAbsolutePos() + parent->GetSize() * 0.5f;
  pet->position = centre;
  pet->GetBiped().origin = centre;
  pet->Render(Vec2(0.0f, 0.0f), scale);
  return true;
}

// ---- PetHelperMenu ----

PetHelperMenu::PetHelperMenu() = default;

PetHelperMenu::~PetHelperMenu() {
  // The panel stays with the UI: its clicks must not reach a deleted menu, nor its view a
  // deleted pet.
  for (const ui::WidgetRef& ref : hooked_) {
    if (ui::UIWidget* widget = ref.Get()) widget->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
  }
  if (PetViewWidget* view = view_.Get()) view->pet = nullptr;
}

// SetRoot and Build must follow: the root is dropped here, and Build is what hands the new pet to
// the view.
void PetHelperMenu::Attach(Pet* pet) {
  pet_ = pet;
  root_.Reset();
}

void PetHelperMenu::Update(float /*dt*/) {
  if (!closing_) return;
  const ui::UIWidget* root = root_.Get();
  // A root that no longer exists counts as a finished slide, so the menu still closes.
  if (root && root->IsAnimating()) return;
  closing_ = false;
  Close();
}

void PetHelperMenu::CollectMenus() {
  for (const auto& [hash, action] : PetActionData::Instance().Records()) {
    // Actions with the menus "a", "", "a" and "b" give two entries.
    if (action->menu.empty() || menus_.HasEntry(action->menu)) continue;
    menus_.Insert(action->menu, std::make_unique<std::string>(action->menu));
  }
}

// Clearing first means an empty name or a missing pet leaves an empty list, not the previous
// menu's actions. The level and the offset are the caller's to set.
void PetHelperMenu::SelectMenu(const std::string& name) {
  actions_.clear();
  if (pet_ && !name.empty()) pet_->GetMenuActions(name, actions_);
}

// May run again on the same panel. A widget the panel lacks gives null, which Hook ignores, so
// arrows and buttons are optional.
void PetHelperMenu::Build() {
  ui::UIWidget* root = root_.Get();
  if (!root) return;
  if (PetViewWidget* view = FindOrMakeView(*root)) {
    view->pet = pet_;
    Hook(view, &PetHelperMenu::OnPetReleased);
  }
  if (ui::UIWidget* text = root->FindWidget(kNameText)) {
    if (pet_ && pet_->GetType()) text->SetText(pet_->GetType()->name);
  }
  arrowLeft_ = root->FindWidget(kArrowLeft);
  Hook(arrowLeft_.Get(), &PetHelperMenu::OnPrevReleased);
  arrowRight_ = root->FindWidget(kArrowRight);
  Hook(arrowRight_.Get(), &PetHelperMenu::OnNextReleased);
  Hook(root->FindWidget(kExitButton), &PetHelperMenu::OnExitReleased);
  backButton_ = root->FindWidget(kBackButton);
  Hook(backButton_.Get(), &PetHelperMenu::OnBackReleased);
  if (!items_.empty()) return;
  // Numbers start at 1 and the first gap ends the search: with items 1, 2 and 4 in the panel, two
  // are taken. Index 0 in items_ is therefore "radial_item1".
  for (int number = 1;; ++number) {
    ui::UIWidget* item = root->FindWidgetF(kItemPattern, number);
    if (!item) break;
    items_.emplace_back(item);
    Hook(item, &PetHelperMenu::OnItemReleased);
  }
}

PetViewWidget* PetHelperMenu::FindOrMakeView(ui::UIWidget& root) {
  // The view an earlier Build made in this panel.
  if (PetViewWidget* made = view_.Get()) {
    // Walking up the parents proves that the view sits in this panel; one made in an earlier panel
    // is not reused.
    for (const ui::UIWidget* widget = made; widget; widget = widget->GetParent()) {
      if (widget == &root) return made;
    }
  }
  // A widget of the view's name that is no pet view (a panel's own) is left alone.
  if (auto* view = dynamic_cast<PetViewWidget*>(root.FindWidget(kViewName))) {
    view_ = view;
    return view;
  }
  ui::UIWidget* background = root.FindWidget(kPetBackground);
  if (!background) {
    LOG_ERROR("The pet helper panel " << root.GetName() << " has no " << kPetBackground << " for the pet view");
    return nullptr;
  }
  auto view = std::make_unique<PetViewWidget>(background, kViewName);
  view->Init(kViewName, Vec2(0.0f, 0.0f), background->GetSize());
  // The view lies over the background: the pet is drawn at its centre and clicked there.
  view->SetAbsolutePos(background->GetAbsolutePos());
  // The unique_ptr keeps the view until the background has accepted it, so a refusal deletes it on
  // return. After success, release leaves it to the panel, and view_ merely refers to it.
  if (!background->AddChild(view.get())) {
    LOG_ERROR("The pet helper panel " << root.GetName() << " cannot take the pet view under " << kPetBackground);
    return nullptr;
  }
  view_ = view.get();
  return view.release();
}

// A widget is listed once however often Build runs, but its callback is set each time.
void PetHelperMenu::Hook(ui::UIWidget* widget, void (PetHelperMenu::*handler)(int, ui::UIWidget*)) {
  if (!widget) return;
  const bool known = std::any_of(hooked_.begin(), hooked_.end(),
                                 [widget](const ui::WidgetRef& ref) { return ref.Get() == widget; });
  if (!known) hooked_.emplace_back(widget);
  // The callback holds a bare this, so each widget given one must be in hooked_ for the destructor
  // to reach it.
  widget->SetEventCallback(ui::UIWidget::kEventLmbRelease,
                           [this, handler](int event, ui::UIWidget* fired) { (this->*handler)(event, fired); });
}

size_t PetHelperMenu::GetEntryCount() const { return menuMode_ ? menus_.Count() : actions_.size(); }

// The sizes are compared before subtracting because an unsigned difference would wrap. Ten entries
// on eight items give 2; five entries give 0.
int PetHelperMenu::GetLastOffset() const {
  const size_t entries = GetEntryCount();
  return entries > items_.size() ? static_cast<int>(entries - items_.size()) : 0;
}

// With ten entries on eight items the offset stays within 0..2, so an arrow handler may ask for -1
// or 3 and nothing moves.
void PetHelperMenu::SetOffset(int offset) { offset_ = std::clamp(offset, 0, GetLastOffset()); }

// Walks the set in the same order as GetMenuNames; otherwise a click would open a different menu
// from the one its item shows.
std::string PetHelperMenu::GetMenuName(size_t k) const {
  size_t index = 0;
  for (const auto& [hash, name] : menus_) {
    if (index++ == k) return *name;
  }
  return std::string();
}

std::vector<std::string> PetHelperMenu::GetMenuNames() const {
  std::vector<std::string> names;
  for (const auto& [hash, name] : menus_) names.push_back(*name);
  return names;
}

int PetHelperMenu::FindItem(const ui::UIWidget* widget) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    // The null test matters because an item whose widget is gone also yields null and would match
    // a null argument.
    if (widget && items_[i].Get() == widget) return static_cast<int>(i);
  }
  return -1;
}

// Must follow a change of level, list or offset, as nothing else updates the items. The offset is
// used as it is, without clamping.
void PetHelperMenu::Refresh() {
  const size_t total = GetEntryCount();
  const std::vector<std::string> names = menuMode_ ? GetMenuNames() : std::vector<std::string>();
  for (size_t i = 0; i < items_.size(); ++i) {
    ui::UIWidget* item = items_[i].Get();
    if (!item) continue;
    // With offset 2, the first item shows entry 2 and the third shows entry 4.
    const size_t k = static_cast<size_t>(offset_) + i;
    const bool shown = k < total;
    item->SetActive(shown);
    if (!shown) {
      item->SetStateImageForState(ui::UIWidget::kImageOff, kEmptyItemImage);
      item->SetStateImageForState(ui::UIWidget::kImageOver, kEmptyItemImage);
      continue;
    }
    const std::string& name = menuMode_ ? names[k] : actions_[k]->name;
    item->SetStateImageForState(ui::UIWidget::kImageOff, "icon_" + name + "_off");
    item->SetStateImageForState(ui::UIWidget::kImageOver, "icon_" + name + "_on");
  }
  if (ui::UIWidget* left = arrowLeft_.Get()) left->SetActive(offset_ != 0);
  // Offered only while entries lie beyond the last item.
  if (ui::UIWidget* right = arrowRight_.Get()) right->SetActive(static_cast<size_t>(offset_) + items_.size() < total);
  if (ui::UIWidget* back = backButton_.Get()) back->SetVisible(!menuMode_);
}

void PetHelperMenu::OnItemReleased(int /*event*/, ui::UIWidget* widget) {
  const int index = FindItem(widget);
  if (index < 0) return;
  // The reverse of Refresh's mapping: item 1 at offset 2 is entry 3. It is worked out before the
  // offset is reset below.
  const size_t k = static_cast<size_t>(index + offset_);
  if (!menuMode_) {
    // The list stays open on the same page, so further actions can be chosen.
    if (k < actions_.size() && pet_) pet_->SetAction(actions_[k]->name, nullptr, nullptr, Toggle::kOn);
    return;
  }
  menuMode_ = false;
  if (k < menus_.Count()) SelectMenu(GetMenuName(k));
  // An opened menu starts at its first action, whatever page the menus were on.
  offset_ = 0;
  Refresh();
}

void PetHelperMenu::OnPrevReleased(int /*event*/, ui::UIWidget* /*widget*/) {
  SetOffset(offset_ - 1);
  Refresh();
}

void PetHelperMenu::OnNextReleased(int /*event*/, ui::UIWidget* /*widget*/) {
  SetOffset(offset_ + 1);
  Refresh();
}

void PetHelperMenu::OnBackReleased(int /*event*/, ui::UIWidget* /*widget*/) {
  menuMode_ = true;
  offset_ = 0;
  Refresh();
}

// The lists are left alone here, so the items keep their entries while the panel slides away.
void PetHelperMenu::OnExitReleased(int /*event*/, ui::UIWidget* /*widget*/) {
  closing_ = true;
  SlideOut();
}

void PetHelperMenu::OnPetReleased(int /*event*/, ui::UIWidget* /*widget*/) {
  if (pet_) pet_->RemoveClothingAt(input::MouseManager::Instance().GetCursorPos(0));
}

// The position is that of the panel's top-left corner. A root of size (0.6, 0.4) is centred at
// (0.2, 0.3) and waits outside at (1.3, 1.2), half its size past the corner.
void PetHelperMenu::SlideRoot(bool in) {
  ui::UIWidget* root = root_.Get();
  if (!root) return;
  const Vec2 half = root->GetSize() * 0.5f;
  const Vec2 outside = Vec2(1.0f, 1.0f) + half;
  const Vec2 centred = Vec2(0.5f, 0.5f) - half;
  const Vec2 path[2] = {in ? outside : centred, in ? centred : outside};
  // Placed at the start of the path at once, so that it does not show at its old position before
  // the move begins.
  root->SetPos(path[0]);
  ui::UIMove::Create(path, root, 0.0f, kSlideTime);
}

void PetHelperMenu::SlideIn() { SlideRoot(true); }

void PetHelperMenu::SlideOut() { SlideRoot(false); }

// The widgets, hooks and view are kept, but CollectMenus has to fill the names again before the
// next opening.
void PetHelperMenu::Close() {
  menus_.Clear();
  actions_.clear();
  if (ui::UIWidget* root = root_.Get()) root->SetVisible(false);
}

}  // namespace pet
