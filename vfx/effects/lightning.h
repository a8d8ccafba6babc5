#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/effects/sfx_set.h"

namespace vfx {

// Electric bolts between two points: each bolt is a jagged line made by recursive midpoint
// displacement with random side branches, drawn as textured strips of "effects/lightning.png".
// A bolt waits its delay, shows while its hold fades it out, strikes again with a new shape until
// it has struck `strikes` times, then goes. Owners tune the public fields directly. Positions are
// normalised screen units. Main thread only.
class Lightning : public SFXSet {
 public:
  static constexpr const char* kDefaultImage = "effects/lightning.png";

  // Told of every strike of a notifying bolt: its ends, the strikes done (1, 2, …) and the data
  // given with Strike.
  using StrikeCallback = void (*)(const Vec2& from, const Vec2& to, int strikesDone, void* userData);

  struct SEGMENT {
    Vec2 from;
    Vec2 to;
    Vec2 normal;  // of unit length; zero for a segment without length
    float intensity = 1.0f;
    float amplitude = 0.0f;
  };
  struct BRANCH {
    Vec2 from;
    Vec2 to;
    float amplitude = 0.0f;
    float intensity = 1.0f;
    int depth = 0;
  };
  struct BOLT {
    std::deque<BRANCH> pendingBranches;
    std::vector<SEGMENT> segments;
    math::Counter delay;  // hidden until it has run out
    math::Counter hold;   // shown, fading out, while it runs
    int strikesTotal = 0;
    int strikesDone = 0;
    bool notify = true;
    Vec2 from;
    Vec2 to;
    StrikeCallback callback = nullptr;
    void* userData = nullptr;
  };

  // Loads the sprite; the owner value is kept for the owner.
  explicit Lightning(uint32_t owner);
  ~Lightning() override;

  // A bolt between the points, shaped at once and kept by the lightning; answers it.
  BOLT* AddBolt(const Vec2& from, const Vec2& to);
  // Two bolts between the points: the first shows at once and alone tells the callback of its
  // strikes, the second shows half a strike time later with another shape. Answers the second.
  BOLT* Strike(const Vec2& from, const Vec2& to, StrikeCallback callback, void* userData);

  // Every shown bolt as strips fading with its hold, jittered by the lighting generator; nothing
  // without bolts or without an image.
  void Render(const Vec2& origin, float scale) override;
  // Strikes due are told, then every bolt's counters run; a bolt done with its last strike goes.
  void Update(float dt) override;

  // The subdivision depth of a segment of the length: 3 below 0.1, 4 below 0.2, 5 below 0.4,
  // else 6.
  static int DepthFor(float length);
  // Whether some bolt is past its delay, that is on screen.
  bool HasVisibleBolts() const;
  const std::vector<std::unique_ptr<BOLT>>& GetBolts() const { return bolts_; }

  ui::UISprite sprite;
  float mainAmplitude = 0.14f;    // side displacement of the first subdivision, × the length
  float amplitudeDecay = 0.3f;    // each subdivision level multiplies the amplitude by it
  int branchChance = 30;          // percent per subdivision
  float branchSpread = 0.2f;
  float branchIntensity = 0.3f;   // a branch's brightness relative to its parent
  float branchLength = 0.55f;
  float strikeTime = 0.1f;        // seconds each strike shows
  int strikes = 3;
  int recursions = 5;             // kept from the effect file; the depth follows the length
  float width = 1.0f;             // half the thickness, in pixels
  Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};

 private:
  // A new shape: the main line, then every branch it queued (branches queue branches too).
  void Shape(BOLT& bolt) const;
  void BuildBolt(BOLT& bolt, const Vec2& from, const Vec2& to, float amplitude, int depth, float intensity) const;
  // Adds the bolt's strips to the batch, drawing it whenever the next would not fit.
  void AddStrips(const BOLT& bolt, const Vec2& jitter, const Vec2& origin, float scale, int* count) const;
  void Flush(int count) const;

  std::vector<std::unique_ptr<BOLT>> bolts_;
};

}  // namespace vfx
