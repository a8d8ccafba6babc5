/*
 * Puts a mini-game on screen as an overlay by passing the manager's calls on to the holder it
 * owns, which has the game, its room and its data record. Start and Close settle the animation
 * names, tell the holder and then let the base play the transition. Update keeps the game still
 * during transitions, ticks it otherwise and turns the holder's wish to close into the overlay's
 * own request. Holder, room, game and record can each be null, and the methods check for that
 * before using them.
 */
#include "hom/popups/hom_overlay_minigame.h"

#include <utility>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_overlayanim.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"

namespace hom {
namespace {

// Null when there are no system options; the overlay then exists without a holder.
std::unique_ptr<HOMMinigameHolder> MakeHolder(HOMRoom* room) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->CreateMinigameHolder(room) : nullptr;
}

// The animation given, else the holder's override, else the record's own.
std::string ChooseAnimation(const std::string& given, const std::string& override, const MinigameInfo* entry,
                            std::string MinigameInfo::*recordAnimation) {
  if (!given.empty()) return given;
  if (!override.empty()) return override;
  // The member pointer lets Start and Close share this order. With both names empty, Start gets
  // the record's StartAnim and Close its CloseAnim.
  return entry ? entry->*recordAnimation : std::string();
}

// Falls back to a default position when there is no first pointer.
Vec2 MinigameOverlayMouse() {
  const input::PointerState* mouse = input::MouseManager::Instance().GetPointer(0);
  return mouse ? mouse->position : Vec2();
}

void RefreshInventory() {
  HOMInventory::Instance().Refresh(HOMInventory::RefreshNotify::kSilent, HOMInventory::RefreshTiming::kNow);
}

}  // namespace

HOMOverlayMinigame::HOMOverlayMinigame(HOMRoom* room, CompletedGames completed)
    : HOMOverlayMinigame(MakeHolder(room)) {
  // The other constructor has finished by now, so the holder is already in place.
  if (holder_) holder_->SetAllowCompleted(completed == CompletedGames::kAllowed);
}

// The name is a placeholder until Start takes the record's. The holder gets a plain pointer back
// to this overlay, which owns it.
HOMOverlayMinigame::HOMOverlayMinigame(std::unique_ptr<HOMMinigameHolder> holder)
    : HOMOverlay("minigame_generic", nullptr), holder_(std::move(holder)) {
  SetType(kOverlayMinigame);
  if (holder_) holder_->SetOverlay(this);
}

// False without a holder or when the holder cannot open that name. The editor flag has to be set
// before the game starts; if there is no game to set it on, the answer is still true.
bool HOMOverlayMinigame::OpenMinigame(const std::string& name, bool openEditor) {
  if (!holder_ || !holder_->Open(name)) return false;
  if (HOMMinigameBase* game = Game(); game && openEditor) game->SetOpenEditorOnStart(true);
  return true;
}

bool HOMOverlayMinigame::Start(const std::string& openAnimation, const std::string& effect) {
  if (!holder_) return HOMOverlay::Start(openAnimation, effect);
  const MinigameInfo* entry = holder_->GetEntry();
  const std::string animation = ChooseAnimation(openAnimation, holder_->GetStartAnim(), entry, &MinigameInfo::StartAnim);
  // An effect has no override in the holder: the given name wins, else the record's is used.
  const std::string background = !effect.empty() || !entry ? effect : entry->ShadowFX;
  // The holder starts before the base does, because the base plays the opening animation at once
  // and updates this overlay while doing so.
  holder_->Start();
  // From here on the manager finds the overlay under the game's name.
  if (entry) SetName(entry->Name);
  RefreshInventory();
  return HOMOverlay::Start(animation, background);
}

void HOMOverlayMinigame::Close(const std::string& closeAnimation) {
  if (!holder_) {
    HOMOverlay::Close(closeAnimation);
    return;
  }
  // Chosen before the holder closes, so the choice does not depend on what closing leaves in it.
  const std::string animation =
      ChooseAnimation(closeAnimation, holder_->GetCloseAnim(), holder_->GetEntry(), &MinigameInfo::CloseAnim);
  holder_->Close();
  RefreshInventory();
  HOMOverlay::Close(animation);
}

void HOMOverlayMinigame::Update(float dt) {
  if (!holder_) return;
  // During a transition, before the start and once closing, the room is updated with a step of 0
  // and the holder is not ticked. The game stands still while the animation goes on.
  if (IsAnimating() || !IsStarted() || IsCloseRequested() || IsClosed()) {
    if (HOMRoom* room = holder_->GetRoom()) room->Update(0.0f);
    HOMOverlay::Update(dt);
    return;
  }
  HOMOverlay::Update(dt);
  holder_->Tick(dt);
  // Passed on as a request; the manager then calls Close, which also closes the holder.
  if (holder_->IsCloseRequested()) RequestClose();
}

void HOMOverlayMinigame::Render(const Vec2& origin, float scale) {
  HOMMinigameOverlayAnim* animation = GetAnimation();
  // The animation shows its picture of the game, except while it takes that picture.
  if (animation && !animation->IsCapturing()) {
    animation->Render(origin, scale);
    return;
  }
  if (!holder_) return;
  // The overlay's full-screen answer counts only when the holder shows its own room; for another
  // room, or none, true is passed.
  const bool inOwnRoom = holder_->GetRoom() && holder_->GetRoom() == holder_->GetOwnRoom();
  // An animation that gets this far is capturing, so the last argument tells the holder that a
  // picture is being taken.
  holder_->Render(origin, scale, inOwnRoom ? IsFullScreen() : true, animation != nullptr);
}

void HOMOverlayMinigame::RenderUI(const Vec2& origin, float scale) {
  if (HOMMinigameBase* game = Game()) game->RenderUI(origin, scale);
}

void HOMOverlayMinigame::RenderDebug(const Vec2& origin, float scale) {
  if (!holder_) return;
  holder_->RenderEditorInfo(origin, scale);
  if (HOMMinigameBase* game = Game()) game->RenderDebug(origin, scale);
}

bool HOMOverlayMinigame::IsCloseUp() const {
  const HOMMinigameBase* game = Game();
  return game && game->IsCloseUp();
}

// Through the base's IsSeeThrough this decides whether the entries behind are drawn once no
// animation or effect settles it.
bool HOMOverlayMinigame::IsFullScreen() const {
  const HOMMinigameBase* game = Game();
  return game && game->IsFullScreenPlayArea();
}

bool HOMOverlayMinigame::CanDelete() const {
  HOMRoom* room = holder_ ? holder_->GetRoom() : nullptr;
  HOMRoom* own = holder_ ? holder_->GetOwnRoom() : nullptr;
  // False only if the holder shows a room, has no room of its own and the shown room has a child
  // room. The overlay then stays parked until one of these changes.
  return !(room && room != own && room->GetChildRoom() && !own);
}

// A game that is leaving no longer pauses the overlays behind it.
bool HOMOverlayMinigame::RunsBehind() const { return IsContentFinished(); }

bool HOMOverlayMinigame::IsContentFinished() const {
  const HOMMinigameBase* game = Game();
  return game && (game->IsSkipRequested() || game->IsStopped());
}

// A requested skip keeps the game updated even behind an overlay that pauses the rest, so it can
// finish leaving. A game that has merely stopped gets no such treatment.
bool HOMOverlayMinigame::KeepsRunning() const {
  const HOMMinigameBase* game = Game();
  return HOMOverlay::KeepsRunning() || (game && game->IsSkipRequested());
}

// Without a room the answer is false, so an animation keeps the picture it has.
bool HOMOverlayMinigame::IsContentChanged() const {
  const HOMRoom* room = holder_ ? holder_->GetRoom() : nullptr;
  return room && room->HasChanged();
}

ui::UIWidget* HOMOverlayMinigame::GetFramePanel() const {
  const HOMRoom* room = holder_ ? holder_->GetRoom() : nullptr;
  return room ? room->GetFramePanel() : nullptr;
}

void HOMOverlayMinigame::DebugPrint() const {
  HOMOverlay::DebugPrint();
  const MinigameInfo* entry = holder_ ? holder_->GetEntry() : nullptr;
  LOG_COMMENT("    Minigame Data : " << (entry ? entry->Name : std::string()));
  LOG_COMMENT("    Minigame Room Data :");
  if (HOMRoom* room = holder_ ? holder_->GetRoom() : nullptr) room->DumpDebugInfo();
}

// ---- input ----

bool HOMOverlayMinigame::OnKeyDown(int key) { return !holder_ || holder_->OnKeyDown(key); }

bool HOMOverlayMinigame::OnMouseDown(const Vec2& position, PointerButton button) {
  if (!holder_) return true;
  // The holder hears of either button, but a click's press phase is sent for the primary one
  // alone. Both answers are ignored: a press over the overlay is always consumed.
  holder_->OnMouseDown(button, position);
  if (button == PointerButton::kPrimary) holder_->OnClick(position, ClickPhase::kPress);
  return true;
}

bool HOMOverlayMinigame::OnClick(const Vec2& position, PointerButton button) {
  // Without a holder only the secondary button's release is left to the room.
  if (!holder_) return button != PointerButton::kSecondary;
  // The release completes the click begun in OnMouseDown. Here the holder's answer decides whether
  // it is consumed, and a right click is passed without its position.
  return button == PointerButton::kSecondary ? holder_->OnRightClick() : holder_->OnClick(position, ClickPhase::kRelease);
}

bool HOMOverlayMinigame::OnClickIndexed(int pointer, const Vec2& position, PointerButton button) {
  // Further pointers have no secondary click; it is consumed without reaching the holder.
  if (!holder_ || button == PointerButton::kSecondary) return true;
  return holder_->OnPointerClick(pointer, position, ClickPhase::kRelease);
}

bool HOMOverlayMinigame::OnMouseMove(const Vec2& position) {
  // Passed on as a move nobody has taken yet; without a holder it is consumed.
  return !holder_ || holder_->OnMouseMove(position, MoveTaken::kNo);
}

// Replaces the base's route through ShowHint, so the holder can give its own answer. The kind is
// ignored; what counts is where the pointer is.
int HOMOverlayMinigame::RequestHint(int /*kind*/) { return holder_ ? holder_->OnHint(MinigameOverlayMouse()) : kHintNone; }

bool HOMOverlayMinigame::ShowHint(int /*kind*/) { return holder_ && holder_->HintAt(MinigameOverlayMouse()); }

}  // namespace hom
