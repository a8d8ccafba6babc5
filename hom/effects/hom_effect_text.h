#pragma once

#include <memory>

#include "hom/effects/hom_effect.h"

namespace vfx {
class SimpleTextSFX;
}

namespace hom {

// The params text floating up from the rectangle's centre in the font the record's "File" names
// (a string-table key when the tables hold it), fading out over the record's "Duration", else
// a second.
class HOMTextEffect : public HOMEffect {
 public:
  explicit HOMTextEffect(const EffectInfo* record);
  ~HOMTextEffect() override;

  void Start() override;
  void Update(float deltaTime) override;
  void Render(Vec2 origin, float scale) override;

  // Null until started with a font and a text.
  const vfx::SimpleTextSFX* GetText() const { return text_.get(); }

 private:
  std::unique_ptr<vfx::SimpleTextSFX> text_;
};

}  // namespace hom
