#include "game/mf2_game_ui.h"

#include <algorithm>

#include "app/screens/ui_popup.h"
#include "core/strman.h"
#include "core/string_utils.h"
#include "game/mf2_map_state.h"
#include "game/mf2_pause_ui.h"
#include "hom/data/hint_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/popups/hom_help_screen.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "hom/story/hom_goal_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// Whether the bar's hint may be asked now: while the screen takes input, or while a mini-game
// runs over it (the mini-game holds the screen's input, and the hint goes to the mini-game).
bool TakesHintRequest(const HOMGameState& state) {
  return state.GetInputBlock() == HOMGameState::InputBlock::kFree ||
         hom::HOMPopupManager::Instance().FindPopup(std::string(), hom::kOverlayMinigame, nullptr) != nullptr;
}

// A hint from the overlays, the room the player is in, or else the global hint; nothing
// outside a room.
void RequestHint() {
  HOMGameState* state = HOMGameState::GetCurrent();
  if (state && state->GetRoom() && TakesHintRequest(*state)) state->RequestHint(hom::HintKind::kAny);
}

// The journal at its current entry and page.
void OpenJournal() {
  if (hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance()) journal->Open(std::string(), -1);
}

// The in-game menu, over the screen showing the bar.
void OpenPauseMenu() { hom::HOMPopupContainer::Instance().OpenPopup(MF2PauseUI::kName, std::string(), nullptr); }

// The map, switched to by the game screen showing the bar.
void OpenMap() {
  HOMGameState* state = HOMGameState::GetCurrent();
  if (state && state->GetInputBlock() == HOMGameState::InputBlock::kFree) GoToMap(state);
}

// The message ends once this share of its duration has passed.
constexpr float kMessageEndShare = 0.99f;
// Opacity per second of the message panel fading in and out.
constexpr float kMessageFadeIn = 1.0f;
constexpr float kMessageFadeOut = 2.0f;

ui::UIWidget* FindTipWidget(const char* name) { return ui::UIManager::Instance().FindWidget(name); }

void Bind(ui::UIWidget& panel, const char* name, void (*press)()) {
  if (ui::UIWidget* button = panel.FindWidget(name)) {
    button->SetEventCallback(ui::UIWidget::kEventLmbRelease, [press](int, ui::UIWidget*) { press(); });
  }
}

}  // namespace

void OpenHelpScreen() {
  if (hom::HOMHelpScreen* help = hom::HOMHelpScreen::Instance()) help->ShowFirst();
}

MF2GameUI::~MF2GameUI() { StopListening(); }

void MF2GameUI::Enter() {
  panel_ = ui::UIManager::Instance().FindPanel(kPanel);
  ui::UIWidget* panel = panel_.Get();
  if (!panel) return;
  panel->SetVisible(true);
  Bind(*panel, kHintButton, &RequestHint);
  Bind(*panel, kHelpButton, &OpenHelpScreen);
  Bind(*panel, kMenuButton, &OpenPauseMenu);
  Bind(*panel, kJournalButton, &OpenJournal);
  Bind(*panel, kMapButton, &OpenMap);
  // Counts the "inv_slot" widgets of the bar.
  hom::HOMInventory::Instance().Setup(panel, 0);
  if (HOMGoalManager* goals = HOMGoalManager::Instance()) {
    goals->SetGoalStartedCallback(&OnGoalsChanged, this);
    goals->SetGoalCompletedCallback(&OnGoalsChanged, this);
    listening_ = goals;
    goals->Reset();
  }
  RefreshGoalText();
  ShowMessage(std::wstring(), -1.0f, -1);
  UpdateMessage(0.0f);
}

void MF2GameUI::Update(float dt) {
  hom::HOMInventory::Instance().Update(dt);
  if (goalsChanged_) RefreshGoalText();
  UpdateMessage(dt);
}

void MF2GameUI::ShowMessage(const std::wstring& text, float duration, int priority) {
  const bool replaces = message_.text.empty() || message_.duration < 0.0f ||
                        message_.elapsed > kMessageEndShare * message_.duration || priority >= message_.priority;
  if (!replaces) return;
  message_.text = text;
  message_.priority = priority;
  message_.duration = message_.elapsed = -1.0f;
  ui::UIWidget* line = FindTipWidget(kTipText);
  if (text.empty()) {
    if (line) line->SetTextW(std::wstring());
    return;
  }
  if (line) line->SetTextW(text);
  message_.duration = duration;
  message_.elapsed = 0.0f;
}

void MF2GameUI::ShowMessageUtf8(const std::string& text, float duration, int priority) {
  ShowMessage(Utf8ToWide(text), duration, priority);
}

void MF2GameUI::UpdateMessage(float dt) {
  // The message's time stands still while a popup holds the game.
  const float held = gameflow::UIPopupManager::Instance().IsBlockingPopupShown() ? 0.0f : dt;
  if (!message_.text.empty() && message_.duration > 0.0f) {
    message_.elapsed += held;
    if (message_.elapsed > kMessageEndShare * message_.duration) ShowMessage(std::wstring(), -1.0f, -1);
  }
  if (!message_.text.empty()) {
    message_.alpha = std::min(1.0f, message_.alpha + kMessageFadeIn * held);
  } else {
    message_.alpha = std::max(0.0f, message_.alpha - kMessageFadeOut * held);
  }
  ui::UIWidget* panel = FindTipWidget(kTipPanel);
  if (!panel) return;
  // Shown and hidden only when that changes: hiding a widget lets go of what it holds.
  const bool shown = message_.alpha > 0.0f;
  if (panel->IsVisible() != shown) panel->SetVisible(shown);
  if (shown) panel->SetColorRGBA(1.0f, 1.0f, 1.0f, message_.alpha);
}

void MF2GameUI::Exit() {
  if (ui::UIWidget* panel = panel_.Get()) panel->SetVisible(false);
}

void MF2GameUI::OnGoalsChanged(hom::GoalInfo* /*goal*/, void* user) { static_cast<MF2GameUI*>(user)->goalsChanged_ = true; }

void MF2GameUI::RefreshGoalText() {
  goalsChanged_ = false;
  ui::UIWidget* panel = panel_.Get();
  ui::UIWidget* text = panel ? panel->FindWidget(kGoalText) : nullptr;
  if (!text) return;
  HOMGoalManager* goals = HOMGoalManager::Instance();
  const bool any = goals && !goals->GetGoalsInProgress().empty();
  const std::string key = any ? goals->GetGoalsInProgress().front()->name + kGoalKeySuffix : std::string(kNoGoalsKey);
  text->SetTextW(lang::StrMan::Instance().GetShownText(key));
}

void MF2GameUI::StopListening() {
  // A manager that outlives the HUD must not call a deleted one; one made since is not ours.
  const HOMGoalManager* told = listening_;
  listening_ = nullptr;
  if (!told) return;
  HOMGoalManager* goals = HOMGoalManager::Instance();
  if (goals != told) return;
  goals->SetGoalStartedCallback(nullptr, nullptr);
  goals->SetGoalCompletedCallback(nullptr, nullptr);
}
