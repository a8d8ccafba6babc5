/*
 * Builds the bonus menu's screens and routes its buttons to them. BindWidgets first makes and
 * registers the screens, which mark their sections available as their panels bind, and then hooks
 * up the buttons. A button handler checks its section flag before opening the screen by name
 * through the popup container. After a replay, OnOpened uses the shared returning flags to put the
 * right list on top.
 */
#include "aids/bonus/hom_ce_bonus_ui.h"

#include <utility>

#include "aids/bonus/hom_ce_lists.h"
#include "aids/bonus/hom_ce_pictures.h"
#include "aids/bonus/hom_ce_soundtrack_ui.h"
#include "app/screens/ui_popup.h"
#include "hom/hom_sys_opt.h"
#include "ui/input/keyboard_manager.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

constexpr const char* kCheatParameter = "cheat";

void OpenScreen(const char* name, const std::string& parameter) {
  HOMPopupContainer::Instance().OpenPopup(name, parameter, nullptr);
}

}  // namespace

HOMCEBonusUI::HOMCEBonusUI() = default;

// The screens go before the menu: each unhooks itself from the popup manager.
HOMCEBonusUI::~HOMCEBonusUI() = default;

void HOMCEBonusUI::BindWidgets(ui::UIWidget* panel) {
  gameflow::UIPopup* popup = GetPopup();
  if (!popup) return;
  // Reopened on the way back from a replay while the flow is still switching states.
  popup->SetShowsDuringSwitch(true);
  // Done before the panel check, so the screens exist even when the menu has no panel of its own.
  RegisterSubScreens();
  if (!panel) return;
  using Handler = void (HOMCEBonusUI::*)();
  static constexpr std::pair<const char*, Handler> kButtons[] = {
      {"guide_btn", &HOMCEBonusUI::OnGuideButton},           {"wallpaper_btn", &HOMCEBonusUI::OnWallpaperButton},
      {"conceptart_btn", &HOMCEBonusUI::OnConceptArtButton}, {"soundtrack_btn", &HOMCEBonusUI::OnSoundtrackButton},
      {"cutscene_btn", &HOMCEBonusUI::OnCutsceneButton},     {"minigame_btn", &HOMCEBonusUI::OnMinigameButton},
  };
  // A button the panel lacks is skipped and the others still work.
  for (const auto& [name, handler] : kButtons) {
    ui::UIWidget* button = panel->FindWidget(name);
    if (!button) continue;
    // The handler is called through a member pointer, so an override in a derived menu is the one
    // that runs. The callback holds a plain this, so the menu must outlive the button's use of it.
    button->SetEventCallback(ui::UIWidget::kEventLmbRelease,
                             [this, handler = handler](int, ui::UIWidget*) { (this->*handler)(); });
  }
}

void HOMCEBonusUI::RegisterSubScreens() {
  // Refreshed on every binding, unlike the screens below.
  GetBonusSections().guide = HasGuide();
  // The screens are made once: a second binding finds them registered already.
  if (!subScreens_.empty()) return;
  AddSubScreen(CreateWallpaperList());
  AddSubScreen(CreateWallpaperPopup());
  AddSubScreen(CreateConceptArtList());
  AddSubScreen(CreateConceptArtPopup());
  AddSubScreen(CreateSoundtrack());
  AddSubScreen(CreateMinigameList());
  CreateCutsceneList();
}

void HOMCEBonusUI::AddSubScreen(std::unique_ptr<HOMUIPopup> screen) {
  // An overridden Create method may return null to leave its screen out; the section flag then
  // stays as it was.
  if (!screen) return;
  HOMUIPopup* registered = screen.get();
  // The menu owns the screen before Register loads and binds its panel; the raw pointer was taken
  // first because the move empties screen.
  subScreens_.push_back(std::move(screen));
  HOMPopupContainer::Instance().Register(registered);
}

std::unique_ptr<HOMUIPopup> HOMCEBonusUI::CreateWallpaperList() { return std::make_unique<HOMCEWallpaperUI>(); }
std::unique_ptr<HOMUIPopup> HOMCEBonusUI::CreateWallpaperPopup() { return std::make_unique<HOMCEWallpaperPopupUI>(); }
std::unique_ptr<HOMUIPopup> HOMCEBonusUI::CreateConceptArtList() { return std::make_unique<HOMCEConceptArtUI>(); }
std::unique_ptr<HOMUIPopup> HOMCEBonusUI::CreateConceptArtPopup() {
  return std::make_unique<HOMCEConceptArtPopupUI>();
}
std::unique_ptr<HOMUIPopup> HOMCEBonusUI::CreateSoundtrack() { return std::make_unique<HOMCESoundtrackUI>(); }
std::unique_ptr<HOMUIPopup> HOMCEBonusUI::CreateMinigameList() { return std::make_unique<HOMCEMinigameListUI>(); }
void HOMCEBonusUI::CreateCutsceneList() { AddSubScreen(std::make_unique<HOMCECutsceneListUI>()); }

void HOMCEBonusUI::OnGuideButton() {
  if (GetBonusSections().guide) OpenGuide();
}

void HOMCEBonusUI::OnWallpaperButton() {
  if (GetBonusSections().wallpapers) OpenScreen(HOMCEWallpaperUI::kName, std::string());
}

void HOMCEBonusUI::OnConceptArtButton() {
  if (GetBonusSections().conceptArt) OpenScreen(HOMCEConceptArtUI::kName, std::string());
}

void HOMCEBonusUI::OnSoundtrackButton() {
  if (GetBonusSections().soundtrack) OpenScreen(HOMCESoundtrackUI::kName, std::string());
}

void HOMCEBonusUI::OnCutsceneButton() {
  if (GetBonusSections().cutscenes) OpenScreen(HOMCECutsceneListUI::kName, ListParameter());
}

void HOMCEBonusUI::OnMinigameButton() {
  if (GetBonusSections().minigames) OpenScreen(HOMCEMinigameListUI::kName, ListParameter());
}

std::string HOMCEBonusUI::ListParameter() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Ctrl is sampled at the moment of the click; without the options object there is no cheat.
  const bool cheat = options && options->IsDeveloperMode() && input::IsCtrlDown();
  return cheat ? kCheatParameter : std::string();
}

void HOMCEBonusUI::OnOpened() {
  // Only one list opens, and the cutscene list wins if both flags are set. The text is empty
  // because a returning list keeps its earlier cheat setting and ignores the text.
  if (IsBonusMenuReturning() && ReopensListOnReturn()) {
    const BonusSections& sections = GetBonusSections();
    if (sections.cutscenes && HOMCECutsceneListUI::IsReturning()) {
      OpenScreen(HOMCECutsceneListUI::kName, std::string());
    } else if (sections.minigames && HOMCEMinigameListUI::IsReturning()) {
      OpenScreen(HOMCEMinigameListUI::kName, std::string());
    }
  }
  // Cleared last, also when no list was opened, so that the next ordinary opening is neither modal
  // nor immediate to close.
  SetBonusMenuReturning(false);
}

}  // namespace hom
