#pragma once

#include <cstdint>

#include "minigames/nodepath/hom_minigame_nodeinfect.h"

namespace hom {
class HOMItem;
class HOMMinigameFactory;
}  // namespace hom

// The game's node infection ("node_infect", in place of the framework's): the framework's puzzle
// with a count of the infections the player started, and the two moves the boss rule makes on
// it: picking a node to bomb and recolouring a node with its neighbours. The game's own value is
// the one the player floods towards ("CorrectInfection"). Main thread only.
class MF2MinigameNodeInfect : public hom::HOMMinigameNodeInfect {
 public:
  static constexpr const char* kTypeName = "node_infect";

  explicit MF2MinigameNodeInfect(hom::HOMRoom* room);
  ~MF2MinigameNodeInfect() override;

  // The framework's infect; counts one when it starts an infection where none ran.
  void UseInfector(hom::HOMNodeInfector* infector) override;

  // The item of a random node that has an item and a place on the layout, a value other than the
  // game's own and the excluded one (each only when 0 or more) and was infected at least once;
  // null without one.
  hom::HOMItem* PickRandomNode(int32_t excluded);
  // The item's node and its linked nodes of another value take the value, their counts cleared;
  // a negative value picks a random one of the game's values other than the node's and the
  // game's own. False without the node or without a value to pick.
  bool RecolourNode(hom::HOMItem* item, int32_t value);

  // Whether an infection is spreading now.
  bool IsMoveUnderWay() const { return GetInfectionValue() >= 0; }
  int32_t GetInfectionCount() const { return infectionCount_; }
  void SetInfectionCount(int32_t count) { infectionCount_ = count; }

 private:
  int32_t infectionCount_ = 0;
};

// Enters the game's node infection under "node_infect", replacing the framework's kind.
void MF2RegisterNodeInfect(hom::HOMMinigameFactory& factory);
