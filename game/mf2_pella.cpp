/*
 * Keeps one companion pet inside a widget and carries its choice through the profile's string
 * data. Restore reads the stored name and hands it to SetPet, which makes the pet, hooks
 * OnActionEnded to it and writes the name back. SetMode turns a mood into an action; when an
 * action ends, the callback picks the next mood, so the pet goes on without outside calls. A
 * process-wide slot refers to the widget made last.
 */
#include "game/mf2_pella.h"

#include <strings.h>

#include <utility>

#include "app/save/gen_string_data.h"
#include "game/mf2_game_ui.h"
#include "hom/save/hom_game_rms.h"
#include "ui/widget_ref.h"

namespace {

// GenStringData::GetString's mode that keeps the set and the entry read.
constexpr int kKeepString = 2;

ui::WeakRef<MF2PellaWidget>& CurrentSlot() {
  static ui::WeakRef<MF2PellaWidget> current;
  return current;
}

// The profile's string data; null without a framework save store.
GenStringData* CompanionStore() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store ? &store->GetStringData() : nullptr;
}

// Whether the HUD in play has a hint ready; false without one.
bool IsHudHintReady() {
  const auto* hud = dynamic_cast<const MF2GameUI*>(hom::HOMGameUI::Instance());
  return hud && hud->IsHintReady();
}

}  // namespace

// ---- MF2Pella ----

pet::Pet* MF2Pella::Create(const pet::PetInfo* type) { return new MF2Pella(type); }

MF2Pella::MF2Pella(const pet::PetInfo* type) : Pet(type) {}

MF2Pella::~MF2Pella() = default;

// ---- MF2PellaWidget ----

MF2PellaWidget::MF2PellaWidget(ui::UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
  CurrentSlot() = this;
}

MF2PellaWidget::~MF2PellaWidget() {
  // A widget empties the slot while it still holds it. If A is made, then B, destroying A leaves B
  // as the current one.
  if (CurrentSlot().Get() == this) CurrentSlot().Reset();
  pet_.reset();
}

MF2PellaWidget* MF2PellaWidget::GetCurrent() { return CurrentSlot().Get(); }

void MF2PellaWidget::ResetCurrent() { CurrentSlot().Reset(); }

bool MF2PellaWidget::Update(float dt) {
  if (!UIWidget::Update(dt)) return false;
  // Frozen, the pet still gets its update, with no time passing, rather than being skipped.
  if (pet_) pet_->Update(frozen_ ? 0.0f : dt);
  return true;
}

bool MF2PellaWidget::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  if (!pet_) return true;
  // A widget at (10, 20) sized 100 by 40 puts the feet at (60, 60). This is worked out at each
  // draw, so the pet follows a widget that moves.
  const Vec2 feet = GetAbsolutePos() + Vec2(GetSize().x * 0.5f, GetSize().y);
  pet_->position = feet;
  pet_->GetBiped().origin = feet;
  pet_->Render(Vec2(0.0f, 0.0f), 1.0f);
  return true;
}

void MF2PellaWidget::SetMode(int mode) {
  mode_ = mode;
  if (!pet_) return;
  // A mode outside the three gives null: mode_ changes, but the action already running goes on.
  const char* action = mode == kIdle       ? kIdleAction
                       : mode == kInactive ? kInactiveAction
                       : mode == kCasting  ? kCastingAction
                                           : nullptr;
  if (action) pet_->SetAction(action, nullptr, nullptr, pet::Toggle::kOff);
}

void MF2PellaWidget::PerformAction(const std::string& name) {
  if (pet_) pet_->SetAction(name, nullptr, nullptr, pet::Toggle::kOff);
}

void MF2PellaWidget::SetPet(const std::string& name) {
  // The old pet goes before the new one is made, so a type that cannot be made leaves the widget
  // empty.
  pet_.reset();
  if (strcasecmp(name.c_str(), kNone) != 0) {
    std::unique_ptr<pet::Pet> made = pet::CreatePet(name);
    // An unknown type (logged by the pet system) leaves the profile's entry as it was.
    if (!made) return;
    // The pet is given a bare pointer to this widget, which OnActionEnded casts back; pet_ must
    // not outlive the widget.
    made->SetActionCallback(&OnActionEnded, this);
    made->SetMode(0);
    pet_ = std::move(made);
    // Comes after pet_ is filled, since SetMode starts no action without a pet. The first mood
    // does not ask whether a hint is ready; the first ended action does.
    SetMode(followsHint_ ? kIdle : kInactive);
  }
  if (GenStringData* strings = CompanionStore()) strings->SetString(kSaveSet, kSaveKey, name);
}

void MF2PellaWidget::Restore(bool followsHint) {
  std::string name = kNone;
  if (GenStringData* strings = CompanionStore()) {
    std::string stored;
    if (strings->GetString(kSaveSet, kSaveKey, stored, nullptr, nullptr, kKeepString)) name = stored;
  }
  // Set before SetPet, which reads it to choose the first mood.
  followsHint_ = followsHint;
  SetPet(name);
}

bool MF2PellaWidget::OnActionEnded(const std::string& /*actionName*/, void* user) {
  auto* widget = static_cast<MF2PellaWidget*>(user);
  widget->SetMode(widget->followsHint_ && IsHudHintReady() ? kIdle : kInactive);
  return true;
}
