#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_overlayanim.h"

namespace hom {

class HOMOverlay;

// A background effect drawn behind an overlay (a fade to black, say): it comes in when made,
// goes out once told to end, and answers three questions. The effect kinds belong to the
// mini-game library, which installs their maker at start-up. Main thread only.
class HOMOverlayEffect {
 public:
  HOMOverlayEffect() = default;
  virtual ~HOMOverlayEffect() = default;
  HOMOverlayEffect(const HOMOverlayEffect&) = delete;
  HOMOverlayEffect& operator=(const HOMOverlayEffect&) = delete;

  virtual void Update(float dt) = 0;
  virtual void Render(const Vec2& origin, float scale) = 0;
  // Starts going out; finished once it has.
  virtual void End() = 0;
  // The scene behind it still shows.
  virtual bool IsSeeThrough() const = 0;
  // It has come fully in.
  virtual bool IsReady() const = 0;
  virtual bool IsFinished() const = 0;
  // Drawn while its overlay plays an opening or closing animation too.
  virtual bool DrawsDuringAnimation() const { return false; }
};

// The maker of background effects by name, made and started for that overlay (some effects read
// its rectangle or hide it while they capture the scene). Without one installed, or for a name
// it does not know, no effect is made. The run-reset path uninstalls it.
class HOMOverlayEffects {
 public:
  using Maker = std::unique_ptr<HOMOverlayEffect> (*)(const std::string& name, HOMOverlay* overlay);

  static void Install(Maker maker) { maker_ = maker; }
  // Null for an empty name.
  static std::unique_ptr<HOMOverlayEffect> Create(const std::string& name, HOMOverlay* overlay) {
    return maker_ && !name.empty() ? maker_(name, overlay) : nullptr;
  }

 private:
  inline static Maker maker_ = nullptr;
};

// The maker of an overlay's opening and closing animations by request ("name" or "name[params]"),
// made for that overlay. The transition kinds belong to the mini-game library, which installs
// their maker at start-up. Without one installed, or for a name it does not know, no animation is
// made and the overlay opens or closes at once. The run-reset path uninstalls it.
class HOMOverlayAnims {
 public:
  using Maker = std::unique_ptr<HOMMinigameOverlayAnim> (*)(const std::string& request, HOMOverlay* overlay);

  static void Install(Maker maker) { maker_ = maker; }
  // Null for an empty request.
  static std::unique_ptr<HOMMinigameOverlayAnim> Create(const std::string& request, HOMOverlay* overlay) {
    return maker_ && !request.empty() ? maker_(request, overlay) : nullptr;
  }

 private:
  inline static Maker maker_ = nullptr;
};

}  // namespace hom
