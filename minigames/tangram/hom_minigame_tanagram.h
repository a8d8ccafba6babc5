#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace luaplus {
class LuaObject;
}  // namespace luaplus

namespace background {
class BGScene;
}

namespace hom {

class HOMMinigameFactory;
class HOMTanagramElementSet;
class HOMTanagramGrid;
class HOMTanagramLayout;
class HOMTanagramPiece;
struct HOMTanagramCell;
class TangramData;
enum class CellToggle;
struct TangramInfo;

// The tangram ("tangram", family number 13): the pieces of a tangram file start scattered over
// the round's layout waypoints, each turned by a random number of steps. The player drags a piece
// with the left button and turns it one step with a click; a released piece snaps onto the target
// silhouette when every element fits one of its cells. The round is solved when every cell is
// covered by exactly one piece element. A hint sends one misplaced piece home, a win all of them.
// The game has no save record: every opening scatters anew.
//
// In developer mode the game opens its editor through minigames::MinigameEditors ("tangram"); the
// editor works on the game's own pieces and layout through the editing operations below, and
// keeps one set (a piece or the layout) selected, drawn with a red frame.
//
// Life cycle: Setup finds the tangram record and the background; every StartGame loads the round's
// layout and tangram file (the grid, the layout set and one piece per entry) and, on a fresh
// start, scatters the pieces; Tick drives the pointer. The room owns the pieces and the layout
// once added; the game holds them weakly and deletes them through the room. The grid and the
// background are the game's. Main thread only.
class HOMMinigameTanagram : public HOMMinigameBase {
 public:
  static constexpr int kFamily = 13;
  static constexpr float kContinueSeconds = 4.0f;

  explicit HOMMinigameTanagram(HOMRoom* room);
  ~HOMMinigameTanagram() override;

  std::string GetTypeName() const override { return "tangram"; }

  // The tangram file (editor only): false without layout, pieces or grid, or when the file
  // cannot be written.
  bool Save(const std::string& path) override;
  // Stops at the first missing part, keeping what it read.
  bool Load(const std::string& path) override;
  bool Clear() override;
  void Setup(const MinigameInfo* record) override;
  void StartGame() override;
  void Tick(float dt) override;
  bool CheckGameOver() override;
  // The hint and skip buttons are off while a piece is held; the bar follows the pieces.
  void InitUI() override;
  void OnWin() override;
  // The background's back layer after the base's pass.
  void Render(const Vec2& origin, float scale) override;
  // The layout's overlaps, the base's pass, then the background's front layer.
  void RenderOver(const Vec2& origin, float scale) override;
  // A press on a piece, kept for the next Tick: the release may come before it.
  int OnItemMouseDown(HOMItem* item) override;
  int OnItemClicked(HOMItem* item) override;
  // 2 when a piece was sent home, else 0.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  void FinishGame() override;
  void ClampAllItems() override;
  // Open: the editor made through the slot, the round's tangram file loaded again and the lattice
  // shown; close: the editor asked to close. Nothing without an editor maker.
  void ToggleEditor(bool open) override;
  bool HasEditor() const override;
  // The selection loses its frame, the lattice its selection; the round's hint counts as used.
  void OnEditorClosed() override;

  // Empties the layout, deletes every piece and, when asked, the layout.
  enum class LayoutDisposal { kKeep, kDelete };
  void ClearPieces(LayoutDisposal layout);
  // False without layout.
  bool IsComplete() const;
  // The share of the silhouette's cells that carry exactly one piece element, as the round's
  // end asks of every cell; 0 without layout.
  float GetProgress(int* done, int* total) const override;
  // The item animation's events: a move or a turn of the piece has ended; it is dropped again.
  void OnItemMoveDone(HOMItem* item);
  void OnItemRotateDone(HOMItem* item);

  // ---- editing (the editor's operations on the game) ----
  // The dialog the editor shows (extension, title, folder): the chosen path, "" when cancelled.
  using FileDialog =
      std::function<std::string(const std::string& extension, const std::string& title, const std::string& folder)>;
  // Selects the set; without one the next in the cycle layout, first piece, ..., last piece,
  // layout (the layout without a selection or without pieces).
  void SelectNext(HOMTanagramElementSet* set);
  HOMTanagramElementSet* GetEditorSelection() const;
  // The lattice cells, then every piece's elements, under the point.
  void ToggleSelectionAt(Vec2 point, CellToggle mode);
  void DeselectGridCells();
  void CollectSelectedCells(std::vector<HOMTanagramCell*>& cells) const;
  // A new piece of the cells, which leave the pieces they belonged to; selected. Nothing without
  // layout or cells.
  void CreatePieceFromCells(const std::vector<HOMTanagramCell*>& cells);
  // The cells leave the layout and every piece. Nothing without layout.
  void RemoveCells(const std::vector<HOMTanagramCell*>& cells);
  // The grid file the dialog chooses (by its folder name and file name), after the game is
  // cleared; false for a path under 4 characters (nothing changes) or a grid that does not load.
  bool LoadGridDialog(const FileDialog& dialog);
  // The layout made when missing and given every piece's elements again.
  void RebuildLayout();
  void LoadElementImages();

  // The tangram table the records come from: TangramData::Instance unless a table is put in its
  // place (tests; not owned); null puts it back. The run reset puts it back.
  static void UseTangramTable(const TangramData* table);

  // ---- state ----
  const TangramInfo* GetTangramInfo() const { return tangram_; }
  HOMTanagramGrid* GetGrid() const { return grid_.get(); }
  HOMTanagramLayout* GetTangramLayout() const;
  // The pieces alive, in file order.
  std::vector<HOMTanagramPiece*> GetPieces() const;
  HOMTanagramPiece* GetHeldPiece() const;
  HOMTanagramPiece* GetHoveredPiece() const;
  background::BGScene* GetBackground() const { return background_.get(); }
  bool IsDragging() const { return dragging_; }
  bool AreEffectsOn() const { return effectsOn_; }
  float GetDragThreshold() const { return dragThreshold_; }
  // The file of the round (counted from 1).
  std::string GetTangramFile(int round) const;

 private:
  static void OnMoveEvent(HOMItem* item, void* game, void* userData);
  static void OnRotateEvent(HOMItem* item, void* game, void* userData);
  void ListenToItemAnim();
  void StopListening();

  // The round counted from 1.
  int GetRound() const;
  void LoadRound();
  void LoadBackground(const std::string& name);
  void PrunePieces();
  // Every piece off the layout's cells, so that none keeps an element about to be removed.
  void LiftPieces(HOMTanagramLayout& layout);
  void UpdateLayers();
  void ScatterPieces();
  void Drop(HOMTanagramPiece* piece);
  void SetPieceHover(HOMTanagramPiece* piece, bool on);

  // Reads the "Layout" and "Pieces" tables of a loaded "Tangram" table.
  bool ReadLayout(const luaplus::LuaObject& table, const std::string& path);
  bool ReadPieces(const luaplus::LuaObject& table, const std::string& path);
  // The piece the item is, or null.
  HOMTanagramPiece* FindPiece(const HOMItem* item) const;
  // Takes the set out of the room (which deletes it) and forgets every reference to it.
  void DeleteSet(HOMTanagramElementSet* set);
  void SendHome(HOMTanagramPiece* piece);
  void Turn(HOMTanagramPiece* piece, Vec2 cursor);
  void PickUp(HOMTanagramPiece* piece, Vec2 cursor);
  void TickHeld(HOMTanagramPiece* piece, bool down);
  void TickHover(bool down);
  void SortRoom();

  const TangramInfo* tangram_ = nullptr;
  std::unique_ptr<HOMTanagramGrid> grid_;
  std::vector<ItemRef> pieces_;
  ItemRef layout_;
  ItemRef held_;
  ItemRef hovered_;
  ItemRef editorSelection_;
  bool dragging_ = false;
  // A press on a piece handed on since the last Tick.
  bool pressPending_ = false;
  Vec2 pressPoint_;
  Vec2 grabOffset_;
  bool effectsOn_ = false;
  std::unique_ptr<background::BGScene> background_;
  float dragThreshold_;
};

void RegisterTangramGame(HOMMinigameFactory& factory);

}  // namespace hom
