#pragma once

#include <memory>
#include <string>

#include "core/meta_factory.h"
#include "cutscene/vfx_entry_manager.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/scene_refs.h"
#include "vfx/effects/vfx_partgrid.h"

namespace hom {

class HOMMinigameBase;

// End delay "graphfx": plays the particle-grid set "effects/" + name + ".lua" and, when the
// parameter text names a second part ("name:sound", also split at ",", "|" and ";"), that sound
// at full volume. A looping set ends at any Skip, a set played once at Skip(true) or when every
// grid has run its pass. Main thread only.
class HOMMinigameEndDelayGraphFX : public HOMMinigameEndDelay {
 public:
  HOMMinigameEndDelayGraphFX(HOMMinigameBase& owner, std::string parameterText);

  bool HasVisual() const override { return true; }
  // Without a parameter text the delay is done at once (logged).
  void Start() override;
  void Reset() override;
  bool Skip(bool force) override;
  bool Update(float dt) override;
  void RenderOver(const Vec2& origin, float scale) override;

  const vfx::VFXGridSet& GetEffect() const { return effect_; }

 private:
  vfx::VFXGridSet effect_;
  bool skipped_ = false;
};

// End delay "video": plays the cutscene video named by the parameter text until its end or
// Skip(true). The video comes from the cutscene entry manager and goes back to it when the
// delay starts anew or is deleted. Main thread only.
class HOMMinigameEndDelayVideo : public HOMMinigameEndDelay {
 public:
  HOMMinigameEndDelayVideo(HOMMinigameBase& owner, std::string parameterText);

  bool HasVisual() const override { return true; }
  // Without a parameter text (logged) or a video that does not load, the delay is done at once.
  void Start() override;
  // Idle again; a video it holds goes back to time 0.
  void Reset() override;
  bool Skip(bool force) override;
  bool Update(float dt) override;
  void RenderOver(const Vec2& origin, float scale) override;

  // Null while it holds none.
  cutscene::VFXEntry* GetVideo() const { return video_.get(); }

 private:
  bool IsVideoAtEnd() const;

  cutscene::VFXEntryHandle video_;
  bool skipped_ = false;
};

// End delay "animobj": shows the item of the mini-game's room that the parameter text names and
// plays its animation once: a video item (type "video") until its video's end, a biped item
// (type "biped") until its animation wraps round. Other kinds of item end the delay at once.
// The item draws itself in the room. Main thread only.
class HOMMinigameEndDelayAnimObj : public HOMMinigameEndDelay {
 public:
  // Whether Animate restarts the animation or plays it on.
  enum class AnimateMode { kRestart, kPlay };

  HOMMinigameEndDelayAnimObj(HOMMinigameBase& owner, std::string parameterText);

  bool HasVisual() const override { return true; }
  // Without a parameter text, an item of that name or an item of an animated kind, the delay is
  // done at once (logged).
  void Start() override;
  void Reset() override;
  bool Skip(bool force) override;
  bool Update(float dt) override;

  // Restarts the item's animation, or plays it on by dt and notes when it has ended; false for
  // an item of no animated kind (or none).
  bool Animate(AnimateMode mode, float dt);

  HOMItem* GetItem() const { return item_.Get(); }

 private:
  ItemRef item_;
  bool skipped_ = false;
  bool ended_ = false;
};

// The end-delay kinds by name (ignoring case): "default", "graphfx", "video" and "animobj".
class HOMMinigameEndDelayFactory {
 public:
  using Creator = HOMMinigameEndDelay* (*)(HOMMinigameBase* owner, const std::string& parameterText);

  // Built on first use, destroyed at exit.
  static HOMMinigameEndDelayFactory& Instance();

  // The first creator of a key stays unless replace is set.
  void Register(Creator creator, const std::string& key, bool replace);
  // The delay a text ("kind" or "kind[parameter]") names, with its parameter text; an unknown or
  // empty kind builds "default" without parameter text. Null only while "default" is missing.
  std::unique_ptr<HOMMinigameEndDelay> Create(const std::string& text, HOMMinigameBase& owner) const;
  // Forgets every kind.
  void Reset() { kinds_.Clear(); }

 private:
  num::MetaFactory2<HOMMinigameEndDelay, HOMMinigameBase*, const std::string&> kinds_;
};

// Registers the four kinds and makes the factory the mini-games' end-delay creator.
void InstallEndDelays(HOMMinigameEndDelayFactory& factory);

}  // namespace hom
