#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/param_set.h"
#include "core/vec.h"
#include "hom/popups/hom_overlay_effect.h"
#include "ui/ui_object_edge.h"
#include "ui/ui_sprite.h"
#include "ui/widget_ref.h"

class ImageCache;

namespace part2d {
class Part2DSystem;
}

namespace vfx {
class VFXBlur;
}

namespace hom {

class HOMOverlay;

// The background effect an overlay draws behind its panel: made by name for that overlay (which
// it does not own) with the text inside the name's brackets as its parameters. The overlay
// starts it, updates it every frame, ends it when it closes and deletes it once finished.
// Main thread only.
class HOMBackgroundEffect : public HOMOverlayEffect {
 public:
  explicit HOMBackgroundEffect(HOMOverlay* overlay) : overlay_(overlay) {}

  virtual void OnStart() = 0;
  // Finished at once.
  void End() override { finished_ = true; }
  void Update(float /*dt*/) override {}
  // False: covers the whole screen.
  virtual bool IsFullScreen() const { return false; }
  // True: the scene behind it still shows.
  bool IsSeeThrough() const override { return true; }
  bool IsReady() const override { return true; }
  bool IsFinished() const override { return finished_; }

  const std::string& GetParameters() const { return parameters_; }
  void SetParameters(const std::string& parameters) { parameters_ = parameters; }

 protected:
  HOMOverlay* GetOverlay() const { return overlay_; }
  void Finish() { finished_ = true; }

 private:
  HOMOverlay* overlay_;
  std::string parameters_;
  bool finished_ = false;
};

// The registry of background effects: from a name (letter case ignored) to its creator and, for
// the effects that need render targets, the creator used instead on a renderer without them.
// Built with the eleven effect names on first use; the mini-game library installs Make as the
// overlays' effect maker. Main thread only.
class HOMBackgroundEffectFactory {
 public:
  using Creator = std::unique_ptr<HOMBackgroundEffect> (*)(HOMOverlay* overlay);

  static HOMBackgroundEffectFactory& Instance();
  // The registry's Create followed by the effect's OnStart: the overlays' effect maker.
  static std::unique_ptr<HOMOverlayEffect> Make(const std::string& text, HOMOverlay* overlay);

  // Ignored when the name is registered already.
  void Register(const std::string& name, Creator creator, Creator fallback);
  // The effect "name" or "name[parameters]" names, not started; null, silently, for an empty
  // text or an unknown name.
  std::unique_ptr<HOMBackgroundEffect> Create(const std::string& text, HOMOverlay* overlay) const;

 private:
  HOMBackgroundEffectFactory();

  struct Entry {
    Creator creator;
    Creator fallback;
  };
  num::NamedSet<Entry> entries_;
};

// A drop shadow picture framing the overlay's rectangle: 0.025 beyond it at the left and top,
// 0.075 at the right and bottom. The picture is the parameter text, "ui_img/dropshadow.png"
// without one.
class HOMBackgroundShadow : public HOMBackgroundEffect {
 public:
  using HOMBackgroundEffect::HOMBackgroundEffect;
  static constexpr const char* kDefaultPicture = "ui_img/dropshadow.png";

  void OnStart() override;
  // Nothing when the picture did not load.
  void Render(const Vec2& origin, float scale) override;

 private:
  ui::UISprite sprite_;
};

// A copy of the scene taken once, on the first update with a game state, and shown in place of
// it from then on. Draws nothing when no render target was had.
class HOMBackgroundCache : public HOMBackgroundEffect {
 public:
  using HOMBackgroundEffect::HOMBackgroundEffect;
  ~HOMBackgroundCache() override;

  void OnStart() override;
  // Releases the picture; finished at once.
  void End() override;
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  bool IsFullScreen() const override { return true; }
  bool IsSeeThrough() const override { return !captured_; }
  bool DrawsDuringAnimation() const override { return captured_; }

  bool IsCaptured() const { return captured_; }

 private:
  void ReleaseCache();

  ImageCache* cache_ = nullptr;  // the pool's, until released
  bool captured_ = false;
};

// A black quad coming in to its target opacity at 1.0 a second, and going out three times as
// fast once ended; finished when gone.
class HOMBackgroundFade : public HOMBackgroundEffect {
 public:
  static constexpr float kSpeed = 1.0f;
  static constexpr float kOutFactor = 3.0f;

  HOMBackgroundFade(HOMOverlay* overlay, float target) : HOMBackgroundEffect(overlay), target_(target) {}

  void OnStart() override;
  // Starts going out.
  void End() override { fadingIn_ = false; }
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  bool IsFullScreen() const override { return true; }
  // Until it is (nearly) opaque.
  bool IsSeeThrough() const override { return opacity_ < 0.99f; }
  bool DrawsDuringAnimation() const override { return true; }
  // At its target.
  bool IsReady() const override;

  float GetOpacity() const { return opacity_; }
  float GetTarget() const { return target_; }

 private:
  float opacity_ = 0.0f;
  float target_;
  bool fadingIn_ = true;
};

// A blurred, tinted copy of the scene, taken on the second update after the start and shown in
// place of it. Only the newest live blur works: it starts at the opacity of the ones it covers,
// which neither update nor draw until it is gone.
class HOMBackgroundBlur : public HOMBackgroundEffect {
 public:
  struct Settings {
    float scale;
    float maximumOpacity;
    int passes;
    float red;  // the tint
    float green;
    float blue;
  };
  static constexpr float kInSpeed = 2.0f;
  static constexpr float kOutSpeed = 3.0f;

  HOMBackgroundBlur(HOMOverlay* overlay, const Settings& settings);
  // Leaves the live list; the newest remaining blur works again.
  ~HOMBackgroundBlur() override;

  void OnStart() override { justStarted_ = true; }
  // Finished at once when another blur lives, nothing shows or no blur was made; else goes out.
  void End() override;
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  bool IsFullScreen() const override { return true; }
  bool IsSeeThrough() const override;
  bool DrawsDuringAnimation() const override { return true; }
  bool IsReady() const override { return opacity_ > maximumOpacity_ - 0.00001f; }

  float GetOpacity() const { return opacity_; }
  float GetMaximumOpacity() const { return maximumOpacity_; }
  bool IsSuppressed() const { return suppressed_; }
  vfx::VFXBlur* GetBlur() const { return blur_.get(); }
  // The live blurs, oldest first; the run reset empties it.
  static const std::vector<HOMBackgroundBlur*>& LiveBlurs();
  static void ResetLiveBlurs();

 private:
  void MakeBlur();
  // Draws the scene into the blur; without force only when the backup cannot bring it back.
  void Capture(bool force);

  std::unique_ptr<vfx::VFXBlur> blur_;
  Settings settings_;
  float opacity_ = 0.0f;
  float maximumOpacity_;
  bool fadingOut_ = false;
  bool suppressed_ = false;
  bool justStarted_ = false;
};

// One burst of particles born on the outline of a widget: every group of the particle file
// gets its full pool ("MaxC") once, at random points of the widget's radial edge jittered by
// "width" pixels. Finished when the last particle has died. Parameters: "widget", "part2d"
// (the ".p2d" file, taken from and given back to the particle cache) and "width". While the
// widget or a parent is hidden it neither emits nor advances.
class HOMBackgroundPart2DShadow : public HOMBackgroundEffect {
 public:
  using HOMBackgroundEffect::HOMBackgroundEffect;
  // Gives the system back to the cache.
  ~HOMBackgroundPart2DShadow() override;

  void OnStart() override;
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;

  part2d::Part2DSystem* GetSystem() const { return system_.get(); }
  const ui::UIObjectEdge& GetEdge() const { return edge_; }

 private:
  void SpawnAlongEdge();

  std::unique_ptr<part2d::Part2DSystem> system_;
  ui::UIObjectEdge edge_;
  ui::WidgetRef widget_;
  num::ParamSet parameters_;
  bool spawned_ = false;
};

}  // namespace hom
