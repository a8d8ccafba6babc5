#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/nodepath/hom_minigame_nodepathbase.h"

namespace hom {

class HOMMinigameFactory;

// A bead on one node: its value picks its image, base image + value.
struct HOMNodeInfectPiece : HOMNodepathPiece {
  // The piece's "image" parameter, else its entry's item name.
  std::string image;
  // -1 before it is set.
  int32_t value = -1;
  // What a reset returns to; -1 when set-up gave none.
  int32_t startValue = -1;
  // Changes by floods since the last reset.
  int32_t infectCount = 0;
};

// A room item that floods its target node's group with its value when clicked.
struct HOMNodeInfector {
  ItemRef item;
  // Shows the uses left; null for none.
  ItemRef textItem;
  const ItemListEntry* entry = nullptr;
  // Found by uid at each round set-up; null before or when the layout lacks it.
  HOMLayoutWaypoint* target = nullptr;
  // The indicator of the room's indicator set that shows the uses left; empty for none.
  std::string indicator;
  int32_t uid = -1;
  int32_t value = -1;
  int32_t uses = 0;
  // Below 1: unlimited.
  int32_t maxUse = -1;
  bool usable = false;
  // Its value is never a random starting value.
  bool noInit = false;
  bool usedCursorShown = false;
};

// One change of the running flood: the piece and the step at which it changes.
struct HOMNodeInfection {
  HOMNodeInfectPiece* piece = nullptr;
  int32_t step = 0;
};

// The node infection "node_infect": beads of small integer values stand on the layout's nodes;
// clicking an infector (another room item bound to a node) floods the group of linked beads that
// share its node's value with the infector's value, outward from that node one step at a time.
// The round is won when every bead shows "CorrectInfection" (or one common value without it).
// Infectors may have limited uses, shown by a text item and an indicator of the room's indicator
// set; when no infector can change anything a prompt says so and confirming resets the game.
// Beads take no clicks. With "VisibleLinks" same-valued neighbours are joined on the path while a
// flood spreads. The game owns its infectors; their items belong to the room, held weakly.
class HOMMinigameNodeInfect : public HOMMinigameNodepathBase {
 public:
  // A flood takes no longer than this per step unless "VariableInfectTime" asks for it.
  static constexpr float kMaxStepSeconds = 0.1f;
  // Distances between nodes become steps at this many per screen width.
  static constexpr float kStepsPerUnit = 50.0f;

  explicit HOMMinigameNodeInfect(HOMRoom* room);
  // Gives the used-up infector items that still live their data cursor back.
  ~HOMMinigameNodeInfect() override;

  std::string GetTypeName() const override { return "node_infect"; }

  bool IsResettable() const override { return true; }
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  void Tick(float dt) override;
  void ResetGame(int flag) override;
  // 0 not handled, 1 handled, 3 refused.
  int OnItemClicked(HOMItem* item) override;
  bool IsBusy() const override;
  void GetStatusFlags(int* flags) const override;

  bool HasPaths() override { return visibleLinks_; }
  bool RefreshesOnPathChange() override { return false; }
  bool UsesPathFinder() override { return true; }
  bool HasInactivePieces() override { return true; }
  std::unique_ptr<HOMNodepathPiece> CreatePiece() override;
  bool ConsumeEntry(const ItemListEntry* entry) override;
  void SetupRound(int round) override;
  void OnPieceCreated(HOMNodepathPiece* piece) override;
  void ClearRound() override;
  bool TryPiece(HOMNodepathPiece* /*piece*/) override { return false; }
  bool IsSolved() override;
  // The other ends of the layout links touching the node, in link order; with sameValueOnly only
  // those where both pieces exist and have equal values.
  void GetNeighbours(HOMLayoutWaypoint* node, std::vector<HOMLayoutWaypoint*>& out, bool sameValueOnly) override;

  // ---- the game's operations, in order ----
  virtual void UseInfector(HOMNodeInfector* infector);
  // Nothing unless forced or the value differs; force sets the image directly.
  virtual void SetPieceValue(HOMNodeInfectPiece* piece, int32_t value, bool force);
  virtual void RefreshInfector(HOMNodeInfector* infector);
  // count -1 and fraction 1 when unlimited; false without an infector or with both outputs null.
  virtual bool GetRemainingUses(const HOMNodeInfector* infector, int32_t* count, float* fraction) const;
  // Queues the piece and, recursively, its same-valued neighbours not yet queued.
  virtual void AddToInfection(HOMNodeInfectPiece* piece);
  // True when the flood's queue is empty; one step at most per call.
  virtual bool StepInfection(float dt);
  virtual void EndInfection();
  virtual bool NoMovesLeft() const;
  virtual void ShowNoMovesPopup();
  virtual void OnNoMovesConfirmed() { ResetGame(0); }

  // ---- state ----
  const std::vector<std::unique_ptr<HOMNodeInfector>>& GetInfectors() const { return infectors_; }
  const std::vector<int32_t>& GetValues() const { return values_; }
  const std::vector<HOMNodeInfection>& GetQueue() const { return queue_; }
  HOMItem* GetIndicatorSet() const { return indicatorSet_.Get(); }
  float GetStepTime() const { return stepTime_; }
  float GetInfectTime() const { return infectTime_; }
  int32_t GetInfectionValue() const { return infectionValue_; }
  int32_t GetCorrectInfection() const { return correctInfection_; }
  const std::string& GetUsedCursor() const { return usedCursor_; }

 private:
  HOMNodeInfectPiece* InfectPieceOn(const HOMLayoutWaypoint* node) const;
  int32_t StepTo(const HOMNodeInfectPiece* piece) const;
  // Ranks in place of distances: one step per distance group.
  void RankQueue();
  void ShowInfectorItem(HOMNodeInfector& infector);

  std::vector<std::unique_ptr<HOMNodeInfector>> infectors_;
  std::vector<int32_t> values_;
  ItemRef indicatorSet_;
  float stepTime_ = kMaxStepSeconds;
  float stepElapsed_ = 0.0f;
  float infectTime_ = 1.0f;
  int32_t infectionValue_ = -1;
  std::vector<HOMNodeInfection> queue_;
  std::string usedCursor_;
  int32_t correctInfection_ = -1;
  bool visibleLinks_ = false;
  bool immediateIndicator_ = false;
  bool variableInfectTime_ = false;
  bool usePathSpread_ = false;
  // The prompt's answer reaches the game only while it lives.
  std::shared_ptr<HOMMinigameNodeInfect*> self_;
};

void RegisterNodeInfectGame(HOMMinigameFactory& factory);

}  // namespace hom
