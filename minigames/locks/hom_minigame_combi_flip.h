#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "minigames/locks/hom_minigame_combi.h"

namespace hom {

// The flip lock (type "combi_flip"), the lights-out form of the combination lock: a click steps
// the clicked dial and each dial touching it on the left, right, top or bottom, each neighbour
// by a whole plain click of its own. Neighbours are found once, when the dials are built, from
// the positions of the dial items: an item whose shape lies within 30 screen pixels of a dial's
// edge. The hint sets one wrong dial straight to its solution and leaves its neighbours alone.
//
// Ownership: the lock owns the neighbour lists; the dials they name are the lock's own and are
// rebuilt together with them. Main thread only.
class HOMMinigameCombiFlip : public HOMMinigameCombi {
 public:
  using DialList = std::vector<Dial*>;

  explicit HOMMinigameCombiFlip(HOMRoom* room);
  ~HOMMinigameCombiFlip() override;

  // The base's pass, then a line from every dial's centre 70% of the way to each neighbour's.
  void RenderDebug(const Vec2& origin, float scale) override;
  // The base's hint, with the neighbours left alone.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;

  // ---- the family's operations ----
  // The base's dials, then each dial's neighbour list under its item's name.
  void BuildDials() override;
  // The base's step, then (unless a neighbour is being flipped) a plain click on each neighbour.
  void StepDial(Dial& dial, DialPlace place, DialTurn turn) override;

  // Appends the dials hit by the four probes just beyond the dial's right, left, lower and
  // upper edges, in dial order for each probe; a dial hit twice is listed twice.
  void FindNeighbours(const Dial* dial, DialList& list) const;
  // A plain click on each of the dial's neighbours, which flip nothing further.
  void FlipNeighbours(const Dial* dial);

  // The dial's neighbours, by its item's name (any letter case); null for none.
  const DialList* FindNeighbourList(const std::string& name) const { return neighbours_.Find(name); }
  bool IsFlippingNeighbours() const { return flipNeighbours_; }

 private:
  num::NamedSet<DialList> neighbours_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
  bool flipNeighbours_ = true;
};

// The lock's type key, "combi_flip".
void RegisterCombiFlipGame(HOMMinigameFactory& factory);

}  // namespace hom
