#pragma once

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/effects/hom_room_fx.h"

class ImageCache;

namespace hom {

// The room effect "shake[time=...;amp=...;speed=...]": a copy of the room, captured every frame
// into a render target sized to the items' bounds, drawn at 80 % over the room and swinging from
// its resting place towards random targets within the amplitude ("amp" pixels, 10 by default),
// for "time" seconds (3 by default). Stop fades it out first.
class HOMRoomShake : public HOMRoomFX {
 public:
  static constexpr float kMaxAlpha = 0.8f;

  explicit HOMRoomShake(HOMRoom* room) : HOMRoomFX(room) {}
  // Gives the render target back.
  ~HOMRoomShake() override;

  // Finished for a room without items.
  void OnStart() override;
  void Stop() override { closing_ = true; }
  void Update(float seconds) override;
  // Nothing while the room is being captured, so the copy never holds itself.
  void Render(const Vec2& origin, float scale) override;
  bool LetsRoomDrawItems() const override;

  float GetAlpha() const { return alpha_; }
  float GetAmplitude() const { return amplitude_; }
  const math::Counter& GetDuration() const { return duration_; }
  const math::Counter& GetSwing() const { return swing_; }
  const Vec2& GetSwingStart() const { return swingStart_; }
  const Vec2& GetSwingTarget() const { return swingTarget_; }
  ImageCache* GetTarget() const { return target_; }
  const Vec2& GetBoundsPosition() const { return boundsPosition_; }
  const Vec2& GetBoundsSize() const { return boundsSize_; }

 private:
  void NewSwing();
  void Capture();

  Vec2 boundsPosition_;
  Vec2 boundsSize_;
  float alpha_ = 0.0f;
  bool closing_ = false;
  bool rendering_ = false;
  math::Counter duration_{3.0f};
  float amplitude_ = 0.0f;
  float speed_ = 1.0f;
  math::Counter swing_{1.0f, -1.0f};
  Vec2 swingStart_{0.0f, 0.0f};
  Vec2 swingTarget_{0.0f, 0.0f};
  ImageCache* target_ = nullptr;  // the pool's
  Vec2 uvScale_{1.0f, 1.0f};
};

}  // namespace hom
