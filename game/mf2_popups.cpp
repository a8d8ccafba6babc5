/*
 * Builds two popups on the engine's popup manager and wires their clicks to plain functions. Each
 * popup object sits in its own function-local slot, filled by Instance and emptied by
 * ResetInstance; its constructor adds the panel file and attaches the handlers. Showing and hiding
 * go through the manager by the popup's name, so the handlers need no popup object.
 */
#include "game/mf2_popups.h"

#include "app/screens/ui_popup.h"
#include "game/mf2_map_state.h"
#include "hom/data/map_data.h"
#include "ui/ui_widget.h"

namespace {

std::unique_ptr<MF2LoseFocusPopup>& LoseFocusSlot() {
  static std::unique_ptr<MF2LoseFocusPopup> popup;
  return popup;
}

std::unique_ptr<MF2MapUnlockPopup>& MapUnlockSlot() {
  static std::unique_ptr<MF2MapUnlockPopup> popup;
  return popup;
}

gameflow::UIPopupManager& Popups() { return gameflow::UIPopupManager::Instance(); }

void Hide(const char* name) { Popups().HidePopup(name, nullptr, gameflow::PopupTiming::kAnimated); }

// The popup's root and the widget of that name in it; null when the panel did not load.
ui::UIWidget* PanelOf(const char* file) {
  gameflow::UIPopup* popup = Popups().AddPopup(file, std::string());
  return popup ? popup->GetPanel() : nullptr;
}

void OnClick(ui::UIWidget* widget, void (*handler)()) {
  // The handler is captured as a plain function pointer, so the callback stays callable after the
  // popup object is reset. Accepting a null widget lets the constructors pass on lookups
  // unchecked.
  if (widget) widget->SetEventCallback(ui::UIWidget::kEventLmbRelease, [handler](int, ui::UIWidget*) { handler(); });
}

void HideLoseFocus() { Hide(MF2LoseFocusPopup::kName); }

void GoToMapFromUnlock() {
  Hide(MF2MapUnlockPopup::kName);
  GoToMap(nullptr, MapEntry::kZoomOut);
}

void CancelUnlock() { Hide(MF2MapUnlockPopup::kName); }

}  // namespace

// --- Lose focus --------------------------------------------------------------------------------

MF2LoseFocusPopup& MF2LoseFocusPopup::Instance() {
  std::unique_ptr<MF2LoseFocusPopup>& popup = LoseFocusSlot();
  if (!popup) popup = std::make_unique<MF2LoseFocusPopup>();
  return *popup;
}

void MF2LoseFocusPopup::ResetInstance() { LoseFocusSlot().reset(); }

// The handler sits on the panel's root itself rather than on a button in it.
MF2LoseFocusPopup::MF2LoseFocusPopup() { OnClick(PanelOf(kFile), &HideLoseFocus); }

void MF2LoseFocusPopup::OnFocusLost() {
  // Shows still waiting are counted too, so a queued popup also holds this one back. The count
  // covers this popup as well: losing the focus again while it is open does not ask for it twice.
  if (Popups().GetVisibleCount(gameflow::PendingShows::kInclude) > 0) return;
  Popups().ShowPopup(kName, nullptr, gameflow::PopupTiming::kAnimated, gameflow::PopupLayer::kTopmost);
}

// --- Map unlock --------------------------------------------------------------------------------

MF2MapUnlockPopup& MF2MapUnlockPopup::Instance() {
  std::unique_ptr<MF2MapUnlockPopup>& popup = MapUnlockSlot();
  if (!popup) popup = std::make_unique<MF2MapUnlockPopup>();
  return *popup;
}

void MF2MapUnlockPopup::ResetInstance() { MapUnlockSlot().reset(); }

MF2MapUnlockPopup::MF2MapUnlockPopup() {
  ui::UIWidget* root = PanelOf(kFile);
  // Leaves both references empty; Show then skips the text and the icon but still asks the manager
  // for the popup.
  if (!root) return;
  message_ = root->FindWidget(kMessageText);
  icon_ = root->FindWidget(kMapIcon);
  OnClick(root->FindWidget(kGoMapButton), &GoToMapFromUnlock);
  OnClick(root->FindWidget(kCancelButton), &CancelUnlock);
}

void MF2MapUnlockPopup::Show(const std::string& area, const std::string& textKey) {
  if (ui::UIWidget* message = message_.Get()) message->SetText(textKey);
  if (ui::UIWidget* icon = icon_.Get()) {
    const hom::MapAreaInfo* record = hom::MapAreaData::Instance().Find(area);
    // An area without a record loads an empty image name, so the icon of an earlier Show is not
    // kept on purpose.
    icon->LoadStateImage(ui::UIWidget::kImageOff, record ? record->icon : std::string());
  }
  Popups().ShowPopup(kName, nullptr, gameflow::PopupTiming::kAnimated, gameflow::PopupLayer::kNormal);
}
