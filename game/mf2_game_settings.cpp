#include "game/mf2_game_settings.h"

#include <strings.h>

#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/save/game_rms.h"
#include "app/screens/ui_popup.h"
#include "hom/audio/hom_audio_manager.h"
#include "ui/ui_autoarrange.h"

namespace {

constexpr const char* kCreditsMenuState = "mainmenu";
constexpr const char* kSoundTestClick = "button_press";
constexpr float kSoundTestClickVolume = 1.0f;

}  // namespace

bool MF2GameSettings::ShowsCreditsButton() {
  const std::string current = gameflow::GameFlowManager::Instance().GetCurrentStateName();
  return strcasecmp(current.c_str(), kCreditsMenuState) == 0;
}

void MF2GameSettings::InitSettingsScreen(gameflow::UIPopup* popup, bool bind) {
  if (!popup) return;
  ui::UIAutoArrange& arrange = ui::UIAutoArrange::Instance();
  const ui::UIAutoArrange::ArrangeInfo* group = arrange.FindGroup(kArrangeGroup);
  // The group measures where its buttons stand: it is made while they stand where the panel put
  // them (before any arranging moved them), and again only for a panel loaded anew.
  if (!group || group->members.empty()) {
    std::vector<ui::UIWidget*> buttons;
    for (const char* name : {"Credits", "Language"}) {
      if (ui::UIWidget* button = popup->FindWidget(name)) buttons.push_back(button);
    }
    arrange.AddGroup(kArrangeGroup, ui::UIAutoArrange::kMiddle, ui::UIAutoArrange::kHorizontal);
    arrange.AddWidgets(kArrangeGroup, buttons, true);
  }
  HOMGameSettings::InitSettingsScreen(popup, bind);
  arrange.Arrange(kArrangeGroup);
}

void MF2GameSettings::PlaySoundTest(int event, ui::UIWidget* widget) {
  HOMGameSettings::PlaySoundTest(event, widget);
  HOMAudioManager::Instance().PlaySound(kSoundTestClick, kSoundTestClickVolume);
}

void MF2GameSettings::InitCreateProfileScreen(gameflow::UIPopup* popup, bool bind) {
  HOMGameSettings::InitCreateProfileScreen(popup, bind);
  if (!popup || !bind) return;
  OnRelease(popup->FindWidget("CancelButton"), [this] {
    // Without a player there is no list to go back to: the panel stays.
    const GameRMS* store = GameRMS::Instance();
    if (!store || store->GetProfileCount() == 0) return;
    GetPopups().HidePopup(kCreateProfilePopup, nullptr, gameflow::PopupTiming::kAnimated);
    ShowProfiles();
  });
}
