/*
 * The starter click, or a win, enters StartSequence, which picks a clip for the first step by the
 * state of its switch dial. From then on the chain is driven by the registry's animation events:
 * OnVideoEnded maps the item to a step and OnStepEnded chooses what follows. The state is held in
 * three fields: stepIndex_ is -1 when idle, ended_ is set after the last correct clip, and
 * playingWrong_ says that the current clip closes the chain. Clicks, hints, resets and the win
 * test are gated on these, so they have to change together.
 */
#include "minigames/locks/hom_minigame_combi_video.h"

#include "core/hash_name.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr int kVideoClickTaken = 1;
constexpr int kVideoRefused = 3;
// The switch item, the correct clip and the wrong clip.
constexpr size_t kVideoStepParts = 3;

// Compares hashes, not characters, with the same flag on both sides so that the two results can be
// compared.
bool SameWord(const std::string& a, const char* b) { return HashName(a, true) == HashName(b, true); }

bool InDeveloperMode() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->IsDeveloperMode();
}

// The developer's account of the chain.
void VideoDeveloperLine(const std::string& line) {
  if (InDeveloperMode()) LOG_COMMENT(line);
}

// "a : b :" → {"a", "b", ""}: empty parts count, as a step may have no wrong clip.
std::vector<std::string> SplitStepParts(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t colon = text.find(':', start);
    // For "lever:good:" the colons are at 5 and 10, which gives "lever", "good" and then the empty
    // rest from position 11. That position equals the length, which substr still accepts. Text
    // without a colon gives one part, so the caller's count check rejects it.
    parts.push_back(Trim(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start)));
    if (colon == std::string::npos) return parts;
    start = colon + 1;
  }
}

HOMMinigameBase* MakeCombiVideoGame(HOMRoom* room) { return new HOMMinigameCombiVideo(room); }

}  // namespace

void RegisterCombiVideoGame(HOMMinigameFactory& factory) {
  factory.Register("combi_video", &MakeCombiVideoGame, false);
}

HOMMinigameCombiVideo::HOMMinigameCombiVideo(HOMRoom* room) : HOMMinigameCombi(room) {}

// The registry holds a raw pointer to this lock, so it has to be taken out even if EndGame never
// ran; otherwise the next clip's end would call into a destroyed object.
HOMMinigameCombiVideo::~HOMMinigameCombiVideo() { HOMItemRegistry::Instance().OnAnimationEnded.RemoveListener(this); }

// The pointer given to SetListener in StartGame comes back as game, which is why the cast holds.
void HOMMinigameCombiVideo::OnRegistryAnimationEnded(HOMItem* item, void* game, void* /*userData*/) {
  static_cast<HOMMinigameCombiVideo*>(game)->OnVideoEnded(item);
}

// ---- set-up ----

void HOMMinigameCombiVideo::ReadParameters() {
  HOMMinigameCombi::ReadParameters();
  // Set after the base has read its parameters, so that a value it read cannot turn the setting on
  // again.
  SetLockCorrect(false);
}

// A malformed video entry is logged and still reported as taken, because false would pass it on as
// an ordinary dial. Such an entry adds no step, so the chain is simply shorter.
bool HOMMinigameCombiVideo::IsSpecialEntry(const ItemListEntry& entry) {
  if (entry.CustomData.empty()) return false;
  const auto [kind, inner] = SplitBrackets(entry.CustomData, '[', ']');
  HOMRoom* room = GetRoom();
  if (SameWord(kind, "video")) {
    HOMItem* video = room ? room->FindItem(entry.Item, NeighbourSearch::kThisRoom) : nullptr;
    if (!video) {
      LOG_BADDATA("Item '" << entry.Item << "' does not exist in room!!");
      return true;
    }
    if (!SameWord(video->GetTypeName(), "video")) {
      LOG_BADDATA("Item '" << entry.Item << "' is not a video layer!!");
      return true;
    }
    const std::vector<std::string> parts = SplitStepParts(inner);
    if (parts.size() != kVideoStepParts) {
      LOG_BADDATA("Error: parameters for combi video should be video[item:correct:wrong], not '" << entry.CustomData
                                                                                                   << "' !!");
      return true;
    }
    // The room needs no test here: a video was found above, and that takes a room.
    HOMItem* switchItem = room->FindItem(parts[0], NeighbourSearch::kThisRoom);
    if (!switchItem) {
      LOG_BADDATA("Could not find item in room '" << parts[0] << "' !!");
      return true;
    }
    // Hidden only after all the checks have passed; a rejected entry leaves its item as it was.
    video->SetVisible(false);
    Step step;
    step.video = video;
    step.switchItem = switchItem;
    step.correctClip = parts[1];
    step.wrongClip = parts[2];
    // The order of the entries is the order in which the chain plays.
    steps_.push_back(std::move(step));
    return true;
  }
  if (SameWord(kind, "starter")) {
    starter_ = room ? room->FindItem(entry.Item, NeighbourSearch::kThisRoom) : nullptr;
    if (!starter_) LOG_BADDATA("Could not find starter item '" << entry.Item << "' in room!!");
    return true;
  }
  return false;
}

// ---- life ----

void HOMMinigameCombiVideo::StartGame() {
  HOMMinigameCombi::StartGame();
  HOMItemRegistry::Instance().OnAnimationEnded.SetListener(this, &OnRegistryAnimationEnded, nullptr);
}

void HOMMinigameCombiVideo::EndGame() {
  // Stops listening before the base ends the game, so a clip that ends meanwhile cannot move the
  // chain on.
  HOMItemRegistry::Instance().OnAnimationEnded.RemoveListener(this);
  HOMMinigameCombi::EndGame();
}

// Correct dials alone do not win. The player has to start the chain and see it through, and ended_
// records that.
bool HOMMinigameCombiVideo::CheckGameOver() { return ended_ && HOMMinigameCombi::CheckGameOver(); }

void HOMMinigameCombiVideo::OnWin() {
  HOMMinigameCombi::OnWin();
  // Does nothing if the chain has already ended, so a lock won by playing does not show its clips
  // twice. From idle, as when the game is solved for the player, the dials are now correct and the
  // correct clips play.
  StartSequence();
}

void HOMMinigameCombiVideo::ResetGame(int flag) {
  HOMMinigameCombi::ResetGame(flag);
  // The last correct clip's video stays visible when the chain ends, so an ended lock has one to
  // hide here as well as one stopped midway.
  for (const Step& step : steps_) {
    HOMItem* video = step.video.Get();
    if (video && video->IsVisible()) video->SetVisible(false);
  }
  stepIndex_ = -1;
  ended_ = false;
  // If this stayed set, the first correct clip of the next attempt would be taken for a wrong one
  // and end the chain.
  playingWrong_ = false;
}

bool HOMMinigameCombiVideo::CanResetNow() const {
  // Once the chain has ended the dials take no clicks: a wrong dial left then can only be
  // mended through a reset, so the reset is offered.
  const bool idle = stepIndex_ < 0 && !ended_;
  const bool stuck = ended_ && !AreAllDialsCorrect();
  return (idle || stuck) && IsResettable() && !IsEffectRunning(false);
}

bool HOMMinigameCombiVideo::IsBusy() const { return IsRunning() || HOMMinigameCombi::IsBusy(); }

bool HOMMinigameCombiVideo::IsItemBusy(HOMItem* item, int mode) const {
  return IsRunning() || HOMMinigameCombi::IsItemBusy(item, mode);
}

// ---- clicks and hint ----

int HOMMinigameCombiVideo::OnItemClicked(HOMItem* item) {
  // Both tests are needed: the first covers a finished chain, the second a running one. Idle is
  // the state where neither holds.
  if (ended_ || stepIndex_ >= 0) return kVideoRefused;
  // Tested before the dials, so the starter is never turned as one.
  if (item && item == starter_.Get()) {
    StartSequence();
    return kVideoClickTaken;
  }
  return HandleDialClick(item, DialTurn::kPlain);
}

int HOMMinigameCombiVideo::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  if (ended_ || stepIndex_ >= 0) return kVideoRefused;
  return HOMMinigameCombi::ShowHint(target);
}

// ---- the chain ----

bool HOMMinigameCombiVideo::IsStepSwitchCorrect(int index) const {
  // An index outside the chain counts as correct, so there is no step that could block it.
  if (index < 0 || index >= static_cast<int>(steps_.size())) return true;
  const Dial* dial = FindDial(steps_[static_cast<size_t>(index)].switchItem.Get());
  return !dial || IsDialCorrect(*dial);
}

// The index is not checked. StartSequence calls this with 0 after ruling out an empty chain, and
// OnStepEnded with a next index it has compared with the size.
std::string HOMMinigameCombiVideo::SwitchName(int index) const {
  const HOMItem* item = steps_[static_cast<size_t>(index)].switchItem.Get();
  return item ? item->GetName() : std::string();
}

void HOMMinigameCombiVideo::PlayStep(int index, const std::string& clip) {
  HOMItem* video = steps_[static_cast<size_t>(index)].video.Get();
  if (!video) return;
  video->SetVisible(true);
  video->SetImage(clip);
}

// Can be called at any time: a running or finished chain is left alone, so a second call does not
// restart the clip.
void HOMMinigameCombiVideo::StartSequence() {
  if (ended_ || stepIndex_ >= 0 || steps_.empty()) return;
  const Step& first = steps_.front();
  if (IsStepSwitchCorrect(0)) {
    PlayStep(0, first.correctClip);
    stepIndex_ = 0;
    VideoDeveloperLine("Starting video sequence, first switch '" + SwitchName(0) + "' is correct!!");
    return;
  }
  // With a wrong first switch and no clip to show for it, the chain does not start; the lock stays
  // idle and the dials can be turned at once.
  if (first.wrongClip.empty()) return;
  PlayStep(0, first.wrongClip);
  stepIndex_ = 0;
  playingWrong_ = true;
  VideoDeveloperLine("Starting video sequence, first switch '" + SwitchName(0) + "' is wrong!!");
}

void HOMMinigameCombiVideo::OnVideoEnded(HOMItem* item) {
  // The registry reports items that have nothing to do with this lock, and ends may arrive while
  // no chain runs; neither may move the chain.
  if (!item || !IsRunning()) return;
  // The playing step first: several steps may share one video item.
  if (stepIndex_ < static_cast<int>(steps_.size()) && steps_[static_cast<size_t>(stepIndex_)].video == item) {
    OnStepEnded(stepIndex_);
    return;
  }
  for (size_t i = 0; i < steps_.size(); ++i) {
    if (steps_[i].video == item) {
      OnStepEnded(static_cast<int>(i));
      return;
    }
  }
}

// Decides what follows the step that has just played. In a chain of 3, the end of step 0 leads to
// step 1, and the end of step 2 gives next = 3, which is the size and finishes the chain.
void HOMMinigameCombiVideo::OnStepEnded(int index) {
  if (index < 0 || index >= static_cast<int>(steps_.size())) return;
  HOMItem* video = steps_[static_cast<size_t>(index)].video.Get();
  const int next = index + 1;
  stepIndex_ = next;
  // Tested before the end of the chain, so a wrong clip on the last step goes back to idle instead
  // of setting ended_.
  if (playingWrong_) {
    if (video) video->SetVisible(false);
    stepIndex_ = -1;
    playingWrong_ = false;
    VideoDeveloperLine("Video sequence ended!!");
    return;
  }
  if (next >= static_cast<int>(steps_.size())) {
    // From here IsRunning is false although stepIndex_ stays at the size. The last video is left
    // visible.
    ended_ = true;
    VideoDeveloperLine("Video sequence ended... WIN GAME!!");
    return;
  }
  const Step& following = steps_[static_cast<size_t>(next)];
  // Has to come before PlayStep: if both steps share one video item, hiding it afterwards would
  // hide the clip just started.
  if (video) video->SetVisible(false);
  if (IsStepSwitchCorrect(next)) {
    PlayStep(next, following.correctClip);
    VideoDeveloperLine("Next sequence '" + SwitchName(next) + "' correct!!");
    return;
  }
  if (following.wrongClip.empty()) {
    // The next switch is wrong and has no clip of its own, so the chain drops back to idle, with
    // the previous video already hidden.
    stepIndex_ = -1;
    VideoDeveloperLine("Video sequence reset!!");
    return;
  }
  PlayStep(next, following.wrongClip);
  // Makes the end of this clip take the branch above that closes the chain, so the steps after it
  // do not play.
  playingWrong_ = true;
  VideoDeveloperLine("Next sequence '" + SwitchName(next) + "' wrong!!");
}

}  // namespace hom
