/*
 * Adapts the effects library's swirl grid to the SwirlGrid interface and stores one replaceable
 * maker for such grids. Timing, direction and colour go straight to the wrapped grid, while the
 * texture is held back until Render. GetSwirlGridMaker returns what SetSwirlGridMaker last stored,
 * or a default-constructed maker before that.
 */
#include "app/flow/swirl_grid.h"

#include <utility>

#include "vfx/effects/vfx_vertgrid.h"

namespace gameflow {

namespace {

SwirlGridMaker& InstalledMaker() {
  // Built on first use, so a maker can be set during static initialisation of another file.
  static SwirlGridMaker maker;
  return maker;
}

// The effects library's grid behind the transitions' interface.
class EffectsSwirlGrid : public SwirlGrid {
 public:
  EffectsSwirlGrid(int columns, int rows, float angleDegrees) {
    grid_.SetGridSize(columns, rows);
    grid_.SetMaxAngle(angleDegrees);
  }

  // A fresh counter replaces the old one, so time already run is lost.
  void SetDuration(float seconds) override { grid_.GetCounter() = math::Counter(seconds); }
  void SetReversed(bool on) override {
    grid_.SetDirection(on ? vfx::GridDirection::kReverse : vfx::GridDirection::kForward);
  }
  void Update(float dt) override { grid_.Update(dt); }
  Vec4 GetColour() const override { return grid_.GetColour(); }
  void SetColour(const Vec4& colour) override { grid_.SetColour(colour); }
  void SetTexture(ImageCache* texture, const Vec2& uvMin, const Vec2& uvMax) override {
    // Only the pointer is kept; the image must still exist when Render runs.
    texture_ = texture;
    uvMin_ = uvMin;
    uvMax_ = uvMax;
  }
  // The texture is bound right before the draw, as the grid asks.
  void Render(const Vec2& offset, float scale) override {
    if (!texture_) return;
    grid_.SetImageCache(texture_, uvMin_, uvMax_);
    grid_.Render(offset, scale);
  }

 private:
  vfx::VFXSwirlGrid grid_;
  ImageCache* texture_ = nullptr;
  Vec2 uvMin_{0.0f, 0.0f};
  Vec2 uvMax_{1.0f, 1.0f};
};

}  // namespace

std::unique_ptr<SwirlGrid> MakeEffectsSwirlGrid(int columns, int rows, float angleDegrees) {
  return std::make_unique<EffectsSwirlGrid>(columns, rows, angleDegrees);
}

void SetSwirlGridMaker(SwirlGridMaker maker) { InstalledMaker() = std::move(maker); }

const SwirlGridMaker& GetSwirlGridMaker() { return InstalledMaker(); }

}  // namespace gameflow
