#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/game_base.h"
#include "core/vec.h"
#include "core/weak_ref.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/scene_refs.h"

class GameSettings;

namespace hom {

struct ItemInfo;
struct ItemListEntry;
struct ItemListInfo;
struct MinigameInfo;

class AbstractMinigameSave;
class HOMEffect;
class HOMGameItem;
class HOMItem;
class HOMLayout;
class HOMMinigameHolder;
class HOMMinigameItemAnim;
class HOMMinigameQueuedStep;
class HOMMinigameRules;
class HOMMinigameUIBase;
class HOMOverlay;
class HOMOverlayVideo;
class HOMRoom;

// One entry of a mini-game's list as its UI shows it; every family fills its list with these.
struct HOMMinigameListEntry {
  std::wstring text;
  std::string name;
  // Packed ARGB; -1 for none.
  int32_t colour = -1;
  bool found = false;
  bool keepWhenFound = false;
  int32_t remaining = 1;
  int32_t total = 1;
  // 1 an item entry, 2 a group entry.
  int32_t kind = 0;
  // The item's record for an item entry, the group's for a group entry; not owned.
  const void* source = nullptr;
};

// The developer editor of an editor-backed family, open over its game. Once its closing flag
// is set (by the developer in the editor, or by the game through RequestClose) the game's next
// tick calls Close, deletes it and tells the game (OnEditorClosed).
class HOMMinigameEditor {
 public:
  HOMMinigameEditor() = default;
  virtual ~HOMMinigameEditor() = default;
  HOMMinigameEditor(const HOMMinigameEditor&) = delete;
  HOMMinigameEditor& operator=(const HOMMinigameEditor&) = delete;

  virtual void Update(float dt) = 0;
  virtual void Render(const Vec2& origin, float scale) = 0;
  // Just before the game deletes it.
  virtual void Close() = 0;
  // Sets the closing flag.
  void RequestClose() { closing_ = true; }
  bool IsClosed() const { return closing_; }

 private:
  bool closing_ = false;
};

// The status bits a mini-game reports to its holder's status item.
enum MinigameStatus : int {
  kMinigameStatusStart = 1,
  kMinigameStatusBusy = 2,
  kMinigameStatusOver = 4,
  kMinigameStatusWin = 8,
  kMinigameStatusWrong = 16,
  kMinigameStatusStuck = 32,
};

// One item of a family's find list and whether it counts as found.
struct ItemCell {
  const HOMItem* item;
  bool found;
};

// Whether CollectItems takes only visible items.
enum class VisibleItems { kAll, kOnly };
// Whether ClearAnimQueue ends each step before deleting it.
enum class QueueStop { kDiscard, kEnd };

// The base of every mini-game: the hidden-object scenes and every puzzle family derive from it.
// A mini-game lives in its room; the holder opens it (the factory builds it with the room, sets
// the holder and calls Setup), starts it, ticks and draws it every frame, advances its rounds,
// captures its save and ends it before deleting it. The base keeps the life cycle, the frame
// work and the services the families share: the item animation, the rules, the layout, the
// end-of-game effects, the hint video, item events, the play area, progress, save and restore,
// and the developer debug menu.
//
// Ownership: the game owns its layout, item animation, rules, end-delay effects and queued
// steps; the room owns the layer item (held weakly here); the holder owns the game and its UI
// (the holder clears `ui` before it deletes the game); the popup manager owns the hint video
// once queued (held weakly here). The game registers with the mini-game registry while it
// lives. Main thread only.
class HOMMinigameBase : public editor::GameBase {
 public:
  // Sets the play area from the room and registers with the mini-game registry.
  explicit HOMMinigameBase(HOMRoom* room);
  // Clears the queue, unregisters, and deletes the owned parts; a game that never ran EndGame
  // first takes its layer item out of the room and its group out of the debug menu.
  ~HOMMinigameBase() override;

  std::string GetTypeName() const override { return "gamebase"; }

  // ---- virtual operations with the base behaviour ----
  // An extension object that takes the holder's item picking over; null.
  virtual void* GetExtension() { return nullptr; }
  virtual bool IsFullScreenPlayArea() const { return fullScreenPlayArea_; }
  virtual bool IsEffectIdle() const { return !IsEffectRunning(false); }
  // False while a hint video runs, the rules refuse input, or an end effect runs.
  virtual bool CanInteract() const;
  virtual bool IsExitEnabled() const { return true; }
  // Whether CanExit waits for every running item transition, not only the blocking ones.
  virtual bool WaitsForAllTransitions() const { return true; }
  virtual bool CanResetNow() const { return IsResettable() && !IsEffectRunning(false); }
  virtual bool IsResettable() const { return false; }
  // A UI kind that replaces the record's "UIType"; empty for none.
  virtual std::string GetForcedUIType() const { return std::string(); }
  virtual bool HasSaveData() const;
  virtual int GetVariant() const { return -1; }
  // Stores the record and reads its parameters.
  virtual void Setup(const MinigameInfo* record);
  virtual void ReadParameters() {}
  virtual void StartGame();
  virtual void EndGame();
  virtual void Tick(float dt);
  virtual void TickPaused() {}
  // Whether the current round is solved.
  virtual bool CheckGameOver() { return false; }
  virtual bool IsRoundSolved() const { return false; }
  // Fills the UI with the game's entries.
  virtual void InitUI() {}
  // The family's own finishing of a won game.
  virtual void OnWin() {}
  virtual void Win();
  virtual void ResetGame(int flag);
  virtual void Render(const Vec2& origin, float scale);
  virtual void RenderOver(const Vec2& origin, float scale);
  virtual void RenderUI(const Vec2& origin, float scale);
  virtual void RenderDebug(const Vec2& origin, float scale);
  virtual bool StartRound(int round);
  virtual bool IsRoundInRange(int from, int to) const;
  virtual bool IsLastRound() const;
  virtual int GetRound() const;
  virtual void RestartGame();
  virtual void EndRound();
  virtual void Stop();
  virtual bool RestoreSave(const MinigameInfo* record);
  virtual bool CaptureSave(const MinigameInfo* record);
  virtual void RegisterItemsWithItemAnim();
  virtual bool CollectsVisibleItemsOnly() const { return true; }
  virtual bool ClampItemToPlayArea(HOMItem* item);
  virtual bool GetOutOfBounds(const Vec2& boxMin, const Vec2& boxMax, Vec2* out) const;
  // Handed to the item animation when it is made.
  virtual bool GetItemAnimFlag() const { return false; }
  virtual void PlayWinEffect(bool required);
  virtual bool IsPointInPlayArea(const Vec2& point) const;
  virtual bool IsItemAllowedByUI(HOMItem* item) const;
  // The holder calls these around routing a click, so that items the game keeps hidden can be
  // picked for that click.
  virtual void ShowHiddenItems() {}
  virtual void HideFindItems() {}
  // 1 or more: the click was handled.
  virtual int OnItemClicked(HOMItem* /*item*/) { return 0; }
  // A pointer let go over the item (touch play): 1 or more when handled.
  virtual int ReleaseHeldItem(int /*pointer*/, HOMItem* /*item*/) { return 0; }
  // A release on the item with the inventory item held on the cursor; 1 or more when handled.
  virtual int ForwardEvent55(HOMItem* /*item*/, const ItemInfo* /*held*/) { return 0; }
  // A press on the item in the play area, with the held inventory item (may be null).
  virtual int ForwardEvent56(HOMItem* /*item*/, const ItemInfo* /*held*/) { return 0; }
  // A secondary-button release; below 1 lets the room have it.
  virtual int HandleEvent58(int /*arg*/) { return 0; }
  virtual int SelectEntryByName(const std::string& /*name*/) { return 0; }
  // 1 (and OnItemWrong) when both are given; else 0.
  virtual int ReportWrong(HOMItem* item, int flag);
  // 0 no hint (the holder falls back to the room's), 3 no hint now, other positive a hint shown.
  // With a target the hinted item is handed back there as a new handle and nothing is shown.
  virtual int ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) { return 0; }
  virtual void SkipEffects();
  virtual void RequestExit();
  virtual int OnItemMouseDown(HOMItem* /*item*/) { return 0; }
  // A queued item-animation step ended.
  virtual void OnItemAnimFinished() {}
  virtual void FinishGame();
  virtual void OnEndDelayStarted() {}
  virtual void OnItemCorrect(HOMItem* item, int value, bool playSound);
  virtual void ReportCorrect(HOMItem* item, bool playSound) { OnItemCorrect(item, 0, playSound); }
  virtual void OnItemWrong(HOMItem* item);
  virtual void OnItemPickup(HOMItem* item);
  // Sets the UI up again when `other` (a game that was over this one; only its identity and
  // record may be used) had a UI, then InitUI.
  virtual void RefreshUI(HOMMinigameBase* other);
  // The registry calls it once this game has been constructed while another was registered.
  virtual void OnRegisteredOverAnother(HOMMinigameBase* /*other*/) {}
  // Asked by the holder before ShowHint: false gives no hint and counts none. False while a rule
  // refuses hints; otherwise sets the hint-used flag and answers CanUseHint.
  virtual bool TryHint();
  // The developers' check of the game's own data, once VerifyMinigame has it open.
  virtual void VerifyData() {}
  virtual void OnRoundOver(bool last, bool playSound);
  // The holder's NextGame asks it first and stops on true.
  virtual bool HandleNextGame(const std::string& /*name*/) { return false; }
  virtual bool OnKey(int /*key*/) { return false; }
  virtual void OnTriggerFailed(HOMItem* item);
  virtual void ClampAllItems() {}
  virtual void ShowStatusText();
  virtual void OnHintVideoFinished() {}
  virtual bool CanExit(bool skipEffects);
  virtual bool IsTutorialBlocking() const;
  virtual bool IsBusy() const;
  virtual bool IsItemBusy(HOMItem* item, int mode) const;
  virtual bool IsCloseUp() const { return false; }
  virtual bool AllowsRoomHint() const { return false; }
  virtual bool TracksAchievementTime() const;
  virtual HOMMinigameUIBase* GetUI() const { return ui_; }
  virtual void LoadCustomData() {}
  // The item's state bits; false for an item without a state.
  virtual bool GetItemState(HOMItem* /*item*/, uint32_t* /*flags*/) const { return false; }
  virtual float GetProgress(int* done, int* total) const;
  virtual void GetStatusFlags(int* flags) const;
  virtual void ToggleEditor(bool /*open*/) {}
  virtual bool HasEditor() const { return false; }
  virtual bool IsEditorOpen() const { return editor_ != nullptr; }
  virtual void OnEditorClosed() {}
  virtual void AddDebugMenu();
  virtual void RemoveDebugMenu();

  // ---- services the families call ----
  // Looks the record's "ItemList" up into the item list; a name the table lacks is logged.
  void LookUpItemList();
  // The part of a click every family judges alike: 0 while stopped, failed or with mini-game
  // clicks locked; 3 (the end effect skipped) while one runs; 3 for an item that is busy or that
  // the rules refuse, 1 for one they take. Empty: the family decides.
  std::optional<int> ScreenItemClick(HOMItem* item);
  // Refills `cells` in place with one item entry per item that has a data record, in order, and
  // hands them to the UI's find list.
  void SetItemCells(HOMMinigameUIBase& ui, const std::vector<ItemCell>& items);
  // Replaces the layout with "layouts/" + name + ".lua"; nothing for an empty name.
  void LoadLayout(const std::string& name);
  // The item animation of that name ("key[parameter]"), and the layer item the record's
  // "ItemAnimLayer" asks for.
  void SetupItemAnim(const std::string& name);
  // The system options' default rules, then the record's "Rules"; none when the list is empty.
  void SetupRules();
  void PlayEndDelayFX(bool required);
  void PlayWinRoundFX();
  // Adopts the step (null ignored); the only step starts at once.
  void QueueItemAnim(std::unique_ptr<HOMMinigameQueuedStep> step);
  void ClearAnimQueue(QueueStop stop);
  // Appends the room's items whose state matches (flags: 1 visible only, 2 active only, 4 every
  // bit of mask instead of any).
  void CollectItems(std::vector<HOMItem*>& list, uint32_t mask, int flags, uint32_t excludeMask) const;
  void CollectItems(std::vector<HOMItem*>& list, uint32_t mask, VisibleItems visible, uint32_t excludeMask) const;
  float GetParamFloat(const std::string& key, float fallback) const;
  // A whole-number parameter (a count, an id, a layer) within [low, high], which holds fallback:
  // a value outside it, or not finite, writes one BADDATA line naming the record and the key, then
  // gives the nearest end (kClamp) or fallback (kRefuse, and always for a NaN).
  int GetParamInt(const std::string& key, int fallback, int low, int high, num::OutOfRange rule) const;
  std::string GetParamString(const std::string& key, const std::string& fallback) const;
  // The stored area within the camera's visible area and the UI's rectangle.
  void GetPlayArea(Vec2* min, Vec2* max) const;
  void GetLayoutBounds(Vec2* min, Vec2* max) const;
  // The room's scroll bounds widened over its click mask, within 0..1.
  void GetRoomArea(Vec2* min, Vec2* max) const;
  // Raises the completion event and runs the wins of the rules and of the game, every time.
  void SkipGame();
  bool IsEffectRunning(bool ignoreWinRound) const;
  bool SkipActiveEffect(bool force);
  bool IsEndDelayDone() const;
  // Plays the effect record Name + suffix over the item's box as if the item stood at position.
  int PlayItemEffect(const std::string& suffix, HOMItem* item, const Vec2& position);
  // The same, answering the effect (owned by the effect manager); null when none started.
  HOMEffect* StartItemEffect(const std::string& suffix, HOMItem* item, const Vec2& position);
  bool FindItemListInfo(const std::string& name, const ItemListEntry** out) const;
  // Sets up and queues the record's "HintVideo"; true at once while one runs.
  bool SetupHintVideo();
  // Reports the first round without item-list entries to the data verifier and the log.
  void ValidateItemListRounds();
  // For the data verifier: opens the mini-game of that name on a holder of its own over the room,
  // checks its item list's rounds and custom data, starts and closes it and deletes the holder;
  // false when it did not open.
  static bool VerifyMinigame(const std::string& name, HOMRoom* room);
  static std::string GetStatusName(int bit);

  // ---- state ----
  HOMRoom* GetRoom() const { return room_; }
  // The record; null before Setup.
  const MinigameInfo* GetInfo() const { return data_; }
  HOMLayout* GetLayout() const { return layout_.get(); }
  HOMMinigameHolder* GetHolder() const { return holder_; }
  void SetHolder(HOMMinigameHolder* holder) { holder_ = holder; }
  // Not owned; the holder links it and clears it before deleting the game.
  void SetUI(HOMMinigameUIBase* ui) { ui_ = ui; }
  HOMMinigameItemAnim* GetItemAnim() const { return itemAnim_.get(); }
  HOMItem* GetItemAnimLayer() const { return itemAnimLayer_.Get(); }
  HOMMinigameRules* GetRules() const { return rules_.get(); }
  HOMMinigameEndDelay* GetEndDelayEffect() const { return endDelayEffect_.get(); }
  HOMMinigameEndDelay* GetWinRoundEffect() const { return winRoundEffect_.get(); }
  HOMOverlayVideo* GetHintVideo() const;
  const ItemListInfo* GetItemList() const { return itemList_; }
  void SetItemList(const ItemListInfo* list) { itemList_ = list; }
  std::vector<HOMMinigameListEntry>& GetCells() { return cells_; }
  int GetCellCount() const { return static_cast<int>(cells_.size()); }
  // The family number the family bases set (1 the find-list game, 2 the close-up scene, ...).
  int GetTag() const { return familyKind_; }
  void SetTag(int familyKind) { familyKind_ = familyKind; }
  // The holder of a find-list game, which takes the clicks scripts queue for its items.
  HOMMinigameHolder* GetClickHolder() const { return familyKind_ == 1 ? holder_ : nullptr; }
  // Whether the game may be left now, effects untouched: a hint or a close may reach it.
  bool CanUseHint() { return CanExit(false); }
  // The flag the holder turns into closing the game.
  void RequestSkip() { exitRequested_ = true; }
  bool IsSkipRequested() const { return exitRequested_; }
  bool IsRoundEnded() const { return roundOver_; }
  bool IsStopped() const { return stopped_; }
  // Neither stopped nor failed at its set-up: the game still takes the player's moves. The
  // hidden-object scenes ask it of the game open in a close-up.
  bool IsPlayable() const { return !stopped_ && !setupFailed_; }
  bool IsInactive() const { return inactive_; }
  void SetInactive(bool inactive) { inactive_ = inactive; }
  bool IsWon() const { return won_; }
  bool IsSetupFailed() const { return setupFailed_; }
  void SetSetupFailed() { setupFailed_ = true; }
  bool IsEndedEarly() const { return endedEarly_; }
  bool IsDeveloperWin() const { return developerWin_; }
  void SetExitLocked(bool locked) { exitLocked_ = locked; }
  bool IsExitLocked() const { return exitLocked_; }
  void SetOpenEditorOnStart(bool open) { openEditorOnStart_ = open; }
  int GetHintCount() const { return hintCount_; }
  bool IsHintUsed() const { return hintUsed_; }
  // A hint counts as used (a developer tool that finished the game for the player).
  void SetHintUsed() { hintUsed_ = true; }
  void SetHintCount(int count) { hintCount_ = count; }
  // The holder sets it for one render pass: effects then draw colour only.
  void SetEffectsColourOnly(bool on) { effectsColourOnly_ = on; }
  float GetElapsed() const { return elapsed_; }
  const Vec2& GetDrawOffset() const { return drawOffset_; }
  void SetDrawOffset(const Vec2& offset) { drawOffset_ = offset; }
  void SetPlayArea(const Vec2& min, const Vec2& max);
  size_t GetQueuedStepCount() const { return animQueue_.size(); }

 protected:
  // The share of a game's own count of steps: every step counts as done once the round has
  // ended; done and total are written when given. Kinds whose progress is not one step per item
  // state answer GetProgress through it.
  float ProgressShare(int finished, int counted, int* done, int* total) const;

  std::unique_ptr<HOMMinigameEditor> editor_;

 private:
  // SetupItemAnim's first step, EndGame's and the destructor's: the layer item leaves the room.
  void RemoveLayerItem();
  // The layer of the record's "ItemAnimLayer"; kNoLayer when it names none.
  int ReadItemAnimLayer() const;
  void CreateLayerItem(int layer);
  void CloseHintVideo();
  // Draws the effect's pass, through its RenderMasked while effectsColourOnly is set.
  void EffectPass(HOMMinigameEndDelay& effect, const Vec2& origin, float scale, HOMMinigameEndDelay::Pass pass) const;
  HOMMinigameEndDelay* RunningEffect() const;
  // The debug menu's "Skip Game" and "Win Game" on the active game.
  void DeveloperEnd(bool developerWin);
  static void OnDebugSkip(uintptr_t game, uintptr_t developerWin);
  static void OnDebugReset(uintptr_t game, uintptr_t unused);
  static void OnDisplayChanged(GameSettings* settings, void* listener, void* userData);
  void OnHintVideoDone(HOMOverlayVideo& video);
  void RunRecordActions(const std::string& actions, HOMItem* item) const;

  RoomRef room_;
  std::unique_ptr<HOMLayout> layout_;
  HOMMinigameUIBase* ui_ = nullptr;
  HOMMinigameHolder* holder_ = nullptr;
  std::unique_ptr<HOMMinigameItemAnim> itemAnim_;
  ItemRef itemAnimLayer_;
  std::unique_ptr<HOMMinigameEndDelay> endDelayEffect_;
  std::unique_ptr<HOMMinigameEndDelay> winRoundEffect_;
  std::unique_ptr<HOMMinigameRules> rules_;
  // Owned by the popup manager once queued.
  num::WeakRef<HOMOverlayVideo> hintVideo_;
  const MinigameInfo* data_ = nullptr;
  const ItemListInfo* itemList_ = nullptr;
  std::vector<HOMMinigameListEntry> cells_;
  int familyKind_ = 0;
  Vec2 drawOffset_;
  Vec2 playAreaMin_;
  Vec2 playAreaMax_;
  bool inactive_ = true;
  bool won_ = false;
  bool openEditorOnStart_ = false;
  bool exitLocked_ = false;
  bool touchScrollWasOn_ = false;
  std::vector<std::unique_ptr<HOMMinigameQueuedStep>> animQueue_;
  bool fullScreenPlayArea_ = true;
  bool stopped_ = false;
  bool roundOver_ = false;
  bool exitRequested_ = false;
  bool setupFailed_ = false;
  bool endedEarly_ = false;
  bool developerWin_ = false;
  int hintCount_ = 0;
  bool hintUsed_ = false;
  bool effectsColourOnly_ = false;
  float elapsed_ = 0.0f;
  // Set while subscribed to the game settings' display change.
  bool followsDisplay_ = false;
  // Set while the debug menu holds this game's group.
  bool debugMenuAdded_ = false;
};

}  // namespace hom
