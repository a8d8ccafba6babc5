#pragma once

#include <string>
#include <vector>

#include "core/math_angle.h"
#include "core/vec.h"
#include "hom/scene_refs.h"
#include "minigames/swaps/hom_minigame_scaleswap.h"

// The balance-scale swap ("mf_scaleswap"): the scale swap with a visible beam, the room item
// named by the one list entry without "CustomData". The beam tilts towards the heavier of the two
// pans, by up to 90 degrees as one pan comes to outweigh the other many times, turning at 45
// degrees per second; while the start shuffle runs it takes each tilt at once, so that the
// shuffled balance shows from the first frame. A pan may be drawn as a room item named after its
// group: it then hangs from the beam, its top's middle where the beam's end turns it, upright,
// and the pieces lying in it go with it. The room owns the beam and the pans (held weakly). Main
// thread only.
class MF2MinigameScaleSwap : public hom::HOMMinigameScaleSwap {
 public:
  static constexpr float kTurnSpeed = 45.0f;
  static constexpr float kFullTilt = 90.0f;

  explicit MF2MinigameScaleSwap(hom::HOMRoom* room);
  ~MF2MinigameScaleSwap() override;

  std::string GetTypeName() const override { return "mf_scaleswap"; }
  // Then the beam turns towards its tilt and shows its angle.
  void Tick(float dt) override;
  // Then the beam item and the pans.
  void BuildPieces() override;
  // Then the beam's new tilt from the two pans.
  void RecomputeGroups() override;
  // The beam's entry has no "CustomData": it is no weight, and no fault.
  bool AcceptsEntriesWithoutData() override { return true; }

  hom::HOMItem* GetBeam() const { return beam_.Get(); }
  // The room item the group's pan is drawn as; null for none.
  hom::HOMItem* GetPan(const Group& group) const;
  const math::AngleTracker& GetTilt() const { return tilt_; }

 private:
  struct Pan {
    const Group* group = nullptr;
    hom::ItemRef item;
  };

  void FindBeam();
  void FindPans();
  // The beam at the tilt's angle and the pans hung from its ends.
  void ShowTilt();
  // How far the tilt moves the pan's top from where it hangs from the level beam.
  Vec2 PanShift(const hom::HOMItem& beam, const hom::HOMItem& pan) const;
  // The pieces lying in the group go with its pan: each stands where its slot lies in the level
  // pan, moved by the shift. A piece in flight is left to its move.
  void CarryPieces(const Group& group, const Vec2& shift);

  hom::ItemRef beam_;
  std::vector<Pan> pans_;
  math::AngleTracker tilt_;
};
