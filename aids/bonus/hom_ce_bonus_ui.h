#pragma once

#include <memory>
#include <string>
#include <vector>

#include "aids/bonus/bonus_state.h"
#include "hom/popups/hom_popup_container.h"

namespace hom {

// The bonus menu "bonus_ce": its buttons open the strategy guide, the wallpapers, the concept
// art, the soundtrack player and the two replay lists. Binding its panel makes, keeps and
// registers every one of those screens; each marks its own section available once its panel has
// loaded, and the button of a section left unavailable does nothing. On the way back from a
// replay the menu is reopened (modal, closing at once) and opens the list that launched the
// replay on top of itself. The game derives from it for the guide and the cutscene list class.
// Main thread only.
class HOMCEBonusUI : public HOMUIPopup {
 public:
  using BonusSections = HOMCEBonusSections;
  static constexpr const char* kName = "bonus_ce";

  HOMCEBonusUI();
  ~HOMCEBonusUI() override;

  std::string GetName() const override { return kName; }
  std::string GetCloseButtonName() const override { return "exit_btn"; }
  bool IsModal() const override { return IsBonusMenuReturning(); }
  bool ClosesImmediately() const override { return IsBonusMenuReturning(); }
  // Lets the panel show during a state switch, makes the bonus screens and binds the buttons.
  void BindWidgets(ui::UIWidget* panel) override;
  bool CanOpen(const std::string& /*text*/, void* /*argument*/) override { return true; }
  // On the way back from a replay: the list that launched it opens on top. The return flag is
  // cleared in every case.
  void OnOpened() override;

  // The bonus screens, each registered with the popup container as soon as it is made.
  virtual std::unique_ptr<HOMUIPopup> CreateWallpaperList();
  virtual std::unique_ptr<HOMUIPopup> CreateWallpaperPopup();
  virtual std::unique_ptr<HOMUIPopup> CreateConceptArtList();
  virtual std::unique_ptr<HOMUIPopup> CreateConceptArtPopup();
  virtual std::unique_ptr<HOMUIPopup> CreateSoundtrack();
  virtual std::unique_ptr<HOMUIPopup> CreateMinigameList();

  virtual void OnGuideButton();
  virtual void OnWallpaperButton();
  virtual void OnConceptArtButton();
  virtual void OnSoundtrackButton();
  virtual void OnCutsceneButton();
  virtual void OnMinigameButton();

  // The guide flag, the six screens in order, then the cutscene list. Once per menu.
  virtual void RegisterSubScreens();
  virtual bool HasGuide() { return true; }
  virtual bool ReopensListOnReturn() { return true; }
  // Opens the game's strategy guide.
  virtual void OpenGuide() = 0;
  // Makes the cutscene list and hands it to AddSubScreen.
  virtual void CreateCutsceneList();

  // The screens the menu made and keeps, in the order they were made.
  const std::vector<std::unique_ptr<HOMUIPopup>>& GetSubScreens() const { return subScreens_; }

 protected:
  // Keeps the screen for the menu's life and registers it, which loads and binds its panel.
  void AddSubScreen(std::unique_ptr<HOMUIPopup> screen);

 private:
  // "cheat" (every entry) in developer mode with a Ctrl key down, else empty.
  static std::string ListParameter();

  std::vector<std::unique_ptr<HOMUIPopup>> subScreens_;
};

}  // namespace hom
