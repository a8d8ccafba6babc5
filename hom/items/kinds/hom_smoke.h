#pragma once

#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "vfx/effects/smoke.h"

namespace hom {

class HOMItemFactory;

// One state of a smoke file's "States": how the puffs look while the state shows. Kept only
// when valid (see IsValid).
struct HOMSmokeState {
  std::string Name;
  std::string TextureSet;
  int SetC = 1;
  int RebirthC = 3;
  int XFadeBirthC = 3;
  float GenTime = 1.0f;
  float FadeMin = 2.0f;
  float FadeMax = 4.0f;
  float RotSpeed = 30.0f;
  Vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
  Vec2 MinSpeed{-0.05f, 0.0f};
  Vec2 MaxSpeed{0.05f, 0.0f};
  bool IsRotating = false;
  bool SpawnRotated = false;
  bool RandomBirthPos = false;

  // A name and a texture set, at least one variant and a cycle range of 0 < FadeMin ≤ FadeMax.
  bool IsValid() const;
};

// The puffs of one state. Its state gives every puff its colour, drift, cycle times and spin.
// Once faded out (toward the state that replaces it, or toward transparent black) it spawns no
// more, its puffs spend only a few more images and their colour moves to the new state's over
// the fade time; it is never faded in again. Main thread only.
class HOMSmokeGenerator : public vfx::SmokeGenerator {
 public:
  // The state must outlive the generator.
  explicit HOMSmokeGenerator(const HOMSmokeState& state);

  // The fade, then the base update.
  void Update(float dt) override;
  // Fades out toward the next state, or toward transparent black without one.
  void FadeOut(const HOMSmokeState* next);

  const HOMSmokeState& GetState() const { return state_; }
  bool IsFadingOut() const { return fadingOut_; }
  // Faded out with every puff gone: nothing of it shows any more.
  bool IsSpent() const { return fadingOut_ && !HasPuffs(); }
  const math::Counter& GetFadeTimer() const { return fadeTimer_; }
  const Vec4& GetFadeColour() const { return fadeColour_; }

 protected:
  std::unique_ptr<vfx::Smoke> CreateSmoke() override;

 private:
  const HOMSmokeState& state_;
  math::Counter fadeTimer_{0.0f, -1.0f};
  Vec4 fadeColour_;
  Vec2 minDrift_;
  Vec2 maxDrift_;
  bool fadingOut_ = false;
};

// A smoke file's states and the generators that show them: the current one and, during a
// cross-fade, the next one. A request made during a cross-fade waits until it ends; only the
// last such request is kept. Main thread only.
class HOMSmokeController {
 public:
  static constexpr float kPreRunStep = 0.1f;

  HOMSmokeController();
  ~HOMSmokeController();
  HOMSmokeController(const HOMSmokeController&) = delete;
  HOMSmokeController& operator=(const HOMSmokeController&) = delete;

  // Reads the file's "Smoke" table, keeps its valid states (each problem logged) and switches to
  // its default state.
  void Load(const std::string& file);
  // Cross-fades to the named state (case ignored); an unknown name lets the smoke die out.
  void SetState(const std::string& name);
  // Simulates the seconds in steps of kPreRunStep, the count truncated.
  void PreRun(float seconds);
  // Both generators; a finished cross-fade hands over to the next generator and takes up the
  // request that waited.
  void Update(float dt);
  void SetPosition(const Vec2& position);
  void SetSpread(const Vec2& spread);

  HOMSmokeGenerator* GetCurrent() const { return current_.get(); }
  HOMSmokeGenerator* GetNext() const { return next_.get(); }
  bool HasPendingState() const { return pending_; }
  const std::string& GetPendingState() const { return pendingState_; }
  const std::string& GetDefaultState() const { return defaultState_; }
  float GetStartTime() const { return startTime_; }
  const num::NamedSet<HOMSmokeState>& GetStates() const { return states_; }

 private:
  std::unique_ptr<HOMSmokeGenerator> MakeGenerator(const HOMSmokeState& state) const;

  // Declared first so that it goes last: the generators refer to its states.
  num::NamedSet<HOMSmokeState> states_;
  std::unique_ptr<HOMSmokeGenerator> current_;
  std::unique_ptr<HOMSmokeGenerator> next_;
  Vec2 position_;
  Vec2 spread_;
  std::string pendingState_;
  bool pending_ = false;
  std::string defaultState_;
  float startTime_ = 0.0f;
};

// Item kind "smoke": smoke, mist or steam from the smoke file "effects/<name>.lua". The first
// image it is given names the file; each later one names the state to cross-fade to. Record
// properties: "ClickThru" (never hit), "Persistent" (stays visible after its smoke died out, as
// long as it is active), "PreTick" (seconds of smoke simulated the first time the item updates
// visible and active after a new image). Once its smoke has died out it hides itself; a new
// image shows it again. Main thread only.
class HOMSmoke : public HOMItem {
 public:
  static constexpr const char* kKind = "smoke";

  explicit HOMSmoke(HOMRoom* room);
  ~HOMSmoke() override;

  // The base Init, the record's flags, then (unless light loading) SetImage with the params
  // text, else the image, else the name.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // Never for click-through items, nor while nothing of the smoke shows.
  bool HitTest(const Vec2& point) override;
  // Loads the smoke file on the first call, switches state on the later ones.
  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return kKind; }
  // The controller.
  void* GetEffectObject() override { return controller_.get(); }
  // Drops the smoke file and its generators; the next image loads the file again.
  void Reset();

  HOMSmokeController* GetController() const { return controller_.get(); }
  bool IsClickThrough() const { return clickThrough_; }
  bool IsPersistent() const { return persistent_; }

 private:
  // The current generator shows nothing any more, or there is none.
  bool IsSmokeGone() const;
  // The record's "PreTick" seconds, simulated once after a new image.
  void PreTick();

  std::unique_ptr<HOMSmokeController> controller_;
  bool preRunPending_ = false;
  bool waitingForSmoke_ = false;
  bool clickThrough_ = false;
  bool persistent_ = false;
};

// Registers the "smoke" kind with the factory.
void RegisterSmokeItemKind(HOMItemFactory& factory);

}  // namespace hom
