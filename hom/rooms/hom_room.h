#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/math_counter.h"
#include "core/safe_list.h"
#include "core/scrolling.h"
#include "core/vec.h"
#include "hom/actions/hom_action_runner.h"
#include "hom/actions/hom_action_sequence.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_particle_editor.h"
#include "hom/popups/hom_overlay.h"
#include "hom/scene_refs.h"

namespace background {
class BGScene;
}
namespace input {
struct KeyState;
struct PointerState;
}  // namespace input
namespace luaplus {
class LuaState;
}

namespace hom {

class HOMAmbientPlayer;
class HOMItem;
class HOMItemClickMask;
class HOMItemState;
class HOMItemBGScene;
class HOMItemTransition;
class HOMLayout;
class HOMPlayTimeGroups;
class HOMRoomFrame;
class HOMRoomFX;
struct CombinationInfo;
struct ItemInfo;
struct ItemListInfo;
class RoomData;
struct RoomInfo;
enum class AmbientStart;

// Whether FindItem also searches the neighbour rooms.
enum class NeighbourSearch { kThisRoom, kWithNeighbours };
// Whether RunActions runs an action string now or queues it for the room's next update.
enum class ActionTiming { kNow, kDeferred };
// Whether starting or stopping the ambient also starts or stops the looping event sounds.
enum class AmbientLoops { kWithout, kWith };
// How a room is shown: in the story, or outside it (a replay or a developer's view), where the
// player may use it or only look.
enum class Standalone { kNo, kViewOnly, kInteractive };
// Whether a click on an item that does not combine with the held item reaches the item itself.
enum class ClickThrough { kNo, kYes };
// Whether stopping a room effect ends it at once or lets it finish (a fade-out, say).
enum class EffectEnd { kFinish, kNow };
// Whether the items are sorted at once or at the room's next update.
enum class SortTiming { kLater, kNow };
// Whether the room draws its items in two passes, alpha first, then colour.
enum class DrawPasses { kOne, kTwo };
// Whether a deferred action request waits for the room's next visit instead of its next update.
enum class NextVisit { kNo, kKeep };
// Whether a keyword change reaches the items at once or at the next refresh.
enum class KeywordRefresh { kLater, kNow };
// Whether an item query counts only visible items.
enum class VisibleOnly { kNo, kYes };
// Whether a visible-only group query still counts an item that is only hidden for a moment.
enum class HiddenToo { kNo, kYes };
// Whether the hint target search takes the items that may be hinted, or every visible, active
// item that passes its prerequisites.
enum class HintCandidates { kReachable, kHintable };
// Where a hit search starts: at the topmost item or at the bottom one.
enum class HitOrder { kTopmostFirst, kBottomFirst };
// Whether FindItemByNameRecursive also looks in the parent and the child room.
enum class RoomSearch { kThisRoom, kRelatives };
// Whether IsBusy counts only work that blocks the player.
enum class BusyScope { kAny, kBlockingOnly };
// Whether DetachLayout takes the layout's placed items out of the room first.
enum class LayoutItems { kKeep, kRemove };

// A hint's target: an item with the partner it combines with, or with the place it belongs in
// (a layout volume: its first corner and its extent). Plain pointers: it lives for one hint
// request.
struct HintTarget {
  HOMItem* item = nullptr;
  HOMItem* partner = nullptr;
  Vec2 place1;
  Vec2 place2;
};

// A room of the game: the room table's record, the scene items its room file's layers became,
// its layout and frame, its ambient, and the actions running in it; the view scrolls over it.
// The room manager fills its pool from the system options' CreateRoom and lends rooms out:
// Load, then Activate and Deactivate as the game state comes back and leaves, then Unload before
// the room returns to the pool. While standalone (shown outside the story) a room does no music,
// sound, keyword, action or save work. Main thread only.
//
// Ownership: the room owns its scene items (and those set aside as deleted), its layout, frame
// and ambient player; it never owns its parent or child room, nor its record.
class HOMRoom : public math::Scrolling {
 public:
  // The screen the room files are drawn for; a room's size until a room file gives its own.
  static constexpr int kReferenceWidth = 1366;
  static constexpr int kReferenceHeight = 768;

  HOMRoom();
  ~HOMRoom() override;
  HOMRoom(const HOMRoom&) = delete;
  HOMRoom& operator=(const HOMRoom&) = delete;

  std::string GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  // ---- the view ----

  // The record's switches and speeds; without a record no scrolling.
  bool CanScroll() const override;
  bool CanMouseScroll() const override;
  // The record's "ScrollThreshold": the border band that edge-scrolls.
  float GetEdgeSize() const override;
  float GetScrollSpeed() const override;
  // The scroll bounds.
  void GetLimits(Vec2* min, Vec2* max) const override;
  virtual void GetLayerBounds(Vec2* min, Vec2* max) const;
  // The item whose shape limits where the room may be clicked, and which may report items as exits;
  // null for none (the framework's rooms have none).
  virtual HOMItemClickMask* GetClickMask() const { return nullptr; }
  // Whether the room shows a HUD; the framework's room has none.
  virtual bool HasHUD() const { return false; }

  // ---- loading and entering ----

  // Loads the room of that name from the room table: its room file's layers become scene items,
  // then its layout, frame, music, entry keyword, actions and sounds follow. False, logged, for a
  // name the table lacks; false without a line for a room file that does not load.
  virtual bool Load(const std::string& name);
  // The end of a load: the load actions, keyword refresh, ambient, triggers and sequences.
  virtual void OnLoaded();
  // The room file is still open here, for a game that reads more of it.
  virtual void OnLayersLoaded(luaplus::LuaState* /*roomFile*/) {}
  // Load switched the profile to the room's subgame.
  virtual void OnProfileModeChanged() {}
  // Entered again when the room above it (previousRoom) left.
  virtual void OnEnter(HOMRoom* previousRoom);
  // Leaving the room (the game state calls it before it changes rooms or lets the room go): its
  // sounds stop, its item transitions are delivered, its actions and sequences stop (the
  // requests kept for the next visit go to the save), the inventory takes back what was
  // tentatively taken, and the ambient stops.
  virtual void Deactivate();
  // The game state comes back to the room it kept: the ambient, the sequences left unfinished
  // and the requests kept at the last leaving start again.
  virtual void Activate();
  // The game state exits: Deactivate, and every item's playback starts over.
  virtual void Suspend();
  // Lets go of what loading made, before the room returns to the pool.
  virtual void Unload();
  // Localised items reload their images and a localised room file gives its layers' rectangles
  // again.
  virtual void OnLanguageChanged();
  // Replaces the frame; true for an empty name. A frame that does not load leaves none (logged).
  virtual bool LoadRoomFrame(const std::string& name);
  // The system options' background-loader switch.
  virtual bool UsesBackgroundLoading();
  // The record's "Precache" names, then the rooms this one leads to.
  virtual void GetPrecacheList(std::vector<std::string>& names) const;
  // Replaces the layout; an empty name leaves none. A bare name is looked for as
  // "layouts/" + name + ".lua"; a name without an extension gets ".lua".
  void LoadLayout(const std::string& name);
  // Plays the record's ambient (its AmbientSet's value, else its Ambient); with loops also the
  // room's and its active visible items' looping sounds.
  void StartAmbient(AmbientLoops loops, AmbientStart start);
  void StopAmbient(AmbientLoops loops);
  // While a story plays over the room: the room music stops, and with kWith its ambient and
  // looping sounds (the room's and its items') stop too.
  void SuspendAudio(AmbientLoops loops);
  // After the story: the room music starts again from the room's sound record, and with kWith
  // the ambient and the looping sounds of the room and its visible items.
  void ResumeAudio(AmbientLoops loops);
  // The scroll and layer bounds from the items that take part (0..1 when none does), the layer
  // bounds kept within the camera's; the frame follows.
  void ComputeBounds();
  // Orders the items by layer, highest (furthest back) first, and numbers them for drawing
  // (the last gets 0); later, only at the next update.
  void SortItems(SortTiming timing = SortTiming::kNow);
  // Every item back to its data defaults, the deleted ones brought back into the scene, the
  // background scenes restarted and the items sorted again (a find-list game that starts afresh).
  void ResetItems();
  // Keeps both rooms' links consistent: the old parent forgets this room as its child.
  void SetParentRoom(HOMRoom* parent);
  HOMRoom* GetParentRoom() const { return parentRoom_; }
  // The keyword store changed; the items follow at once when asked and no refresh runs.
  void OnKeywordsChanged(KeywordRefresh refresh);
  // The items look at the keywords and their visibility again, and are sorted: at once when
  // asked, else at the next update.
  void MarkDirty(KeywordRefresh refresh);
  // Only after a keyword change: the items and the ambient follow the keywords.
  void RefreshKeywordState();

  void SetStandalone(Standalone mode) { standalone_ = mode; }
  Standalone GetStandalone() const { return standalone_; }
  bool IsStandalone() const { return standalone_ != Standalone::kNo; }
  bool IsStandaloneInteractive() const { return standalone_ == Standalone::kInteractive; }
  // The per-room resource manager tracks the room's images only while set.
  bool HasManagedAssets() const { return managedAssets_; }
  // Set by StopAmbient and cleared by StartAmbient; a loaded room starts its ambient only while
  // it is clear.
  bool IsAmbientStopped() const { return ambientStopped_; }
  bool IsSortPending() const { return sortPending_; }
  // The room asks for background loading once it has loaded.
  bool IsBackgroundLoadingPending() const { return backgroundLoading_; }
  bool IsInactive() const { return inactive_; }
  // Appends an item the room adopts (queued while the list is walked); SortItems places it. Null
  // is ignored.
  void AddItem(std::unique_ptr<HOMItem> item);
  // Takes the item out of the list and deletes it (once the list is no longer walked); false when
  // it is not in the list.
  bool RemoveItem(HOMItem* item);
  // Takes the item out of the list without deleting it and hands it over; null when it is not in
  // the list.
  std::unique_ptr<HOMItem> TakeItem(HOMItem* item);
  // The scene items, sorted for drawing, and those set aside as deleted.
  const std::vector<HOMItem*>& GetItems() const { return items_.Items(); }
  const std::vector<HOMItem*>& GetDeletedItems() const { return deletedItems_.Items(); }
  HOMLayout* GetLayout() const { return layout_.get(); }
  HOMRoomFrame* GetRoomFrame() const { return frame_.get(); }
  HOMAmbientPlayer* GetAmbientPlayer() const { return ambient_.get(); }
  // The actions queued for the room's next update, in order.
  std::vector<std::string> GetDeferredActions() const;

  // The room table rooms are loaded from: RoomData::Instance unless a table is put in its place
  // (tools and tests reading their own file; not owned); null puts it back. The system options'
  // shutdown puts it back.
  static const RoomData& GetRoomTable();
  static void UseRoomTable(const RoomData* table);
  // The rooms beside this one in a scrolling scene, not owned; null for none.
  void SetNeighbours(HOMRoom* left, HOMRoom* right);

  // The room's latest item of that name (case ignored); else, when asked, one found leftwards
  // from the left neighbour and then rightwards from the right neighbour, never turning back
  // and never visiting a room twice. Null when none.
  HOMItem* FindItem(const std::string& name, NeighbourSearch search) const;

  // Runs an action string in the room, token by token: actions with a target item go to that
  // item's pending actions, the others to the room's. The target is the item named (when the
  // name is not empty), else the one given. Deferred, the request waits for the next
  // UpdateActions, or, kept for the next visit, is saved when the room is left and runs after
  // its next load.
  void RunActions(const std::string& actions, HOMItem* target, ActionTiming timing,
                  const std::string& targetName, NextVisit keep = NextVisit::kNo);
  // The room's frame for its actions: the requests queued until now run (those kept for the
  // next visit stay), then the pending actions are updated.
  void UpdateActions(float seconds);
  // The requests queued until now run; those kept for the next visit stay.
  void RunDeferredRequests();
  // The pending requests go to the save as the room's "delayed_actions" text; with none pending
  // the stored text is removed, so that requests already run are not restored again.
  void SaveDelayedActions();
  // The stored "delayed_actions" text comes back as pending requests and leaves the save.
  void RestoreDelayedActions();
  // Whether the room is being left: from Deactivate until it is loaded or activated again.
  RoomPresence GetPresence() const { return inactive_ ? RoomPresence::kLeaving : RoomPresence::kStaying; }
  // The item under each pointer (0 the mouse, 1 to 10 touch points; not owned; null for none).
  static constexpr int kPointerCount = 11;
  void SetPointerItem(int pointer, HOMItem* item);
  // The pointer is clamped into 0..10 (a negative one is the mouse).
  HOMItem* GetPointerItem(int pointer) const;
  // Null for a pointer outside 0..10.
  HOMItem* GetPointerItemChecked(int pointer) const;
  // The mouse's item; with multi-touch the item of the first pointer that has one.
  HOMItem* GetItemUnderMouse() const;
  // Whether one of the pointers is over the item.
  bool IsPointerItem(const HOMItem* item) const;
  HOMActionRunner& GetActionRunner() { return actions_; }
  // While set, the room puts off actions: triggers wait on its items and queue what they run.
  bool DefersActions() const { return defersActions_; }
  void SetDefersActions(bool defers) { defersActions_ = defers; }

  // ---- action sequences ----

  // Starts the named action sequence in the room; false, logged, when none starts.
  bool AddActionSequence(const std::string& name);
  // Updates the running sequences, letting the finished ones go.
  void UpdateActionSequences(float seconds);
  const ActionSequenceList& GetActionSequences() const { return sequences_; }

  // The room's record, not owned; null for a room without one.
  const RoomInfo* GetInfo() const { return info_; }
  void SetInfo(const RoomInfo* info) { info_ = info; }
  // The room's own size in pixels; items placed in it are laid out in these pixels.
  int GetPixelWidth() const { return pixelWidth_; }
  int GetPixelHeight() const { return pixelHeight_; }
  void SetPixelSize(int width, int height);
  // Set while the room loads its layers and items.
  bool IsLoading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }
  // The folder of the room's images.
  const std::string& GetBasePath() const { return basePath_; }
  void SetBasePath(const std::string& path) { basePath_ = path; }
  // Set when an item's visibility or activity may have changed; the room then refreshes them.
  void MarkVisibilityDirty() { visibilityDirty_ = true; }
  bool IsVisibilityDirty() const { return visibilityDirty_; }
  // Set when an item changed its layer: the room sorts its items before it draws them again.
  void MarkDrawOrderStale() { drawOrderStale_ = true; }
  bool IsDrawOrderStale() const { return drawOrderStale_; }
  // Set when an item's visibility or activity changed in this frame.
  void MarkChanged() { changed_ = true; }
  bool HasChanged() const { return changed_; }
  // The panels the room may show as its frame, one at a time (not owned; a deleted one reads
  // null); the frame index picks the current one.
  void AddFramePanel(ui::UIWidget* panel) { framePanels_.emplace_back(panel); }
  void SetFrameIndex(int index) { frameIndex_ = index; }
  // The panel at the frame index modulo the number of panels; null without panels.
  ui::UIWidget* GetFramePanel() const;
  // Adds the item to the play-time group of that name (see HOMPlayTimeGroups).
  void AddToPlayTimeGroup(HOMItem* item, const std::string& group);
  // The item list whose items the room leaves out (not owned; null for none), and whether one of
  // its entries covers the item name.
  void SelectItemList(const ItemListInfo* list) { itemList_ = list; }
  bool IsInItemList(const std::string& itemName) const;
  // Null until an item joined a group.
  HOMPlayTimeGroups* GetPlayTimeGroups() const { return playTimeGroups_.get(); }

  // ---- drawing ----

  // Draws the items at the room's scroll position and zoom, from the back to the front; in two
  // passes, each item writes its alpha (back to front), then its colour (front to back).
  // The room's effects take part: an effect that draws the room itself leaves the items out,
  // and the effects are drawn over the items from the lowest one still seen upwards.
  virtual void Render(const Vec2& offset, float scale);
  void SetDrawPasses(DrawPasses passes) { drawPasses_ = passes; }
  // While set (its caller's pass over a running overlay animation), the items write colour only
  // and leave the alpha below them as it is.
  void SetColourOnly(bool on) { colourOnly_ = on; }
  bool IsColourOnly() const { return colourOnly_; }
  // Over everything else: the item-state pieces the pointers carry that ask to be on top (when
  // the options pick item states every frame) and, in developer mode, the name of the
  // background being edited.
  virtual void RenderOverlay(const Vec2& offset, float scale);
  // The item the developer room information marks; null while it is off.
  HOMItem* GetHighlightedItem() const { return highlighted_; }

  // ---- input ----

  // The current game state passes on the button events the interface and the state itself did
  // not take; each press and release restarts the idle counter.
  // A button went down away from the interface: with the options' pointer copy the pointer
  // items are cleared. Presses and releases also reach the open particle editor.
  void OnButtonDown(PointerButton button, const Vec2& point);
  // Every frame a button is down: the open particle editor's held-button event.
  void OnButtonHeld(PointerButton button, const Vec2& point);
  // Pointer 0's button was released away from the interface: the room is clicked unless it is
  // being edited or the pointer carries an item-state piece.
  void OnButtonUp(PointerButton button, const Vec2& point);
  // The same for the touch pointers 1 to 10; any other index is ignored.
  void OnButtonUpIndexed(int pointer, PointerButton button, const Vec2& point);
  // A release whose press or release lay over the interface (the inventory): the inventory
  // press, on the same terms as OnButtonUp.
  void OnButtonUpOverUI(PointerButton button, const Vec2& point);
  void OnClickPrimary(const Vec2& point, PointerButton button) { OnClick(point, button, 0); }
  // The developer editors work on the room (the particle editor is open or the selected
  // background is edited); its clicks wait.
  virtual bool IsEditing() const;
  // The pointer (0 to 10) carries an item-state piece, as the update last found.
  bool IsPointerBusy(int pointer) const;
  bool HasRunningSequences() const { return !sequences_.empty(); }
  // Forgets the item under each pointer in use (all 11 with multi-touch, else pointer 0).
  void ClearPointerItems();
  // The pointer items as the update found them, before a pointer that is not down lost its
  // item; kept only while the options ask for the copy.
  HOMItem* GetPointerItemCopy(int pointer) const;

  // ---- idle sparkle ----

  static constexpr float kIdleSeconds = 15.0f;
  // While on, an idle player is shown a random item every kIdleSeconds (the game's room switches
  // it on once loaded; off after Unload).
  void SetIdleHints(bool on) { idleHints_ = on; }
  // A game's room times its idle sparkle itself: the counter runs afresh over the seconds.
  void SetIdleSeconds(float seconds) { idle_ = math::Counter(seconds); }
  bool HasIdleHints() const { return idleHints_; }
  const math::Counter& GetIdleCounter() const { return idle_; }

  // ---- clicks and messages ----

  // A click of a pointer at the screen point, in this order: nothing while a child room is open,
  // a sequence runs or clicks are locked; the item picked there (a queued click first; with the
  // ring search, on two rings around the point; none when the running tutorial does not allow
  // it) must pass its prerequisites, and is reported clicked; the
  // right button puts a held item back; a held item is used on the item, or put back on a
  // click into empty space; then the item's click goes to the item queue, else it is picked up
  // into the inventory or used.
  virtual void OnClick(const Vec2& point, PointerButton button, int pointer);
  // A click on the inventory: a complete set goes onto the cursor, an incomplete one is told
  // of; in every other case a held item is put back. An entry the running tutorial does not
  // allow (without a tutorial, one whose units are still flying in) is not taken.
  void HandleInventoryPress(const Vec2& point, PointerButton button);
  // Uses the held item on the scene item through the item-state logic; true when something came
  // of it (the game is then saved above autosave level 3).
  virtual bool UseHeldItemOn(HOMItem* item, const ItemInfo* held, ClickThrough through);
  // After an inventory item was collected: "FIND_MORE_" + name while the room still shows more
  // of it, "FOUND_PARTIAL_" + name when it shows none, "FOUND_ALL_" + name once all are found;
  // only for records with "ShowFindMessage".
  void ShowFindText(const std::string& itemName);
  // Shows the "image_popup" panel (with an image) or the "basic_popup" one with the texts;
  // a missing panel is logged.
  void ShowRoomPopup(const std::string& title, const std::string& body, const std::string& image);
  // The items of the room that would still give the inventory item: not deleted, with a record,
  // and the item itself or naming it in "AddInventory" (any such item for an empty name); only
  // visible, active, not busy ones unless asked. Appended to out when given.
  int CountItemsYielding(const std::string& itemName, std::vector<HOMItem*>* out = nullptr,
                         VisibleOnly visible = VisibleOnly::kYes) const;
  // The message keys of a held item clicked into empty space and of an incomplete set.
  virtual std::string GetCombineFailedKey() const { return "DEFAULT_COMBINE_FAILED"; }
  virtual std::string GetNeedCompleteSetKey() const { return "NEED_COMPLETE_SET"; }
  // The message keys of the continue text and of the combine tip.
  virtual std::string GetContinueKey() const { return "CLICK_TO_CONTINUE"; }
  virtual std::string GetCombineTipKey() const { return "COMBINE_ITEM_MSG"; }
  // Items of the room whose prerequisites flipped (the prerequisite watcher).
  virtual void OnItemPrerequisitesChanged(const std::vector<HOMItem*>& /*items*/) {}
  // The hint-text table's text key for the name in this room; the name itself without a record.
  std::string GetHintText(const std::string& name) const;
  // Shows GetHintText of the name (of name + "_explicit" for an explicit hint) for that many
  // seconds.
  void ShowHintText(const std::string& name, float seconds, int arg, HintKind kind = HintKind::kAny);
  // The hint text with a value the framework does not read; a game's room may show hint texts
  // its own way with it. The framework's room shows ShowHintText.
  virtual void ShowHintTextDefault(const std::string& name, int value, float seconds, int arg, HintKind kind);
  // The tooltip of what a pointer is over: an item record, a scene item, both or neither. With an
  // item held (and the options' held-item hover) the combine tip; else the item's description,
  // or the record's, as a message.
  virtual void ShowHoverInfo(const ItemInfo* record, HOMItem* item);
  // How a message looks is the game's room's: the framework shows nothing.
  virtual void ShowMessage(const std::string& /*text*/, float /*seconds*/, int /*arg*/) {}
  // A message about an inventory item (a global hint naming an item the player holds); a room
  // that shows no item shows the text alone.
  virtual void ShowItemMessage(const std::string& text, const ItemInfo* /*item*/, float seconds, int arg) {
    ShowMessage(text, seconds, arg);
  }
  // A journal entry was added by an action naming this item; the framework's room does nothing
  // with it (a game's room may send the item to the journal).
  virtual void OnJournalEntry(const std::string& /*itemName*/) {}
  // Asked by the item combinations before a right or a wrong use in which exactly one side is a
  // scene item (that item); a game's room may refuse. Yes by default.
  virtual bool AllowCombination(HOMItem* /*item*/, const CombinationInfo* /*combination*/) { return true; }
  virtual bool AllowWrongCombination(HOMItem* /*item*/, const CombinationInfo* /*combination*/) { return true; }
  // A failed combination's message when neither item has its own: GetCombineFailedKey + "_1" to
  // "_5", picked at random.
  virtual std::string GetCombineFailedText() const;

  // ---- item transitions ----

  // The named transition ("key[params]") for the item, started from this room; null for no item
  // or when none is made.
  HOMItemTransition* StartItemTransition(HOMItem* item, const std::string& name);
  // The same for an item record, delivering count copies.
  HOMItemTransition* StartItemInfoTransition(const ItemInfo* info, const std::string& name, int count);
  // A copy of the inventory item has reached its slot (a transition delivered it, or an action
  // or a reward added it): the find text of ShowFindText.
  virtual void OnInventoryItemArrived(const std::string& itemName) { ShowFindText(itemName); }

  // ---- room effects ----

  // Starts the room effect "keyword[params]" and keeps it running; null for an unknown keyword
  // or an effect that could not start (logged).
  HOMRoomFX* StartEffect(const std::string& request);
  // The last started running effect of that name (case ignored; any for an empty name) and, when
  // given, of that owner (the object behind the effect); null for none.
  HOMRoomFX* FindEffect(const std::string& name, const void* owner = nullptr) const;
  void StopEffectsNamed(const std::string& name, EffectEnd end);
  // Only the first running effect of the owner.
  void StopEffectsOfOwner(const void* owner, EffectEnd end);
  // Set while an effect draws the room into a render target (the room's Render is its scene).
  bool IsCapturing() const { return capturing_; }
  void SetCapturing(bool on) { capturing_ = on; }

  // ---- background scenes ----

  // The background scenes its items show, in the order they came (not owned); an item adds its
  // scene once it has one and removes it before letting it go.
  void AddBackgroundScene(background::BGScene* scene);
  void RemoveBackgroundScene(const background::BGScene* scene);
  const std::vector<background::BGScene*>& GetBackgroundScenes() const { return backgroundScenes_; }

  // ---- hints, tips and combinations ----

  // Layers in front of its item that a hint effect and a sparkle are placed.
  static constexpr int kHintEffectLayers = 9999;
  static constexpr int kSparkleLayers = 1;

  // The hint button: an item the current checkpoint's hints point at, else the interactive item
  // of the highest priority (the one hinted last counting 0), chosen at random among equals; with
  // combination hints its partner or its place. False, with nothing shown, when no item
  // qualifies.
  bool ShowHint(HintKind kind);
  // A random combination or position target among the candidates' targets, copied to out when
  // given, else shown; false when there is none.
  bool PickHintTarget(HintCandidates candidates, HintTarget* out);
  // The item's combination partners (visible, active, passing their prerequisites, accepted by
  // the item-state logic) and, while it is away from its correct volume, the layout's volumes of
  // that index. Without a list: whether there is one.
  bool CollectCombinationTargets(HOMItem* item, std::vector<HintTarget>* out);
  // The hint on one item: its hint sound, its hint actions, and (unless they disable it) its hint
  // effect. The game's room draws more.
  virtual void ShowHintOnItem(HOMItem* item, int arg);
  virtual void ShowHintOnItems(const std::vector<HOMItem*>& items);
  virtual void ShowCombinationHint(HOMItem* item, HOMItem* partner);
  // The mini-games' hint on two items that belong together: the combination hint's direct hint on
  // the first and indirect one on the second, so a game's room draws both as it draws that hint.
  void ShowPairHint(HOMItem* first, HOMItem* second) { ShowCombinationHint(first, second); }
  virtual void ShowPositionHint(HOMItem* item, const Vec2& place1, const Vec2& place2);
  // What the game shows of a place; the framework shows nothing.
  virtual void OnPositionHint(const Vec2& /*place1*/, const Vec2& /*place2*/) {}
  // The name of the item hinted last in the room, kept across loads; empty when none.
  std::string GetLastHintedItem() const;
  // A sparkle on one random item that may sparkle and that the running tutorial allows.
  void SparkleRandomItem();
  // Has a record, sparkles, is visible and active, and passes its prerequisites.
  virtual bool CanSparkle(HOMItem* item);
  // The record's "SparkleFX" one layer in front of the item.
  virtual void ShowSparkle(HOMItem* item);
  void ShowMessageWide(const std::wstring& text, float seconds, int arg);
  // "COMBINE_ITEM_MSG" with both descriptions (the held item's first), unless either record
  // lacks one or disables the tip.
  virtual void ShowCombineTip(const ItemInfo* held, const ItemInfo* record);
  // Whether a message the game's room showed is still on screen; the framework's room shows none.
  virtual bool IsMessageShowing() const { return false; }
  // The combination of the held item with the item exists and its prerequisite holds.
  virtual bool CanCombine(HOMItem* item, const ItemInfo* held);
  // The room's last word on whether an item that could be hinted may be; yes here.
  virtual bool CanHintItem(HOMItem* /*item*/) { return true; }
  // A dragged item let go: the item-state drop logic tries the item under its snap point (else the
  // mouse); a refused item with "ReturnOnCombineFail" goes back home.
  virtual void OnItemDropped(HOMItem* item);

  // ---- item services ----

  // An effect item showing the image over the rectangle (position and size in 0..1 of the
  // reference screen) on the layer, following source and attached to parent; null when it cannot
  // make its visual.
  HOMItem* CreateItem(const std::string& image, const Vec2& position, const Vec2& size, int layer, HOMItem* parent,
                      HOMItem* source);
  // The same over source's rectangle, layersInFront layers in front of it.
  HOMItem* CreateItemFromItem(const std::string& image, HOMItem* source, HOMItem* parent, int layersInFront);
  // The queries below append their matches to out when given and answer the count.
  int FindItemsInGroup(const std::string& group, std::vector<HOMItem*>* out, VisibleOnly visible, HiddenToo hidden,
                       HOMItem::GroupScope scope) const;
  // At most maxCount distinct items of the group (by its first group or any), drawn at random with
  // the shared rand() source when more match.
  int PickItemsInGroup(const std::string& group, std::vector<HOMItem*>* out, int maxCount, VisibleOnly visible,
                       HOMItem::GroupScope scope) const;
  // Items whose kind name is kindName (case ignored).
  int FindItemsOfKind(const std::string& kindName, std::vector<HOMItem*>* out, VisibleOnly visible) const;
  int FindItemsOfInfo(const ItemInfo* record, std::vector<HOMItem*>* out, VisibleOnly visible) const;
  // Searched from the end of the list; the index goes to outIndex when given.
  bool ContainsItem(const HOMItem* item, int* outIndex) const;
  // The first item the point hits.
  HOMItem* HitTestItems(const Vec2& point, HitOrder order) const;
  // The item of that name here, else in the parent room and then the child room (never going
  // back to from).
  HOMItem* FindItemByNameRecursive(const std::string& name, RoomSearch search, const HOMRoom* from) const;
  // A pointer carries an item-state piece (only pointer 0 without multi-touch).
  bool IsAnyPointerBusy() const;
  // Stops the effect items that follow source (detaching them), or else those showing the named
  // effect; nothing when both are empty.
  void StopEffectItems(const std::string& effectName, const HOMItem* source, EffectEnd end);
  // Finishes every running room action of that name (case ignored); nothing for an empty name.
  void FinishActionsNamed(const std::string& name);
  // Blocking only: sequences, actions that block the player, or a blocking transition run.
  // Otherwise: a non-persistent action or any transition runs.
  bool IsBusy(BusyScope scope) const;
  // Selects the item list of that name (none for an empty or unknown name) and removes and
  // deletes the items it names.
  void ApplyBlackList(const std::string& name);
  // The item list whose items the next Load leaves out once the room's items are loaded (a
  // mini-game's "BlackList"); empty for none. Unload forgets it.
  void SetBlackList(const std::string& name) { blackList_ = name; }
  const std::string& GetBlackList() const { return blackList_; }
  // The scroll bounds; they already reach over the room frame's borders, which widen them
  // whenever the room works its bounds out, and the view clamps its position into them.
  void GetScrollLimits(Vec2* min, Vec2* max) const { GetLimits(min, max); }
  // The room lets go of its layout (after removing its placed items when asked) and hands it over.
  std::unique_ptr<HOMLayout> DetachLayout(LayoutItems items);

  // ---- developer views ----

  static constexpr int kKeyPageUp = 33;
  static constexpr int kKeyPageDown = 34;
  static constexpr int kKeyF3 = 114;
  static constexpr int kKeyComma = 188;
  static constexpr int kKeyPeriod = 190;

  // The room's report, and the reports of the items hit at the point (topmost first), in the log.
  void DumpDebugInfo() const;
  void LogItemsAt(const Vec2& point) const;
  // The room's name and the selected background, as debug prints.
  virtual void RenderEditorInfo(const Vec2& offset, float scale);
  // The background items of the room in list order, and the one the editor keys selected (null
  // without backgrounds).
  std::vector<HOMItemBGScene*> GetBackgrounds() const;
  HOMItemBGScene* GetSelectedBackground() const;
  // Developer mode only: Page Up or Period and Page Down or Comma step the selected background
  // (not while editing); F3 opens or closes the particle editor. The key then goes to the
  // particle editor and the selected background.
  void OnEditorKeyDown(int key);
  // A typed character: to the selected background's editor (developer mode only).
  virtual void OnEditorChar(int code);
  // The mouse moves and wheel turns the game state passes on go to the selected background's
  // editor (developer mode only) and to the particle editor; held keys to both editors.
  virtual void OnMouseMove(const Vec2& from, const Vec2& to);
  virtual void OnMouseWheel(int step, const input::PointerState& pointer);
  virtual void OnKeyHeld(const input::KeyState& key);
  HOMParticleEditor* GetParticleEditor() const { return particleEditor_.get(); }
  // The scene of the selected background while the developer mode is on; null otherwise.
  background::BGScene* EditedBackgroundScene() const;

  // ---- life under the room manager; the room's loading and entering fill the hooks ----

  // A frame of the room, in this order: a pending sort; with time passing, the keyword and
  // visibility refresh and, when the keywords changed, the goals; the room effects (last started
  // first); unless an effect holds it back, the room's own work: with time the requests deferred
  // to it, then the scrolling, the items (last to first), the deleted items set aside, a trigger
  // pass (the room counts as ready with time), the running actions, the action sequences, the
  // inventory and play-time groups; the visibility again; with a record, the ambience (with
  // time), the item under each pointer with its hover, the developer's highlighted item, then,
  // with time, the idle counter and the background loading. A standalone room runs no triggers,
  // sequences or inventory. The room manager updates rooms kept underneath with no time: nothing
  // is refreshed or requested then, and the pointers lose their items. A room that asked for
  // background loading hands its precache list over once the game state is settled. Pointers
  // take no items either while a child room is open, a standalone room is only looked at, the
  // room's work was held back, a sequence runs or hover is locked.
  void Update(float seconds) override;
  // Whether the ambience may advance this frame: not during a screen transition, under a popup
  // that silences the room, or while the game state changes rooms; always in the game state's
  // own room; in another room unless its running gems mini-game has found everything.
  virtual bool CanAmbientPlay();
  // A room of the same owner finished loading above this one.
  virtual void OnRoomLoadedAbove(HOMRoom* /*room*/) {}
  // Shown by its caller alone, off the room manager's stack.
  bool IsDetached() const { return detached_; }
  void SetDetached(bool detached) { detached_ = detached; }
  // Set when the room was updated in this frame.
  bool IsUpdated() const { return updated_; }
  void SetUpdated(bool updated) { updated_ = updated; }
  // A room opened from this one (see SetParentRoom), not owned; null for none.
  HOMRoom* GetChildRoom() const { return childRoom_; }

  // ---- driven by the game state holding the room ----
  // A room transition from this room has started; the incoming half has finished.
  virtual void OnTransitionStart() {}
  virtual void OnTransitionDone() {}
  // A change to another room the room asks for itself; empty for none.
  const std::string& GetRoomRequest() const { return roomRequest_; }
  void SetRoomRequest(const std::string& name) { roomRequest_ = name; }

 private:
  struct Request {
    std::string actions;
    std::string targetName;
    NextVisit keep = NextVisit::kNo;
  };
  // The requests as the save keeps them: "actions{target}" joined by "@".
  std::string FormatDelayedActions() const;

  HOMItem* FindOwnItem(const std::string& name) const;
  // Items whose visibility or activity may have changed take it on.
  void RefreshVisibility();
  // The room effects from the last started to the first; finished ones go. Whether one of them
  // holds back the room's own work this frame.
  bool UpdateEffects(float seconds);
  // The room's own work of a frame: the deferred requests (with time), the scrolling, the
  // items, the triggers, actions, sequences, inventory and play-time groups.
  void UpdateRoomWork(float seconds);
  // The visible items once, or in the two passes.
  void RenderItems(const Vec2& origin, float zoom);
  // The room's ambient player, then its parents' players as long as each asks to bring along a
  // parent playing the same ambient.
  void UpdateAmbient(float seconds);
  // The item the developer room information marks, from the pointer items and the mouse.
  void UpdateHighlightedItem();
  // The item each pointer is over with its hover, or none for every pointer while the room
  // takes no hover.
  void UpdatePointerItems(float seconds, bool workHeld);
  // Whether the room finds the items under its pointers in this frame (the room's own work did
  // not run when it was held back).
  bool TakesHover(float seconds, bool workHeld) const;
  // The pointer whose item-state piece each state is, as the pointers are checked this frame.
  using StateHolders = std::vector<std::pair<const HOMItemState*, int>>;
  // The item under the pointer at the point: the piece it carries, else the pick (the old item
  // kept over an item while the pointer drags, or over another pointer's piece).
  HOMItem* FindPointerItem(int pointer, const Vec2& at, StateHolders& holders) const;
  // With multi-touch, a pointer down over an item with an item state: true when another pointer
  // holds that state and carries the item as its piece; otherwise the pointer becomes the
  // state's holder.
  bool ResolvePointerConflict(int pointer, const HOMItem* item, StateHolders& holders) const;
  // The cursor and tooltip for the pointer's item (or the inventory entry under the point).
  void UpdateHover(HOMItem* item, const Vec2& at);
  // The pointers the room follows: 11 with multi-touch, else 1.
  static int PointerCountInUse();
  void RestartIdleCounter() { idle_.remaining = idle_.duration; }
  // With time passing, an idle player's counter runs while the game state lets it; run out, the
  // game state's idle operation follows.
  void UpdateIdleCounter(float seconds);
  // Once the room asked for background loading and the game state is settled, its precache list
  // goes to the background precache; the game state's own room with nothing to precache lets
  // the background loader forget what it loaded.
  void HandOffBackgroundLoading();
  // The click's pick, with the ring search around the point when nothing lies under it.
  HOMItem* PickForClick(const Vec2& point) const;
  // A click with an item held: whether the click goes on to the item (the item may become null).
  bool ClickWithHeldItem(HOMItem*& item, const ItemInfo* held);
  // Whether the inventory entry of the record may be taken.
  static bool IsEntryReachable(const ItemInfo* record);
  // Puts the record onto the cursor with its pick-up sound (and tooltip, when the options ask).
  void TakeFromInventory(const ItemInfo* record);
  // A click on an item nothing is held for: queued, picked up or used.
  void ClickItem(HOMItem* item, const Vec2& point, int pointer);
  static void OnKeywordStoreChanged(void* listener, const char* text, void* userData);
  // Load's steps.
  void SwitchProfileMode();
  luaplus::LuaState* OpenRoomFile();
  void LoadLayers(luaplus::LuaState* roomFile);
  void EnterKeywordsAndActions();
  // The level of the record's EnterKeyword is exactly 1: the first visit.
  bool IsFirstVisit() const;
  // Whether the item registry hears of each item set aside (the room's update tells; a load
  // sets aside what its keywords already removed without a word).
  enum class SetAsideNotice { kSilent, kTell };
  void MoveDeletedItems(SetAsideNotice notice);
  void ReapplyLocalizedLayers();

  std::string name_;
  RoomRef left_;
  RoomRef right_;
  // A pointer's item may be a mini-game's piece rather than one of the room's own.
  ItemRef pointerItems_[kPointerCount];
  ItemRef pointerCopy_[kPointerCount];
  bool pointerBusy_[kPointerCount] = {};
  math::Counter idle_{kIdleSeconds};
  bool idleHints_ = false;
  std::vector<Request> requests_;
  HOMActionRunner actions_;
  const RoomInfo* info_ = nullptr;
  int pixelWidth_ = kReferenceWidth;
  int pixelHeight_ = kReferenceHeight;
  bool loading_ = false;
  std::string basePath_;
  num::SafeList<HOMItem> items_{true, 100};
  num::SafeList<HOMItem> deletedItems_{true, 100};
  std::unique_ptr<HOMLayout> layout_;
  std::unique_ptr<HOMRoomFrame> frame_;
  std::unique_ptr<HOMAmbientPlayer> ambient_;
  // In starting order.
  std::vector<std::unique_ptr<HOMRoomFX>> roomEffects_;
  bool capturing_ = false;
  // Set by the keyword refresh: the goal manager looks at the goals again at the next update.
  bool goalsDirty_ = false;
  // Guards RenderOverlay against being entered again from what it draws.
  bool overlayDrawing_ = false;
  ItemRef highlighted_;
  RoomRef parentRoom_;
  bool ambientStopped_ = false;
  bool keywordsChanged_ = false;
  bool keywordRefreshRunning_ = false;
  bool managedAssets_ = true;
  bool sortPending_ = false;
  Standalone standalone_ = Standalone::kNo;
  bool inactive_ = false;
  bool backgroundLoading_ = false;
  Vec2 scrollMin_{0.0f, 0.0f};
  Vec2 scrollMax_{1.0f, 1.0f};
  Vec2 layerMin_{0.0f, 0.0f};
  Vec2 layerMax_{1.0f, 1.0f};
  bool visibilityDirty_ = false;
  bool changed_ = false;
  std::vector<ui::WidgetRef> framePanels_;
  int frameIndex_ = 0;
  bool drawOrderStale_ = false;
  std::unique_ptr<HOMPlayTimeGroups> playTimeGroups_;
  std::vector<background::BGScene*> backgroundScenes_;
  const ItemListInfo* itemList_ = nullptr;
  std::string blackList_;
  bool detached_ = false;
  bool colourOnly_ = false;
  bool updated_ = false;
  DrawPasses drawPasses_ = DrawPasses::kOne;
  RoomRef childRoom_;
  bool defersActions_ = false;
  ActionSequenceList sequences_;
  std::string roomRequest_;

  // ---- hints ----
  // Room name to the item hinted last there; kept across Unload.
  std::map<std::string, std::string> lastHinted_;

  // ---- developer views ----
  // Stepped by the editor keys, never wrapped; read unsigned modulo the backgrounds.
  int32_t backgroundIndex_ = 0;
  std::unique_ptr<HOMParticleEditor> particleEditor_;

  friend num::WeakLife* LifeOf(HOMRoom* room);
  // Severed first thing in the destructor.
  num::WeakAnchor anchor_;
};

}  // namespace hom
