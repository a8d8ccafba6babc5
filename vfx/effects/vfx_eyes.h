#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/effects/sfx_set.h"

namespace vfx {

class VFXEyeBehavior;

// Cartoon eyes whose pupils look towards a target: per eye a back sprite (the white), a pupil
// sliding inside it and a front sprite (lids, highlights) over both. A look eases linearly from
// the pupil's present offset to the target's over the look duration, each axis limited by its
// range; the eyes are idle between looks. One eye sits at the centre, or, once eye offsets are
// added, one at centre + each offset (all sharing one look). An attached behaviour, made by name
// through VFXEyeBehaviorFactory, decides where they look. Positions are in normalised screen
// units. Main thread only.
class VFXEyes : public SFXSet {
 public:
  enum class BackMask { kNone, kBuild };
  enum class EyeBlend { kNormal, kAdditive };
  enum class LookMode { kEased, kImmediate };

  static constexpr float kDefaultLookDuration = 1.0f;

  explicit VFXEyes(uint32_t owner = 0);
  // The behaviour is told, then deleted; the sprites are released.
  ~VFXEyes() override;

  // Loads the three sprites (image files or sprite-set entries; one that fails stays empty),
  // puts the eyes at the position looking straight ahead, idle, with no eye offsets.
  void Setup(const std::string& backName, const std::string& pupilName, const std::string& frontName,
             const Vec2& position, BackMask mask, EyeBlend blend);
  // Moves the eyes and the point they look at alike, so the look does not change.
  void SetPosition(const Vec2& position);
  void AddEyeOffset(const Vec2& offset);
  // Replaces the behaviour with the one the factory makes of the text (none for an unknown name).
  void SetBehavior(const std::string& text);
  // Ignored unless above 0; idle eyes stay idle.
  void SetLookDuration(float seconds);
  // Two bounds in either order; the lower is kept at or below 0, the upper at or above.
  void SetRangeX(const Vec2& range);
  void SetRangeY(const Vec2& range);
  // Starts a look at the target (nothing new for the target looked at last); immediate puts the
  // pupils there at once and leaves the eyes idle.
  void LookAt(const Vec2& target, LookMode mode);
  // True when the point lies on the back sprite of any eye (never with an empty back sprite).
  bool HitTest(const Vec2& point);

  void Update(float dt) override;
  // Per eye: back, pupil, front, each at its native size times scale; empty sprites skipped.
  void Render(const Vec2& origin, float scale) override;

  bool IsIdle() const { return counter_.remaining < 0.0f; }
  const Vec2& GetCentre() const { return centre_; }
  const Vec2& GetLastTarget() const { return lastTarget_; }
  const Vec2& GetCurrentOffset() const { return currentOffset_; }
  const Vec2& GetTargetOffset() const { return targetOffset_; }
  const math::Counter& GetLookCounter() const { return counter_; }
  const Vec2& GetRangeX() const { return rangeX_; }
  const Vec2& GetRangeY() const { return rangeY_; }
  const std::vector<Vec2>& GetEyeOffsets() const { return eyeOffsets_; }
  VFXEyeBehavior* GetBehavior() const { return behavior_.get(); }

 private:
  // The behaviour is told before it goes.
  void DropBehavior();
  // Calls test(eye position) for the centre alone, or for the centre plus each eye offset in
  // order, until one answers true; answers whether one did.
  template <typename F>
  bool AnyEye(F test) const {
    if (eyeOffsets_.empty()) return test(centre_);
    for (const Vec2& offset : eyeOffsets_) {
      if (test(centre_ + offset)) return true;
    }
    return false;
  }
  // Draws the sprite at its native size times scale, centred on the point; nothing when empty.
  static void DrawCentred(ui::UISprite* sprite, const Vec2& point, float scale);

  std::unique_ptr<VFXEyeBehavior> behavior_;
  ui::UISprite back_;
  ui::UISprite pupil_;
  ui::UISprite front_;
  Vec2 centre_{0.0f, 0.0f};
  Vec2 lastTarget_{0.0f, 0.0f};
  Vec2 currentOffset_{0.0f, 0.0f};
  Vec2 startOffset_{0.0f, 0.0f};
  Vec2 targetOffset_{0.0f, 0.0f};
  std::vector<Vec2> eyeOffsets_;
  math::Counter counter_{kDefaultLookDuration, -1.0f};
  Vec2 rangeX_{-1.0f, 1.0f};
  Vec2 rangeY_{-1.0f, 1.0f};
};

}  // namespace vfx
