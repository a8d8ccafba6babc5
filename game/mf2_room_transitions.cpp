/*
 * Extends the framework's inkblot transition with two videos, timed blots placed on room items and
 * a delayed fade of the snapshot. CreateSplash finds the timing record, sets the delay counters
 * and derives the total length; Update then starts the videos, places the blots that are due and
 * sets the alpha. Without a record, the base transition runs alone. The videos come from the video
 * factory and are given back to it in the destructor.
 */
#include "game/mf2_room_transitions.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/video_factory.h"
#include "game/mf2_data.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"

MF2RoomTransitionInkblot::MF2RoomTransitionInkblot(const hom::TransitionInfo& record, const std::string& roomName,
                                                   HOMGameState* state)
    : HOMRoomTransitionInkblot(record, roomName, state) {}

MF2RoomTransitionInkblot::~MF2RoomTransitionInkblot() {
  cutscene::VideoFactory& videos = cutscene::VideoFactory::Instance();
  if (video_) videos.ReleaseVideo(video_);
  if (videoBg_) videos.ReleaseVideo(videoBg_);
  video_ = videoBg_ = nullptr;
  pending_.clear();
}

std::unique_ptr<gameflow::GameTransition> MF2RoomTransitionInkblot::Make(const hom::TransitionInfo& record,
                                                                         const std::string& roomName,
                                                                         HOMGameState* state) {
  return std::make_unique<MF2RoomTransitionInkblot>(record, roomName, state);
}

void MF2RoomTransitionInkblot::CreateSplash() {
  HOMRoomTransitionInkblot::CreateSplash();
  const hom::TransitionInfo& pair = GetRecord();
  // The record's key is the pair's IntermediateSprite, not its rooms.
  info_ = MF2InkblotTransitionData::Instance().Find(pair.IntermediateSprite);
  if (!info_) {
    // The pair's name is its two rooms, as the transition table keys it.
    LOG_BADDATA("Error!! MF2 inkblot transition '" << pair.RoomFrom << pair.RoomTo
                                                   << "' does not have valid inkblot data!!");
    return;
  }
  videoDelay_ = math::Counter(info_->VideoDelay);
  videoBgDelay_ = math::Counter(info_->VideoBgDelay);
  fadeDelay_ = math::Counter(info_->FadeDelay);
  // The motion lasts as long as its longest part. Delays of 0.5, 1 and 2 with a duration of 3 give
  // 3; a blot with delay 2.5 and time 1 raises it to 3.5.
  total_ = std::max({info_->VideoDelay, info_->VideoBgDelay, info_->FadeDelay, info_->Duration});
  for (const MF2InkblotInfo& blot : info_->Inkblots) {
    // Holds the address of the blot inside the data record, so that record must stay in place
    // while blots are pending.
    pending_.push_back(PendingBlot{&blot, math::Counter(blot.Delay)});
    total_ = std::max(total_, blot.Time + blot.Delay);
  }
  // Set after the loop, once the blots have had their say in the total; UpdateFade measures
  // elapsed time against this same total.
  motion_ = math::Counter(total_);
}

void MF2RoomTransitionInkblot::Update(float dt) {
  HOMRoomTransitionInkblot::Update(dt);
  // The base update comes first and may end the transition; nothing more is started then.
  if (!info_ || IsFinished()) return;
  UpdateVideo(info_->Video, videoDelay_, videoAsked_, video_, dt);
  UpdateVideo(info_->VideoBg, videoBgDelay_, videoBgAsked_, videoBg_, dt);
  PlaceDueBlots(dt);
  // Ticked after the creation step, so a video made in this frame also advances in it.
  if (video_) video_->Tick(dt, false);
  if (videoBg_) videoBg_->Tick(dt, false);
  UpdateFade(dt);
}

void MF2RoomTransitionInkblot::UpdateVideo(const std::string& name, math::Counter& delay, bool& asked,
                                           cutscene::VFXEntry*& video, float dt) {
  // A video that does not load is asked for once, not again every frame.
  if (asked || name.empty()) return;
  // The delay counts only until the video is asked for; an empty name never starts it.
  delay.Update(dt);
  if (!delay.IsDone()) return;
  asked = true;
  video = cutscene::VideoFactory::Instance().CreateVideo(name);
}

void MF2RoomTransitionInkblot::PlaceDueBlots(float dt) {
  // Until there is a splash the blots' delays stand still, so none is lost for want of a place to
  // go.
  if (!GetSplash() || pending_.empty()) return;
  // From the last queued to the first, so that blots due in one frame land later-queued first.
  for (size_t i = pending_.size(); i-- > 0;) {
    pending_[i].delay.Update(dt);
    if (!pending_[i].delay.IsDone()) continue;
    PlaceBlot(*pending_[i].blot);
    // Going backwards, an erase shifts only entries already visited, so the remaining indexes stay
    // right.
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void MF2RoomTransitionInkblot::PlaceBlot(const MF2InkblotInfo& blot) {
  HOMGameState* state = GetState();
  hom::HOMRoom* room = state ? state->GetRoom() : nullptr;
  hom::HOMItem* item = room ? room->FindItem(blot.Item, hom::NeighbourSearch::kThisRoom) : nullptr;
  // The caller takes the blot off the queue either way: one whose item is not in this room is
  // dropped, not tried again.
  if (!item) return;
  // Not null here, as PlaceDueBlots has checked it.
  hom::HOMRoomTransitionSplash* splash = GetSplash();
  vfx::VFXSplashPrimitive* primitive = splash->AddPrimitive(blot.Type);
  if (!primitive) return;
  primitive->Load(blot.Inkblot);
  primitive->SetPosition(item->GetCenter(hom::Placement::kAbsolute));
  primitive->Setup(blot.Scale.x, blot.Scale.y, blot.Time);
  if (!blot.Effect.empty()) splash->AddParticleEffect(primitive, blot.Effect, blot.Inkblot);
}

void MF2RoomTransitionInkblot::UpdateFade(float dt) {
  if (!fadeDelay_.IsDone()) fadeDelay_.Update(dt);
  if (!fadeDelay_.IsDone()) {
    SetSnapshotAlpha(1.0f);
    return;
  }
  const float fadeStart = info_->FadeDelay;
  // A fade that would start at or after the motion's end never starts: the picture stays whole.
  if (total_ <= fadeStart) {
    SetSnapshotAlpha(1.0f);
    return;
  }
  const float elapsed = total_ - motion_.remaining;
  // The fade runs from the delay to the end of the motion. With a total of 4, a delay of 1 and 1.5
  // remaining, elapsed is 2.5 and the alpha is 1 - 1.5 / 3 = 0.5.
  SetSnapshotAlpha(1.0f - std::clamp((elapsed - fadeStart) / (total_ - fadeStart), 0.0f, 1.0f));
}

void MF2RoomTransitionInkblot::Render() {
  HOMRoomTransitionInkblot::Render();
  // Drawn after the base, so this video lies over the base's picture; the other one is drawn from
  // AfterRoomDrawn.
  if (video_) video_->Render(Vec2(0.0f, 0.0f), 1.0f);
}

void MF2RoomTransitionInkblot::AfterRoomDrawn() {
  if (videoBg_) videoBg_->Render(Vec2(0.0f, 0.0f), 1.0f);
}
