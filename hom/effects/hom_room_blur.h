#pragma once

#include "hom/effects/hom_room_fx.h"
#include "vfx/effects/vfx_blur.h"

namespace hom {

// The room effect "blur[look]": a blurred copy of the room's items fading in over the room. The
// look's first character chooses it: "1" a 3 × 3 kernel, "3" an eighth-size capture fading to
// 0.88, anything else a quarter-size capture with a 5 × 5 kernel fading to 0.67; with the system
// options' opaque room blur every look fades to 1, and the room then stops drawing its items.
// The room is captured once at the start and again whenever the copy was lost. Stop fades it
// out, after which it ends.
class HOMRoomBlur : public HOMRoomFX {
 public:
  static constexpr float kDefaultCaptureScale = 0.25f;
  static constexpr float kDefaultMaxAlpha = 0.67f;
  static constexpr int kDefaultKernelSize = 5;

  explicit HOMRoomBlur(HOMRoom* room) : HOMRoomFX(room) {}

  // Finished for a room without items.
  void OnStart() override;
  void Stop() override { closing_ = true; }
  void Update(float seconds) override;
  void Render(const Vec2& origin, float scale) override;
  // False once the copy is valid, no capture runs and the copy is (nearly) opaque.
  bool LetsRoomDrawItems() const override;
  bool HoldsRoomWork() const override { return true; }

  const vfx::VFXBlur& GetBlur() const { return blur_; }
  float GetAlpha() const { return alpha_; }
  float GetMaxAlpha() const { return maxAlpha_; }
  float GetCaptureScale() const { return captureScale_; }
  int GetKernelSize() const { return kernelSize_; }
  bool IsClosing() const { return closing_; }

 private:
  void Capture();

  vfx::VFXBlur blur_;
  Vec2 boundsPosition_;
  Vec2 boundsSize_;
  float captureScale_ = kDefaultCaptureScale;
  float alpha_ = 0.0f;
  float maxAlpha_ = kDefaultMaxAlpha;
  int kernelSize_ = kDefaultKernelSize;
  bool closing_ = false;
};

}  // namespace hom
