/*
 * Runs the pause after a mini-game's winning move and holds the two replaceable creators for its
 * effects and layer items. Start takes the time and the click mode from the owner's record, Update
 * counts down or waits, and a remaining time below 0 is the one signal that ends the pause,
 * whether the timer or Skip caused it. The tick that sees it sets the done flag and calls Finish,
 * which clears the prompt and notifies the end. Reset must come between two runs, because Start
 * leaves the done flag as it is and Update would report the end at once.
 */
#include "hom/minigame/hom_minigame_end_delay.h"

#include <utility>

#include "graphics/graphics.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"

namespace hom {
namespace {

// The end-delay time without system options.
constexpr float kEndDelayFallbackSeconds = 2.0f;
// The message time without system options.
constexpr float kEndDelayFallbackMessageSeconds = 4.0f;
// How long the empty message that clears the continue text stays, and the priority both show at.
constexpr float kEndDelayClearSeconds = 0.1f;
constexpr int kEndDelayMessagePriority = 9999;
// The colour-write masks around a delay's visual: colour only, then every channel.
constexpr int kEndDelayColourOnlyMask = 7;
constexpr int kEndDelayAllChannelsMask = 255;

// The message time of this run; below 0 until the system options were asked.
float& CachedMessageSeconds() {
  static float seconds = -1.0f;
  return seconds;
}

float EndDelayMessageSeconds() {
  float& cached = CachedMessageSeconds();
  if (cached >= 0.0f) return cached;
  HOMSysOpt* options = HOMSysOpt::Instance();
  // The fallback is not stored, so a later call asks again and picks up the options once they
  // exist.
  if (!options) return kEndDelayFallbackMessageSeconds;
  cached = options->GetMessageDuration();
  return cached;
}

void NotifyEndDelayEvent(HOMMinigameManager::MinigameEvent event, HOMMinigameBase& owner) {
  HOMMinigameManager::Instance().GetEvent(event).Notify(&owner, nullptr);
}

HOMMinigamePresentation::EndDelayCreator& EndDelaySlot() {
  // A static inside the function is built on first use, so a creator can be installed during
  // start-up whatever the order in which other statics are built.
  static HOMMinigamePresentation::EndDelayCreator slot;
  return slot;
}

HOMMinigamePresentation::LayerItemCreator& LayerItemSlot() {
  static HOMMinigamePresentation::LayerItemCreator slot;
  return slot;
}

}  // namespace

// ---- the end delay ----

HOMMinigameEndDelay::HOMMinigameEndDelay(HOMMinigameBase& owner, std::string parameterText)
    : owner_(owner), parameterText_(std::move(parameterText)) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  const float seconds = options ? options->GetEndDelayTime() : kEndDelayFallbackSeconds;
  timer_ = math::Counter(seconds);
}

void HOMMinigameEndDelay::ForgetMessageTime() { CachedMessageSeconds() = -1.0f; }

std::string HOMMinigameEndDelay::GetOwnerName() const {
  const MinigameInfo* record = owner_.GetInfo();
  return record ? record->Name : std::string();
}

void HOMMinigameEndDelay::Start() {
  ForgetFinish();
  if (const MinigameInfo* record = owner_.GetInfo()) {
    // A WinDelay of 0 counts as a given time, while -1 keeps the duration the timer already has.
    if (record->WinDelay >= 0.0f) timer_.duration = record->WinDelay;
    // When a click is awaited the timer stands still, so the remaining time stays at its full
    // value until Skip lowers it.
    timerRuns_ = !record->ClickContinue;
  }
  timer_.remaining = timer_.duration;
  running_ = true;
  UpdatePrompt();
  NotifyEndDelayEvent(HOMMinigameManager::kEndDelayStarted, owner_);
}

void HOMMinigameEndDelay::Reset() {
  ForgetFinish();
  done_ = running_ = false;
  // The duration taken from the record stays; the next Start reads the record again.
  timer_.remaining = timer_.duration;
}

bool HOMMinigameEndDelay::Skip(bool force) {
  if (running_ || force) {
    running_ = true;
    const MinigameInfo* record = owner_.GetInfo();
    // Skip only moves the time below 0; the done flag and the end notification follow in the next
    // Update. Without force, a plain countdown is left to run, so the answer stays false until its
    // time is over.
    if (force || (record && record->ClickContinue)) timer_.remaining = -1.0f;
  }
  return timer_.remaining < 0.0f;
}

bool HOMMinigameEndDelay::Update(float dt) {
  if (done_) return true;
  if (!running_) return false;
  if (timerRuns_) timer_.Update(dt);
  if (timer_.remaining >= 0.0f) {
    UpdatePrompt();
  } else {
    // The flag must be set before Finish, which returns early without it, and UpdatePrompt reads
    // it to choose the clearing message over the continue text.
    done_ = true;
    Finish();
  }
  return done_;
}

void HOMMinigameEndDelay::UpdatePrompt() {
  HOMRoom* room = owner_.GetRoom();
  const MinigameInfo* record = owner_.GetInfo();
  if (!room || !record || !record->ClickContinue) return;
  if (!done_) {
    // Update comes here on each waiting tick, so the text is sent again for as long as the wait
    // lasts.
    room->ShowMessage(room->GetContinueKey(), EndDelayMessageSeconds(), kEndDelayMessagePriority);
  } else {
    room->ShowMessage(std::string(), kEndDelayClearSeconds, kEndDelayMessagePriority);
  }
}

void HOMMinigameEndDelay::Finish() {
  if (!done_) return;
  UpdatePrompt();
  // The effect kinds run Finish on every tick while they stay done; a listener acting on the end
  // must hear of it once per run, not every frame.
  if (finishNotified_) return;
  finishNotified_ = true;
  NotifyEndDelayEvent(HOMMinigameManager::kEndDelayFinished, owner_);
}

void HOMMinigameEndDelay::RenderMasked(const Vec2& origin, float scale, Pass pass) {
  // Without a visual the pointer stays null and the render state is left alone, but the pass is
  // still called.
  Graphics* graphics = HasVisual() ? Graphics::Instance() : nullptr;
  if (graphics) graphics->SetRenderState(kRenderColourWrite, kEndDelayColourOnlyMask);
  if (pass == Pass::kRender) {
    Render(origin, scale);
  } else {
    RenderOver(origin, scale);
  }
  // The mask is set to a fixed value, not to what it was before, so a caller's own mask does not
  // survive this call.
  if (graphics) graphics->SetRenderState(kRenderColourWrite, kEndDelayAllChannelsMask);
}

// ---- the creator slots ----

void HOMMinigamePresentation::SetEndDelayCreator(EndDelayCreator creator) { EndDelaySlot() = std::move(creator); }

void HOMMinigamePresentation::SetLayerItemCreator(LayerItemCreator creator) { LayerItemSlot() = std::move(creator); }

std::unique_ptr<HOMMinigameEndDelay> HOMMinigamePresentation::CreateEndDelay(const std::string& name,
                                                                             HOMMinigameBase& minigame) {
  return EndDelaySlot() ? EndDelaySlot()(name, minigame) : nullptr;
}

std::unique_ptr<HOMItem> HOMMinigamePresentation::CreateLayerItem(HOMRoom& room, const HOMMinigameLayerItemRequest& request) {
  return LayerItemSlot() ? LayerItemSlot()(room, request) : nullptr;
}

void HOMMinigamePresentation::Reset() {
  // Dropping the functions also releases what they captured; delays and items already created
  // belong to their holders and stay.
  EndDelaySlot() = nullptr;
  LayerItemSlot() = nullptr;
}

}  // namespace hom
