#pragma once

#include <memory>

#include "hom/actions/hom_action.h"

// The game's own action keywords: the map and its areas, the HUD's map and locket buttons, the
// locket and collectible effects, the end of the game, the NPC hint, the hint button's style and
// the companion. Each finishes inside Execute, on success and on every fault alike, so an action
// string never stalls on one; only GO_MAP's question waits for the player.

// GO_MAP: opens the map (zooming out from the player's area) with "fade"; a warning when the
// map shows already. With Var1 the player is asked first (a yes/no box of that text) and the
// action runs until they answer; stopped before an answer, it takes the question away.
class MF2ActionGoMap : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
  void OnStop() override;
  // The question waits for the player however long they take, rather than the run timer's
  // seconds.
  bool IsDone() const override { return done; }
  bool IsQuestionOpen() const { return questionOpen_; }

 private:
  void Answer(bool yes);

  bool questionOpen_ = false;
  // The popup manager keeps the answer handlers after the action is gone; they reach the action
  // through this while it lives.
  std::shared_ptr<MF2ActionGoMap*> self_;
};

// GO_AREA: on the map, travels to the area named by Var1, else to the area whose map item the
// action runs on, marking it travelled to; the map zooms into the item first.
class MF2ActionGoArea : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// OPEN_AREA and CLOSE_AREA: the area named by Var1 opens (a state that only rises; with Var2 the
// map-unlock popup tells the player, Var2 its text) or closes; the map button's glow follows.
class MF2ActionOpenArea : public hom::HOMAction {
 public:
  enum class Change { kClose, kOpen };
  MF2ActionOpenArea(hom::HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room, Change change)
      : HOMAction(target, record, room), change_(change) {}
  void Execute() override;

 private:
  Change change_;
};

// ENABLE_GAMEMAP: the map may be opened from now on (the epilogue's own value in the epilogue);
// the item flies to the map button first when there is one in a room, and the button zooms in.
// Nothing but a comment when the map is enabled already.
class MF2ActionEnableMap : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// ENABLE_LOCKET: the same for the locket and its button.
class MF2ActionEnableLocket : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// DISABLE_LOCKET: the locket button goes again.
class MF2ActionDisableLocket : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// COLLECTIBLE_FX: the item's collectible flight; Var1 is the action string the flight runs when
// it ends (the achievement's action).
class MF2ActionCollectibleFX : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// START_LOCKET_FX and STOP_LOCKET_FX: raise or lower (never below 0) the count of reasons the
// locket button glows; the HUD applies it at its next still moment.
class MF2ActionLocketFX : public hom::HOMAction {
 public:
  enum class Change { kStop, kStart };
  MF2ActionLocketFX(hom::HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room, Change change)
      : HOMAction(target, record, room), change_(change) {}
  void Execute() override;

 private:
  Change change_;
};

// END_GAME: the game (or the epilogue) is finished and the end scene Var1 plays. The first time
// only, the actions Var2 run in the room and the end-of-game achievements are earned (held back
// until the main menu shows); the play time is booked every time.
class MF2ActionEndGame : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;

 private:
  void EarnAchievements() const;
};

// NPC_HINT: the HUD's NPC panel says the text key Var1 with the portrait Var2.
class MF2ActionNPCHint : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// SET_HINT_STATE: the hint button's style becomes the number Var1.
class MF2ActionHintState : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// SET_PELLA: the companion in the hint button becomes the pet type Var1 ("none" removes it).
class MF2ActionSetPella : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// PELLA_ACTION: the companion performs its action Var1.
class MF2ActionPellaAction : public hom::HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// Registers the keywords above in the framework's action factory; a keyword it knows already
// keeps its creator.
void MF2RegisterActions();
