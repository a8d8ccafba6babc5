#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMMinigameFactory;
struct ItemListEntry;

// One piece of a jigsaw: a room item that belongs at its home, the position the room data gave it.
struct HOMJigsawPiece {
  // Derived games keep pieces of their own kinds.
  virtual ~HOMJigsawPiece() = default;
  ItemRef item;
  const ItemListEntry* entry = nullptr;
  // The image suffix a placed piece shows with "CustomCorrectSprite".
  std::string correctSprite;
  // The tab the piece belongs to; only the tabbed jigsaw sets it.
  std::string tab;
  // Absolute.
  Vec2 home;
  int32_t correctRotation = 0;
  int32_t rotation = 0;
  // The item's data layer.
  int32_t layer = 0;
  bool placed = false;
  bool decoy = false;
  // Dropped correctly (or wrongly); reported once the item is idle.
  bool correctPending = false;
  bool wrongPending = false;
  // Counts as placed for the entry list; derived games set it.
  bool handled = false;
};

// What one pointer does with the pieces.
struct HOMJigsawDragSlot {
  // The held item was left out of the scene pass and is drawn after the UI.
  bool hiddenForTop = false;
  HOMJigsawPiece* held = nullptr;
  HOMJigsawPiece* hovered = nullptr;
  Vec2 anchorOffset;
  // Absolute; where a wrongly dropped piece returns to.
  Vec2 grabStart;
  bool dragging = false;
  float dragTime = 0.0f;
};

// How PlacePieceHome brings a piece home: at once (and placed), or by a queued glide whose
// caller completes the piece.
enum class HomeMove { kGlide, kInstant };
// Whether RefreshPieces also shows each item through the item animation and clamps it.
enum class PieceRefresh { kLayersOnly, kShowAndClamp };
// The layer states of SetPieceLayer.
enum JigsawLayerState : int { kPieceLoose = 0, kPiecePlaced = 1, kPieceHeld = 2 };

// The jigsaw ("jigsaw", family number 6): the pieces are room items dragged with the pointer; a
// piece dropped within the snap distance of its home at its correct rotation is placed, locked
// and reported correct, one dropped elsewhere is reported wrong. A click turns a piece one step
// back. Decoys belong nowhere and never count. A fresh puzzle is scattered over the layout's
// waypoints at the start; one the room shows in progress is kept. Won when every piece that is
// not a decoy is placed. The tabbed, ordered, multi-round and sorting jigsaws and the dominoes
// derive from it through the family's operations below.
//
// Life cycle: Setup reads the options, registers a drag handle for the room and builds the pieces
// from the room; StartGame scatters a fresh puzzle, applies the initial placement and refreshes
// the pieces; each tick updates every drag slot; EndGame releases the handle and the pieces.
// The game owns its pieces; the slots point into them. Main thread only.
class HOMMinigameJigsaw : public HOMMinigameBase {
 public:
  static constexpr int kFamily = 6;
  static constexpr int kDragSlots = 11;
  // Seconds over which a dragged piece eases to its anchor offset.
  static constexpr float kAnchorEaseSeconds = 0.15f;
  static constexpr float kContinueSeconds = 4.0f;

  explicit HOMMinigameJigsaw(HOMRoom* room);
  ~HOMMinigameJigsaw() override;

  std::string GetTypeName() const override { return "jigsaw"; }

  // ---- the base's operations ----
  bool CanInteract() const override;
  // True while "AlwaysReshuffle" is off: the room keeps the arrangement.
  bool HasSaveData() const override;
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  void StartGame() override;
  void EndGame() override;
  void Tick(float dt) override;
  // Ticks with no time while a drag is in progress, so that it finishes.
  void TickPaused() override;
  bool CheckGameOver() override;
  void InitUI() override;
  // The outside win: the loose pieces go home.
  void OnWin() override;
  // With "DragTopmost" and no popup, the held items are left out of the scene pass and drawn
  // after the UI.
  void Render(const Vec2& origin, float scale) override;
  void RenderUI(const Vec2& origin, float scale) override;
  void EndRound() override;
  bool GetItemAnimFlag() const override { return true; }
  // 2 when a hint was shown, else 0.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  bool TryHint() override;
  void OnItemAnimFinished() override;
  void ReportCorrect(HOMItem* item, bool playSound) override;
  void ClampAllItems() override;
  // 4 for a decoy alone; else 1 pickable, 2 placed, 8 held.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;

  // ---- the family's operations, in order ----
  virtual void UpdatePointer(float dt, int pointer);
  virtual bool IsItemNearPosition(HOMItem* item, const Vec2& position);
  // Normalised screen units.
  virtual void GetSnapDistance(float* x, float* y);
  virtual bool CanPickPiece(HOMJigsawPiece* piece);
  virtual bool CanHintPiece(HOMJigsawPiece* piece);
  virtual bool IsPieceCorrect(HOMJigsawPiece* piece);
  virtual void PlacePieceHome(HOMJigsawPiece* piece, HomeMove move);
  virtual void SetPieceLayer(HOMJigsawPiece* piece, int state);
  virtual Vec2 GetDragOffset(Vec2* out, int pointer);
  virtual void SetupPieces();
  virtual void ScatterPieces();
  virtual void RefreshPieces(PieceRefresh refresh);
  virtual std::unique_ptr<HOMJigsawPiece> CreatePiece();
  // name and inner are the entry's "CustomData" before its first "[" and within it and its last "]".
  virtual void ReadPieceData(HOMJigsawPiece* piece, const std::string& name, const std::string& inner);
  virtual void RefreshPieceDisplay(HOMJigsawPiece* piece);
  // Drops the piece for the pointer: placed when correct, else reported wrong.
  virtual void PlacePieceInSlot(HOMJigsawPiece* piece, int pointer);
  // direction above 0 one step forward, else one back; about the pivot when given.
  virtual void RotatePiece(HOMJigsawPiece* piece, const Vec2* pivot, int direction);
  // True when a derived game takes the entry for itself (no piece is made).
  virtual bool ConsumeEntry(HOMItem* /*item*/, const ItemListEntry* /*entry*/) { return false; }
  virtual void OnMissingItem(const ItemListEntry* /*entry*/) {}
  virtual bool PlaysWinSequence() { return true; }
  virtual bool AnimatesFinish() { return true; }
  virtual bool SnapsCorrectPieces() { return true; }
  virtual void SortRoom();

  // ---- shared helpers ----
  // Makes the piece the pointer's held piece, and no other pointer's.
  void SetHeld(HOMJigsawPiece* piece, int pointer);
  // The step nearest to the item's angle; the item is turned exactly to it.
  int SnapRotation(HOMJigsawPiece* piece);
  // Deletes the piece and its room item.
  void RemovePiece(HOMJigsawPiece* piece);
  // The drag handle's filter; data is the game.
  static bool AcceptsDragItem(HOMItem* item, void* game);

  // ---- state ----
  const std::vector<std::unique_ptr<HOMJigsawPiece>>& GetPieces() const { return pieces_; }
  HOMJigsawPiece* FindPiece(const HOMItem* item) const;
  const HOMJigsawDragSlot& GetDragSlot(int pointer) const { return dragSlots_[pointer]; }
  int GetDragSlotCount() const { return dragSlotCount_; }
  HOMJigsawPiece* GetHintPiece() const { return hintPiece_; }
  int GetLayerMax() const { return layerMax_; }
  int GetLayerMin() const { return layerMin_; }
  int32_t GetTrackerId() const { return trackerId_; }
  int GetRotateAngles() const { return rotateAngles_; }
  float GetSnapSensitivity() const { return snapSensitivity_; }
  bool IsDarkenIncorrect() const { return darkenIncorrect_; }
  bool IsCustomCorrectSprite() const { return customCorrectSprite_; }
  bool IsAlwaysReshuffle() const { return alwaysReshuffle_; }
  bool IsSortOnTop() const { return sortOnTop_; }
  bool IsEnableDragReturn() const { return enableDragReturn_; }
  bool IsConstrainDragReturn() const { return constrainDragReturn_; }
  bool IsEnableFX() const { return enableFX_; }
  bool IsDragTopmost() const { return dragTopmost_; }
  bool IsInitialPlacement() const { return initialPlacement_; }

 protected:
  HOMJigsawDragSlot& Slot(int pointer) { return dragSlots_[pointer]; }
  bool RotationOn() const { return rotateAngles_ >= 2; }
  bool IsAnyPieceHeld() const;
  // Derived games that fix an option whatever the record says.
  void SetAlwaysReshuffle(bool on) { alwaysReshuffle_ = on; }
  void SetSortOnTop(bool on) { sortOnTop_ = on; }
  void SetDarkenIncorrect(bool on) { darkenIncorrect_ = on; }
  void SetEnableDragReturn(bool on) { enableDragReturn_ = on; }
  void SetConstrainDragReturn(bool on) { constrainDragReturn_ = on; }
  // -1 turns rotation off.
  void SetRotateAngles(int steps) { rotateAngles_ = steps; }
  // Takes over a piece a derived game made for an item of its own; answers the piece.
  HOMJigsawPiece* AdoptPiece(std::unique_ptr<HOMJigsawPiece> piece);
  // Turns the piece to its correct rotation, through the item animation when there is one.
  void CorrectRotation(HOMJigsawPiece* piece);
  // Puts out the glows of every pointer's held and hovered pieces and forgets them.
  void ForgetSlotGlows();

 private:
  void DeletePieces();
  void ApplyInitialPlacement();
  // The reports of pieces dropped earlier whose items are idle now; true when any was made.
  bool ReportPendingPieces(int pointer);
  void ReturnWrongPiece(HOMJigsawPiece* piece, int pointer);
  void HandleDragPhase(int phase, const Vec2& position, HOMJigsawPiece* piece, float dt, int pointer);
  bool DrawsHeldTopmost() const;

  std::vector<std::unique_ptr<HOMJigsawPiece>> pieces_;
  HOMJigsawPiece* hintPiece_ = nullptr;
  int dragSlotCount_ = 1;
  HOMJigsawDragSlot dragSlots_[kDragSlots];
  int layerMax_ = -9999;
  int layerMin_ = 9999;
  int32_t trackerId_ = 0;
  int rotateAngles_ = 0;
  float snapSensitivity_ = 1.0f;
  bool darkenIncorrect_ = false;
  bool customCorrectSprite_ = false;
  bool alwaysReshuffle_ = false;
  bool sortOnTop_ = false;
  bool enableDragReturn_ = false;
  bool constrainDragReturn_ = false;
  bool enableFX_ = false;
  bool dragTopmost_ = false;
  bool initialPlacement_ = false;
};

// "name[inner]": split at the first "[" and the last "]"; no "[" leaves the whole text the name.
void SplitCustomData(const std::string& data, std::string* name, std::string* inner);

void RegisterJigsawGame(HOMMinigameFactory& factory);

}  // namespace hom
