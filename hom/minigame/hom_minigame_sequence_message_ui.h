#pragma once

#include <string>

#include "hom/minigame/hom_minigame_genui.h"

namespace hom {

class HOMMinigameUIFactory;

// "ui_simonsays": the generic UI that can give the player a message (the selection mini-games
// tell of a wrong sequence this way): the message shows in the prompt box with an OK button.
// Main thread only.
class HOMSequenceMessageUI : public HOMGenUI {
 public:
  using HOMGenUI::HOMGenUI;

  bool CanShowMessage() const override { return true; }
  // The prompt box, animated, with the title, the text and "OK_TXT"; nothing runs on OK.
  void ShowMessage(const std::string& title, const std::string& text) override;
};

// Puts "ui_simonsays" into the factory (a kind already there stays).
void RegisterSequenceMessageUI(HOMMinigameUIFactory& factory);

}  // namespace hom
