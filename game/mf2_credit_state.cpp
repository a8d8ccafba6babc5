/*
 * Shows the play time in the credits, marks owed credits as run and leads back to the main menu.
 */
#include "game/mf2_credit_state.h"

#include <cstdio>

#include "app/flow/game_flow_manager.h"
#include "game/mf2_main_menu.h"
#include "game/mf2_profile.h"

namespace {

constexpr const char* kCreditsReturnTransition = "fade";
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

}  // namespace

std::string FormatPlayTime(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // 3725 seconds give 3725 / 3600 = 1 hour, 125 / 60 = 2 minutes and 5 seconds, so "1:02:05";
  // hours are not wrapped into days.
  std::snprintf(text, sizeof(text), "%d:%.2d:%.2d", seconds / kSecondsPerHour,
                seconds % kSecondsPerHour / kSecondsPerMinute, seconds % kSecondsPerMinute);
  return text;
}

MF2CreditState::MF2CreditState(camera::AbstractCamera* camera) : CreditState(camera) {}

bool MF2CreditState::OnEnter() {
  const bool entered = CreditState::OnEnter();
  // Cleared after the engine's entry, whatever that returned.
  SetProfileValue(profile::kCreditsPending, 0);
  return entered;
}

void MF2CreditState::OnReturnClicked() {
  gameflow::GameFlowManager::Instance().SwitchState(kCreditsReturnTransition, MF2MainMenuState::kName, "", nullptr);
}

std::string MF2CreditState::GetTimePlayedText() const { return FormatPlayTime(GetProfileValue(profile::kPlayTime)); }
