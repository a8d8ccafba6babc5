#pragma once

#include "core/vec.h"
#include "minigames/puzzle/puzobj_base.h"

class PuzzlePath;
class PuzzleSystem;
class PuzzleVolume;
class WriteLua;
namespace luaplus {
class LuaObject;
}

// The five kinds of puzzle piece. Each reads the pointer (normalised screen units) and the left
// button from the mouse manager in its Update and acts only while it is its system's selected
// object and no object editor is open; "held" means selected with the left button down.

// A knob turned about its position by dragging round it; released, it settles on the nearest
// multiple of its snap angle. Correct within 1 degree of its target rotation, measured the short
// way round the circle.
class PuzObjPivot : public PuzObjBase {
 public:
  static constexpr const char* kKind = "pivot";
  static constexpr float kDefaultSnapAngle = 90.0f;

  explicit PuzObjPivot(PuzzleSystem* system) : PuzObjBase(system) {}

  // The base's drawing, then from the pivot point a green stroke along the initial rotation and a
  // red one along the target rotation.
  void RenderDebug(const Vec2& origin, float scale) override;
  void Update(float dt) override;
  bool IsCorrect() const override;
  // Turns towards the target rotation.
  bool Solve() override;
  bool AcceptsVolumes() const override { return false; }
  bool HasTargetRotation() const override { return true; }
  void WriteExtra(WriteLua& writer) const override;
  // Angle and target start at the initial rotation.
  void ReadExtra(const luaplus::LuaObject& table) override;

  float GetTargetRotation() const { return targetRotation_; }
  void SetTargetRotation(float degrees) { targetRotation_ = degrees; }
  float GetInitialRotation() const { return initialRotation_; }
  void SetInitialRotation(float degrees) { initialRotation_ = degrees; }
  // Not above 0: no snapping.
  float GetSnapAngle() const { return snapAngle_; }
  void SetSnapAngle(float degrees) { snapAngle_ = degrees; }
  bool IsDragging() const { return dragging_; }

 private:
  void Snap();

  float targetRotation_ = 0.0f;
  float initialRotation_ = 0.0f;
  float snapAngle_ = kDefaultSnapAngle;
  // The pointer of the frame before the press: a drag starts once the pointer left it.
  Vec2 pressPosition_;
  Vec2 lastPointer_;
  bool dragging_ = false;
};

// A piece picked up and dropped; released near enough one of its linked volumes it glides into
// that volume's centre. Correct inside a volume linked as correct.
class PuzObjPickup : public PuzObjBase {
 public:
  static constexpr const char* kKind = "pickup";

  explicit PuzObjPickup(PuzzleSystem* system) : PuzObjBase(system) {}

  void Update(float dt) override;
  bool IsCorrect() const override { return IsInCorrectVolume(); }
  // To the centre of the first volume linked as correct; false without one.
  bool Solve() override;

  bool IsHeld() const { return held_; }

 protected:
  // Held: follows the pointer at the offset of the first held frame.
  void FollowPointer();
  void Release() { held_ = false; }

 private:
  bool held_ = false;
  Vec2 grabOffset_;
};

// A piece that runs along a path, following the pointer's nearest point of the curve (x weighs
// ten times as much as y); it may run back to the path's start once released. Never solved by
// hint or skip.
class PuzObjSlider : public PuzObjBase {
 public:
  static constexpr const char* kKind = "slider";
  static constexpr float kDefaultSpeed = 1.0f;

  explicit PuzObjSlider(PuzzleSystem* system) : PuzObjBase(system) {}

  // The base's drawing, then a red line from the curve at the slider's place to its position.
  void RenderDebug(const Vec2& origin, float scale) override;
  void Update(float dt) override;
  bool IsCorrect() const override { return IsInCorrectVolume(); }
  bool UsesPath() const override { return true; }
  // Onto the path's nearest point of the given point; null lets go of the path, in place.
  void AttachToPath(PuzzlePath* path, const Vec2& point) override;
  void OnPathRemoved(PuzzlePath* path) override;
  // "Path" only with a path.
  void WriteExtra(WriteLua& writer) const override;
  // Names the path; the slider is not placed on it.
  void ReadExtra(const luaplus::LuaObject& table) override;

  PuzzlePath* GetPath() const { return path_; }
  // 0 at the path's start, 1 at its end.
  float GetPlace() const { return place_; }
  float GetTargetPlace() const { return targetPlace_; }
  bool SnapsBackToStart() const { return snapBackToStart_; }
  void SetSnapBack(bool snapBack, float speed) {
    snapBackToStart_ = snapBack;
    snapSpeed_ = speed;
  }

 private:
  // The position at the curve's point of the place, without the visual.
  void PlaceOnPath();

  PuzzlePath* path_ = nullptr;  // not owned
  float place_ = 0.0f;
  float targetPlace_ = 0.0f;
  // Places per second.
  float speed_ = kDefaultSpeed;
  bool snapBackToStart_ = false;
  float snapSpeed_ = 0.0f;
};

// A pickup that always sits in one of its linked volumes: dropped on another volume it swaps
// places with the pieces there.
class PuzObjSwap : public PuzObjPickup {
 public:
  static constexpr const char* kKind = "swap";

  explicit PuzObjSwap(PuzzleSystem* system) : PuzObjPickup(system) {}

  void Update(float dt) override;
  // The occupants of the first volume linked as correct go to this piece's volume, and this
  // piece to theirs; false without a correct link.
  bool Solve() override;
  // The unlinked volume is no longer this piece's volume either.
  void RemoveVolume(PuzzleVolume* volume) override;
  // Becomes the volume's occupant (and leaves the former one); it glides there over the next
  // frames. Nothing for null or the current volume.
  void MoveToVolume(PuzzleVolume* volume) override;

  PuzzleVolume* GetCurrentVolume() const { return current_; }

 private:
  // The released piece takes the volume; whoever sat there goes to the piece's former volume.
  void SwapInto(PuzzleVolume* volume);

  PuzzleVolume* current_ = nullptr;  // not owned
};

// A wheel that follows the pointer round its position while held and, flicked, keeps turning at
// the speed of its last moves, slowed by its friction until it stops. Never correct.
class PuzObjSpin : public PuzObjBase {
 public:
  static constexpr const char* kKind = "spin";
  static constexpr float kDefaultFriction = 0.01f;
  static constexpr int kSampleCount = 10;

  explicit PuzObjSpin(PuzzleSystem* system) : PuzObjBase(system) {}

  void Update(float dt) override;
  bool AcceptsVolumes() const override { return false; }
  void WriteExtra(WriteLua& writer) const override;
  void ReadExtra(const luaplus::LuaObject& table) override;

  float GetFriction() const { return friction_; }
  void SetFriction(float friction) { friction_ = friction; }
  // -1, +1, or 0 before the first flick.
  float GetDirection() const { return direction_; }

 private:
  void Follow(const Vec2& pointer, float dt);
  void Coast(const Vec2& pointer, float dt);

  Vec2 lastPointer_;
  bool dragging_ = false;
  float friction_ = kDefaultFriction;
  float direction_ = 0.0f;
  bool releasePending_ = false;
  // The pointer's recent speeds, normalised screen units per second.
  float samples_[kSampleCount] = {};
  int nextSample_ = 0;
  int sampleCount_ = 0;
};

// Registers "pivot", "pickup", "slider", "swap" and "spin".
void RegisterPuzObjKinds(PuzObjFactory& factory);
