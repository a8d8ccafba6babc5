#pragma once

#include <memory>
#include <string>

#include "hom/transitions/hom_room_transition.h"

namespace vfx {
class VFXGrid;
}

namespace hom {

// The grid kinds: each half captures the room current at its first update and draws it through
// the effects library's grid, darkening to black as its progress rises. The outgoing half
// twists the old room away into black over both its phases; the incoming half runs reversed,
// untwisting the new room out of black.
class HOMGameTransitionGridBase : public HOMRoomTransition {
 public:
  static constexpr int kCells = 30;

  HOMGameTransitionGridBase(const TransitionInfo& record, const std::string& roomName, HOMGameState* state);
  ~HOMGameTransitionGridBase() override;

  void Update(float dt) override;
  void Render() override;
  bool DrawsSceneUnder() const override { return false; }
  void OnFromCompleted() override;

  vfx::VFXGrid* GetGrid() const { return grid_.get(); }

 protected:
  // The kind's grid, started over the first phase in the half's direction.
  virtual std::unique_ptr<vfx::VFXGrid> BuildGrid() = 0;
  // The room current now, into the snapshot (taken once).
  virtual void InitCache();

 private:
  TransitionSnapshot snapshot_;
  std::unique_ptr<vfx::VFXGrid> grid_;
};

// "swirl": the room turns about the centre by up to 540 degrees.
class HOMGameTransitionSwirl : public HOMGameTransitionGridBase {
 public:
  static constexpr float kAngle = 540.0f;
  using HOMGameTransitionGridBase::HOMGameTransitionGridBase;

 protected:
  std::unique_ptr<vfx::VFXGrid> BuildGrid() override;
};

// "vortex": the room turns and is drawn into the centre.
class HOMGameTransitionVortex : public HOMGameTransitionGridBase {
 public:
  using HOMGameTransitionGridBase::HOMGameTransitionGridBase;

 protected:
  std::unique_ptr<vfx::VFXGrid> BuildGrid() override;
};

}  // namespace hom
