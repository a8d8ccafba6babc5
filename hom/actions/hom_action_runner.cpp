/*
 * Takes new actions, steps the pending ones each frame and combines the started ones into channel
 * values for an item. Stepping and deleting are separate passes: StepPending and DropActions stop
 * actions and collect their pointers, and Delete then takes them out, so those pointers stay valid
 * in between. Leaving a room goes through Run, CompleteItemActions or StopRoomActions instead of
 * the frame updates.
 */
#include "hom/actions/hom_action_runner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "hom/actions/hom_action.h"

namespace hom {
namespace {

// fmod keeps the sign of its input, so negative results need a turn added: 750 gives 30, and -30
// gives 330.
float WrapDegrees(float degrees) {
  const float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

}  // namespace

HOMActionRunner::HOMActionRunner() = default;

HOMActionRunner::~HOMActionRunner() = default;

bool HOMActionRunner::Run(std::unique_ptr<HOMAction> action, ActionStart start,
                          RoomPresence presence) {
  if (start == ActionStart::kNow && action->IsReady()) {
    action->Start();
    if (action->IsDone()) {
      action->Stop();
      return false;
    }
  }
  // An action that started above but is not done also comes through here; it is then ticked and
  // stopped without a second start.
  if (presence == RoomPresence::kLeaving) {
    if (action->IsReady()) action->Start();
    action->Tick(0.0f);
    action->Stop();
    return false;
  }
  pending_.push_back(std::move(action));
  return true;
}

std::vector<const HOMAction*> HOMActionRunner::StepPending(float seconds, bool* stoppedBlocking) {
  std::vector<const HOMAction*> stopped;
  // By index: an action started here may add actions to this list.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // This refers to the action and not to its slot in the list, so it stays valid when Start adds
    // actions and the vector reallocates.
    HOMAction& action = *pending_[i];
    if (action.LostTarget()) {
      // Its item or room died: no further step works on it, and it stops.
      action.Finish();
    } else {
      // The tick comes before the ready check, so an action whose delay ends in this tick starts
      // in the same frame.
      action.Tick(seconds);
      if (action.IsReady()) action.Start();
    }
    if (action.IsDone()) {
      action.Stop();
      stopped.push_back(&action);
      *stoppedBlocking = *stoppedBlocking || action.BlocksPlayer();
    }
  }
  return stopped;
}

void HOMActionRunner::Delete(const std::vector<const HOMAction*>& finished) {
  // Walking backwards keeps the indexes still to be visited unchanged by the erase.
  for (size_t i = pending_.size(); i-- > 0;) {
    if (std::find(finished.begin(), finished.end(), pending_[i].get()) == finished.end()) continue;
    // Out of the list before it goes, so listeners told of its end see a consistent list.
    std::unique_ptr<HOMAction> gone = std::move(pending_[i]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

HOMActionRunner::ItemUpdate HOMActionRunner::UpdateItemActions(float seconds) {
  ItemUpdate update;
  bool stoppedBlocking = false;
  const std::vector<const HOMAction*> stopped = StepPending(seconds, &stoppedBlocking);
  update.channels = GetChannels();
  Delete(stopped);
  // This is asked after Delete, so the actions that just stopped no longer count as blocking.
  update.blockingEnded = stoppedBlocking && !HasBlockingActions();
  return update;
}

void HOMActionRunner::UpdateRoomActions(float seconds) {
  bool stoppedBlocking = false;
  Delete(StepPending(seconds, &stoppedBlocking));
}

void HOMActionRunner::CompleteItemActions() {
  for (size_t i = 0; i < pending_.size(); ++i) {
    HOMAction& action = *pending_[i];
    action.Tick(0.0f);
    if (action.IsReady()) action.Start();
    action.Poll(true);
  }
  std::vector<const HOMAction*> finished;
  // A second pass finds the done actions, so one that was finished by a later action's turn is
  // included.
  for (const auto& action : pending_) {
    if (action->IsDone()) finished.push_back(action.get());
  }
  Delete(finished);
}

void HOMActionRunner::StopRoomActions() {
  for (size_t i = 0; i < pending_.size(); ++i) pending_[i]->Poll(false);
}

void HOMActionRunner::DropActions(bool (*matches)(const HOMAction& action)) {
  std::vector<const HOMAction*> dropped;
  // The list keeps its entries during this loop; deletion waits for Delete.
  for (size_t i = pending_.size(); i-- > 0;) {
    if (!matches(*pending_[i])) continue;
    pending_[i]->Stop();
    dropped.push_back(pending_[i].get());
  }
  Delete(dropped);
}

ActionChannels HOMActionRunner::GetChannels() const {
  ActionChannels channels;
  for (const auto& action : pending_) {
    if (!action->started || action->IsDone()) continue;
    // value_or supplies the neutral start, so a channel becomes set with its first provider:
    // alphas 0.5 and 0.5 give 0.25.
    if (action->HasValue1()) channels.alpha = channels.alpha.value_or(1.0f) * action->GetValue1();
    if (action->HasValue3()) channels.scale = channels.scale.value_or(1.0f) * action->GetValue3();
    if (action->HasValue2()) {
      channels.rotation = channels.rotation.value_or(0.0f) + action->GetValue2();
    }
    if (action->HasOffset()) {
      const Vec2 sum = channels.offset.value_or(Vec2());
      const Vec2 offset = action->GetOffset();
      channels.offset = Vec2(sum.x + offset.x, sum.y + offset.y);
    }
  }
  // Clamping and wrapping wait for the full result: alphas 1.5 and 0.5 give 0.75, and rotations
  // 200 and 200 give 40.
  if (channels.alpha) channels.alpha = std::clamp(*channels.alpha, 0.0f, 1.0f);
  if (channels.rotation) channels.rotation = WrapDegrees(*channels.rotation);
  return channels;
}

bool HOMActionRunner::HasBlockingActions() const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [](const auto& action) { return action->BlocksPlayer(); });
}

bool HOMActionRunner::HasRunningWork() const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [](const auto& action) { return !action->IsPersistent(); });
}

}  // namespace hom
