// The HUD's texts: the hint message, the inventory tip and the button tips, the instructions
// button with its sliding panel, and the NPC hint panel with its spoken line.
#include <string>

#include "app/screens/ui_popup.h"
#include "audio/audio_manager.h"
#include "audio/audio_provider.h"
#include "audio/audio_vohelper.h"
#include "core/strman.h"
#include "core/string_utils.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_tuning.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_inventory_slot.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

// The tip ends once this share of its time has passed, and fades as the message does.
constexpr float kItemTipEndShare = 0.99f;
constexpr float kItemTipFadeIn = 1.0f;
constexpr float kItemTipFadeOut = 2.0f;

// Looks the widget up by name on each call instead of keeping a reference, so a null result is an
// ordinary case that callers check before use.
ui::UIWidget* FindTextWidget(const char* name) { return ui::UIManager::Instance().FindWidget(name); }

// Whether the audio manager has a line of that name: a voice file, else a sound event.
bool KnowsVoiceLine(const std::string& name) {
  audio::AudioManager& manager = audio::AudioManager::Instance();
  // The streamed file is tried first; the sound-event lookup needs a provider, and without one the
  // line counts as unknown. An index of 0 is a valid event, hence the comparison with >= 0.
  if (manager.HasStreamedVO(name)) return true;
  audio::AudioProvider* provider = manager.GetProvider();
  return provider && provider->FindEvent(name) >= 0;
}

// The button counts under the mouse only while it is shown.
bool IsMouseOver(const ui::WidgetRef& button) {
  ui::UIWidget* widget = button.Get();
  return widget && widget->IsVisible() && widget->HitTest(ui::UIManager::Instance().GetMousePosition());
}

}  // namespace

// --- Hint message ------------------------------------------------------------------------------

void MF2GameUI::ShowHintMessage(const std::string& key) {
  // At priority 1 the hint cannot push out a running message of higher priority. The glow below
  // takes the line's position and size as they are at this moment.
  ShowMessageUtf8(key, GetGlobalHintTime(), 1);
  ui::UIWidget* line = FindTextWidget(kTipText);
  if (!line) return;
  hom::HOMEffectManager::Instance().CreateEffectByName(kHintEffect, line->GetAbsolutePos(), line->GetSize(), 0,
                                                       nullptr);
}

// --- Inventory tip -----------------------------------------------------------------------------

bool MF2GameUI::SetItemTip(const std::string& key) {
  // Both widgets are checked before anything changes, so a false return leaves the tip shown so
  // far intact. On success the caller still has to set item or widget and place the panel.
  ui::UIWidget* panel = FindTextWidget(kItemTipPanel);
  ui::UIWidget* text = FindTextWidget(kItemTipText);
  if (!panel || !text) return false;
  text->SetText(key);
  // The order matters: the text is fitted first, the panel then takes the fitted size, and
  // PlaceItemTip later centres by that width.
  text->FitText(false);
  panel->SetSize(text->GetSize());
  text->SetPos(Vec2(0.0f, 0.0f));
  itemTip_.text = lang::StrMan::Instance().GetShownText(key);
  itemTip_.duration = kItemTipTime;
  // Only the time restarts. The alpha is left alone, so a tip that replaces another carries on
  // from the current opacity instead of fading in from 0.
  itemTip_.elapsed = 0.0f;
  itemTip_.priority = -1;
  return true;
}

void MF2GameUI::PlaceItemTip(const Vec2& centre) {
  ui::UIWidget* panel = FindTextWidget(kItemTipPanel);
  if (!panel) return;
  // Only x follows the centre; y stays where the panel already is. With a centre at x 500 and a
  // panel 120 wide, the left edge lands at 440.
  panel->SetAbsolutePos(Vec2(centre.x - panel->GetSize().x * 0.5f, panel->GetAbsolutePos().y));
}

void MF2GameUI::ShowItemTip(const hom::ItemInfo* record) {
  if (!record) {
    // A set widget means the tip belongs to a button, and such a tip must survive the inventory
    // reporting that no item is pointed at.
    if (!itemTip_.widget) ClearInventoryTip();
    return;
  }
  if (record == itemTip_.item && !itemTip_.text.empty()) {
    itemTip_.elapsed = 0.0f;
    return;
  }
  // A record without a description leaves the current tip as it is, still tied to its earlier
  // owner.
  if (record->Description.empty() || !SetItemTip(record->Description)) return;
  itemTip_.item = record;
  // Item and widget are never both set. The null branches here and in ShowWidgetTip tell the owner
  // by this, so setting one must clear the other.
  itemTip_.widget = nullptr;
  Vec2 slot;
  // When the inventory gives no slot position, the tip still shows, at the place the panel had
  // before.
  if (hom::HOMInventory::Instance().GetItemSlotPosition(slot, record, hom::IconAnchor::kCentre, nullptr)) {
    PlaceItemTip(slot);
  }
}

void MF2GameUI::ShowWidgetTip(ui::UIWidget* widget, const std::string& text) {
  if (!widget) {
    if (!itemTip_.item) ClearInventoryTip();
    return;
  }
  if (widget == itemTip_.widget.Get() && !itemTip_.text.empty()) {
    itemTip_.elapsed = 0.0f;
    return;
  }
  if (!SetItemTip(text)) return;
  itemTip_.item = nullptr;
  itemTip_.widget = widget;
  PlaceItemTip(widget->GetAbsolutePos() + widget->GetSize() * 0.5f);
}

// Ends the tip but keeps alpha and the text widget's content, so UpdateItemTip can fade the panel
// out with its words still on it.
void MF2GameUI::ClearInventoryTip() {
  itemTip_.text.clear();
  itemTip_.priority = -1;
  itemTip_.duration = itemTip_.elapsed = -1.0f;
  itemTip_.item = nullptr;
  itemTip_.widget = nullptr;
}

void MF2GameUI::UpdateButtonTips(float timerDt) {
  // While the mouse stays on the button, repeated calls only set the elapsed time back to 0, so
  // the tip does not run out. The map button wins if both are hit.
  if (IsMouseOver(mapButton_)) {
    ShowWidgetTip(mapButton_.Get(), kMapTipKey);
  } else if (IsMouseOver(locketButton_)) {
    ShowWidgetTip(locketButton_.Get(), kLocketTipKey);
  } else if (itemTip_.widget.Get() && timerDt > 0.0f) {
    // The pointer has left the button: its name goes with it rather than staying its time (which
    // stands still while a popup holds the game).
    ClearInventoryTip();
  }
}

void MF2GameUI::UpdateItemTip(float timerDt) {
  if (!itemTip_.text.empty() && itemTip_.duration > 0.0f) {
    // With a duration of 1 second the tip ends once more than 0.99 seconds have passed. Clearing
    // here makes the fade-out below begin in the same frame.
    itemTip_.elapsed += timerDt;
    if (itemTip_.elapsed > kItemTipEndShare * itemTip_.duration) ClearInventoryTip();
  }
  if (!itemTip_.text.empty()) {
    // From 0 to full takes 1 second and back half a second. Both run on timerDt, so the fade
    // stands still along with the tip's time when that is 0.
    itemTip_.alpha = std::min(1.0f, itemTip_.alpha + kItemTipFadeIn * timerDt);
  } else {
    itemTip_.alpha = std::max(0.0f, itemTip_.alpha - kItemTipFadeOut * timerDt);
  }
  ui::UIWidget* panel = FindTextWidget(kItemTipPanel);
  if (!panel) return;
  // Shown and hidden only when that changes: hiding a widget lets go of what it holds.
  const bool shown = itemTip_.alpha > 0.0f;
  if (panel->IsVisible() != shown) panel->SetVisible(shown);
  if (shown) panel->SetColorRGBA(1.0f, 1.0f, 1.0f, itemTip_.alpha);
}

// --- Instructions ------------------------------------------------------------------------------

void MF2GameUI::SetupInstructions(ui::UIWidget& root) {
  instructionsButton_ = root.FindWidget(kInstructionsButton);
  Hook(instructionsButton_.Get(), &MF2GameUI::OnInstructionsButton);
  if (ui::UIWidget* button = instructionsButton_.Get()) button->SetVisible(false);
  instructionsText_ = root.FindWidget(kInstructionsText);
  Hook(instructionsText_.Get(), &MF2GameUI::OnInstructionsText);
  if (ui::UIWidget* text = instructionsText_.Get()) text->SetTextW(std::wstring());
}

void MF2GameUI::ShowInstructionsText(const std::wstring& text) {
  ui::UIWidget* widget = instructionsText_.Get();
  if (!widget) return;
  widget->SetTextW(text);
  ShowPanel(kInstructionsPanel);
  // A fresh counter gives the new text its full time, even when the panel was already showing an
  // older one.
  instructionsCounter_ = math::Counter(GetShowHelpTime());
}

void MF2GameUI::ShowInstructionsKey(const std::string& key) {
  ShowInstructionsText(lang::StrMan::Instance().GetShownText(key));
}

void MF2GameUI::ShowInstructionsButton(bool on) {
  ui::UIWidget* button = instructionsButton_.Get();
  if (!button) return;
  // Asking for the button while hints are disabled falls through to the hiding branch, so it also
  // closes an open instructions panel.
  if (on && hintsEnabled_) {
    if (!button->IsVisible()) {
      button->SetVisible(true);
      button->RefreshText();
    }
    ArmHelpTutorial();
    return;
  }
  button->SetVisible(false);
  HidePanel(kInstructionsPanel);
}

void MF2GameUI::FinishHintWidgets() {
  if (!hintWidgetCleanup_) return;
  // The request is spent before the room is looked for, so it is dropped even when there is no
  // current state or room.
  hintWidgetCleanup_ = false;
  HOMGameState* state = HOMGameState::GetCurrent();
  if (hom::HOMRoom* room = state ? state->GetRoom() : nullptr) room->FinishActionsNamed(kHintWidgetAction);
}

void MF2GameUI::OnInstructionsText() {
  if (!IsPanelStill(kBottomPanel)) return;
  FinishHintWidgets();
  HidePanel(kInstructionsPanel);
}

void MF2GameUI::OnInstructionsButton() {
  if (!IsPanelStill(kBottomPanel)) return;
  FinishHintWidgets();
  // The button works as a toggle: a panel that is in any state but hidden is sent out, and new
  // text is shown only from the fully hidden state.
  if (GetPanelState(kInstructionsPanel) != kHidden) {
    HidePanel(kInstructionsPanel);
    return;
  }
  hom::HOMMinigameBase* minigame = hom::HOMMinigameManager::Instance().GetActive();
  const hom::MinigameInfo* record = minigame ? minigame->GetInfo() : nullptr;
  if (!record || !minigame->IsPlayable() || !instructionsText_) return;
  const std::string key = record->Name + kHelpKeySuffix;
  lang::StrMan& strings = lang::StrMan::Instance();
  // A mini-game record named "pipes" looks for "pipes_help"; without that entry the general
  // no-help text is shown instead.
  ShowInstructionsKey(strings.HasEntry(key) ? key : std::string(kNoHelpKey));
}

void MF2GameUI::UpdateInstructions(bool bars, bool hudAllowed, float timerDt) {
  if (GetPanelState(kInstructionsPanel) == kHidden) return;
  instructionsCounter_.Update(timerDt);
  // The hide request may repeat each frame while the panel slides out, which is harmless because
  // HidePanel leaves a panel already on its way alone.
  if (bars || !hudAllowed || instructionsCounter_.IsDone()) HidePanel(kInstructionsPanel);
}

// --- NPC hint ----------------------------------------------------------------------------------

void MF2GameUI::SetupNpcHint(ui::UIWidget& root) {
  npcHintText_ = root.FindWidget(kNpcHintText);
  Hook(npcHintText_.Get(), &MF2GameUI::OnNpcHint);
  if (ui::UIWidget* text = npcHintText_.Get()) text->SetTextW(std::wstring());
  npcHintPortrait_ = root.FindWidget(kNpcHintPortrait);
  Hook(npcHintPortrait_.Get(), &MF2GameUI::OnNpcHint);
}

void MF2GameUI::ShowNPCHint(const std::string& key, const std::string& portrait) {
  ui::UIWidget* text = npcHintText_.Get();
  if (!text) return;
  text->SetText(key);
  // With an empty portrait name the picture keeps the image it had before.
  if (ui::UIWidget* picture = npcHintPortrait_.Get(); picture && !portrait.empty()) {
    picture->LoadStateImage(ui::UIWidget::kImageOff, portrait);
  }
  ShowPanel(kNpcHintPanel);
  // The time starts together with the slide, so the half second of sliding in counts towards it.
  npcCounter_ = math::Counter(GetNPCHintTime());
}

void MF2GameUI::OnNpcHint() { HidePanel(kNpcHintPanel); }

void MF2GameUI::StartVoiceOver() {
  ui::UIWidget* text = npcHintText_.Get();
  if (!text) return;
  // The line's name is built from the text widget's source text, so ShowNPCHint must have set the
  // key first: "maid_hint" gives "vo_maid_hint".
  const std::string line = kVoicePrefix + text->GetSourceText();
  if (!KnowsVoiceLine(line)) {
    DeleteVoiceOver();
    return;
  }
  // One helper is reused from line to line and stopped before the next. It is deleted when a line
  // is unknown or fails to play, so UpdateNpcHint does not wait for a voice that never started.
  if (!voiceOver_) voiceOver_ = std::make_unique<audio::AudioVOHelper>();
  voiceOver_->Stop();
  if (!voiceOver_->Play(line)) DeleteVoiceOver();
}

void MF2GameUI::DeleteVoiceOver() { voiceOver_.reset(); }

void MF2GameUI::UpdateVoiceOver(float timerDt) {
  if (!voiceOver_) return;
  // A frame time of exactly 0 pauses the line, and the first frame with time in it lets it go on.
  voiceOver_->Pause(timerDt == 0.0f);
  voiceOver_->Update();
}

void MF2GameUI::UpdateNpcHint(bool bars, bool hudAllowed, float timerDt) {
  if (GetPanelState(kNpcHintPanel) == kHidden) return;
  // A line held by a popup still has its rest to say.
  const bool speaking = voiceOver_ && (voiceOver_->IsPaused() || voiceOver_->IsPlaying(true));
  npcCounter_.Update(timerDt);
  // The voice only outlasts the counter: if the time is up in the middle of the line, the panel
  // waits for its end. The bars or a disallowed HUD close it even while the line is being spoken.
  if (bars || !hudAllowed || (npcCounter_.IsDone() && !speaking)) HidePanel(kNpcHintPanel);
}

void MF2GameUI::UpdateTextPanels(bool bars, bool hudAllowed, float timerDt) {
  UpdateInstructions(bars, hudAllowed, timerDt);
  UpdateNpcHint(bars, hudAllowed, timerDt);
}

void MF2GameUI::ResetTextPanels() {
  if (ui::UIWidget* button = instructionsButton_.Get()) button->SetVisible(false);
  if (ui::UIWidget* text = instructionsText_.Get()) text->SetTextW(std::wstring());
  instructionsCounter_ = math::Counter(GetShowHelpTime());
  // The pending clean-up is dropped here without finishing the room's actions, so a request from
  // before the reset cannot act on a later click.
  hintWidgetCleanup_ = false;
  npcCounter_ = math::Counter(GetNPCHintTime());
  DeleteVoiceOver();
}
