#pragma once

#include <string>

#include "core/vec.h"

namespace cutscene {

// A playable cutscene entry loaded from a Lua file of "cutscenes/" (a layered video, a particle
// cutscene, a snow effect or a particle emitter) with its own clock. Hosts get entries from the
// entry manager, tick and draw them every frame, and hand them back; they never delete one. This
// much is what hosts use; the kinds fill it in. Main thread only.
class VFXEntry {
 public:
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

  // The path the entry was loaded from.
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  // The entry may be skipped by the player; hosts set both directly, and a kind that plays to
  // an end consumes the request by jumping there.
  bool canSkip = false;
  bool skipRequested = false;

 private:
  std::string name_;
};

}  // namespace cutscene
