/*
 * Plays a video in place of an item and hands the item over when the video ends. Start creates the
 * video through the current host, adds the inventory item and hides the scene item; Tick then
 * advances the video until its end brings the arrival. A missing name, host or video leaves video_
 * null, which the later steps check, so the item is still handled.
 */
#include "hom/transitions/hom_transition_video.h"

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/effects/hom_effect_video.h"
#include "hom/items/hom_item.h"
#include "ui/widgets/video_player_host.h"

namespace hom {

HOMItemTransitionVideo::HOMItemTransitionVideo(HOMItem& item, HOMRoom* room) : HOMItemTransition(&item, room) {}

HOMItemTransitionVideo::HOMItemTransitionVideo(const ItemInfo* info, HOMRoom* room) : HOMItemTransition(info, room) {}

HOMItemTransitionVideo::~HOMItemTransitionVideo() {
  // Start sets video_ only through a host, so a video here implies that host_ is set.
  if (video_) host_->ReleaseVideo(video_);
}

std::string HOMItemTransitionVideo::VideoName() const {
  if (!params_.empty()) return params_;
  if (item_) return item_->GetName();
  return info_ ? info_->Name : std::string();
}

const ItemInfo* HOMItemTransitionVideo::InventoryRecord() const {
  // A record that is not an inventory item does not end the search; the scene item's record is
  // tried next.
  if (info_ && info_->IsInventory) return info_;
  const ItemInfo* itemRecord = item_ ? item_->GetInfo() : nullptr;
  return itemRecord && itemRecord->IsInventory ? itemRecord : nullptr;
}

void HOMItemTransitionVideo::Start() {
  const std::string name = VideoName();
  if (name.empty()) {
    LOG_WARNING("No video name, cannot start video transition!!");
  } else {
    const std::string file = HOMVideoEffect::ResolveFileName(name);
    host_ = ui::VideoPlayerHost::Current();
    video_ = host_ ? host_->CreateVideo(file) : nullptr;
    if (video_) {
      video_->SetLooping(false);
    } else {
      LOG_WARNING("Cannot find video '" << file << "' for video transition!!");
    }
  }
  // Every copy the starter asked for goes in: a reward of three comes as three.
  if (const ItemInfo* record = InventoryRecord()) AddToInventory(record, count_);
  HideItem();
}

void HOMItemTransitionVideo::Tick(float dt) {
  if (video_) {
    video_->Tick(dt, false);
    if (!video_->IsAtEnd()) return;
  }
  // The video decides the length and nothing else here runs the timer, so it is put past its end
  // by hand before the arrival.
  timer_.remaining = -1.0f;
  timer_.Update(dt);
  Arrive();
}

void HOMItemTransitionVideo::Render(const Vec2& offset, float scale) {
  if (video_) video_->Render(offset, scale);
}

}  // namespace hom
