#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/actions/hom_action_runner.h"
#include "hom/scene_refs.h"

namespace num {
class StringSet;
}  // namespace num

namespace hom {

class HOMAction;
class HOMGlowBehavior;
class HOMHotspot;
class HOMItemState;
class HOMRoom;
class ItemData;
class PrerequisiteData;
struct ItemInfo;

// Which hint a hint query is about.
enum class HintKind { kAny = 0, kExplicit = 1 };
// Whether a rotation goes to the item's state when it has one.
enum class RotationTarget { kItem, kViaState };
// Whether a position is absolute or relative to the parent.
enum class Placement { kRelative, kAbsolute };
// Whether an action handed to an item takes effect on the item's values at once.
enum class ActionRefresh { kLater, kNow };
// Whether SetGlowing puts the item on the item registry's glowing list.
enum class GlowListing { kUnlisted, kListed };
// Whether switching a glow on keeps the item's player-blocking actions.
enum class GlowActions { kStopBlocking, kKeep };
// Whether an image set's image is set again when the item already shows it.
enum class ImageRefresh { kIfChanged, kForce };

// A scene item: anything that lies in a hidden-object room. It is named, usually after a record
// of the item table, which sets its initial flags, cursor, glows, hit shape, state and hint
// priority and whose keyword hooks keep it in step with the keyword store. Positions and sizes
// are normalised units (see SetInitialRect); a child's position is absolute and moves with its
// parent. Changes are written to the current item state store while savesState is set.
//
// Life cycle: made for its room (it joins the item registry's live list), then Init, then used;
// on destruction it leaves its parent and the registry, frees its children of it (without
// deleting them) and deletes its actions, glows, state and hotspot. Kinds derive from it and
// provide Draw. Main thread only.
class HOMItem {
 public:
  // The room is not owned; null for an item outside a room.
  explicit HOMItem(HOMRoom* room);
  virtual ~HOMItem();
  HOMItem(const HOMItem&) = delete;
  HOMItem& operator=(const HOMItem&) = delete;

  // ---- the kinds' operations ----

  // Names the item, takes its record and places it from layout pixels. Needs a room.
  virtual void Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                    int layer, const std::string& params);
  // Kinds placed against the view lay themselves out again before their next update.
  virtual void InvalidateLayout() {}
  // The placement kinds' one-time work.
  virtual void Apply() {}
  // Back to the initial appearance; the item state store forgets the item.
  virtual void ResetToDefaults();
  virtual void OnLoaded() {}
  // A kind's extra text kept in the item state store, and given back.
  virtual std::string GetSaveText() { return std::string(); }
  virtual void RestoreSaveText(const std::string& /*text*/) {}
  virtual void PrepareDraw(const Vec2& /*offset*/, float /*zoom*/) {}
  virtual void Draw(const Vec2& position, const Vec2& offset, float zoom) = 0;
  virtual void DrawOverlay(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) {}
  // Whether the screen point hits the item (see the algorithm in the source).
  virtual bool HitTest(const Vec2& point);
  virtual void OnVisibilityChanged();
  virtual void OnActiveChanged();
  // The stream kind reports once that its stream has ended.
  virtual bool TakeFinishedFlag() { return false; }
  virtual void RestartPlayback() {}
  // The video-switch kind's way back.
  virtual bool CanReturn() { return false; }
  virtual bool StartReturn() { return false; }
  virtual bool TakeReturned() { return true; }
  // Moves the item and its children; recorded.
  virtual void SetPosition(const Vec2& position, Placement placement);
  // The position and, when asked, the size.
  virtual void GetRect(Vec2* position, Vec2* size) const;
  // The activity events follow at the next refresh.
  virtual void SetActive(bool on);
  virtual void SetRotation(float degrees, RotationTarget target);
  virtual void SetImage(const std::string& name);
  // Appends the resource names the kind needs, each "name" or "name[kind]".
  virtual void CollectResources(std::vector<std::string>& /*resources*/) {}
  // Reports what CollectResources lists to the room's resource record, so that the room's
  // resources can be released once the room has not been visited for a while. Kinds call it
  // when they load and whenever their picture changes; nothing without a room.
  void PrecacheResources();
  // The file of the image in effect; isPlainName tells a sprite-set entry (no file extension).
  virtual std::string GetImageFile(bool* isPlainName);
  virtual bool IsHintable(HintKind kind);
  virtual bool CanHint();
  // Whether the kind hosts other drawn material of its own (entries, a lens, a book's pages).
  virtual bool IsContainer() { return false; }
  // Animated kinds answer their animation's length and current time.
  virtual bool GetPlayTime(float& /*length*/, float& /*time*/) { return false; }
  // False when the kind has nothing to play.
  virtual bool SetPlayTime(float /*time*/) { return false; }
  virtual bool GetTextureRect(Vec2* /*uv1*/, Vec2* /*uv2*/) { return false; }
  // 0: the cursor in effect; 1 to 3: the record's cursors for a held item.
  virtual std::string GetCursorName(int index);
  virtual std::string GetCursor() { return cursor_; }
  // The pointer rests on the item: an item with a record shows its cursor and plays its
  // "OnHover" sound.
  virtual void ApplyHoverCursor(const Vec2& point);
  // The kind's name as dumps and searches see it.
  virtual std::string GetTypeName() const { return std::string(); }
  // Whether the item is of the named kind or derives from it (case ignored).
  virtual bool IsKindOf(const std::string& /*kind*/) const { return false; }
  // The kind's inner visual object, or null.
  virtual void* GetEffectObject() { return nullptr; }
  // Whether the item's rectangle widens the room's scroll bounds.
  virtual bool ContributesToBounds() { return true; }
  // False for kinds with a hit test of their own.
  virtual bool UsesItemShape() { return true; }
  // True for kinds that draw through render targets or video.
  virtual bool ChangesRenderState() { return false; }
  // Dumps the item to the log.
  virtual void LogInfo();
  // The developer's overlay of the item, drawn at (place − offset) × zoom. In full: its name,
  // kind, image, rotation, scale, activity, layer, state and parent beside the mouse, and its
  // bounding box; briefly: its box crossed, only while the mouse is on it under the room's marked
  // item.
  enum class DebugDetail { kBrief, kFull };
  virtual void RenderDebugInfo(const Vec2& offset, float zoom, DebugDetail detail);
  static constexpr float kDebugAnchorPixels = 16.0f;
  static constexpr float kDebugAnchorLimit = 0.67f;
  static constexpr float kDebugLineStep = 0.015f;
  static constexpr uint32_t kDebugBoxColour = 0xff0000ff;
  static constexpr uint32_t kDebugUnderColour = 0x400000ff;
  virtual void SetOptionFlag(unsigned char flag) { optionFlag_ = flag; }
  // HitTest regardless of the item's visibility, activity, alpha and record.
  virtual bool HitTestRaw(const Vec2& point);
  // The end of a keyword refresh that ran to its end.
  virtual void OnKeywordsRefreshed() {}
  virtual void OnDeleted() {}
  // One frame: the item state and the running actions (unless paused), the glow, then the
  // visibility.
  virtual void Update(float dt);
  // The room's second step of a frame, once every one of its items has updated.
  virtual void UpdateChildren() {}
  // A click that neither the item queue nor the inventory took (see the source for the order).
  virtual void OnUse(const Vec2& point);
  // The item's click hooks for the item queue: no kind defers or queues its clicks, and every
  // item is ready for one. A kind that defers its clicks is asked to begin one (QueuesClicks,
  // false to refuse it) and polled until it is ready (IsReadyForClick, which takes the readiness).
  virtual bool DefersClicks() const { return false; }
  virtual bool QueuesClicks() { return false; }
  virtual bool IsReadyForClick() { return true; }
  // Kinds that play a clip: answers the last computed visibility and clears it, so that the next
  // visibility refresh reports a change; false in the base.
  virtual bool RefreshVisibility() { return false; }
  // Kinds that play a clip close it; nothing in the base.
  virtual void CloseClip() {}

  // ---- actions ----

  // Runs an action string: each name (cut as SplitActionString cuts) builds its actions for
  // this item and its room; an action naming another item goes to that item, the others run
  // here. Items whose values the actions drive take them in the same frame.
  void RunActions(const std::string& text);
  // Gives the action to the item it names (this item when it names none): started when asked
  // and ready, completed at once while the room is being left, else kept running; with refresh
  // now a value-driving action takes effect at once.
  void AddRunningAction(std::unique_ptr<HOMAction> action, ActionStart start, ActionRefresh refresh);
  // Ticks the running actions and takes their alpha, scale, position and rotation.
  void UpdateActions(float dt);
  // Brings every running action to its end now (ticked with 0 s, started, polled).
  void SettleActions();
  void FlushActions();

  // ---- drawing and glow ----

  // Draws the item at the drawing origin and zoom with its glow before, instead of or after it,
  // then what its state shows with it (the drag effect).
  void Render(const Vec2& offset, float zoom);
  // Chooses, starts and stops the glow that shows: a named glow, else the default or the
  // selected one (hovered or listed as glowing).
  void UpdateGlow(float dt);
  // Forces the glow on or off, lists or unlists the item as glowing and puts a named glow in
  // place (an empty name removes it).
  void SetGlowing(bool on, GlowListing listing, GlowActions actions, const std::string& glowName);

  // ---- set-up ----

  // Init from normalised units, turned into screen pixels.
  void InitRelative(const std::string& name, const std::string& image, const Vec2& position, const Vec2& size,
                    int layer, const std::string& params);
  // Places the item from layout pixels: normalised by the room's pixel size while the room loads
  // (unless it scrolls over more than a screen), else by the screen's; while loading, fitted into
  // the centred room width on screens whose aspect differs from the room's by more than 0.05.
  void SetInitialRect(int x, int y, int width, int height);
  // The pixels SetInitialRect divides by at this moment: one unit of the normalised rectangle.
  Vec2 GetInitialRectUnit() const;

  // ---- visibility, activity and keywords ----

  // Hidden under a hidden parent, or while hidden or not visible.
  bool IsVisible() const;
  // Recorded when it changes anything.
  void SetVisible(bool on);
  // With a room and without force only the room is told; otherwise the events of a change run.
  void UpdateVisibility(bool force);
  void UpdateActivity(bool force);
  // Takes visibility, activity, hint and sparkle from the record's keyword hooks; false when it
  // could not run.
  bool RefreshFromKeywords();
  // While frozen the keyword hooks leave the item alone (a found item of a find list).
  void SetKeywordsFrozen(bool frozen) { keywordsFrozen_ = frozen; }
  bool AreKeywordsFrozen() const { return keywordsFrozen_; }
  void SetDeleted(bool on);
  // A done item: inactive, neither hinted, sparkling nor glowing on hover; each change recorded.
  void ClearDoneFlags();

  // ---- geometry ----

  Vec2 GetPosition(Placement placement) const;
  Vec2 GetCenter(Placement placement) const;
  // The size of the rotated item's axis-aligned box.
  Vec2 GetBoundingSize() const;
  // A pivot given in absolute units; none clears it.
  void SetPivot(const std::optional<Vec2>& point);
  bool GetPivot(Vec2* point) const;
  bool GetRotationCentre(Vec2* point) const;
  // A rotation centre given in absolute units.
  void SetRotationCentre(const Vec2& point) {
    rotationCentre_ = point;
    hasRotationCentre_ = true;
  }
  // The place and size the layout gave the item.
  const Vec2& GetHomePosition() const { return homePosition_; }
  const Vec2& GetHomeSize() const { return homeSize_; }
  // The same moves without a record in the item state store.
  void SetPositionUnrecorded(const Vec2& position, Placement placement);
  void SetRotationUnrecorded(float degrees, RotationTarget target);
  float GetClickTolerance() const;
  // The base shape test for kinds that use the item's shape, else the kind's own.
  bool HitTestShape(const Vec2& point);
  // Whether the hotspot alone decides hits.
  bool HotspotDecides() const;

  // ---- parents and children ----

  // Refused, with an error line, when it would make a loop or move the item within its tree.
  void AddChild(HOMItem* item);
  void RemoveChild(HOMItem* item);
  void RemoveChildByName(const std::string& name);
  // Direct children only.
  bool HasChild(const HOMItem* item) const;
  HOMItem* GetParent() const { return parent_; }
  const std::vector<HOMItem*>& GetChildren() const { return children_; }

  // ---- hints, cursor, groups ----

  int GetHintPriority() const;
  // An inventory item the room accepts for use on this item is in the inventory.
  bool HasUsableInventoryItem() const;
  // Whether a running action may be skipped.
  bool IsBusy() const;
  void SetCursor(const std::string& name);
  void ResetCursor();
  std::string GetDescription() const;
  bool HasGroups() const;
  int GetGroupCount() const;
  std::string GetGroupName(int index) const;
  enum class GroupScope { kFirstOnly, kAny };
  bool IsInGroup(const std::string& name, GroupScope scope) const;
  bool IsGlowing() const;

  // ---- state and saving ----

  // Makes the item state on first use and sets the named state: entered at once for a flag other
  // than 0, else by the state's next update.
  void SetItemState(const std::string& stateName, int flag);
  HOMItemState* GetItemState() const { return state_.get(); }
  // Puts a state made elsewhere (the state logic's kinds) in place of the item's.
  void AdoptItemState(std::unique_ptr<HOMItemState> state);
  // The item state store records the item.
  void RecordState();
  // The item state store's key: the room record's Name, "_" and the item's name; the item's name
  // alone for an item without a room or a room without a record.
  std::string GetSaveKey() const;

  // ---- images ----

  // Shows the set's image for the state name (its default image for a name it lacks or an empty
  // name); false when the set has none, or, unless forced, when the item already shows it.
  bool SetImageFromSet(const num::StringSet& set, const std::string& state, ImageRefresh refresh);

  // An image file path made relative to the room's or the user interface's image folder.
  std::string ResolveImagePath(const std::string& path) const;

  // ---- fields ----

  HOMRoom* GetRoom() const { return room_; }
  // The record of the item table named as the item; null for an item without one.
  const ItemInfo* GetInfo() const { return info_; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetImage() const { return image_; }
  // The first image ever set; the base that item states append their suffixes to.
  const std::string& GetDefaultImage() const { return defaultImage_; }
  const std::string& GetParams() const { return params_; }
  int GetLayer() const { return layer_; }
  // The layer Init gave it.
  int GetInitialLayer() const { return initialLayer_; }
  // The item's place in its room's drawing, 0 for the one drawn last (in front).
  int GetDrawIndex() const { return drawIndex_; }
  void SetDrawIndex(int index) { drawIndex_ = index; }
  // The layer it is drawn on now; its room sorts it in when told that the order is stale.
  void SetLayer(int layer) { layer_ = layer; }
  int GetType() const { return type_; }
  const Vec2& GetSize() const { return size_; }
  float GetRotation() const { return rotation_; }
  float GetAlpha() const { return alpha_; }
  float GetScale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale; }
  void SetPaused(bool on) { paused_ = on; }
  bool IsPaused() const { return paused_; }
  const Vec4& GetColor() const { return color_; }
  void SetColor(const Vec4& color) { color_ = color; }
  bool IsAdditive() const { return additive_ != 0; }
  // The blend mode a room file gives a layer: 0 normal; any other makes the sprite kinds additive.
  int GetBlendMode() const { return additive_; }
  void SetBlendMode(int mode) { additive_ = mode; }
  // While set, the item's changes go to the item state store, and Init applies its stored state.
  void SetSavesState(bool on) { savesState_ = on; }
  void SetRestoresState(bool on) { restoresState_ = on; }
  // A localised item takes its image from the user interface's language folder.
  bool IsLocalised() const { return localised_; }
  void SetLocalised(bool on) { localised_ = on; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool IsActive() const { return active_; }
  bool IsHidden() const { return hidden_; }
  // Hidden by a zoom item, which shows the item only inside its lens.
  bool IsHiddenByZoom() const { return hiddenByZoom_; }
  void SetHiddenByZoom(bool on) { hiddenByZoom_ = on; }
  // An item animated while hidden (by an item transition) keeps updating.
  bool KeepsUpdating() const { return keepUpdating_; }
  void SetKeepUpdating(bool on) { keepUpdating_ = on; }
  // The item's own visible flag, whatever its parent and hidden flag say.
  bool IsVisibleFlagSet() const { return visible_; }
  void SetHidden(bool hidden) { hidden_ = hidden; }
  bool IsDeleted() const { return deleted_; }
  // Flagged for removal: the room's update takes it out of the room.
  bool IsRemoved() const { return removed_; }
  void SetRemoved(bool on) { removed_ = on; }
  bool HasHint() const { return hint_; }
  bool IsSparkling() const { return glint_; }
  bool GlowsOnHover() const { return glow_; }
  // The hint, sparkle and glow-on-hover switches alone; the caller records the change.
  void SetHintEnabled(bool on) { hint_ = on; }
  void SetSparkling(bool on) { glint_ = on; }
  void SetGlowsOnHover(bool on) { glow_ = on; }
  void SetUsesUiImageFolder(bool on) { usesUiImageFolder_ = on; }
  // Glowing because SetGlowing forced it on (GLOW_ITEM, dragging).
  bool IsGlowForced() const { return glowForced_; }
  HOMGlowBehavior* GetCurrentGlow() const { return currentGlow_; }
  HOMGlowBehavior* GetDefaultGlow() const { return defaultGlow_.get(); }
  HOMGlowBehavior* GetSelectedGlow() const { return selectedGlow_.get(); }
  HOMGlowBehavior* GetNamedGlow() const { return namedGlow_.get(); }
  HOMHotspot* GetHotspot() const { return hotspot_.get(); }
  // The actions running on the item; they go with it.
  HOMActionRunner& GetActionRunner() { return actions_; }

  // The item table the items read their records from: ItemData::Instance unless a table is put
  // in its place (tools and tests reading their own file; not owned); null puts it back. The
  // system options' shutdown puts it back.
  static const ItemData& GetItemTable();
  static void UseItemTable(const ItemData* table);
  // The same for the prerequisite table of the items' uses.
  static const PrerequisiteData& GetPrerequisiteTable();
  static void UsePrerequisiteTable(const PrerequisiteData* table);
  // While on, a room is loaded only so that its items can be looked at: the kinds skip loading
  // their pictures, clips and effect files. Off at start; whoever turns it on puts it back, and
  // the system options' shutdown turns it off.
  static void SetPreviewLoad(bool on);
  static bool IsPreviewLoad();
  // While on, the hit test takes inactive items too (the mini-game play-area test sets it for its
  // room query). Off at start; whoever turns it on puts it back, and the shutdown turns it off.
  static void SetHitInactiveItems(bool on);
  static bool IsHitInactiveItems();

  // The item's room is the room of the mini-game that is active; false with none running.
  bool IsInActiveMinigame() const;

 protected:
  // The pick class (see type_); kinds of their own class set it when made.
  void SetPickClass(int type) { type_ = type; }
  // Kinds whose model decides the item's size.
  void SetSize(const Vec2& size) { size_ = size; }
  // Lays the item out again: its place and size now and as the layout gave them.
  void SetHomeRect(const Vec2& position, const Vec2& size) {
    position_ = homePosition_ = position;
    size_ = homeSize_ = size;
  }

  // Kinds whose picture text may come in the parameters: the parameters if given, else the
  // image, else the item's name, through the kind's own SetImage.
  void SetImageFromInit(const std::string& name, const std::string& image, const std::string& params);

  // The room point under a screen point; false (with the assertion logged) without a room.
  bool ToRoomPoint(const Vec2& point, Vec2* roomPoint) const;

  // The visibility the last visibility events were sent for; the clip kinds clear it so that
  // the next refresh reports a change again.
  bool GetLastVisibility() const { return effectiveVisible_; }
  void ForgetLastVisibility() { effectiveVisible_ = false; }

  // The room that owns the item.
  HOMRoom* room_;
  const ItemInfo* info_ = nullptr;

 private:
  // The store reads the fields it keeps and puts them back.
  friend class HOMItemStateStore;
  friend num::WeakLife* LifeOf(HOMItem* item);

  // Takes the record's flags and cursor (Init and ResetToDefaults).
  void ApplyRecordFlags();
  // Takes the record's glows, state, hotspot and play-time group, or the plain item's.
  void ApplyRecord();
  // What a flag falls back to when its on hook fails: the record's value, or (visibility) off
  // only when the record's value is off.
  enum class Fallback { kRecordValue, kOffOnly };
  // Keyword refresh steps: whether the item is done, and one flag with its pair of hooks.
  bool RefreshDone();
  void RefreshPair(bool& flag, bool recordValue, Fallback fallback, const std::string& onHook,
                   const std::string& offHook);
  // Plays an item event sound unless the room is missing or loading.
  void PlaySound(int event);
  bool HitTestShapeOf(const Vec2& point) const;
  void UpdatePivot();
  // The topmost ancestor, the item itself for an item without a parent.
  HOMItem* GetRoot();
  bool IsBelow(const HOMItem* ancestor) const;
  // The presence of the item's room; an item without a room stays.
  RoomPresence GetPresence() const;
  // Hovered by one of the room's pointers with glow on hover set, or forced.
  bool WantsHoverGlow() const;
  // Stops, releases and deletes the named glow.
  void DropNamedGlow();

  std::unique_ptr<HOMItemState> state_;
  std::unique_ptr<HOMHotspot> hotspot_;
  Vec2 homePosition_;
  Vec2 position_;
  Vec2 homeSize_;
  Vec2 size_;
  Vec2 rotationCentre_;
  Vec2 pivotOffset_;
  Vec2 rotatedPivotOffset_;
  Vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
  float rotation_ = 0.0f;
  bool hidden_ = false;
  bool hiddenByZoom_ = false;
  bool keepUpdating_ = false;
  bool visible_ = true;
  bool active_ = true;
  bool deleted_ = false;
  bool removed_ = false;
  bool hint_ = false;
  bool glint_ = false;
  bool glow_ = false;
  bool savesState_ = true;
  bool restoresState_ = true;
  bool keywordsFrozen_ = false;
  bool paused_ = false;
  bool layerOverridden_ = false;
  bool usesUiImageFolder_ = false;
  bool localised_ = false;
  bool hasRotationCentre_ = false;
  bool hasPivot_ = false;
  int initialLayer_ = 0;
  int layer_ = 0;
  int drawIndex_ = 0;
  int baseLayer_ = 0;
  std::string name_;
  std::string image_;
  std::string defaultImage_;
  std::string params_;
  std::string cursor_;
  int additive_ = 0;
  float alpha_ = 1.0f;
  float scale_ = 1.0f;
  // The pick class: 0 an item with a record (or made active), 1 a plain item, 2 a background.
  int type_ = 1;
  int hintPriority_ = -1;
  bool rawHitTest_ = false;
  HOMGlowBehavior* currentGlow_ = nullptr;
  std::unique_ptr<HOMGlowBehavior> defaultGlow_;
  std::unique_ptr<HOMGlowBehavior> selectedGlow_;
  std::unique_ptr<HOMGlowBehavior> namedGlow_;
  bool glowForced_ = false;
  // Items of the same room, which owns them all.
  HOMItem* parent_ = nullptr;
  std::vector<HOMItem*> children_;
  HOMActionRunner actions_;
  // The visibility and activity the last events were sent for.
  bool effectiveVisible_ = false;
  bool effectiveActive_ = false;
  unsigned char optionFlag_ = 0;
  bool visibilityGuard_ = false;
  bool activityGuard_ = false;
  bool initGuard_ = false;
  // Severed first thing in the destructor.
  num::WeakAnchor anchor_;
};

}  // namespace hom
