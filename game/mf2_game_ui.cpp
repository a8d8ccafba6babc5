#include "game/mf2_game_ui.h"

#include "hom/items/hom_inventory.h"
#include "hom/popups/hom_help_screen.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// The hint of the room the player is in; nothing outside a room.
void RequestRoomHint() {
  HOMGameState* state = HOMGameState::GetCurrent();
  hom::HOMRoom* room = state ? state->GetRoom() : nullptr;
  if (room && state->GetInputBlock() == HOMGameState::InputBlock::kFree) room->ShowHint(hom::HintKind::kAny);
}

void OpenHelp() {
  if (hom::HOMHelpScreen* help = hom::HOMHelpScreen::Instance()) help->ShowFirst();
}

}  // namespace

void MF2GameUI::Enter() {
  panel_ = ui::UIManager::Instance().FindPanel(kPanel);
  ui::UIWidget* panel = panel_.Get();
  if (!panel) return;
  panel->SetVisible(true);
  if (ui::UIWidget* hint = panel->FindWidget(kHintButton)) {
    hint->SetEventCallback(ui::UIWidget::kEventLmbRelease, [](int, ui::UIWidget*) { RequestRoomHint(); });
  }
  if (ui::UIWidget* help = panel->FindWidget(kHelpButton)) {
    help->SetEventCallback(ui::UIWidget::kEventLmbRelease, [](int, ui::UIWidget*) { OpenHelp(); });
  }
  // Counts the "inv_slot" widgets of the bar.
  hom::HOMInventory::Instance().Setup(panel, 0);
}

void MF2GameUI::Update(float dt) { hom::HOMInventory::Instance().Update(dt); }

void MF2GameUI::Exit() {
  if (ui::UIWidget* panel = panel_.Get()) panel->SetVisible(false);
}
