/*
 * Plays a video clip as a room item, opening it late and closing it while the item is hidden.
 * SetImage just notes a name; UpdateStream or GetPlayTime turns it into an open stream, and each
 * later update pauses or resumes it. Opening a clip can change the item's visibility from within,
 * so an update flag postpones such events until the stream is settled. Clips listed as
 * non-interactive also hold the cutscene bars while they play, and every path that ends or
 * interrupts playback has to give them back.
 */
#include "hom/items/kinds/hom_item_stream.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "graphics/theora_stream.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/states/hom_cutscene_bars.h"
#include "ui/widgets/ui_moviewidget.h"

namespace hom {

namespace {

// The text that names the clip: the params, else the image, else the item's name.
const std::string& StreamClipName(const std::string& name, const std::string& image, const std::string& params) {
  if (!params.empty()) return params;
  return image.empty() ? name : image;
}

bool StreamRecordFlag(const ItemInfo* record, const char* flag) {
  return record && record->Properties.GetBool(flag, false);
}

}  // namespace

HOMItemStream::HOMItemStream(HOMRoom* room) : HOMItem(room) {
  // The manager is handed a bare pointer to this item, so the destructor must remove it before the
  // item is gone.
  HOMRoomManager::Instance().GetAcquiredEvent().SetListener(this, &OnRoomAcquired, nullptr);
}

HOMItemStream::~HOMItemStream() {
  HOMRoomManager::Instance().GetAcquiredEvent().RemoveListener(this);
  DropStream();
  ReleaseBars();
}

void HOMItemStream::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                         int layer, const std::string& params) {
  // Safe ahead of the base Init because SetImage merely stores the name; nothing is opened yet.
  if (!IsPreviewLoad()) SetImage(StreamClipName(name, image, params));
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  canClick_ = StreamRecordFlag(GetInfo(), "CanClick");
}

// Setting several names before the clip opens keeps the last. An open stream plays on until the
// pending name is taken up.
void HOMItemStream::SetImage(const std::string& name) { pendingName_ = name; }

void* HOMItemStream::GetEffectObject() { return stream_.get(); }

void HOMItemStream::MarkRoomChanged() {
  if (HOMRoom* room = GetRoom()) room->MarkChanged();
}

// ---- the clip ----

void HOMItemStream::OpenPending() {
  const std::string name = std::move(pendingName_);
  // A moved-from string has no guaranteed content. Clearing it makes sure the same clip is not
  // opened again at the next update.
  pendingName_.clear();
  // Done while the old clip's state still stands: once the non-interactive mark is cleared,
  // UpdateStream no longer manages the bars.
  ReleaseBars();
  nonInteractive_ = false;
  if (name.empty()) return;
  HOMItem::SetImage(name);
  // The old clip and placeholder go before the new clip is tried, so a failed open does not leave
  // the previous picture on screen.
  DropStream();
  placeholder_.Release();
  checkFirstFrame_ = true;
  // The clip decodes on worker threads, which log.
  if (!Log::Instance().HasLock()) Log::Instance().EnableLock(true);
  std::unique_ptr<TheoraStream> stream = CreateTheoraStream(name);
  // A file that cannot be played leaves the item without a stream: it draws nothing and has no
  // time.
  if (!stream || !stream->HasClip()) return;
  stream_ = std::move(stream);
  // Blocks for a limited number of polls, so the scale read next and the first draw have a frame
  // to work from if one arrives in time.
  stream_->WaitForFrame(kFirstFramePollMs, kFirstFramePolls);
  textureExtent_ = stream_->GetScale();
  stream_->SetLooping(!StreamRecordFlag(GetInfo(), "NoLoop"));
  stream_->onEnd.SetListener(this, &OnClipEnded, nullptr);
  stream_->Update();
  // Opened paused; UpdateStream resumes it at once if the item is playing, while a clip opened by
  // GetPlayTime waits for the next update.
  stream_->Pause(true);
  nonInteractive_ = HOMNonInteractiveScenes::Instance().Contains(name);
  PrecacheResources();
  MarkRoomChanged();
}

void HOMItemStream::DropStream() {
  if (!stream_) return;
  stream_->onEnd.RemoveListener(this);
  stream_.reset();
}

void HOMItemStream::OnClipEnded(TheoraStream* stream, void* listener, void* /*userData*/) {
  auto* item = static_cast<HOMItemStream*>(listener);
  // An end reported by any stream but the current one is ignored, so a replaced clip cannot
  // announce the end of its successor.
  if (stream == item->stream_.get()) HOMItemRegistry::Instance().OnAnimationEnded.Notify(item);
}

void HOMItemStream::UpdateStream(float step, PendingOpen open) {
  // Opening a clip can lead back here through a visibility change; the nested call must not
  // replace the stream that the outer one is using.
  if (updating_) return;
  updating_ = true;
  // A step of zero means the item is not to advance: the stream is still updated, then paused.
  const bool playing = !IsPaused() && step > 0.0f;
  if (!pendingName_.empty() && (open == PendingOpen::kNow || (GetLastVisibility() && IsVisible()))) OpenPending();
  if (!stream_) {
    updating_ = false;
    ReleaseBars();
    return;
  }
  stream_->Update();
  stream_->Pause(!playing);
  if (checkFirstFrame_) CheckFirstFrame();
  if (playing) MarkRoomChanged();
  // Both flags are cleared before the postponed event is delivered, since OnVisibilityChanged
  // would otherwise just postpone it again.
  updating_ = false;
  if (visibilityDeferred_) {
    visibilityDeferred_ = false;
    OnVisibilityChanged();
  }
  if (nonInteractive_) UpdateBars(playing);
}

void HOMItemStream::CheckFirstFrame() {
  // While the clip shows frames the check repeats, so that a clip that loses them later still
  // falls back to the placeholder.
  if (stream_->HasFrame()) return;
  LOG_WARNING("Current stream does not have valid frame, attempting to use placeholder image '" << GetImage()
                                                                                                  << "' !!");
  if (!GetImage().empty()) placeholder_.Load(GetImage(), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  // Stops the check, so the warning and the placeholder load happen once per opened clip.
  checkFirstFrame_ = false;
}

// ---- the bars ----

void HOMItemStream::UpdateBars(bool playing) {
  // A paused clip, or one that played to its end without looping, gives the bars back.
  const bool wanted = playing && stream_ && stream_->HasClip() && !stream_->IsFinished();
  if (wanted) {
    TakeBars();
  } else {
    ReleaseBars();
  }
}

void HOMItemStream::TakeBars() {
  // The flag pairs each AddClient with one RemoveClient, so both calls may be repeated freely.
  if (barsHeld_) return;
  HOMCutsceneBars::Instance().AddClient(this);
  barsHeld_ = true;
}

void HOMItemStream::ReleaseBars() {
  if (!barsHeld_) return;
  HOMCutsceneBars::Instance().RemoveClient(this);
  barsHeld_ = false;
}

void HOMItemStream::OnRoomAcquired(HOMRoom* room, void* listener, void* /*userData*/) {
  auto* item = static_cast<HOMItemStream*>(listener);
  // Another room has come to the front. If this item goes on being updated and playing, its next
  // update takes the bars again.
  if (room != item->GetRoom() && item->nonInteractive_) item->ReleaseBars();
}

// ---- the item's operations ----

void HOMItemStream::Update(float dt) {
  float step = 0.0f;
  // An item hidden just by zooming keeps its clip running; one hidden otherwise passes a step of
  // zero and is paused.
  if (IsShown() || IsHiddenByZoom()) {
    // A pending clip whose item turned visible without a visibility event (its last computed
    // visibility was cleared) gets one now, which opens the clip.
    if (!pendingName_.empty() && !GetLastVisibility() && IsVisible()) UpdateVisibility(true);
    step = dt;
  } else {
    ReleaseBars();
  }
  UpdateStream(step, PendingOpen::kWhenVisible);
  HOMItem::Update(dt);
}

void HOMItemStream::OnVisibilityChanged() {
  if (updating_ || visibilityDeferred_) {
    visibilityDeferred_ = true;
    return;
  }
  HOMItem::OnVisibilityChanged();
  if (IsShown()) {
    // Skipped when a name is pending, because the update below replaces this stream anyway.
    if (stream_ && pendingName_.empty()) stream_->CreateClip();
    // The zero step opens a pending clip but leaves it paused; the next regular update starts it.
    UpdateStream(0.0f, PendingOpen::kNow);
  } else if (stream_) {
    // Closes the clip but keeps the stream object, so that showing the item again can recreate the
    // clip in it.
    stream_->Close();
  }
}

bool HOMItemStream::RefreshVisibility() {
  if (!stream_) return false;
  const bool last = GetLastVisibility();
  // Returns the old value and clears it, so that Update's check for a missing visibility event can
  // apply to a pending clip.
  ForgetLastVisibility();
  return last;
}

void HOMItemStream::CloseClip() {
  if (stream_) stream_->Close();
}

void HOMItemStream::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  if (!IsShown()) return;
  const Vec2 place = (position - offset) * zoom;
  const Vec2 size = GetSize() * zoom;
  const Vec4& tint = GetColor();
  // The item's alpha multiplies the tint's: 0.5 and 0.5 give 0.25.
  const uint32_t colour = MakeColorARGB(tint.x, tint.y, tint.z, GetAlpha() * tint.w);
  if (stream_ && stream_->HasFrame()) {
    ui::DrawStreamFrame(*stream_, place, size, Vec2(0.0f, 0.0f), textureExtent_, colour);
  } else if (placeholder_.HasImage()) {
    placeholder_.SetTransform(place, size, 0.0f, colour);
    placeholder_.Render();
  }
}

bool HOMItemStream::HitTest(const Vec2& point) { return canClick_ && HOMItem::HitTest(point); }

void HOMItemStream::CollectResources(std::vector<std::string>& resources) {
  if (stream_) resources.push_back(stream_->GetName() + "[stream]");
}

bool HOMItemStream::GetPlayTime(float& length, float& time) {
  // The length is known only once the clip is open, so a pending one is opened here even if the
  // item is hidden. On false both outputs stay untouched.
  if (!pendingName_.empty()) OpenPending();
  if (!stream_) return false;
  length = stream_->GetDuration();
  time = stream_->GetTime();
  return true;
}

bool HOMItemStream::SetPlayTime(float time) {
  if (!stream_) return false;
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires.
  // With a duration of 10, a time of 12 becomes 10 and -3 becomes 0. A closed clip is not sought,
  // yet the call still returns true.
  if (stream_->HasClip()) stream_->Seek(std::clamp(time, 0.0f, std::max(stream_->GetDuration(), 0.0f)));
  return true;
}

void RegisterStreamItemKind(HOMItemFactory& factory) {
  factory.Register("stream", [](HOMRoom* room) -> std::unique_ptr<HOMItem> {
    return std::make_unique<HOMItemStream>(room);
  });
}

}  // namespace hom
