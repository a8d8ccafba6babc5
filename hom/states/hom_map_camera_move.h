#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/math_counter.h"
#include "core/named_set.h"
#include "core/vec.h"

class HOMGameState;

namespace hom {

class HOMRoom;

// A glide of the map room's view from one centre and zoom to another in a fixed short time,
// calling back once on arrival. The camera is the owner's current room (its scroll position is
// the top-left of the view, its zoom the view's zoom); with no room a move does nothing. The
// map state owns one, zooming out from the player's area on opening and into an area before
// entering it, and refuses input while it runs. Main thread only.
//
// Life cycle: not running (timer below 0) → Start: Begin places the view at the start →
// each Update: Step with the progress → the update that runs the timer out: Finish places the
// view exactly on the target, the move stops, then the end callback runs.
class HOMMapCameraMove {
 public:
  static constexpr float kDuration = 0.33f;
  // Zooms below this are taken as 1.
  static constexpr float kMinZoom = 0.000001f;

  // Called once on arrival with the owner and the user pointer given to Start.
  using EndCallback = void (*)(HOMGameState* owner, const void* userData);

  // The owner is not owned and outlives the move.
  explicit HOMMapCameraMove(HOMGameState* owner) : owner_(owner) {}
  virtual ~HOMMapCameraMove() = default;
  HOMMapCameraMove(const HOMMapCameraMove&) = delete;
  HOMMapCameraMove& operator=(const HOMMapCameraMove&) = delete;

  // Starts towards the target centre at the end zoom, from the given centre and zoom, else from
  // the current view. Nothing without a room.
  void Start(const Vec2& targetCentre, float endZoom, EndCallback callback, const void* userData,
             std::optional<Vec2> startCentre = std::nullopt, std::optional<float> startZoom = std::nullopt);
  // Advances a running move; nothing without a room or while not running.
  void Update(float dt);
  bool IsRunning() const { return !timer_.IsDone(); }

  HOMGameState* GetOwner() const { return owner_; }
  const Vec2& GetStartCentre() const { return startCentre_; }
  const Vec2& GetTargetCentre() const { return targetCentre_; }
  float GetStartZoom() const { return startZoom_; }
  float GetEndZoom() const { return endZoom_; }

 protected:
  // The view at the start; at the progress t (0..1); exactly on the target.
  virtual void Begin(HOMRoom& room) = 0;
  virtual void Step(HOMRoom& room, float dt, float t) = 0;
  virtual void Finish(HOMRoom& room) = 0;

 private:
  HOMRoom* GetRoom() const;

  HOMGameState* owner_;
  math::Counter timer_{kDuration, -1.0f};
  Vec2 startCentre_;
  Vec2 targetCentre_;
  float startZoom_ = 1.0f;
  float endZoom_ = 1.0f;
  EndCallback callback_ = nullptr;
  const void* userData_ = nullptr;
};

// The framework's move: centre and zoom both change linearly with the progress.
class HOMMapLinearCameraMove : public HOMMapCameraMove {
 public:
  using HOMMapCameraMove::HOMMapCameraMove;

 protected:
  void Begin(HOMRoom& room) override;
  void Step(HOMRoom& room, float dt, float t) override;
  void Finish(HOMRoom& room) override;
};

// The kinds of camera move by name (case ignored), so that a game can add its own. Built on
// first use with "default" and "zoom" (both the linear move); the system options' shutdown
// puts it back to those two. Main thread only.
class HOMMapCameraMoveFactory {
 public:
  using Creator = std::function<std::unique_ptr<HOMMapCameraMove>(HOMGameState* owner)>;
  enum class Replace { kNo, kYes };

  static constexpr const char* kDefaultKind = "default";

  static HOMMapCameraMoveFactory& Instance();

  HOMMapCameraMoveFactory();

  // An empty name does nothing; a taken name gets the new creator only with replace.
  void Register(const std::string& name, Creator creator, Replace replace);
  // A new move of the kind, or null for a kind not registered.
  std::unique_ptr<HOMMapCameraMove> Create(const std::string& kind, HOMGameState* owner) const;
  // The kind, else the default kind.
  std::unique_ptr<HOMMapCameraMove> CreateOrDefault(const std::string& kind, HOMGameState* owner) const;
  // Back to the built-in kinds alone.
  void Reset();

 private:
  struct Entry {
    Creator create;
  };
  void RegisterBuiltInKinds();

  num::NamedSet<Entry> creators_;
};

}  // namespace hom
