#pragma once

#include <string>
#include <vector>

#include "core/notify_event.h"
#include "core/vec.h"
#include "cutscene/vfx_entry_manager.h"
#include "hom/items/hom_item.h"

namespace cutscene {
class VFXEntry;
}

namespace hom {

class HOMItemFactory;

// Item kind "container" (and one kind per entry type of the cutscene entry manager other than
// "video"): one cutscene entry shown as a scene item. The entry is named by the params text, else
// the image, else the item's name, and is made from that name and the item's entry type on the
// first update, time query or visibility change after the name was set; the entry manager owns
// it and gets it back when the item lets it go. An unknown name or type leaves the item without
// entry: it draws nothing, is never hit and has no time.
//
// Options from the record's "Properties": "Persistent" keeps the entry's name and frame in the
// item state store as "name[frame]"; "CanSkip" lets a click skip the entry (and counts every object
// for hits); "ForceLoop" loops it, else "ForceNoLoop" stops it looping.
//
// Hiding the item rewinds its entry and silences it; showing it again restores the saved frame
// and forces one update. A visibility change that arrives while the entry updates is replayed
// after the update. A scene listed as non-interactive takes the cutscene bars while it plays,
// and gives them back when it stops, ends, pauses, or another room is released. The item follows
// the room manager's room event from construction to destruction. Main thread only.
class HOMItemVFXEntry : public HOMItem {
 public:
  static constexpr const char* kContainerType = "container";

  HOMItemVFXEntry(HOMRoom* room, const std::string& entryType);
  ~HOMItemVFXEntry() override;

  // SetImage with the params text, else the image, else the name (not while the preview-load
  // switch is on); the base Init; the record's "Persistent" unless already persistent.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // "name[frame]" for a persistent item (the bare name for a negative frame): the entry's name and
  // frame, or a restored name and frame not yet made into an entry; else empty.
  std::string GetSaveText() override;
  // A non-empty text makes the item persistent with the name before "[" pending and the frame
  // between the brackets saved (-1 when there is no whole number there).
  void RestoreSaveText(const std::string& text) override;
  // The entry's update while visible and not hidden, or hidden but kept updating (else the bars
  // go back), then the base Update.
  void Update(float dt) override;
  // After the room's items have updated, a persistent item writes its state when it changed.
  void UpdateChildren() override;
  bool IsContainer() override { return true; }
  void RenderDebugInfo(const Vec2& offset, float zoom, DebugDetail detail) override;
  void PrepareDraw(const Vec2& offset, float zoom) override;
  // The entry in the item's colour, its alpha times the item's.
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  bool HitTest(const Vec2& point) override;
  // A skippable entry is asked to skip and the click goes no further.
  void OnUse(const Vec2& point) override;
  void OnVisibilityChanged() override;
  // Only keeps the name for the next use.
  void SetImage(const std::string& name) override;
  // The entry's name followed by its type in brackets.
  void CollectResources(std::vector<std::string>& resources) override;
  bool GetPlayTime(float& length, float& time) override;
  bool SetPlayTime(float time) override;
  std::string GetTypeName() const override { return entryType_; }
  // The entry.
  void* GetEffectObject() override;

  // ceil(entry time ÷ frame time); -1 without entry.
  virtual int GetCurrentFrame() const;
  // Whether each tick may change the picture whatever the frame.
  virtual bool IsEntryCached() const { return false; }
  // Whether the item follows another item's playback position.
  virtual bool SyncsPlayback() const { return false; }
  virtual bool CanSkip() const;
  // Copies "CanSkip", "ForceLoop" and "ForceNoLoop" into the entry.
  virtual void ApplyEntryOptions();
  // Connects to the entry just made.
  virtual void HookEntry() {}
  // Makes a pending entry, seeks, ticks (holding the picture while paused unless forced),
  // replays a deferred visibility change and takes or gives back the bars.
  virtual void UpdateEntry(float dt, bool forced);

  cutscene::VFXEntry* GetEntry() const { return entry_.get(); }
  const std::string& GetPendingName() const { return pendingName_; }
  // The name of the entry the item is about to make, else of the one it shows.
  const std::string& GetEntryName() const { return pendingName_.empty() ? GetImage() : pendingName_; }
  bool IsPersistent() const { return persistent_; }
  bool HoldsBars() const { return barsShown_; }
  int GetSavedFrame() const { return savedFrame_; }
  int GetPendingSeekFrame() const { return pendingSeek_; }
  // The frame the entry jumps to at its next update; -1 for none.
  void SetPendingSeekFrame(int frame) { pendingSeek_ = frame; }

 protected:
  // Copies the playback position of the item named by "SyncTo", else of an entry-kind parent.
  void SyncToTarget();

 private:
  static void OnRoomReleased(HOMRoom* room, void* listener, void* userData);
  uint64_t ListenerId() const;
  // Turns the pending name into an entry.
  void CreateEntry();
  void ReleaseEntry();
  void TakeBars();
  void ReleaseBars();
  // The item state store keeps GetSaveText, or forgets the text when there is none.
  void WriteState();
  bool IsShown() const { return IsVisibleFlagSet() && !IsHidden(); }
  void MarkRoomChanged();

  std::string entryType_;
  cutscene::VFXEntryHandle entry_;
  std::string pendingName_;
  std::string writtenText_;
  bool usesBars_ = false;
  bool barsShown_ = false;
  int pendingSeek_ = -1;
  int savedFrame_ = -1;
  bool persistent_ = false;
  bool updating_ = false;
  bool visibilityDeferred_ = false;
};

// Item kind "video": the container of a "video" entry that also copies the playback position of
// the item its record's "SyncTo" names (or of its entry-kind parent), runs the video's flagged
// actions in its room, and at the video's end raises the item registry's OnAnimationEnded with the
// item and then its own VideoEnded with the entry.
class HOMItemVideo : public HOMItemVFXEntry {
 public:
  explicit HOMItemVideo(HOMRoom* room);

  // The entry composes its objects through an image cache.
  bool IsEntryCached() const override;
  bool SyncsPlayback() const override { return true; }
  void HookEntry() override;
  virtual void OnVideoEnd();

  // Raised with the entry after the registry's OnAnimationEnded.
  num::NotifyEvent<cutscene::VFXEntry> VideoEnded;

 private:
  static void OnEntryAction(cutscene::VFXEntry* entry, const std::string& actions, bool flagged, void* userData);
  static void OnEntryEnded(cutscene::VFXEntry* entry, void* listener, void* userData);
};

// Registers "container", one container kind per entry type other than "video", and "video".
void RegisterVFXEntryItemKinds(HOMItemFactory& factory);

}  // namespace hom
