#pragma once

#include <string>

#include "core/notify_event.h"
#include "core/vec.h"

namespace cutscene {

// A playable cutscene entry loaded from a Lua file of "cutscenes/" (a layered video, a particle
// cutscene, a snow effect or a particle emitter) with its own clock. Hosts get entries from the
// entry manager, tick and draw them every frame, and hand them back; they never delete one. This
// much is what hosts use; the kinds fill it in. Main thread only.
class VFXEntry {
 public:
  // The entry asks its host to run actions; flagged actions are meant for the host's scene.
  using ActionCallback = void (*)(VFXEntry* entry, const std::string& actions, bool flagged, void* userData);

  VFXEntry() = default;
  virtual ~VFXEntry() = default;
  VFXEntry(const VFXEntry&) = delete;
  VFXEntry& operator=(const VFXEntry&) = delete;

  // Reads the entry from its file; false when the file is missing or broken.
  virtual bool Load(const std::string& path) = 0;
  // Advances the entry's clock and content; force advances it while paused.
  virtual void Tick(float dt, bool force) = 0;
  // Draws the entry with its positions mapped as (position - origin) × scale.
  virtual void Render(const Vec2& origin, float scale) = 0;
  // Back to time 0 with its sounds stopped.
  virtual void Restart() = 0;
  // The rectangle its content covers, in its own coordinates.
  virtual void GetBounds(Vec2* min, Vec2* max) const = 0;
  // The kind's registration key ("video", "PartCutscene", "SnowVFX", "P2DVFX").
  virtual std::string GetTypeKey() const = 0;

  // Moves the clock; the kinds bring their content to that time on their next tick.
  virtual void SetTime(float seconds) { time_ = seconds; }
  // Silences what the entry plays; an entry without sound has nothing to stop.
  virtual void StopAudio() {}
  // Whether one of its objects lies under the point: every object with allObjects, else only the
  // clickable ones. An entry without objects is never hit.
  virtual bool HitTest(const Vec2& /*point*/, bool /*allObjects*/) const { return false; }
  // Places each object for the coming draw at (position - offset) × scale.
  virtual void UpdateLayout(const Vec2& /*offset*/, float /*scale*/) {}
  // The developer's overlay of the entry's objects.
  virtual void RenderDebug(const Vec2& /*offset*/, float /*scale*/) {}

  // The path the entry was loaded from.
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  float GetTime() const { return time_; }
  // The duration of one frame in seconds; 0 for an entry without frames.
  float GetFrameTime() const { return frameTime_; }
  int GetFrameCount() const { return frameCount_; }
  // The frame the clock has reached, ceil(time ÷ frame time); 0 for an entry without frames.
  int GetCurrentFrame() const;

  // Hosts receive the entry's action requests through this callback; null stops them.
  void SetActionCallback(ActionCallback callback, void* userData) {
    actionCallback_ = callback;
    actionUserData_ = userData;
  }

  // The entry may be skipped by the player; hosts set both directly, and a kind that plays to
  // an end consumes the request by jumping there.
  bool canSkip = false;
  bool skipRequested = false;
  // Plays again from the start when it reaches its end.
  bool loop = false;
  // Holds still; only a forced tick moves it.
  bool paused = false;
  // Composes its objects through an image cache, so that any tick may change the picture.
  bool usesImageCache = false;
  // The tint the entry draws with.
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

  // Raised with the entry when it reaches its end.
  num::NotifyEvent<VFXEntry> Ended;

 protected:
  void SetFrames(int count, float frameTime) {
    frameCount_ = count;
    frameTime_ = frameTime;
  }
  // Hands an action request to the host; nothing without a callback.
  void RequestActions(const std::string& actions, bool flagged);

  float time_ = 0.0f;

 private:
  std::string name_;
  int frameCount_ = 0;
  float frameTime_ = 0.0f;
  ActionCallback actionCallback_ = nullptr;
  void* actionUserData_ = nullptr;
};

}  // namespace cutscene
