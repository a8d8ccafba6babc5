#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"
#include "minigames/swaps/hom_minigame_triggerswap.h"

// The game's trigger swap ("mf_triggerswap"): the player never moves a piece; clicking a trigger
// item cycles a fixed list of pieces one place on. Pieces are named by the "id" of their
// item-list entry's "Params", a trigger by its "trigger" parameter listing ids ("a, b, c"), and
// pieces sharing a "group" may stand in any of that group's slots. Solved when every piece stands
// in a slot its own identity or its group accepts.
//
// As in the swap base, a piece record keeps its item, and a move hands the records the identity
// (entry, slot, group, id) of the next one while their items travel there; a trigger lists slots,
// so that it moves whatever stands in them. The game owns its pieces, triggers and groups. Main
// thread only.
class MF2MinigameTriggerSwap : public hom::HOMMinigameTriggerSwap {
 public:
  static constexpr const char* kTypeName = "mf_triggerswap";

  // The swap base's piece and the identity that travels with its slot.
  struct Piece : hom::HOMSwapPiece {
    std::string group;
    std::string id;
  };
  // A group of interchangeable pieces: the slots its members started in, in reading order.
  struct GROUPSWAP_INFO {
    std::string name;
    std::vector<int> homes;
  };
  // A trigger piece, whose item is the button, and the slots it cycles, in order.
  struct CycleTrigger {
    Piece* trigger = nullptr;
    std::vector<int> targets;
  };

  explicit MF2MinigameTriggerSwap(hom::HOMRoom* room);
  ~MF2MinigameTriggerSwap() override;

  std::string GetTypeName() const override { return kTypeName; }
  // The framework trigger swap's set-up, then "NoHintAtGroup".
  void Setup(const hom::MinigameInfo* record) override;
  // A trigger's item fires that trigger and answers 1; any other item 0; the base's screening
  // first (0 while stopped, 3 for a skipped end effect, a busy or refused item).
  int OnItemClicked(hom::HOMItem* item) override;
  // One correcting move, 2; 0 when no piece may be hinted. "EnableHint" is not asked.
  int ShowHint(std::unique_ptr<hom::HOMGameItem>* target) override;
  // The pieces from the item list in list order, their groups and ids, then the triggers.
  void BuildPieces() override;
  // 25 triggers fired at random with the shuffling flag; nothing without a trigger.
  void ShufflePieces() override;
  void SwapPair(hom::HOMSwapPiece* a, hom::HOMSwapPiece* b) override;
  // Only the game's own triggers, so that a pressed lever glows and no piece does.
  bool CanMovePiece(hom::HOMSwapPiece* piece) override;
  // Home in its own slot or in one its group lists; turned counts only with rotation on.
  bool IsPieceHomeIgnoringTurn(hom::HOMSwapPiece* piece, int slot, bool turned) override;
  std::unique_ptr<hom::HOMSwapPiece> CreatePiece() override;
  // The swap base's state; a trigger's item stands where it stands and is left out of the count
  // of pieces set right (the progress bar counts the hands alone).
  bool GetItemState(hom::HOMItem* item, uint32_t* flags) const override;
  // The base's, then a line from each target's item to its trigger's item with the target's
  // group and id printed there.
  void RenderDebug(const Vec2& origin, float scale) override;

  // The game's own operations.
  // 1 fired, 0 refused: outside the shuffle, a target whose item is busy refuses the whole
  // trigger and nothing moves.
  virtual int FireTrigger(const CycleTrigger& trigger);
  // Each piece takes the next one's identity, the last the first's, while its item moves into
  // the next one's place; fewer than two pieces do nothing.
  virtual void CycleGroup(const std::vector<hom::HOMSwapPiece*>& pieces);

  // The piece standing in the slot; null for none.
  Piece* FindPieceByHome(int home) const;
  // The list index of the first piece with an item and an entry whose id is the text (any case);
  // -1 for none.
  int FindPieceById(const std::string& id) const;
  // For the boss rule: fires one of the triggers that move the item's piece, picked at random,
  // and answers the fired trigger's own item; null when none moves it or the one picked refused.
  hom::HOMItem* FireRandomTriggerFor(hom::HOMItem* item);

  const std::vector<CycleTrigger>& GetCycleTriggers() const { return cycleTriggers_; }
  const GROUPSWAP_INFO* FindGroup(const std::string& name) const { return groups_.Find(name); }
  size_t GetGroupCount() const { return groups_.Count(); }
  const std::string& GetNoHintGroup() const { return noHintGroup_; }

 private:
  void ReadGroupsAndIds();
  void ReadTriggers();
  // The targets of a trigger entry's "trigger" text; false (logged) for fewer than two ids.
  bool ReadTargets(const Piece& trigger, std::vector<int>* targets) const;
  bool IsHintCandidate(Piece* piece) const;
  int ShowTurnHint(hom::HOMSwapPiece* piece);
  int ShowSwapHint(hom::HOMSwapPiece* piece);
  // Places the item at the target unless the item animation, told whether the piece now stands
  // home, moves it there. While shuffling items are placed at once: the next move of the shuffle
  // reads where they stand.
  void MoveOrPlace(hom::HOMSwapPiece* piece, const Vec2& target);
  // The trigger whose button is the item; null for none.
  const CycleTrigger* FindCycleTrigger(const hom::HOMItem* item) const;
  // Whether the trigger moves the piece standing in one of its slots with that item.
  bool MovesItem(const CycleTrigger& trigger, const hom::HOMItem* item) const;

  std::vector<CycleTrigger> cycleTriggers_;
  num::NamedSet<GROUPSWAP_INFO> groups_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
  std::string noHintGroup_;
};

// Enters the game's trigger swap under "mf_triggerswap", replacing a kind of that name.
void MF2RegisterTriggerSwap(hom::HOMMinigameFactory& factory);
