#pragma once

#include <memory>
#include <string>

#include "hom/transitions/hom_room_transition.h"

namespace vfx {
class VFXVertGrid;
enum class GridDirection;
}

namespace hom {

// The grid kinds: each half captures the room current at its first update and draws it through
// the effects library's vertex grid of 30 × 30 cells, darkening to black as its progress rises.
// The outgoing half distorts the old room away into black over both its phases; the incoming
// half runs reversed, bringing the new room back out of black.
class HOMGameTransitionGridBase : public HOMRoomTransition {
 public:
  static constexpr int kCells = 30;

  HOMGameTransitionGridBase(const TransitionInfo& record, const std::string& roomName, HOMGameState* state);
  ~HOMGameTransitionGridBase() override;

  void Update(float dt) override;
  void Render() override;
  bool DrawsSceneUnder() const override { return false; }
  void OnFromCompleted() override;

  vfx::VFXVertGrid* GetGrid() const { return grid_.get(); }

 protected:
  // The kind's grid, started over the first phase in the half's direction.
  virtual std::unique_ptr<vfx::VFXVertGrid> BuildGrid() = 0;
  // The room current now, into the snapshot (taken once).
  virtual void InitCache();
  // Forward for the outgoing half, reversed for the incoming one.
  vfx::GridDirection Direction() const;

 private:
  TransitionSnapshot snapshot_;
  std::unique_ptr<vfx::VFXVertGrid> grid_;
};

// "swirl": the room turns about the centre by up to 540 degrees.
class HOMGameTransitionSwirl : public HOMGameTransitionGridBase {
 public:
  static constexpr float kAngle = 540.0f;
  using HOMGameTransitionGridBase::HOMGameTransitionGridBase;

 protected:
  std::unique_ptr<vfx::VFXVertGrid> BuildGrid() override;
};

// "vortex": the room is sucked into a ring about the centre, with the grid's own defaults.
class HOMGameTransitionVortex : public HOMGameTransitionGridBase {
 public:
  using HOMGameTransitionGridBase::HOMGameTransitionGridBase;

 protected:
  std::unique_ptr<vfx::VFXVertGrid> BuildGrid() override;
};

}  // namespace hom
