#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/scene_refs.h"

namespace num {
class ParamSet;
}

namespace vfx {
class VFXTexturedLine;
}

namespace hom {

class HOMLayoutWaypoint;
class HOMNodepathGraph;

// One item-list entry the game accepted: where its pieces may stand. Types are 0-based.
struct HOMNodepathItemSpec {
  HOMNodepathItemSpec();
  ~HOMNodepathItemSpec();

  // Through uid, or type, or (both lists empty) everywhere.
  bool Matches(const HOMLayoutWaypoint& waypoint) const;

  const ItemListEntry* entry = nullptr;
  // The entry's "CustomData" as a parameter set; null when it has none.
  std::unique_ptr<num::ParamSet> params;
  std::vector<int32_t> types;
  std::vector<int32_t> uids;
};

// The piece standing on one node of the current round. A derived game may make a larger record.
struct HOMNodepathPiece {
  virtual ~HOMNodepathPiece() = default;

  // Owned by the room through the layout.
  ItemRef item;
  const ItemListEntry* entry = nullptr;
  HOMLayoutWaypoint* node = nullptr;
  // The item rule's; not owned, may be null.
  const num::ParamSet* params = nullptr;
};

// Joins two pieces whatever their order; the order only reaches the item-animation notices.
using HOMNodepathSegment = std::pair<HOMNodepathPiece*, HOMNodepathPiece*>;

struct HOMNodepathPath {
  HOMNodepathPath();
  ~HOMNodepathPath();

  // Null when no path image is set or it failed to load.
  std::unique_ptr<vfx::VFXTexturedLine> line;
  // In the order they were added.
  std::vector<HOMNodepathSegment> segments;
};

// The base of the puzzles played on a layout's graph (family number 20): the waypoints are the
// nodes, the links join them. Each round stands a piece (an item made from a matching item-list
// entry) on every node; the game keeps a path of segments between pieces, drawn as a textured
// line by a helper item at the right depth among the room's items, and makes the pieces on it
// glow. A kind supplies TryPiece, IsSolved and GetNeighbours.
//
// Life cycle: Setup reads the options, loads the layout, item animation and rules, makes the
// paths (with their lines and the helper) and builds the item specs; StartGame sets up round 0;
// a good move that solves a round either starts the round advance (which waits until nothing
// is busy) or sets solved; CheckGameOver then runs the win. EndGame flags the helper for
// removal. The game owns its specs, pieces and paths; the room owns the piece items and the
// helper (held weakly). Main thread only.
class HOMMinigameNodepathBase : public HOMMinigameBase {
 public:
  static constexpr int kFamily = 20;
  static constexpr int kDerivedLayer = 9999;
  static constexpr float kContinueSeconds = 4.0f;
  // The kinds' ShowHint answers.
  static constexpr int kHintNone = 0;
  static constexpr int kHintShown = 2;
  static constexpr int kHintNotNow = 3;
  // Between the clicks of a kind's automatic completion.
  static constexpr float kAutoClickSeconds = 0.1f;

  explicit HOMMinigameNodepathBase(HOMRoom* room);
  ~HOMMinigameNodepathBase() override;

  std::string GetTypeName() const override { return "nodepathbase"; }

  // ---- the base's operations ----
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  void StartGame() override;
  void EndGame() override;
  void Tick(float dt) override;
  // True only through the finished end delay.
  bool CheckGameOver() override;
  bool IsRoundSolved() const override { return solved_; }
  void InitUI() override;
  void OnWin() override { solved_ = true; }
  void RenderDebug(const Vec2& origin, float scale) override;
  // 0 not handled, 1 handled, 3 refused.
  int OnItemClicked(HOMItem* item) override;
  // Against this game's own round: the holder's never moves while the game plays its rounds.
  bool IsRoundInRange(int from, int to) const override;

  // ---- the family's operations, in order ----
  virtual void RenderPaths(const Vec2& origin, float scale);
  virtual void RefreshPieceStates();
  virtual float GetDefaultPathSize() { return 4.0f; }
  virtual bool HasPaths() { return true; }
  virtual bool DisconnectsOnClick() { return false; }
  virtual bool RefreshesOnPathChange() { return true; }
  virtual bool UsesRoundFilter() { return false; }
  virtual bool UsesPathFinder() { return false; }
  virtual bool UsesTexturedLines() { return true; }
  virtual bool UsesMultiplePaths() { return false; }
  virtual bool HasInactivePieces() { return false; }
  // A new zeroed piece.
  virtual std::unique_ptr<HOMNodepathPiece> CreatePiece();
  virtual void BuildItemSpecs();
  virtual void CreatePaths();
  virtual void SetupPathDrawing();
  virtual void CreatePathLines();
  // True takes the entry for the kind itself: no item rule is made from it.
  virtual bool ConsumeEntry(const ItemListEntry* /*entry*/) { return false; }
  // False drops the item rule.
  virtual bool AcceptItemSpec(HOMNodepathItemSpec* /*wanted*/) { return true; }
  virtual void SetupRound(int round);
  virtual HOMLayout* GetRoundLayout(int /*round*/) { return GetLayout(); }
  virtual void SetupNode(HOMLayoutWaypoint* waypoint);
  virtual void OnPieceCreated(HOMNodepathPiece* /*piece*/) {}
  virtual void ClearRound();
  virtual void OnPieceRemoved(HOMNodepathPiece* /*piece*/) {}
  // The click on a piece that is not being disconnected; true for a good move.
  virtual bool TryPiece(HOMNodepathPiece* piece) = 0;
  // After a good move: whether the round is complete.
  virtual bool IsSolved() = 0;
  virtual void ReportPiece(HOMNodepathPiece* piece, bool correct);
  virtual void CompleteRound();
  virtual bool IsPieceOnPath(HOMNodepathPiece* piece);
  virtual bool CanDisconnect(HOMNodepathPiece* /*piece*/) { return true; }
  // The new segment's index on the current path, or -1 (same piece, a null one, already joined).
  virtual int AddSegment(HOMNodepathPiece* a, HOMNodepathPiece* b);
  virtual void DisconnectNode(HOMNodepathPiece* piece);
  virtual void ClearPaths();
  // Tells the item animation the current path is let go; its segments stay.
  virtual void ReleaseCurrentPath();
  // Appends the nodes linked to the node; with sameValueOnly only those whose pieces are alike.
  virtual void GetNeighbours(HOMLayoutWaypoint* node, std::vector<HOMLayoutWaypoint*>& out, bool sameValueOnly) = 0;
  virtual void RenderPath(HOMNodepathPath* path, const Vec2& origin, float scale);

  // ---- helpers of the kinds ----
  // Hands the piece's item back as the hint target, else shows the room's hint on it;
  // kHintShown, or kHintNone without an item.
  int ShowPieceHint(HOMNodepathPiece* piece, std::unique_ptr<HOMGameItem>* target);
  // For kinds whose win queues automatic clicks: once they have all played on a won game that
  // is still unsolved, warns once and counts the game solved so that it can end.
  void FinishAutoCompletion();

  // ---- lookups ----
  HOMNodepathPiece* FindPieceOnNode(const HOMLayoutWaypoint* node) const;
  HOMNodepathPiece* FindPieceOfItem(const HOMItem* item) const;
  HOMNodepathPath* GetCurrentPath() const;
  // The first segment of the current path with a at one end and, when given, b at the other.
  int FindSegment(const HOMNodepathPiece* a, const HOMNodepathPiece* b) const;
  bool IsPieceOnAnyPath(const HOMNodepathPiece* piece);

  // ---- state ----
  const std::vector<std::unique_ptr<HOMNodepathPiece>>& GetPieces() const { return pieces_; }
  const std::vector<std::unique_ptr<HOMNodepathItemSpec>>& GetSpecs() const { return specs_; }
  const std::vector<std::unique_ptr<HOMNodepathPath>>& GetPaths() const { return paths_; }
  HOMItem* GetRenderHelper() const { return renderHelper_.Get(); }
  // Made afresh by each round set-up when UsesPathFinder; null otherwise.
  HOMNodepathGraph* GetGraph() const { return graph_.get(); }
  int GetCurrentRound() const { return round_; }
  bool IsRoundAdvancePending() const { return roundAdvancePending_; }
  bool IsPuzzleSolved() const { return solved_; }
  bool IsRefreshPending() const { return refreshPending_; }
  bool HasCustomPathSize() const { return customPathSize_; }
  float GetPathSize() const { return pathSize_; }
  int GetPathLayer() const { return pathLayer_; }
  bool IsPathOnTop() const { return pathOnTop_; }
  int GetPathCount() const { return pathCount_; }
  int GetCurrentPathIndex() const { return currentPath_; }
  void SetCurrentPathIndex(int index) { currentPath_ = index; }

 private:
  // The registry's room-removal listener; userData is unused, listener the game.
  static void OnItemRemovedFromRoom(HOMItem* item, void* game, void* userData);
  int DerivePathLayer() const;
  void ReleasePieceItems();
  void UnlinkSegment(const HOMNodepathSegment& segment);

  std::vector<std::unique_ptr<HOMNodepathPiece>> pieces_;
  std::vector<std::unique_ptr<HOMNodepathItemSpec>> specs_;
  std::unique_ptr<HOMNodepathGraph> graph_;
  ItemRef renderHelper_;
  int32_t round_ = 0;
  bool roundAdvancePending_ = false;
  bool solved_ = false;
  bool refreshPending_ = false;
  bool customPathSize_ = false;
  float pathSize_ = 4.0f;
  int32_t pathLayer_ = kDerivedLayer;
  bool pathOnTop_ = false;
  std::vector<std::unique_ptr<HOMNodepathPath>> paths_;
  int32_t pathCount_ = 1;
  int32_t currentPath_ = 0;
  bool warnedIncomplete_ = false;
};

}  // namespace hom
