#pragma once

#include "hom/scene_refs.h"

namespace hom {

struct MinigameInfo;

class HOMMinigameHolder;
class HOMRoom;

// The base of every mini-game, so far as the registry of running mini-games and the scene
// actions need it: its room, its record of the mini-game table, its tag, the refresh of its
// interface, its skip request and whether its round is over. A mini-game registers when it is
// made, becoming the active one, and unregisters when it is destroyed. Main thread only.
class HOMMinigameBase {
 public:
  // Neither the room nor the record is owned.
  HOMMinigameBase(HOMRoom* room, const MinigameInfo* info);
  virtual ~HOMMinigameBase();
  HOMMinigameBase(const HOMMinigameBase&) = delete;
  HOMMinigameBase& operator=(const HOMMinigameBase&) = delete;

  HOMRoom* GetRoom() const { return room_; }
  const MinigameInfo* GetInfo() const { return info_; }
  // A number the game marks a mini-game with, 0 by default; the hidden-object mini-game looks
  // for the scene it serves by tag 1.
  int GetTag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  // Refills the interface when this mini-game is active again because `removed`, which was
  // over it, is being destroyed (only its identity may be used).
  virtual void RefreshUI(HOMMinigameBase* removed) = 0;
  // Rebuilds the interface, as when the prerequisites of the room's items changed.
  virtual void InitUI() {}
  // The holder that plays a hidden-object mini-game and takes the clicks scripts queue for its
  // items; null for the other kinds.
  virtual HOMMinigameHolder* GetClickHolder() const { return nullptr; }
  // Whether the mini-game is idle and may be interrupted (a hint or a close may reach it).
  virtual bool CanUseHint() const { return true; }
  // Asks the mini-game to end its round as skipped at its next update.
  void RequestSkip() { skipRequested_ = true; }
  bool IsSkipRequested() const { return skipRequested_; }
  // Marks the round as over; a family calls it when it finds the round solved. A mini-game whose
  // round is over is not asked to skip when another mini-game takes over from it.
  void EndRound() { roundEnded_ = true; }
  bool IsRoundEnded() const { return roundEnded_; }

 private:
  RoomRef room_;
  const MinigameInfo* info_;
  int tag_ = 0;
  bool skipRequested_ = false;
  bool roundEnded_ = false;
};

}  // namespace hom
