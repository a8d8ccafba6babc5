#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace hom {

class HOMItemLinks;
class HOMLayoutWaypoint;
struct ItemListEntry;

// One slot of the graph: the waypoint it stands for and the room item standing there (none for
// an empty slot). The item waypoint is where the item was first placed and travels with it.
struct HOMLinkPiece {
  ItemRef item;
  const ItemListEntry* entry = nullptr;
  HOMLayoutWaypoint* slotWaypoint = nullptr;
  HOMLayoutWaypoint* itemWaypoint = nullptr;
};

// A layout link whose two waypoints both carry pieces, drawn as one line of the line item.
struct HOMLink {
  HOMLinkPiece* endA = nullptr;
  HOMLinkPiece* endB = nullptr;
  int32_t lineId = 0;
  // endA's centre first.
  std::vector<Vec2> points;
};

// An item-list entry marked "background": shown only in the rounds it names.
struct HOMLinkDecoration {
  ItemRef item;
  int RoundMin = -1;
  int RoundMax = -1;
};

// Whether a move pushes the piece out of the others' circles.
enum class PieceMove { kPushApart, kExact };
// Whether an alpha change reaches the items the layout placed as well as the lines.
enum class AlphaScope { kLinesOnly, kWithNodes };
// Whether ResolveOverlap moves the piece or only looks.
enum class OverlapAction { kTest, kApply };
// Which waypoint of a piece a search compares.
enum class PieceWaypoint { kSlot, kItem };
// Whether the pieces are placed over a restored snapshot.
enum class LinksStart { kFresh, kRestored };

// The base of the games played on a layout graph (family number 14): pieces stand on the
// layout's waypoints, the layout's links join them and each link is drawn as a line between its
// two pieces by one link-line item. The player drags pieces (or, with "SwapItems", exchanges two
// by clicking one and then the other); the lines follow, pieces push each other apart and, with
// "DarkenIntersect", crossing lines show darkened. A kind says when the puzzle is solved and may
// restrict movement through the answers of the family's operations.
//
// Life cycle: Setup makes the line item, loads the layout, makes the item animation and
// registers the drag tracker; StartGame places the pieces, decorations and links; EndGame
// releases the tracker and everything placed. The game owns its records; the room owns the line
// item, held weakly, which the destructor takes out and deletes. Main thread only.
class HOMMinigameLinksBase : public HOMMinigameBase {
 public:
  static constexpr int kFamily = 14;
  static constexpr float kContinueSeconds = 4.0f;
  // Links from one node whose directions differ by no more than this (degrees) lie on each other.
  static constexpr float kSameDirectionDegrees = 0.5f;
  static constexpr uint32_t kPlainColour = 0xFFFFFFFFu;
  static constexpr uint32_t kCrossingColour = 0xFF808080u;

  explicit HOMMinigameLinksBase(HOMRoom* room);
  ~HOMMinigameLinksBase() override;

  std::string GetTypeName() const override { return "linksbase"; }

  // ---- the base's operations ----
  // False while a piece is dragged.
  bool CanInteract() const override;
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  void StartGame() override;
  void EndGame() override;
  void Tick(float dt) override;
  bool CheckGameOver() override;
  // The buttons are locked exactly while a piece is dragged.
  void InitUI() override;
  void OnWin() override {}
  void RenderDebug(const Vec2& origin, float scale) override;
  bool GetItemAnimFlag() const override { return true; }
  // 0 not handled, 1 handled, 3 refused.
  int OnItemClicked(HOMItem* item) override;
  bool TryHint() override;
  void ClampAllItems() override;
  // 1 the piece may move, 8 it is held.
  bool GetItemState(HOMItem* item, uint32_t* flags) const override;

  // ---- the family's operations, in order ----
  virtual std::unique_ptr<HOMItemLinks> CreateLinkLineItem();
  virtual std::unique_ptr<HOMLinkPiece> CreateLinkPiece();
  virtual void CreateLinkLine();
  // Alpha is kept within 0..1.
  virtual void SetLinkAlpha(float alpha, AlphaScope scope);
  virtual void SetupLinks(LinksStart start);
  virtual void UpdateDecorations(int roundIndex);
  // The piece made for the entry on the waypoint; null when the layout could not place its item.
  virtual HOMLinkPiece* PlaceEntry(const ItemListEntry* entry, HOMLayoutWaypoint* waypoint);
  virtual void MovePiece(HOMLinkPiece* piece, const Vec2& position, PieceMove move);
  virtual void DropPiece(HOMLinkPiece* piece);
  // True when the two items' circles overlap; push is the direction from a to b times the depth.
  virtual bool GetOverlapPush(HOMLinkPiece* a, HOMLinkPiece* b, Vec2* push);
  // Whether another piece overlaps this one.
  virtual bool ResolveOverlap(HOMLinkPiece* piece, OverlapAction action);
  virtual bool LinksCross(const HOMLink* a, const HOMLink* b, Vec2* point);
  virtual void InitLink(HOMLink* link);
  virtual void UpdateLink(HOMLink* link);
  // The links touching the piece (all for null), then the crossing display.
  virtual void UpdateLinks(HOMLinkPiece* piece);
  virtual void SwapPieceItems(HOMLinkPiece* a, HOMLinkPiece* b);
  virtual void UpdateHover();
  virtual bool IsSolved() = 0;
  virtual bool CanMovePiece(HOMLinkPiece* /*piece*/) { return true; }
  virtual int GetLinkPointCount() { return 2; }
  virtual bool GetLinkTag() { return false; }
  virtual bool ResolvesOverlaps() { return true; }
  virtual bool ShowsLinkLine() { return true; }
  virtual bool PlacesExactlyOnDrop() { return true; }
  virtual bool AllowsPieceInput() { return true; }
  virtual bool WarnsWithoutLinks() { return true; }
  virtual bool UsesNodeNames() { return false; }
  virtual bool SkipsWaypoint(HOMLayoutWaypoint* /*waypoint*/) { return false; }
  virtual bool SkipsEntry(const ItemListEntry* /*entry*/) { return false; }
  virtual bool ConsumesEntry(HOMLayoutWaypoint* /*waypoint*/, const ItemListEntry* /*entry*/) { return false; }
  // Exchanges the records' items and item waypoints; the held piece follows its item.
  virtual void SwapPieceData(HOMLinkPiece* a, HOMLinkPiece* b);
  virtual void ClearLinks();

  // ---- shared helpers ----
  // The link joining the two, in either order.
  HOMLink* FindLink(const HOMLinkPiece* a, const HOMLinkPiece* b) const;
  HOMLinkPiece* FindPieceByWaypoint(const HOMLayoutWaypoint* waypoint, PieceWaypoint which) const;
  int CollectLinksOfPiece(const HOMLinkPiece* piece, std::vector<HOMLink*>* out) const;
  // The drag tracker's filter; data is the game.
  static bool AcceptsDragPiece(HOMItem* item, void* game);
  // The item animation's item event: the piece of the item it names is dropped.
  static void OnItemAnimEvent(HOMItem* item, void* game, void* userData);

  // ---- state ----
  const std::vector<std::unique_ptr<HOMLinkPiece>>& GetPieces() const { return pieces_; }
  const std::vector<std::unique_ptr<HOMLink>>& GetLinks() const { return links_; }
  const std::vector<std::unique_ptr<HOMLinkDecoration>>& GetDecorations() const { return decorations_; }
  HOMLinkPiece* GetHover() const { return hover_; }
  HOMLinkPiece* GetHeld() const { return held_; }
  const Vec2& GetGrabOffset() const { return grabOffset_; }
  HOMItemLinks* GetLineItem() const;
  int32_t GetTrackerId() const { return trackerId_; }
  bool IsOverlapLine() const { return overlapLine_; }
  bool IsDarkenIntersect() const { return darkenIntersect_; }
  bool IsAltIntersectImage() const { return altIntersectImage_; }
  bool IsSwapItems() const { return swapItems_; }
  bool IsDragClick() const { return dragClick_; }

 protected:
  HOMLinkPiece* FindPiece(const HOMItem* item) const;
  // Adopts a piece a kind makes itself (an empty slot, say); answers it.
  HOMLinkPiece* AddPiece(std::unique_ptr<HOMLinkPiece> piece);
  static void SetSelectionGlow(HOMLinkPiece* piece, bool on);
  static void SetHoverGlow(HOMLinkPiece* piece, bool on);
  // For kinds whose lines always have the alternate image at hand, whatever the record says;
  // called from ReadParameters, before the line item is made.
  void UseAltIntersectImage() { altIntersectImage_ = true; }

 private:
  void CollectCandidates(std::vector<const ItemListEntry*>* candidates);
  // The entry the waypoint gets from the candidates; null for none.
  const ItemListEntry* ChooseEntry(HOMLayoutWaypoint* waypoint, std::vector<const ItemListEntry*>* candidates);
  void LinkPlacedPieces();
  Vec2 EndCentre(const HOMLinkPiece* piece) const;
  void ShowCrossings();
  void TickDrag();
  void LetGo();
  int ClickInSwapMode(HOMLinkPiece* piece);
  // Every link with "DarkenIntersect", else the piece's.
  void RefreshAfterMove(HOMLinkPiece* piece) { UpdateLinks(darkenIntersect_ ? nullptr : piece); }

  std::vector<std::unique_ptr<HOMLinkPiece>> pieces_;
  std::vector<std::unique_ptr<HOMLink>> links_;
  std::vector<std::unique_ptr<HOMLinkDecoration>> decorations_;
  HOMLinkPiece* hover_ = nullptr;
  HOMLinkPiece* held_ = nullptr;
  Vec2 grabOffset_;
  bool overlapLine_ = false;
  bool darkenIntersect_ = false;
  bool altIntersectImage_ = false;
  bool swapItems_ = false;
  bool dragClick_ = false;
  int32_t trackerId_ = 0;
  ItemRef lineItem_;
  bool restored_ = false;
};

}  // namespace hom
