#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/familybases/hom_minigame_swap_savedata.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMItemManipulator;

// The first record of the list whose item is the given one; null for none or a null item.
// Any list of pointers to records with an `item` reference will do (swap, jigsaw, link pieces).
template <typename Records>
auto FindPieceByItem(const Records& records, const HOMItem* item) -> decltype(&*records.front()) {
  if (!item) return nullptr;
  for (const auto& record : records) {
    if (record && record->item.Get() == item) return &*record;
  }
  return nullptr;
}

// The base of every swap puzzle (family number 5): room items, the pieces, each belong in one
// slot of a picture; the player exchanges pieces by clicking one and then another or, with
// "DragItems", by dragging one onto another, and may turn them in equal steps. Solved when every
// piece stands in its own slot at step 0. The piece list keeps its order for the whole game: a
// piece's index in it is its home slot, and an exchange hands each piece the slot, entry, slot
// angle, layer and position of the slot it moves into. A kind supplies BuildPieces and
// CanSwapPieces.
//
// Life cycle: Setup reads the options, makes the rotator button when the system options ask for
// one, and restores a snapshot or builds the pieces; StartGame shuffles a game that was not
// restored; each tick reports the pieces an operation flagged once their items are idle, follows
// the pointer and the drag, and runs the self-solve after an outside win; EndGame releases the
// drag handle, the glows, the pieces and the rotator. The game owns its pieces; the room owns
// the rotator (held weakly). Main thread only.
class HOMMinigameSwapBase : public HOMMinigameBase, public HOMSwapPieces {
 public:
  static constexpr int kFamily = 5;
  static constexpr int kPointers = 11;
  static constexpr const char* kRotatorName = "__MINIGAME_ROTATOR_ITEM_";
  // Seconds over which a dragged piece rises to its lift offset.
  static constexpr float kLiftSeconds = 0.15f;
  static constexpr float kContinueSeconds = 4.0f;
  static constexpr float kHintClickInterval = 0.001f;

  explicit HOMMinigameSwapBase(HOMRoom* room);
  ~HOMMinigameSwapBase() override;

  std::string GetTypeName() const override { return "swapbase"; }

  // ---- the base's operations ----
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  // Shuffles unless a snapshot was restored.
  void StartGame() override;
  void EndGame() override;
  void Tick(float dt) override;
  // Ticks with no time while a drag is in progress, so that it finishes.
  void TickPaused() override;
  bool CheckGameOver() override;
  void InitUI() override;
  // The glows go out; the self-solve runs unless an end effect was running (it is skipped).
  void OnWin() override;
  // With "DragItems" and "DragTopmost" and no popup, the dragged item is left out of the scene
  // pass and drawn after the UI.
  void Render(const Vec2& origin, float scale) override;
  void RenderUI(const Vec2& origin, float scale) override;
  // Every piece is locked and deactivated first.
  void PlayWinEffect(bool required) override;
  // 0 not handled, 1 handled, 3 refused.
  int OnItemClicked(HOMItem* item) override;
  int ReleaseHeldItem(int pointer, HOMItem* item) override;
  // 2 when a hint was shown, else 0.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  int OnItemMouseDown(HOMItem* item) override;
  void ReportCorrect(HOMItem* item, bool playSound) override;
  void OnItemWrong(HOMItem* item) override;
  // False while the self-solve runs or a piece is dragged, else the base's answer.
  bool TryHint() override;
  void ClampAllItems() override;
  bool IsBusy() const override;
  bool IsItemBusy(HOMItem* item, int mode) const override;
  // 1 the piece may move, 2 it is home, 8 it is the selection.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;

  // ---- the swap pieces the snapshot reaches ----
  std::vector<std::unique_ptr<HOMSwapPiece>>& GetPieces() override { return pieces_; }
  // A new zeroed piece.
  std::unique_ptr<HOMSwapPiece> CreatePiece() override;
  // Shows the piece's rotation and, with "DarkenIncorrect", its tint.
  void UpdatePieceRotation(HOMSwapPiece* piece) override;

  // ---- the family's operations, in order ----
  virtual bool AreAllPiecesHome();
  // One step of the self-solve after an outside win.
  virtual void FixRotations();
  virtual void BuildPieces() = 0;
  virtual bool CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) = 0;
  // False for a kind that exchanges looks instead of moving items.
  virtual bool MovesPiecesOnSwap() { return true; }
  // True: a piece takes over the waypoint of the slot it moves into.
  virtual bool PiecesFollowWaypoints() { return false; }
  virtual bool AllowsPieceRotation() { return true; }
  virtual bool CanMovePiece(HOMSwapPiece* piece);
  // The last room item of that name as a piece at home in the next slot; null (logged) when the
  // room lacks it.
  virtual HOMSwapPiece* AddPiece(const std::string& name, const ItemListEntry* entry);
  virtual void OnPieceAdded(HOMSwapPiece* /*piece*/) {}
  virtual void ShufflePieces();
  // A cyclic move: each piece goes to the slot of the next, the last to the first's.
  virtual void SwapPieces(const std::vector<HOMSwapPiece*>& pieces);
  virtual void SwapPair(HOMSwapPiece* a, HOMSwapPiece* b);
  virtual void RotatePiece(HOMSwapPiece* piece);
  // Slot -1 is the piece's own index; turned counts only with rotation on.
  virtual bool IsPieceHomeIgnoringTurn(HOMSwapPiece* piece, int slot, bool turned);
  virtual bool IsPieceHome(HOMSwapPiece* piece, int slot);
  // After the win effect has started.
  virtual void OnPuzzleSolved() {}
  // Before a piece is moved to the target.
  virtual void OnPieceMoving(HOMSwapPiece* /*piece*/, const Vec2& /*target*/, bool /*animated*/) {}
  virtual Vec2 GetDragLift();
  virtual bool CanHintPiece(HOMSwapPiece* piece) { return CanMovePiece(piece); }
  virtual bool HintsByAutoClick() { return !dragItems_; }
  // DropPiece ends a drag: onto another piece it swaps them, else the piece goes back.
  virtual void DropPiece(HOMSwapPiece* piece);
  virtual void UpdateHover();

  // ---- shared helpers ----
  // -1 for a piece not in the list.
  int GetSlotIndex(const HOMSwapPiece* piece) const;
  float GetPieceAngle(const HOMSwapPiece* piece) const;
  void SwapPairWithEffects(HOMSwapPiece* a, HOMSwapPiece* b);
  // Shows each piece and flags it for its correct or wrong report.
  void FlagSwappedPieces(const std::vector<HOMSwapPiece*>& pieces);
  // The drag handle's filter; data is the game.
  static bool AcceptsDragItem(HOMItem* item, void* game);
  // The rotator's callback; data is the game.
  static void OnRotatorClicked(HOMItemManipulator* rotator, int event, void* game);

  // ---- state ----
  HOMSwapPiece* GetSelected() const { return selected_; }
  HOMSwapPiece* GetHover() const { return hover_; }
  HOMSwapPiece* GetLastToggled() const { return lastToggled_; }
  HOMItem* GetRotator() const { return rotator_.Get(); }
  int GetSteps() const { return steps_; }
  int GetAlignment() const { return alignment_; }
  int GetTopLayer() const { return topLayer_; }
  int32_t GetTrackerId() const { return trackerId_; }
  int GetHeldBackReports() const { return heldBackReports_; }
  bool IsFinishing() const { return finishing_; }
  bool IsShuffling() const { return shuffling_; }
  bool IsDragging() const { return dragging_; }
  bool IsDragItems() const { return dragItems_; }
  bool IsDragTopmost() const { return dragTopmost_; }
  bool IsDisableToggle() const { return disableToggle_; }
  bool IsLockCorrect() const { return lockCorrect_; }
  bool IsDarkenIncorrect() const { return darkenIncorrect_; }
  bool IsUseLayoutRotate() const { return useLayoutRotate_; }
  bool IsEnableFX() const { return enableFX_; }
  bool IsEnableOnWrong() const { return enableOnWrong_; }
  float GetDragTime() const { return dragTime_; }
  const Vec2& GetPressPosition() const { return pressPosition_; }
  const Vec2& GetLiftOffset() const { return liftOffset_; }
  const Vec2& GetStartPosition() const { return startPosition_; }
  int GetSavedLayer() const { return savedLayer_; }
  HOMSwapPiece* GetPointerHover(int pointer) const { return pointerHover_[pointer]; }

 protected:
  // For a kind with its own shuffle or self-solve.
  void SetShuffling(bool on) { shuffling_ = on; }
  // For a kind whose turning is fixed, whatever "EnableRotate" says.
  void ForceSteps(int steps) { steps_ = steps; }
  // Selection and hover let go with their glows, and the last toggled piece and the pointers'
  // holds forgotten: for a kind about to delete pieces, or a hint that clicks for the player.
  void ForgetPieceRefs();
  void SetFinishing(bool on) { finishing_ = on; }
  // For a kind whose pieces are never picked up or held home.
  void DisableDragAndLock() {
    dragItems_ = false;
    lockCorrect_ = false;
  }
  // A piece home while "LockCorrect" holds it there.
  bool IsLockedHome(HOMSwapPiece* piece) { return lockCorrect_ && IsPieceHome(piece, -1); }
  HOMSwapPiece* FindPiece(const HOMItem* item) const { return FindPieceByItem(pieces_, item); }
  // The room's most recently added item of that name (any case); null without one or a room.
  HOMItem* FindLatestRoomItem(const std::string& name) const;
  // For kinds that lay their pieces out themselves: UseLayoutRotate off and Alignment 0.
  void ForceLayoutRotateOff() {
    useLayoutRotate_ = false;
    alignment_ = 0;
  }
  // Turns the piece's item back to step 0 through the animation.
  void TurnHome(HOMSwapPiece* piece);
  // Glows: the selection's is listed (the item's selected look), the hover's is not.
  static void SetSelectionGlow(HOMSwapPiece* piece, bool on);
  static void SetHoverGlow(HOMSwapPiece* piece, bool on);

 private:
  void CreateRotator();
  // The snapshot's pieces must fill every slot once at a step in range.
  bool HasValidSnapshotPieces() const;
  void DropSelection();
  void ForgetGlows();
  // Sets the item to the target unless the animation moves it there.
  void MoveOrPlace(HOMItem* item, const Vec2& target);
  void PlaceSwapPair(HOMSwapPiece* d, HOMSwapPiece* e, const Vec2& dTarget, const Vec2& offset);
  void TickReports();
  void TickDrag(float dt);
  void TickRotator();
  bool RotatesOnClick() const;
  // The single-pointer and multi-touch hover rules.
  HOMSwapPiece* HoverCandidate(const Vec2& point);
  void UpdateTouchHover();
  int ShowMisplacedHint(HOMSwapPiece* piece, size_t candidates);
  bool IsDraggedTopmost() const;

  std::vector<std::unique_ptr<HOMSwapPiece>> pieces_;
  HOMSwapPiece* selected_ = nullptr;
  HOMSwapPiece* hover_ = nullptr;
  int alignment_ = 0;
  bool shuffling_ = false;
  int steps_ = 0;
  bool darkenIncorrect_ = false;
  bool lockCorrect_ = false;
  bool useLayoutRotate_ = false;
  bool disableToggle_ = false;
  bool enableFX_ = false;
  bool dragTopmost_ = false;
  bool enableOnWrong_ = false;
  int32_t trackerId_ = 0;
  bool finishing_ = false;
  ItemRef rotator_;
  bool dragItems_ = false;
  bool dragging_ = false;
  float dragTime_ = 0.0f;
  Vec2 pressPosition_;
  Vec2 liftOffset_;
  Vec2 startPosition_;
  int savedLayer_ = 0;
  int topLayer_ = 0;
  HOMSwapPiece* pointerHover_[kPointers] = {};
  HOMSwapPiece* lastToggled_ = nullptr;
  bool dropping_ = false;
  int heldBackReports_ = 0;
};

}  // namespace hom
