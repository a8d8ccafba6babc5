#pragma once

#include <memory>
#include <string>

#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"
#include "minigames/tabletop/tripeaks_board.h"

class TableBase;
class TableTile;
class TripeaksData;
struct TripeaksInfo;

namespace hom {

class HOMMinigameFactory;
class HOMMinigameTableTop;

// The scene item a table-top game plays on: a full-screen item that carries the card board and
// takes a click only over a card. The room owns the item once added; the item owns the board.
// The game outlives the item it made. Main thread only.
class HOMTableTopItem : public HOMItem {
 public:
  HOMTableTopItem(HOMRoom* room, std::unique_ptr<TableBase> board, HOMMinigameTableTop* game);
  ~HOMTableTopItem() override;

  // The board's frame, then the card under the pointer found again.
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // Only over a card, so that a click on empty table reaches the room.
  bool HitTest(const Vec2& point) override;

  TableBase* GetBoard() const { return board_.get(); }
  HOMMinigameTableTop* GetGame() const { return game_; }
  // The card under the pointer at the last update; null for none.
  TableTile* GetHovered() const { return hovered_; }

 private:
  std::unique_ptr<TableBase> board_;
  HOMMinigameTableTop* game_;
  // Lies on the board, which owns it.
  TableTile* hovered_ = nullptr;
};

// The base of the table-top card games: its set-up puts the concrete game's board into the room
// as a full-screen scene item on layer -1, hands the clicks on that item to the game, and ends
// the round once the game reports its board finished. The room owns the board item (held weakly
// here). Main thread only.
class HOMMinigameTableTop : public HOMMinigameBase {
 public:
  // The table-top card games' family number.
  static constexpr int kFamilyKind = 9;
  // How long the click-to-continue message stays, seconds.
  static constexpr float kContinueSeconds = 4.0f;

  explicit HOMMinigameTableTop(HOMRoom* room);
  // Takes the board item out of the room, which deletes it with its board.
  ~HOMMinigameTableTop() override;

  // The record, the rules, the board item, the end-delay effect; then the saved state restored
  // (the game no longer inactive) or the board laid out anew.
  void Setup(const MinigameInfo* record) override;
  // OnFreshStart runs only on a fresh play: nothing was restored, or the game was restarted.
  void StartGame() override;
  void Tick(float dt) override;
  // Once the board is finished: the round ended and the win effect played; true when the end
  // delay is over.
  bool CheckGameOver() override;
  void InitUI() override {}
  // A second win while the resulting effect runs cuts that effect short instead.
  void OnWin() override;
  int OnItemClicked(HOMItem* item) override;
  bool HasEditor() const override;

  // The concrete game's board; the scene item adopts it.
  virtual std::unique_ptr<TableBase> CreateBoard() = 0;
  // Lays a new board out; false when the game has nothing to lay out.
  virtual bool LoadBoard() = 0;
  // The preparation of a fresh play.
  virtual void OnFreshStart() = 0;
  // Whether the board is finished (won); may move the play on when it is stuck.
  virtual bool CheckBoardOver() = 0;
  // A click on the board item over the hovered card; true when it was handled.
  virtual bool ClickHovered() = 0;

  // Null before Setup and once the room let go of it.
  HOMTableTopItem* GetBoardItem() const;
  TableBase* GetTableBoard() const;

 private:
  void MakeBoardItem();

  ItemRef boardItem_;
};

// The tri-peaks card game ("tripeaks"): its layout record is found in the tri-peaks table by the
// entry's "CustomData" as round 1; the board is sized from the card back, loads the layout's
// board file and background, and is dealt anew when no move is left. Its editor is made through
// the mini-game editors' slot. Main thread only.
class HOMMinigameTripeaks : public HOMMinigameTableTop, public TripeaksBoardOwner {
 public:
  static constexpr const char* kTypeKey = "tripeaks";

  explicit HOMMinigameTripeaks(HOMRoom* room) : HOMMinigameTableTop(room) {}

  std::string GetTypeName() const override { return kTypeKey; }

  // A hint plays a playable card: 2; 0 without board or playable card.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // Without a layout record the data verifier gets a line.
  void VerifyData() override;
  // Open: the editor made through the slot; close: the editor asked to close.
  void ToggleEditor(bool open) override;

  std::unique_ptr<TableBase> CreateBoard() override;
  bool LoadBoard() override;
  void OnFreshStart() override {}
  bool CheckBoardOver() override;
  bool ClickHovered() override;

  const TripeaksInfo* GetTripeaksInfo() const override { return layout_; }
  HOMMinigameBase* GetTripeaksGame() override { return this; }

  // Null before Setup and once the room let go of the board item.
  TripeaksBoard* GetBoard() const;

  // The table the games look their layouts up in; null takes the process's table again.
  static void UseLayoutTable(const TripeaksData* table);

 private:
  // The board's tile size from the native size of the card back; nothing when it does not load.
  void SizeCardsFromBack(TripeaksBoard& board) const;

  const TripeaksInfo* layout_ = nullptr;
};

void RegisterTripeaksGame(HOMMinigameFactory& factory);

}  // namespace hom
