#pragma once

#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/named_set.h"
#include "core/vec.h"

class ImageCache;

namespace hom {

class HOMMinigameBase;
class HOMOverlay;

// The mini-game a mini-game overlay's holder shows; null, logged as a WARNING, for another kind of
// overlay or a holder without a game.
HOMMinigameBase* GetOverlayMinigame(HOMOverlay* overlay);

// The image cache a picture of the screen, or of part of it, is captured in: each side the
// smallest power of two 2^k (k from 1 to 31) not below the picture's pixels, 0 when none fits;
// the picture ends at uvEnd of the cache (pixels over cache size, before the cache's UV mapping).
struct OverlayCaptureSize {
  int width = 0;
  int height = 0;
  Vec2 uvEnd{0.0f, 0.0f};
};
// For a picture of that part of the screen (1, 1 is the whole screen) at the renderer's screen
// size; all zero without a renderer.
OverlayCaptureSize GetOverlayCaptureSize(const Vec2& screenPart);

// An opening or closing animation of an overlay, made by name for the overlay (the bracketed
// part of the name is its parameter text). The overlay calls Start, then Update(0), then
// Update(dt) every frame, and deletes the animation once its remaining time is below 0; while
// the animation exists and is not capturing, the animation draws the overlay. A failed Start sets
// the remaining time to -1, so that the first Update finishes it. Main thread only.
class HOMMinigameOverlayAnim {
 public:
  // Neither is owned; the overlay outlives its animation.
  HOMMinigameOverlayAnim(HOMOverlay* overlay, const std::string& parameters);
  virtual ~HOMMinigameOverlayAnim() = default;
  HOMMinigameOverlayAnim(const HOMMinigameOverlayAnim&) = delete;
  HOMMinigameOverlayAnim& operator=(const HOMMinigameOverlayAnim&) = delete;

  virtual void Start() = 0;
  // Called by Tick once the timer has run out.
  virtual void Finish() = 0;
  // Tick by default. True while the animation runs on (its time has not run out).
  virtual bool Update(float dt) {
    Tick(dt);
    return IsRunning();
  }
  virtual void Render(const Vec2& origin, float scale) = 0;
  // How much faster time runs while the overlay asks for speed.
  virtual float GetFastFactor() const { return 3.0f; }
  // The name of a companion effect; none.
  virtual std::string GetEffectName() const { return std::string(); }

  // Advances the timer (GetFastFactor times faster while fast) and finishes once it ran out.
  void Tick(float dt);
  // "name[value]|name|…": each part with a name goes to the property registry.
  void ParseProperties(const std::string& text);

  HOMOverlay* GetOverlay() const { return overlay_; }
  const std::string& GetParameters() const { return parameters_; }
  math::Counter& GetTimer() { return timer_; }
  const math::Counter& GetTimer() const { return timer_; }
  // Its remaining time has not dropped below zero.
  bool IsRunning() const { return timer_.remaining >= 0.0f; }
  bool IsCapturing() const { return capturing_; }
  // The speed-up flag: the overlay sets it when the player skips the animation.
  void SetFast(bool fast) { fast_ = fast; }
  bool IsFast() const { return fast_; }

 protected:
  void SetCapturing(bool capturing) { capturing_ = capturing; }
  // Drops the animation: the overlay's next update finishes it.
  void Abandon() { timer_.remaining = -1.0f; }

 private:
  HOMOverlay* overlay_;
  std::string parameters_;
  math::Counter timer_{0.5f};
  bool capturing_ = false;
  bool fast_ = false;
};

// The property names of the overlay animations' parameter texts, letter case ignored; a name keeps
// the first handler it was given. Built on first use; the system options' start-up fills it
// (RegisterAll) and their shutdown empties it. Main thread only.
class HOMOverlayAnimProperties {
 public:
  // (animation, value text, user data).
  using Handler = void (*)(HOMMinigameOverlayAnim* animation, const std::string& value, void* userData);

  static HOMOverlayAnimProperties& Instance();
  // The properties of the mini-game overlay animations, in their order.
  static void RegisterAll();

  // False, keeping the first, when the name has a handler.
  bool Register(const std::string& name, Handler handler, void* userData);
  // Runs the name's handler; a name without one is logged.
  void Apply(HOMMinigameOverlayAnim* animation, const std::string& name, const std::string& value) const;
  void Reset() { records_.Clear(); }

 private:
  struct Record {
    Handler handler;
    void* userData;
  };
  num::NamedSet<Record> records_;
};

// The animation of a whole mini-game opening ("gamestart") or closing ("gameend"): it draws the
// mini-game once into an image cache, and again whenever the overlay's content changes, then
// shows the picture as a quad flying between two centres while it zooms, fades and may turn.
// The overlay must be a mini-game overlay with a game. The cache comes from the renderer's pool
// and goes back to it with the animation. The closing kind closes its overlay when it ends.
class HOMOverlayGameAnim : public HOMMinigameOverlayAnim {
 public:
  enum class Direction { kOpening, kClosing };

  // The kind for a name whose key is "gamestart" or "gameend" (case ignored), with the bracketed
  // part as its parameters; null for any other name.
  static std::unique_ptr<HOMOverlayGameAnim> Create(const std::string& name, HOMOverlay* overlay);

  HOMOverlayGameAnim(HOMOverlay* overlay, const std::string& parameters, Direction direction);
  ~HOMOverlayGameAnim() override;

  void Start() override;
  void Finish() override;
  // Tick, then captures the overlay into the cache while it has no picture or its content changed.
  bool Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;

  bool IsOpening() const { return opening_; }
  ImageCache* GetCache() const { return cache_; }
  const Vec2& GetStartCentre() const { return startCentre_; }
  const Vec2& GetEndCentre() const { return endCentre_; }
  // The part of the cache the mini-game covers, in the cache's pixels over its size.
  const Vec2& GetTextureEnd() const { return textureEnd_; }

  // ---- the properties' work ----
  void DisableZoom() { zoomOn_ = false; }
  void DisableFade() { fadeOn_ = false; }
  // Opening grows from the base, closing shrinks to it; clamped to 0..1.
  void SetZoomBase(float base);
  void SetTurns(int turns) { turns_ = turns; }
  // Degrees, brought into 0..360.
  void SetBaseAngle(int degrees);
  void SetDuration(float seconds);
  // The centre the property names: the start when opening, the end when closing.
  void SetNamedCentre(const Vec2& centre);
  // Opening starts at the end centre plus the offset; closing ends at the start centre plus it.
  void MoveNamedCentre(const Vec2& offset);
  // The centre of the mini-game's screen rectangle.
  Vec2 GetOwnCentre() const { return rectPosition_ + rectSize_ * 0.5f; }

 private:
  void Capture();
  float GetAngle(float progress) const;

  ImageCache* cache_ = nullptr;
  float fadeStart_;
  float fadeEnd_;
  float zoomStart_;
  float zoomEnd_;
  Vec2 rectPosition_{0.0f, 0.0f};
  Vec2 rectSize_{1.0f, 1.0f};
  Vec2 startCentre_{0.5f, 0.5f};
  Vec2 endCentre_{0.5f, 0.5f};
  Vec2 textureStart_{0.0f, 0.0f};
  Vec2 textureEnd_{1.0f, 1.0f};
  int cacheWidth_ = 0;
  int cacheHeight_ = 0;
  int turns_ = 0;
  float baseAngle_ = 0.0f;
  bool opening_;
  bool zoomOn_ = true;
  bool fadeOn_ = true;
};

}  // namespace hom
