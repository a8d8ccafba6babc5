#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/vec.h"
#include "minigames/jigsaws/hom_minigame_jigsaw.h"

namespace ui {
class UISprite;
}

namespace hom {

class HOMMinigameFactory;
class HOMLayoutWaypoint;
struct ItemListEntry;

// The sides of a tile, counted as its orientation is: towards smaller y first, then
// anticlockwise. kNoSide answers a search that found none, and asks FindSocket for any side.
enum DominoSide : int { kSideUp = 0, kSideLeft = 1, kSideDown = 2, kSideRight = 3, kNoSide = 4 };

// Where a neighbour's centre may go on one side of a chain tile, for a neighbour lying one way.
struct HOMDominoSocket {
  int side = kSideUp;
  // Absolute.
  Vec2 position;
  bool neighbourVertical = false;
};

// One domino: its piece (owned by the jigsaw), its two numbers and its place in the game.
struct HOMDominoTile {
  HOMJigsawPiece* piece = nullptr;
  // Kept only while the tile is in the chain.
  std::vector<HOMDominoSocket> sockets;
  // Up, left, down, right.
  HOMDominoTile* neighbours[4] = {nullptr, nullptr, nullptr, nullptr};
  // The hand place the tile stands on; none once laid.
  HOMLayoutWaypoint* waypoint = nullptr;
  int first = 0;
  int second = 0;
  // The item is higher than wide.
  bool authoredVertical = false;
  // A start tile: never moved or taken back.
  bool fixed = false;
};

// A kind of tile the deck deals; a negative count never runs out.
struct HOMDominoDeckEntry {
  const ItemListEntry* entry = nullptr;
  int count = 0;
};

// Dominoes on the jigsaw: the item-list entries whose items are in the room are start tiles,
// fixed into the chain at the start; the others make the deck, dealt onto the free waypoints of
// the layout as the hand. A hand tile dropped at an open end of the chain, turned in quarter
// steps, is laid when the touching halves show the same number (a tile across the end must be a
// double); laid tiles with one neighbour can be taken back. Layout volumes are forbidden ground
// for laid tiles. Won when the hand is empty and every piece is placed.
//
// The tile sizes (normalised screen units) are set by the first tile seen: a horizontal size H
// and a vertical size V, one the other turned by 90°. A tile's orientation o is its rotation
// index for an authored-vertical tile, one more (modulo 4) for an authored-horizontal one:
// 0 first number at the top, 1 on the left, 2 at the bottom, 3 on the right; it lies vertically
// for 0 and 2.
//
// The game owns its tiles and the hint sprite; the tiles point into the jigsaw's pieces and the
// layout's waypoints, both of which the game outlives until EndGame drops the tiles. Main
// thread only.
class HOMMinigameDominoes : public HOMMinigameJigsaw {
 public:
  explicit HOMMinigameDominoes(HOMRoom* room);
  ~HOMMinigameDominoes() override;

  // ---- the base's operations ----
  bool IsResettable() const override { return true; }
  // The jigsaw's keys and "HintImage"; then the options this game fixes.
  void ReadParameters() override;
  void StartGame() override;
  void EndGame() override;
  bool CheckGameOver() override;
  // Every piece that is not a decoy is placed.
  void OnWin() override;
  void ResetGame(int flag) override;
  // The hint image over every free socket that fits a held tile.
  void RenderOver(const Vec2& origin, float scale) override;
  // The chain's sockets as boxes of the held tile's size, red where the side is taken.
  void RenderDebug(const Vec2& origin, float scale) override;
  int ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) override { return 0; }
  void OnItemPickup(HOMItem* item) override;

  // ---- the jigsaw's operations ----
  // Half a vertical tile's width across, half a horizontal tile's height down, once set.
  void GetSnapDistance(float* x, float* y) override;
  // False for a fixed tile and for one with more than one neighbour.
  bool CanPickPiece(HOMJigsawPiece* piece) override;
  bool CanHintPiece(HOMJigsawPiece* piece) override;
  // A chain tile is; a hand tile when it fits some open end and matches every end it fits (its
  // home becomes the place found); any tile while the chain is empty.
  bool IsPieceCorrect(HOMJigsawPiece* piece) override;
  void ScatterPieces() override;
  // A start tile's numbers: the bracket text, else (without "CustomCorrectSprite") the name.
  void ReadPieceData(HOMJigsawPiece* piece, const std::string& name, const std::string& inner) override;
  // A hand tile laid leaves the hand and its waypoint and joins the chain.
  void PlacePieceInSlot(HOMJigsawPiece* piece, int pointer) override;
  // A chain tile turned leaves the chain.
  void RotatePiece(HOMJigsawPiece* piece, const Vec2* pivot, int direction) override;
  // The entry joins the deck with its "Count".
  void OnMissingItem(const ItemListEntry* entry) override;

  // ---- the game's operations ----
  virtual bool IsHandEmpty() const = 0;
  // Every start tile becomes fixed and joins the chain.
  virtual void PlaceStartTiles();
  // A tile from the deck onto every waypoint without an item.
  virtual void DealHand();
  // Whether picking up a hand tile sends the other hand tiles back to their waypoints.
  virtual bool ReturnsOtherHandTiles() const { return true; }
  virtual bool RotatesTiles() const { return true; }
  // Whether laying a tile from a waypoint deals again; also the deck's default count (unlimited
  // when it does, else 1).
  virtual bool RefillsHand() const { return true; }
  // The side of the chain tile (any for a side outside 0..3) whose open socket the tile's item
  // lies at within the snap distance, with the item's position there; kNoSide for none.
  virtual int FindSocket(HOMDominoTile* tile, HOMDominoTile* chainTile, int side, Vec2* position);
  // Whether the tile, lying on that side of the chain tile, shows the number the chain tile
  // shows it.
  virtual bool ValuesMatch(HOMDominoTile* tile, HOMDominoTile* chainTile, int side);
  // The chain tile at the index goes back to the hand, unlinked.
  virtual void RemoveFromChain(size_t index);
  // Links the tile with every chain tile whose open end it fits, locks it and builds its sockets.
  virtual void AddToChain(HOMDominoTile* tile);
  // Puts the tile on its correct position and gives it the sockets of its lying.
  virtual void BuildSockets(HOMDominoTile* tile);
  // Sends the tile back to its waypoint, or to the first free one when it has none.
  virtual void ReturnToWaypoint(HOMDominoTile* tile);

  // ---- tiles ----
  int GetOrientation(const HOMDominoTile& tile) const;
  bool LiesVertically(const HOMDominoTile& tile) const;
  // The number the tile shows on that side: the half at that end for a tile lying along the
  // side, a double's number for one lying across it, else none.
  std::optional<int> FacedValue(const HOMDominoTile& tile, int side) const;
  HOMDominoTile* TileOf(const HOMJigsawPiece* piece) const;

  // ---- state ----
  const std::vector<HOMDominoTile*>& GetHand() const { return hand_; }
  const std::vector<HOMDominoTile*>& GetChain() const { return chain_; }
  const std::vector<HOMDominoTile*>& GetStartTiles() const { return startTiles_; }
  const std::vector<HOMDominoDeckEntry>& GetDeck() const { return deck_; }
  bool IsDeckExhausted() const { return deckExhausted_; }
  bool AreSizesSet() const { return sizesSet_; }
  Vec2 GetHorizontalSize() const { return horizontal_; }
  Vec2 GetVerticalSize() const { return vertical_; }

 private:
  // A new tile for the piece with the numbers of the text; the sizes are set or checked.
  HOMDominoTile* MakeTile(HOMJigsawPiece* piece, const std::string& numbers);
  void NoteTileSize(const HOMDominoTile& tile);
  // One draw from the deck; null when every count is 0.
  const ItemListEntry* DrawDeckEntry();
  // Whether a tile of that lying centred there lies in the play area and clear of the volumes.
  bool IsBoxOpen(const Vec2& centre, bool vertical) const;
  Vec2 SizeOf(bool vertical) const { return vertical ? vertical_ : horizontal_; }
  bool InHand(const HOMDominoTile* tile) const;
  // The tile's item (and any other's) becomes active when it can be picked up.
  void RefreshActivity(HOMDominoTile* tile);
  // A hand tile without a waypoint goes back to the deck; the tile and its piece are deleted.
  void ReturnToDeck(HOMDominoTile* tile);
  void DropTiles();

  std::vector<std::unique_ptr<HOMDominoTile>> tiles_;
  std::vector<HOMDominoTile*> hand_;
  std::vector<HOMDominoTile*> chain_;
  std::vector<HOMDominoTile*> startTiles_;
  std::vector<HOMDominoDeckEntry> deck_;
  bool deckExhausted_ = false;
  std::unique_ptr<ui::UISprite> hint_;
  bool sizesSet_ = false;
  Vec2 horizontal_;
  Vec2 vertical_;
};

// The dominoes of this game ("dominoes"): each deck entry is dealt "Count" times (once by
// default), the hand is not refilled, and picking up a tile handles only that tile.
class HOMMinigameDominoesGame : public HOMMinigameDominoes {
 public:
  explicit HOMMinigameDominoesGame(HOMRoom* room) : HOMMinigameDominoes(room) {}

  std::string GetTypeName() const override { return "dominoes"; }

  // The hand is empty or the game has finished.
  bool IsHandEmpty() const override;
  bool ReturnsOtherHandTiles() const override { return false; }
  bool RefillsHand() const override { return false; }
};

void RegisterDominoesGame(HOMMinigameFactory& factory);

}  // namespace hom
