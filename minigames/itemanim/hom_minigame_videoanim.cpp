/*
 * Plays a room's video in steps, one more for each newly reported piece. Setup resolves the record
 * and the video item, NotifyItem raises segment_, and Update compares the video's current frame
 * with that segment's end to pause or resume it. The frame is read from the video each time, so
 * segment_ is the only progress kept here.
 */
#include "minigames/itemanim/hom_minigame_videoanim.h"

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/kinds/hom_item_vfxentry.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_room.h"

namespace hom {

HOMMinigameVideoAnim::~HOMMinigameVideoAnim() = default;

HOMMinigameItemAnim* HOMMinigameVideoAnim::Make(HOMMinigameBase* minigame) { return new HOMMinigameVideoAnim(minigame); }

void RegisterVideoItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&HOMMinigameVideoAnim::Make, "video", false);
}

void HOMMinigameVideoAnim::Setup() {
  HOMMinigameBase* minigame = GetMinigame();
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  const std::string& name = GetParameterText();
  if (name.empty()) {
    LOG_BADDATA("Need video item name for video ItemAnim!");
    SetFinished();
    return;
  }
  // A missing mini-game or room ends the animation without a log line, unlike the data errors.
  if (!room) {
    SetFinished();
    return;
  }
  info_ = VideoAnimData::Instance().Find(name);
  if (!info_) {
    LOG_BADDATA("Cannot find data entry " << name << " for video ItemAnim!");
    SetFinished();
    return;
  }
  HOMItem* item = room->FindItem(info_->Video, NeighbourSearch::kThisRoom);
  if (!item) {
    LOG_BADDATA("Cannot find video item " << info_->Video << " for video ItemAnim!");
    SetFinished();
    return;
  }
  auto* video = dynamic_cast<HOMItemVideo*>(item);
  // Both tests must pass: the cast alone would also accept a derived class with another type name.
  // Video() relies on this check for its static_cast.
  if (!video || ToLower(item->GetTypeName()) != "video") {
    LOG_BADDATA("Item " << info_->Video << " should have video type!");
    SetFinished();
    return;
  }
  video_ = item;
  // At -1 no frame may play until the first counted piece raises it to 0.
  segment_ = info_->Start ? 0 : -1;
  // The first update lets a starting video run up to its first end frame.
  video->SetPaused(info_->Start);
}

HOMItemVideo* HOMMinigameVideoAnim::Video() const { return static_cast<HOMItemVideo*>(video_.Get()); }

bool HOMMinigameVideoAnim::HasSegment() const {
  return info_ && segment_ >= 0 && segment_ < static_cast<int>(info_->Frames.size());
}

// HasSegment guards the index, and the end frame itself no longer counts as playable. With Frames
// {30, 60} and segment 0, frame 29 may play and 30 may not; at segment 2 nothing may.
bool HOMMinigameVideoAnim::MayPlay(int frame) const {
  return HasSegment() && frame < info_->Frames[static_cast<size_t>(segment_)];
}

bool HOMMinigameVideoAnim::IsBusy() {
  const HOMItemVideo* video = Video();
  return video && !video->IsPaused();
}

bool HOMMinigameVideoAnim::IsItemBusy(HOMItem*, int) { return info_ && info_->IsBlocking && IsBusy(); }

void HOMMinigameVideoAnim::Update(float) {
  HOMItemVideo* video = Video();
  if (!video) return;
  const bool mayPlay = MayPlay(video->GetCurrentFrame());
  if (video->IsPaused() && mayPlay) {
    video->SetPaused(false);
  } else if (!video->IsPaused() && !mayPlay) {
    video->SetPaused(true);
  }
}

bool HOMMinigameVideoAnim::NotifyItem(HOMItem* item, int) {
  // A repeated name, in whatever case, fails the insert and leaves segment_ alone.
  if (!item || !seen_.insert(ToLower(item->GetName())).second) return false;
  ++segment_;
  HOMItemVideo* video = Video();
  // The seek goes to the segment's end, where MayPlay is false, so Update holds the video there.
  if (!GetAnimateMoves() && video && HasSegment()) {
    video->SetPendingSeekFrame(info_->Frames[static_cast<size_t>(segment_)]);
  }
  return false;
}

}  // namespace hom
