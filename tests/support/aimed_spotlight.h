#pragma once

#include <memory>
#include <vector>

#include "core/vec.h"
#include "hom/tutorial/hom_tutorial.h"
#include "hom/tutorial/hom_tutorial_fx_base.h"
#include "tutorial/tutorial_data.h"

// A spotlight noting where it is pointed.
class AimedSpotlight : public hom::HOMTutorialFXBase {
 public:
  void Init() override {}
  void Reset() override {}
  void Update(float) override {}
  void Render(const Vec2&, float) override {}
  bool IsShowing() const override { return false; }
  void Focus(const Vec2& centre, float radius, Zoom zoom) override { aims.push_back(Aim{centre, radius, zoom}); }
  void FadeOut() override {}

  struct Aim {
    Vec2 centre;
    float radius;
    Zoom zoom;
  };
  std::vector<Aim> aims;
};

// A tutorial over the steps given, without a game state, whose spotlight is an aimed one.
class AimedTutorial : public hom::HOMTutorial {
 public:
  explicit AimedTutorial(const tutorial::TutorialData& data) : HOMTutorial(nullptr, data) {}
  std::unique_ptr<hom::HOMTutorialFXBase> CreateEffect() override { return std::make_unique<AimedSpotlight>(); }
  AimedSpotlight& Spotlight() const { return *static_cast<AimedSpotlight*>(GetEffect()); }
};
