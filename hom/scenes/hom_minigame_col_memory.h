#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "hom/scenes/hom_minigame_collection.h"

namespace hom {

class HOMMinigameFactory;

// Which side of a card shows.
enum class CardFace { kUp, kDown };

// The memory card game ("col_memory"): the item-list entries are dealt face down in pairs (keyed
// 1, 2, 3...) as layered items whose picture switches between the back (the entry's name +
// "_back") and the front (the entry's name). The player turns two cards over; a pair with equal
// keys is matched (at once, or after "MatchTime" seconds face up), two different cards turn face
// down again after "CloseTime" (1 s) or at the next click. Options: "NonMatchingPair" (the second
// card of a pair shows its own "_pair" pictures), "MatchingBacks" (both cards always show the
// plain back), "DeletePairs" with "DeleteDelay" (1 s: matched pairs are deleted after the delay;
// ignored with "EnableAnimation", which flies matched cards off as the collection does).
// Main thread only.
class HOMMinigameColMemory : public HOMMinigameCollection {
 public:
  // One per match key.
  struct PairRecord {
    int32_t key = 0;
    // The face-up picture (the item-list entry's name) and the face-down one (front + "_back").
    std::string front;
    std::string back;
    // The pair's first card in entry order; the other card is the second.
    const SlotEntry* first = nullptr;
  };
  struct OpenCard {
    PairRecord* pair = nullptr;
    SlotEntry* card = nullptr;
  };
  // A matched pair waiting for its delay before it is deleted.
  struct PendingDeletion {
    SlotEntry* cardA = nullptr;
    SlotEntry* cardB = nullptr;
    math::Counter delay;
  };

  explicit HOMMinigameColMemory(HOMRoom* room);

  std::string GetTypeName() const override { return "col_memory"; }
  void ReadParameters() override;
  void EndGame() override;
  // The close timer, the match timer and the pending deletions.
  void Tick(float dt) override;
  // 3 for a card waiting for deletion; a running match timer resolves its pair first, and two
  // open cards turn face down before the click is handled.
  int OnItemClicked(HOMItem* item) override;
  // Marks the open card's partner, else a random pair (2); 3 while two cards are open or a match
  // waits, 0 while an effect runs or nothing can be marked.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;

  bool KeepsMatchedItems() const override { return IsAnimationEnabled(); }
  bool RemovesMatchedItems() const override { return IsAnimationEnabled(); }
  bool LocksInput() const override { return false; }
  // Pairs × 2: "ItemC", scaled per holder round up to "MaxScaling".
  int GetItemCount() const override;
  void Deal(bool nextRound) override;
  // Turns the cards: a lone card turns up (and is then selected); a second card turns up and
  // matches when the keys are equal.
  bool IsMatch(const SlotEntry* a, const SlotEntry* b) override;
  // Not while a match waits; without the animation option it starts the end effects.
  bool CanCompleteRound() override;
  // Adds the pair record of the key on its first placement.
  Placed PlaceItems(const std::string& infoName, const std::string& itemName, int32_t key, int count,
                    std::vector<HOMLayoutWaypoint*>& free, const std::vector<int32_t>& types) override;
  // With "MatchTime" the pair waits face up; otherwise it is resolved now.
  void ResolveMatch(SlotEntry* first, SlotEntry* second) override;

  bool IsMatchTimeEnabled() const { return matchTimeEnabled_; }
  // The waiting pair is resolved; anything but two open cards is bad data, and every open card
  // turns face down.
  void ResolveOpenPair();

  // ---- cards ----
  // Face up when closed, face down when open; nothing for a card without a pair record.
  void TurnCard(SlotEntry* card);
  void CloseAllOpen();
  bool FindOpenCard(const SlotEntry* card, size_t* index) const;
  bool IsPendingDeletion(const HOMItem* item) const;
  // Through the item animation when it takes the picture, else on the item itself.
  void SetCardImage(const SlotEntry* card, const std::string& image, CardFace face);

  // ---- state ----
  const PairRecord* FindPair(int32_t key) const;
  const std::vector<OpenCard>& GetOpenCards() const { return openCards_; }
  const std::vector<std::unique_ptr<PendingDeletion>>& GetPendingDeletions() const { return pendingDeletions_; }
  bool HasNonMatchingPairs() const { return nonMatchingPair_; }
  bool HasMatchingBacks() const { return matchingBacks_; }
  bool DeletesPairs() const { return deletePairs_; }
  float GetDeleteDelay() const { return deleteDelay_; }
  const math::Counter& GetCloseTimer() const { return closeTimer_; }
  const math::Counter& GetMatchTimer() const { return matchTimer_; }

 private:
  // The pair's two cards ("a" and "b"); false when a card found no waypoint.
  bool PlacePair(const std::string& name, int32_t key, std::vector<HOMLayoutWaypoint*>& free,
                 const std::vector<int32_t>& typesA, const std::vector<int32_t>& typesB);
  // The picture of the card's face: the second card of a pair may show its own.
  std::string CardImage(const PairRecord& pair, const SlotEntry* card, CardFace face) const;
  // The game's own entry behind a card the base hands over read-only.
  SlotEntry* OwnEntry(const SlotEntry* card) const;
  void QueueDeletion(SlotEntry* cardA, SlotEntry* cardB);
  // The pair is taken off the board.
  void DeletePair(const PendingDeletion& pending);
  void ClearCards();

  std::map<int32_t, std::unique_ptr<PairRecord>> pairs_;
  std::vector<OpenCard> openCards_;
  std::vector<std::unique_ptr<PendingDeletion>> pendingDeletions_;
  bool nonMatchingPair_ = false;
  bool matchingBacks_ = false;
  bool matchTimeEnabled_ = false;
  bool deletePairs_ = false;
  float deleteDelay_ = 1.0f;
  math::Counter closeTimer_{1.0f};
  math::Counter matchTimer_{1.0f, -1.0f};
};

// The memory game whose two cards of a wrong pair also exchange places ("col_memoryswap").
class HOMMinigameColMemorySwap : public HOMMinigameColMemory {
 public:
  using HOMMinigameColMemory::HOMMinigameColMemory;

  std::string GetTypeName() const override { return "col_memoryswap"; }
  // The layout, the entries and the items exchange places, the item animation moving the items
  // when it can.
  void OnWrongPair(SlotEntry* selected, SlotEntry* entry) override;
};

// Puts the memory games into the factory under "col_memory" and "col_memoryswap".
void RegisterColMemoryGames(HOMMinigameFactory& factory);

}  // namespace hom
