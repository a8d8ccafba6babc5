/*
 * Shows a mini-game's message in the prompt box and registers the UI that does so under its kind
 * name.
 */
#include "hom/minigame/hom_minigame_sequence_message_ui.h"

#include "app/screens/ui_popup.h"
#include "core/meta_factory.h"
#include "core/string_utils.h"
#include "hom/minigame/hom_minigame_ui_factory.h"

namespace hom {

void HOMSequenceMessageUI::ShowMessage(const std::string& title, const std::string& text) {
  // Only the title and text need converting from UTF-8; the button label is already a wide
  // literal.
  gameflow::UIPopupManager::Instance().ShowPrompt(Utf8ToWide(title), Utf8ToWide(text), L"OK_TXT");
}

void RegisterSequenceMessageUI(HOMMinigameUIFactory& factory) {
  using MessageUIMaker = num::MetaFactory2<HOMMinigameUIBase, HOMRoom*, ui::UIWidget*>;
  factory.Register("ui_simonsays", &MessageUIMaker::Make<HOMSequenceMessageUI>, false);
}

}  // namespace hom
