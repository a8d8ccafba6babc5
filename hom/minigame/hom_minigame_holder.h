#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/param_set.h"
#include "core/vec.h"
#include "hom/popups/hom_overlay.h"
#include "hom/scene_refs.h"

namespace hom {

struct MinigameInfo;

class HOMMinigameBase;
class HOMMinigameUIBase;
class HOMOverlayMinigame;
class HOMRoom;
class MinigameData;
class MinigameTransitionData;

// Whether OnCompleted hands the rewards straight to the inventory (the holder is closing) or
// through the reward popup.
enum class RewardDelivery { kPopup, kDirect };
// Whether UpdateStatusItem sets the status item now or at the next tick.
enum class StatusRefresh { kLater, kNow };
// Whether a click is the press of the button or its release.
enum class ClickPhase { kRelease, kPress };
// Whether a click came from a numbered pointer (its release then lets go of the held item) or
// from the mouse.
enum class ClickSource { kMouse, kPointer };
// Whether a pointer move was already taken by something in front of the room.
enum class MoveTaken { kNo, kYes };
// OnHint's answers.
enum HintAnswer : int { kHintShown = 1, kHintNone = 2 };

// Runs one mini-game for the rest of the game: it opens a mini-game by the name of its record,
// loads the record's room, has the mini-game factory build the game and the UI-kind factory its
// UI, starts it, ticks it every frame, advances its rounds, notices when it is completed, left
// or replaced, runs the record's actions and rewards, raises the mini-game registry's events and
// the action triggers "minigame_start" and "minigame_end", and closes it. The system options make
// holders; each mini-game overlay owns one, the data verifier uses a temporary one.
//
// Life: created → Open → Start → Tick each frame → Complete (closed and close requested) or a
// close request from the game's exit → Close → Release (also from the destructor).
//
// Ownership: the holder owns its game and its UI (the UI is unlinked from the game before either
// is deleted) and holds one room-manager reference on the mini-game room until Release. The own
// room, the scene items and the overlay are not owned: rooms and items are held weakly; the
// overlay owns the holder. Main thread only.
class HOMMinigameHolder {
 public:
  // Listens for the own room's release: the holder then moves over to that room's parent.
  explicit HOMMinigameHolder(HOMRoom* ownRoom = nullptr);
  // Clears the save store's temporary keywords when this is the only mini-game left; Release.
  virtual ~HOMMinigameHolder();
  HOMMinigameHolder(const HOMMinigameHolder&) = delete;
  HOMMinigameHolder& operator=(const HOMMinigameHolder&) = delete;

  // Unlinks and deletes the game and the UI, drops the reset entries and lets the mini-game room
  // go.
  virtual void Release();
  // Opens the mini-game of the mini-game table's record of that name; false, logged, when it could
  // not (no such record, already open or completed, its room or type missing, its setup failed).
  // A failed Open leaves the registry and the room references as they were.
  virtual bool Open(const std::string& name);
  // Replaces the open game with the record of that name in place, keeping the items found for the
  // old one; false when the record is unknown or the new game could not be made.
  virtual bool ChangeTo(const std::string& name, bool start);
  virtual void Start();
  virtual void Close();
  virtual void Tick(float dt);
  // The game, the room (its second pass only without a parent room) and the game's top pass, at
  // the origin less the game's draw offset.
  virtual void Render(const Vec2& origin, float scale, bool withRoom, bool colourOnly);
  virtual void RenderEditorInfo(const Vec2& origin, float scale);

  // ---- input ----
  // Each input operation does nothing, and answers true, while IsInputBlocked.
  // Whether the player's input waits: the UI is busy, there is no room or game, the room is busy
  // or the game's editor is open.
  bool IsInputBlocked() const;
  // In developer mode the editor key opens the game's editor and the skip key skips a game that
  // can interact; any other key goes to the game, then (not taken, effects idle) to the room.
  virtual bool OnKeyDown(int key);
  virtual bool OnMouseMove(const Vec2& point, MoveTaken taken);
  // A secondary-button release: to the room unless the game takes it.
  virtual bool OnRightClick();
  // A press: to the room (effects idle), and the item under it in the play area to the game's
  // ForwardEvent56 with the held item.
  virtual bool OnMouseDown(PointerButton button, const Vec2& point);
  virtual bool OnClick(const Vec2& point, ClickPhase phase);
  virtual bool OnPointerClick(int pointer, const Vec2& point, ClickPhase phase);
  // The item queue's deliveries: releases of the mouse and of a numbered pointer.
  virtual void OnClick(const Vec2& point) { OnClick(point, ClickPhase::kRelease); }
  virtual void OnClickPointer(int pointer, const Vec2& point) { OnPointerClick(pointer, point, ClickPhase::kRelease); }
  // Routes a click in the play area to the game (see the steps in the definition); a click
  // outside it with nothing held asks the game to exit. Always true.
  virtual bool HandleClick(int pointer, const Vec2& point, ClickPhase phase, ClickSource source);
  // Whether OnHint answered anything.
  bool HintAt(const Vec2& point) { return OnHint(point) != 0; }
  // kHintShown or kHintNone: the game's hint video, the record's "OnHint", the game's ShowHint,
  // then the room's hints. Counted in the game's hint count when the game or room showed one.
  // The room's hints pick their own item: the point is not consulted.
  virtual int OnHint(const Vec2& point);
  // Opens the mini-game named by text ("name[startAnim,closeAnim]") in a new overlay queued behind
  // this one.
  virtual void NextGame(const std::string& text);
  // Ends the game: its save captured, closed and close requested, the registry's kEnded; for a
  // game that was completed or whose round is over, the completion's sound, actions, rewards,
  // save and NextGame. nextData replaces the record for these steps.
  virtual void Complete(bool completed, const MinigameInfo* nextData);
  // The completion's keywords, rewards, win or skip actions and "OnComplete", and "minigame_end".
  virtual void OnCompleted(const MinigameInfo& entry, RewardDelivery delivery);

  // ---- the steps of Open; a game layer may replace them ----
  // The own room with one more reference, or the record's room acquired, black-listed, parented
  // to the own room and loaded; null, logged, when it does not load.
  virtual HOMRoom* LoadRoom(const MinigameInfo& data);
  virtual HOMItem* FindTriggerItem(const MinigameInfo& data);
  virtual HOMItem* FindExitItem(const MinigameInfo& data);
  virtual void SetupResetItems(const MinigameInfo& data);
  // The game the factory builds for the record's "Type"; null, logged for an unknown type, also
  // for a game whose setup failed (deleted).
  virtual std::unique_ptr<HOMMinigameBase> CreateMinigame(const MinigameInfo& data, HOMRoom* room);
  // The UI of the record's "UIType" (or the game's forced type) over the record's panel; null for
  // an empty type or an unknown kind.
  virtual std::unique_ptr<HOMMinigameUIBase> CreateUI(const MinigameInfo& data, HOMMinigameBase& game);

  // Shows the background items ("BGItems") of the round (from 0) and hides the others, at once or
  // through their "show_item" and "hide_item" actions.
  virtual void ShowRoomItems(int round, bool immediate);
  // The opening's search for the background items, for a game that sets itself up again: it
  // finds them (and shows the current round's) only when none were found yet.
  void CollectBackgroundItems();
  // Sets the status item to the state its parameters give for the game's status flags.
  void UpdateStatusItem(StatusRefresh refresh);
  bool IsStatusItemDirty() const { return statusRefreshPending_; }
  // Runs the actions in the own room with no target ("@" first defers them); logged without an
  // own room.
  void RunParentAction(const std::string& text);

  // ---- state ----
  // The mini-game it runs; null before it opened one.
  virtual HOMMinigameBase* GetMinigame() const { return game_.get(); }
  HOMMinigameUIBase* GetUI() const { return ui_.get(); }
  // The record of the mini-game it runs; null before it opened one.
  const MinigameInfo* GetEntry() const;
  HOMRoom* GetOwnRoom() const { return ownRoom_.Get(); }
  HOMRoom* GetRoom() const { return room_.Get(); }
  HOMOverlayMinigame* GetOverlay() const { return overlay_; }
  void SetOverlay(HOMOverlayMinigame* overlay) { overlay_ = overlay; }
  HOMItem* GetTriggerItem() const { return triggerItem_.Get(); }
  HOMItem* GetExitItem() const { return exitItem_.Get(); }
  HOMItem* GetStatusItem() const { return statusItem_.Get(); }
  // The reset items found for the open game, dead ones left out.
  std::vector<HOMItem*> GetResetItems() const;
  // Whether the item is the holder's own: its trigger, exit, status or a reset item.
  bool IsHolderItem(const HOMItem* item) const;
  // The background items and the round (from 0) each belongs to.
  struct BackgroundItem {
    ItemRef item;
    int round = 0;
  };
  const std::vector<BackgroundItem>& GetBackgroundItems() const { return bgItems_; }
  const std::string& GetExitCursor() const { return exitCursor_; }
  const std::string& GetForceCursor() const { return forceCursor_; }
  // The round being played, from 0.
  int GetRoundIndex() const { return round_; }
  void SetRoundIndex(int index) { round_ = index; }
  // Rounds counted from 1.
  void SetRound(int round) { round_ = round - 1; }
  // Whether the round being played is the record's last ("Rounds"); true without a record.
  bool IsOnLastRound() const;
  // Set once it has started its mini-game, until Close.
  bool IsStarted() const { return started_; }
  void SetStarted(bool started) { started_ = started; }
  bool IsCloseRequested() const { return closeRequested_; }
  bool IsClosed() const { return closed_; }
  bool IsTriggerPressed() const { return triggerPressed_; }
  void SetTriggerPressed(bool pressed) { triggerPressed_ = pressed; }
  // Open the record even when its "CompletionKeyword" holds.
  void SetAllowCompleted(bool allow) { allowCompleted_ = allow; }
  // A mini-game to go on with after the last round instead of completing alone.
  void SetContinueWith(const std::string& name) { continueWith_ = name; }
  // Completion then raises only "minigame_end".
  void SetCompletionSuppressed(bool suppressed) { completionSuppressed_ = suppressed; }

  // The overlay animations that replace the record's "StartAnim" and "CloseAnim" when the
  // overlay opens and closes without one of its own; "none" plays none. Empty by default.
  const std::string& GetStartAnim() const { return startAnimOverride_; }
  void SetStartAnim(const std::string& animation) { startAnimOverride_ = animation; }
  const std::string& GetCloseAnim() const { return closeAnimOverride_; }
  void SetCloseAnim(const std::string& animation) { closeAnimOverride_ = animation; }
  // Asks its mini-game to skip, so that it closes, unless the mini-game's round is already over
  // (it closes by itself then) or it runs none.
  void SkipMinigame();

  // Hands over from the mini-game of `previous` to that of `next` as the mini-game transition
  // table's record of the pair (previous's name followed by next's) says: next opens with the
  // record's "StartAnim", previous closes with its "CloseAnim" (each "none" when empty) and, with
  // "ForceClose", previous's mini-game (unless stopped) is asked to exit and previous to close.
  // False, changing nothing, without such a record or when either holder runs no mini-game.
  static bool ApplyTransition(HOMMinigameHolder& previous, HOMMinigameHolder& next);
  // The tables the holders read: the process's tables unless tables are put in their place
  // (tests and tools reading their own files; not owned); null puts one back. The system options'
  // shutdown puts them back.
  static const MinigameTransitionData& GetTransitionTable();
  static void UseTransitionTable(const MinigameTransitionData* table);
  static const MinigameData& GetMinigameTable();
  static void UseMinigameTable(const MinigameData* table);
  // Whether the record's "CompletionKeyword" is given and holds in the save store: such an entry
  // counts as completed already.
  static bool IsCompletionKeywordSet(const MinigameInfo& data);
  // While on, a mini-game's own room is kept off the room stack; off at start and after the run
  // reset.
  static void SetDetachesRooms(bool on);
  static bool DetachesRooms();

 private:
  struct ResetEntry {
    ItemRef item;
    num::ParamSet params;
    int value = 0;
  };

  void SetupStatusItem(const MinigameInfo& data);
  void SetupBGItems(const MinigameInfo& data);
  // The room manager's release listener.
  static void OnRoomReleased(HOMRoom* room, void* listener, void* userData);
  void ListenForRooms();
  uint64_t ListenerId() const;
  // Lets the mini-game room go; the own room is given back its reference too.
  void ReleaseRoom();
  // Unlinks the UI from the game and deletes both.
  void DeleteGameAndUI();
  void LinkUI();
  // The held item named by "LockMouseItem" locked on the cursor.
  void LockMouseItem(const std::string& name);
  // Gives the rewards of "RewardItem" ("name[count]" split at ",;|").
  void GiveRewards(const std::string& rewards, RewardDelivery delivery);
  // The cursor over the room this tick: inside or outside the play area.
  void UpdateCursor();
  // Step 9 of the tick: the game over check, the completion keyword and a failed trigger.
  void CheckGame();
  // The completion keyword test of a running tick; false when the tick is to end.
  bool CheckCompletionKeyword();
  void RaiseEvent(int event, HOMMinigameBase* other = nullptr);
  // The item under a click in the play area and the game's answer for it; none when the click
  // found no item it may route (the effects are then skipped).
  std::optional<int> PickAndRoute(int pointer, const Vec2& point, ClickPhase phase, ClickSource source);
  // The answer of a released item that is neither trigger, exit, reset nor status item.
  int RouteOtherItem(int pointer, HOMItem* item, const Vec2& point, ClickSource source);
  // The trigger, exit, reset and status items' clicks; false for any other item.
  bool RouteHolderItem(HOMItem* item, const Vec2& point);
  // The click point in the room: through the game state's camera.
  Vec2 ClickPointInRoom(const Vec2& point) const;
  // The room's hint, else (allowed by the game) the game state's global hint.
  int ShowRoomHints();
  // A hint given: counted in the game's hint count; kHintShown.
  int CountHint();

  RoomRef ownRoom_;
  RoomRef room_;
  const MinigameInfo* data_ = nullptr;
  std::unique_ptr<HOMMinigameBase> game_;
  std::unique_ptr<HOMMinigameUIBase> ui_;
  HOMOverlayMinigame* overlay_ = nullptr;
  ItemRef triggerItem_;
  ItemRef exitItem_;
  ItemRef statusItem_;
  std::string exitCursor_;
  std::string forceCursor_;
  int round_ = 0;
  bool started_ = false;
  bool closeRequested_ = false;
  bool allowCompleted_ = false;
  bool triggerPressed_ = false;
  std::vector<ResetEntry> resetItems_;
  std::string continueWith_;
  num::ParamSet statusParams_;
  bool closed_ = false;
  bool completionSuppressed_ = false;
  std::vector<BackgroundItem> bgItems_;
  std::string pendingStartActions_;
  std::string startAnimOverride_;
  std::string closeAnimOverride_;
  bool statusRefreshPending_ = false;
  bool listening_ = false;
};

}  // namespace hom
