#pragma once

#include <memory>

#include "hom/effects/hom_effect_particles.h"

namespace hom {

class HOMItemObjectEdge;

// "edge_part", "edge_trigger": particles born at random points along an outline: the owner
// item's shape while it is still a live item, else the owner widget's, else the effect's
// rectangle. The params give the outline as name[value] items separated by ",", ";" or "|":
// "granularity" (pixels, 4 for an item and 2 otherwise), "offset" (0), "interpolate" (non-zero,
// the default, for midpoints) and "type" ("line", the default, "edge", "radial", "radial_rev",
// "outline"). The trigger bursts once and ends with its last particle; the other emits until its
// remaining time falls to the longest particle life.
class HOMEdgeEffect : public HOMParticleEffect {
 public:
  HOMEdgeEffect(const EffectInfo* record, Trigger trigger);
  ~HOMEdgeEffect() override;

  void Start() override;
  // The particles live out: only the emission ends.
  void Kill() override { HOMEffect::Kill(); }
  bool IsEndless() const override { return trigger_ == kBursts; }
  void Update(float deltaTime) override;

  const HOMItemObjectEdge& GetEdge() const { return *edge_; }

 private:
  void BuildEdge();

  std::unique_ptr<HOMItemObjectEdge> edge_;
  Trigger trigger_;
};

}  // namespace hom
