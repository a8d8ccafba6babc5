/*
 * Keeps the bonus flags in one object made on first use, which the accessors read and write in
 * place. A replay state calls ReopenBonusMenu, and the menu and lists then use the returning flags
 * to see that they are being reopened.
 */
#include "aids/bonus/bonus_state.h"

#include <string>

#include "aids/bonus/hom_ce_states.h"
#include "app/shell/game_app.h"
#include "hom/popups/hom_popup_container.h"

namespace hom {

namespace {

constexpr const char* kBonusMenuName = "bonus_ce";

struct BonusState {
  HOMCEBonusSections sections;
  bool menuReturning = false;
  bool cutsceneListReturning = false;
  bool minigameListReturning = false;
};

BonusState& State() {
  static BonusState state;
  return state;
}

bool& ListFlag(BonusList list) {
  return list == BonusList::kCutscenes ? State().cutsceneListReturning : State().minigameListReturning;
}

}  // namespace

HOMCEBonusSections& GetBonusSections() { return State().sections; }

bool IsBonusMenuReturning() { return State().menuReturning; }
void SetBonusMenuReturning(bool returning) { State().menuReturning = returning; }

bool IsListReturning(BonusList list) { return ListFlag(list); }
void SetListReturning(BonusList list, bool returning) { ListFlag(list) = returning; }

void ReopenBonusMenu() {
  if (GameApp::Current && GameApp::Current->IsShuttingDown()) return;
  // Set before the popup opens, since the menu's IsModal, ClosesImmediately and OnOpened read the
  // flag.
  SetBonusMenuReturning(true);
  HOMPopupContainer::Instance().OpenPopup(kBonusMenuName, std::string(), nullptr);
}

void ResetBonusState() {
  State() = BonusState();
  HOMCEMinigameState::ForgetInstance();
  HOMCECutsceneState::ForgetInstance();
}

}  // namespace hom
