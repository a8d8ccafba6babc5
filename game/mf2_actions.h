#pragma once

#include "hom/actions/hom_action.h"

// The game's own action keywords for the map. Each finishes inside Execute, on success and on
// every fault alike, so an action string never stalls on one.

// GO_MAP: opens the map (zooming out from the player's area) with "fade"; a warning when the
// map shows already.
class MF2ActionGoMap : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// GO_AREA: on the map, travels to the area named by Var1, else to the area whose map item the
// action runs on, marking it travelled to; the map zooms into the item first.
class MF2ActionGoArea : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// OPEN_AREA and CLOSE_AREA: the area named by Var1 opens (a state that only rises) or closes.
class MF2ActionOpenArea : public hom::HOMAction {
 public:
  enum class Change { kClose, kOpen };
  MF2ActionOpenArea(hom::HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room, Change change)
      : HOMAction(target, record, room), change_(change) {}
  void Execute() override;

 private:
  Change change_;
};

// Registers the keywords above in the framework's action factory; a keyword it knows already
// keeps its creator.
void MF2RegisterActions();
