#include "app/flow/swirl_grid.h"

#include <utility>

#include "vfx/vfx_grid.h"

namespace gameflow {

namespace {

SwirlGridMaker& InstalledMaker() {
  static SwirlGridMaker maker;
  return maker;
}

// The effects library's grid behind the transitions' interface.
class EffectsSwirlGrid : public SwirlGrid {
 public:
  EffectsSwirlGrid(int columns, int rows, float angleDegrees) : grid_(columns, rows) { grid_.SetAngle(angleDegrees); }

  void SetDuration(float seconds) override { grid_.SetDuration(seconds); }
  void SetReversed(bool on) override { grid_.SetReversed(on); }
  void Update(float dt) override { grid_.Update(dt); }
  Vec4 GetColour() const override { return grid_.GetColour(); }
  void SetColour(const Vec4& colour) override { grid_.SetColour(colour); }
  void SetTexture(ImageCache* texture, const Vec2& uvMin, const Vec2& uvMax) override {
    grid_.SetTexture(texture, uvMin, uvMax);
  }
  void Render(const Vec2& offset, float scale) override { grid_.Render(offset, scale); }

 private:
  vfx::VFXSwirlGrid grid_;
};

}  // namespace

std::unique_ptr<SwirlGrid> MakeEffectsSwirlGrid(int columns, int rows, float angleDegrees) {
  return std::make_unique<EffectsSwirlGrid>(columns, rows, angleDegrees);
}

void SetSwirlGridMaker(SwirlGridMaker maker) { InstalledMaker() = std::move(maker); }

const SwirlGridMaker& GetSwirlGridMaker() { return InstalledMaker(); }

}  // namespace gameflow
