/*
 * Plays one cutscene entry inside a room item and ties its playback, saved frame and cutscene bars
 * to the item's state. A name waits in pendingName_ until UpdateEntry or GetPlayTime has
 * CreateEntry turn it into entry_. Update and OnVisibilityChanged both go through UpdateEntry,
 * which applies a waiting seek, ticks the entry and then settles the bars. For a persistent item,
 * WriteState hands the text of GetSaveText to the state store, and RestoreSaveText turns such a
 * text back into a pending name and a frame. The video kind adds callbacks for the entry's actions
 * and its end.
 */
#include "hom/items/kinds/hom_item_vfxentry.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>

#include "core/hash_name.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "cutscene/particles/particle_cutscene.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/video/video.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_item_state_store.h"
#include "hom/states/hom_cutscene_bars.h"

namespace hom {

namespace {

// The text that names what a kind loads: the params, else the image, else the item's name.
const std::string& EntrySourceName(const std::string& name, const std::string& image, const std::string& params) {
  if (!params.empty()) return params;
  return image.empty() ? name : image;
}

// The whole number a saved text holds between its brackets; -1 for anything else.
int SavedEntryFrame(const std::string& text, size_t open) {
  // For "fire[12]" open is 4 and close is 7, so two characters from position 5 give 12. "fire[]"
  // and "fire[-1]" both give -1.
  if (open == std::string::npos) return -1;
  const size_t close = text.find(']', open);
  if (close == std::string::npos) return -1;
  const std::string digits = text.substr(open + 1, close - open - 1);
  // Nine digits at most keep the value below the limit of a 32-bit int, so std::stoi can't throw.
  // The unsigned char matters because std::isdigit is undefined for negative values.
  const bool whole = !digits.empty() && digits.size() <= 9 &&
                     std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  return whole ? std::stoi(digits) : -1;
}

// "name[frame]", or the bare name for a negative frame.
std::string SavedEntryText(const std::string& name, int frame) {
  return frame < 0 ? name : FormatString("%s[%i]", name.c_str(), frame);
}

bool EntryRecordFlag(const ItemInfo* record, const char* flag) { return record && record->Properties.GetBool(flag, false); }

}  // namespace

HOMItemVFXEntry::HOMItemVFXEntry(HOMRoom* room, const std::string& entryType) : HOMItem(room), entryType_(entryType) {
  HOMRoomManager::Instance().SetRoomListener(ListenerId(), &OnRoomReleased, this);
}

// The room listener goes first, so no room event can reach a half-destroyed item. The bars know
// the item by its address and must forget it too.
HOMItemVFXEntry::~HOMItemVFXEntry() {
  HOMRoomManager::Instance().RemoveRoomListener(ListenerId());
  ReleaseEntry();
  ReleaseBars();
}

// The address is unique among living items, so one item's registration can't replace another's.
uint64_t HOMItemVFXEntry::ListenerId() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)); }

void HOMItemVFXEntry::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                           int layer, const std::string& params) {
  if (!IsPreviewLoad()) SetImage(EntrySourceName(name, image, params));
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  // A flag already set by RestoreSaveText stays, even when the record has no "Persistent".
  if (!persistent_ && GetInfo()) persistent_ = EntryRecordFlag(GetInfo(), "Persistent");
  // An item shown from the start gets no visibility change to restore its frame by.
  if (persistent_ && savedFrame_ >= 0) pendingSeek_ = savedFrame_;
}

// The base SetImage waits until CreateEntry, so GetImage goes on naming the current entry while a
// new name is pending.
void HOMItemVFXEntry::SetImage(const std::string& name) { pendingName_ = name; }

void* HOMItemVFXEntry::GetEffectObject() { return entry_.get(); }

void HOMItemVFXEntry::MarkRoomChanged() {
  if (HOMRoom* room = GetRoom()) room->MarkChanged();
}

// ---- the entry ----

void HOMItemVFXEntry::CreateEntry() {
  // A moved-from string has unspecified contents. The clear guarantees that the later empty()
  // tests see no pending name.
  const std::string name = std::move(pendingName_);
  pendingName_.clear();
  ReleaseBars();
  usesBars_ = false;
  if (name.empty()) return;
  // Calls the base version on purpose: the override would make the name pending again and the
  // entry would be rebuilt on every update.
  HOMItem::SetImage(name);
  ReleaseEntry();
  entry_.reset(cutscene::VFXEntryManager::Instance().Create(entryType_, name));
  // The pending name is already used up, so a failed creation isn't tried again until another name
  // is set.
  if (!entry_) return;
  // A particle cutscene loads paused and the item ticks it unforced: left paused, its groups
  // would keep their first keyframe for good.
  if (entry_->GetTypeKey() == cutscene::ParticleCutscene::kTypeKey) entry_->paused = false;
  if (SyncsPlayback()) SyncToTarget();
  HookEntry();
  usesBars_ = HOMNonInteractiveScenes::Instance().Contains(name);
  ApplyEntryOptions();
  PrecacheResources();
  MarkRoomChanged();
}

void HOMItemVFXEntry::ReleaseEntry() {
  if (!entry_) return;
  // The manager may keep the entry for another host: nothing of this item stays attached.
  entry_->Ended.RemoveListener(this);
  entry_->SetActionCallback(nullptr, nullptr);
  entry_.reset();
}

// "ForceLoop" wins when both loop flags are set, and with neither the entry keeps its own setting.
// canSkip is overwritten either way, so a record without the flag turns skipping off.
void HOMItemVFXEntry::ApplyEntryOptions() {
  const ItemInfo* record = GetInfo();
  if (!entry_ || !record) return;
  entry_->canSkip = EntryRecordFlag(record, "CanSkip");
  if (EntryRecordFlag(record, "ForceLoop")) {
    entry_->loop = true;
  } else if (EntryRecordFlag(record, "ForceNoLoop")) {
    entry_->loop = false;
  }
}

bool HOMItemVFXEntry::CanSkip() const { return entry_ && entry_->canSkip; }

int HOMItemVFXEntry::GetCurrentFrame() const { return entry_ ? entry_->GetCurrentFrame() : -1; }

// While updating_ is set, OnVisibilityChanged only notes the change instead of restarting the
// entry in the middle of its tick. The earlier value is put back at the end, so a nested call
// leaves the flag set for the outer one.
void HOMItemVFXEntry::UpdateEntry(float dt, bool forced) {
  const bool wasUpdating = updating_;
  updating_ = true;
  if (!pendingName_.empty()) CreateEntry();
  if (!entry_) {
    updating_ = wasUpdating;
    ReleaseBars();
    return;
  }
  const float frameTime = entry_->GetFrameTime();
  // Applied after CreateEntry, so a frame restored before the entry existed still takes effect.
  // Frame 12 at a frame time of 0.04 seeks to 0.48, once.
  if (pendingSeek_ >= 0) {
    entry_->SetTime(static_cast<float>(pendingSeek_) * frameTime);
    pendingSeek_ = -1;
    MarkRoomChanged();
  }
  if (!forced && IsPaused()) {
    // The picture holds: the entry is ticked for its own upkeep, then put back on its frame.
    const int frame = entry_->GetCurrentFrame();
    entry_->Tick(0.0f, false);
    entry_->SetTime(static_cast<float>(frame) * frameTime);
  } else {
    const int before = entry_->GetCurrentFrame();
    entry_->Tick(dt, forced);
    // Small steps often stay on one frame: at a frame time of 0.04, going from 0.41 to 0.42 stays
    // on frame 11 and the room isn't marked. A cached entry marks it on every tick.
    if (forced || IsEntryCached() || entry_->GetCurrentFrame() != before) MarkRoomChanged();
  }
  updating_ = wasUpdating;
  // Only the outermost update replays the change. The flag is cleared first, or
  // OnVisibilityChanged would defer itself again. The replay runs a nested UpdateEntry that may
  // change the entry, which is why entry_ is tested again below.
  if (visibilityDeferred_ && !updating_) {
    visibilityDeferred_ = false;
    OnVisibilityChanged();
  }
  if (!usesBars_ || !entry_) return;
  const auto* video = dynamic_cast<const cutscene::Video*>(entry_.get());
  // The zero step from OnVisibilityChanged gives the bars back, and the next update with real time
  // takes them again. The end test applies to videos alone, since the cast gives null for other
  // entries.
  const bool wanted = !IsPaused() && dt > 0.0f && !(video && video->IsAtEnd());
  if (wanted) {
    TakeBars();
  } else {
    ReleaseBars();
  }
}

// A "SyncTo" name that can't be used is logged and ends the sync, without falling back to the
// parent. An unsuitable parent is passed over silently, as an item may have a parent of any kind.
void HOMItemVFXEntry::SyncToTarget() {
  HOMRoom* room = GetRoom();
  if (!room || !entry_) return;
  const ItemInfo* record = GetInfo();
  const std::string syncTo = record ? record->Properties.GetString("SyncTo", "") : std::string();
  HOMItem* candidate = nullptr;
  if (!syncTo.empty()) {
    candidate = room->FindItem(syncTo, NeighbourSearch::kThisRoom);
    if (!candidate || candidate == this || !cutscene::VFXEntryManager::IsTypeName(candidate->GetTypeName())) {
      LOG_BADDATA("Unabled to sync vfx item '" << GetName() << "' with item '" << syncTo << "' !!");
      return;
    }
  } else {
    candidate = GetParent();
    if (!candidate || !cutscene::VFXEntryManager::IsTypeName(candidate->GetTypeName())) return;
  }
  const auto* target = dynamic_cast<HOMItemVFXEntry*>(candidate);
  const cutscene::VFXEntry* targetEntry = target ? target->GetEntry() : nullptr;
  // The target may not have made its entry yet. Nothing is copied then, and a seek already waiting
  // stays in place.
  if (!targetEntry) return;
  // Replaces any saved frame still waiting. The time set below holds until the next UpdateEntry,
  // which moves to the whole frame: time 0.50 at a frame time of 0.04 is frame 13, so the seek
  // lands on 0.52.
  pendingSeek_ = targetEntry->GetCurrentFrame();
  entry_->SetTime(targetEntry->GetTime());
}

// ---- the bars ----

void HOMItemVFXEntry::TakeBars() {
  // The flag pairs each AddClient with one RemoveClient, so both functions can be called on every
  // update.
  if (barsShown_) return;
  HOMCutsceneBars::Instance().AddClient(this);
  barsShown_ = true;
}

void HOMItemVFXEntry::ReleaseBars() {
  if (!barsShown_) return;
  HOMCutsceneBars::Instance().RemoveClient(this);
  barsShown_ = false;
}

void HOMItemVFXEntry::OnRoomReleased(HOMRoom* room, void* /*listener*/, void* userData) {
  auto* item = static_cast<HOMItemVFXEntry*>(userData);
  if (room != item->GetRoom()) item->ReleaseBars();
}

// ---- the item's operations ----

void HOMItemVFXEntry::Update(float dt) {
  // A zoom's hidden item plays on: the lens shows it.
  if (IsVisibleFlagSet() && (!IsHidden() || KeepsUpdating() || IsHiddenByZoom())) {
    UpdateEntry(dt, false);
  } else {
    ReleaseBars();
  }
  HOMItem::Update(dt);
}

void HOMItemVFXEntry::UpdateChildren() {
  HOMItem::UpdateChildren();
  if (persistent_) WriteState();
}

void HOMItemVFXEntry::RenderDebugInfo(const Vec2& offset, float zoom, DebugDetail detail) {
  HOMItem::RenderDebugInfo(offset, zoom, detail);
  if (entry_) entry_->RenderDebug(offset, zoom);
}

void HOMItemVFXEntry::PrepareDraw(const Vec2& offset, float zoom) {
  if (entry_) entry_->UpdateLayout(offset, zoom);
}

void HOMItemVFXEntry::Draw(const Vec2& /*position*/, const Vec2& offset, float zoom) {
  if (!IsShown() || !entry_) return;
  // Works on a copy, so the item's own colour keeps its alpha: 0.8 with an item alpha of 0.5 draws
  // at 0.4.
  Vec4 color = GetColor();
  color.w *= GetAlpha();
  entry_->color = color;
  entry_->Render(offset, zoom);
}

// In an active minigame the base test alone decides. Elsewhere an item that is invisible, nearly
// transparent, or inactive while inactive items aren't hit is refused before the entry is asked.
bool HOMItemVFXEntry::HitTest(const Vec2& point) {
  if (!entry_) return false;
  if (IsInActiveMinigame()) return HOMItem::HitTest(point);
  if (!IsVisible() || (!IsActive() && !IsHitInactiveItems()) || GetAlpha() < 0.001f) return false;
  return entry_->HitTest(point, CanSkip());
}

void HOMItemVFXEntry::OnUse(const Vec2& point) {
  if (CanSkip()) {
    entry_->skipRequested = true;
    return;
  }
  HOMItem::OnUse(point);
}

void HOMItemVFXEntry::OnVisibilityChanged() {
  if (updating_ || visibilityDeferred_) {
    visibilityDeferred_ = true;
    return;
  }
  HOMItem::OnVisibilityChanged();
  if (!IsVisible()) {
    if (entry_) {
      entry_->Restart();
      entry_->StopAudio();
    }
  } else {
    // Following another item takes precedence over the saved frame. An entry still pending is left
    // out here because CreateEntry syncs it, inside the UpdateEntry call below.
    if (SyncsPlayback() && entry_ && pendingName_.empty()) {
      SyncToTarget();
    } else if (persistent_ && savedFrame_ >= 0) {
      pendingSeek_ = savedFrame_;
    }
    // Forced with no time, so a pending entry is made and ticked at once even while the item is
    // paused.
    UpdateEntry(0.0f, true);
  }
  if (persistent_) WriteState();
}

void HOMItemVFXEntry::CollectResources(std::vector<std::string>& resources) {
  if (entry_) resources.push_back(entry_->GetName() + "[" + entryType_ + "]");
}

bool HOMItemVFXEntry::GetPlayTime(float& length, float& time) {
  // The length is known only from the entry, so a query creates a pending one. With 50 frames of
  // 0.04 the length is 2.0.
  if (!pendingName_.empty()) {
    CreateEntry();
    if (entry_) entry_->Tick(0.0f, false);
  }
  if (!entry_) return false;
  length = static_cast<float>(entry_->GetFrameCount()) * entry_->GetFrameTime();
  time = entry_->GetTime();
  return true;
}

bool HOMItemVFXEntry::SetPlayTime(float time) {
  if (!entry_) return false;
  const float length = static_cast<float>(entry_->GetFrameCount()) * entry_->GetFrameTime();
  // The inner max keeps the upper bound from falling below 0, which std::clamp doesn't allow. With
  // a length of 2.0, a time of 3.5 becomes 2.0 and -1 becomes 0.
  entry_->SetTime(std::clamp(time, 0.0f, std::max(length, 0.0f)));
  return true;
}

// ---- the saved text ----

std::string HOMItemVFXEntry::GetSaveText() {
  if (!persistent_) return std::string();
  // A restored name not yet turned into an entry keeps its saved frame: the store records the
  // item whenever anything else of it changes, and must not lose the frame meanwhile.
  if (!entry_) return pendingName_.empty() ? std::string() : SavedEntryText(pendingName_, savedFrame_);
  if (GetImage().empty()) return std::string();
  // While a restored frame still waits as a seek, the entry stands elsewhere, so the saved frame
  // is kept: 12 stays 12 although the entry is at 0. Once the seek is done, the entry's current
  // frame is stored in savedFrame_ as well as returned.
  savedFrame_ = savedFrame_ >= 1 && savedFrame_ == pendingSeek_ ? savedFrame_ : GetCurrentFrame();
  return SavedEntryText(GetImage(), savedFrame_);
}

// "fire[12]" makes "fire" pending with frame 12. Without a bracket the whole text is the name and
// the frame is -1. An empty text changes nothing.
void HOMItemVFXEntry::RestoreSaveText(const std::string& text) {
  if (text.empty()) return;
  const size_t open = text.find('[');
  pendingName_ = text.substr(0, open);
  persistent_ = true;
  savedFrame_ = SavedEntryFrame(text, open);
}

void HOMItemVFXEntry::WriteState() {
  const std::string text = GetSaveText();
  // Written as it changes rather than every frame: at the paranoid autosave level each write
  // saves the game.
  if (text == writtenText_) return;
  writtenText_ = text;
  HOMItemStateStore::FlagChange change;
  // writtenText_ starts empty, so an item that never had a text stops at the check above. "0" is
  // sent only when an earlier text has gone.
  change.extraText = text.empty() ? "0" : text;
  HOMItemStateStore::Instance().SetItemFlags(*this, change);
}

// ---- video ----

HOMItemVideo::HOMItemVideo(HOMRoom* room) : HOMItemVFXEntry(room, cutscene::Video::kTypeKey) {}

bool HOMItemVideo::IsEntryCached() const { return GetEntry() && GetEntry()->usesImageCache; }

// CreateEntry calls this only with an entry in place, so there is no null test. ReleaseEntry
// undoes both connections, and a connection added here needs its counterpart there.
void HOMItemVideo::HookEntry() {
  cutscene::VFXEntry* entry = GetEntry();
  entry->SetActionCallback(&OnEntryAction, this);
  entry->Ended.SetListener(this, &OnEntryEnded, nullptr);
}

void HOMItemVideo::OnEntryAction(cutscene::VFXEntry* /*entry*/, const std::string& actions, bool flagged,
                                 void* userData) {
  HOMRoom* room = static_cast<HOMItemVideo*>(userData)->GetRoom();
  // Actions without the flag are ignored, as are those of an item that has no room.
  if (flagged && room) room->RunActions(actions, nullptr, ActionTiming::kNow, std::string());
}

void HOMItemVideo::OnEntryEnded(cutscene::VFXEntry* entry, void* listener, void* /*userData*/) {
  auto* item = static_cast<HOMItemVideo*>(listener);
  // An end reported by an entry the item no longer holds is ignored.
  if (entry == item->GetEntry()) item->OnVideoEnd();
}

void HOMItemVideo::OnVideoEnd() {
  cutscene::VFXEntry* entry = GetEntry();
  HOMItemRegistry::Instance().OnAnimationEnded.Notify(this);
  VideoEnded.Notify(entry);
}

void RegisterVFXEntryItemKinds(HOMItemFactory& factory) {
  const auto makeContainer = [](HOMRoom* room, const std::string& type) -> std::unique_ptr<HOMItem> {
    return std::make_unique<HOMItemVFXEntry>(room, type);
  };
  factory.Register(HOMItemVFXEntry::kContainerType, HOMItemVFXEntry::kContainerType, makeContainer);
  for (const std::string& type : cutscene::VFXEntryManager::GetTypeNames()) {
    // "video" is skipped because it is registered below with its own class, which adds the syncing
    // and the end events that a plain container lacks.
    if (HashName(type, true) != HashName(cutscene::Video::kTypeKey, true)) factory.Register(type, type, makeContainer);
  }
  factory.Register(cutscene::Video::kTypeKey,
                   [](HOMRoom* room) -> std::unique_ptr<HOMItem> { return std::make_unique<HOMItemVideo>(room); });
}

}  // namespace hom
