#pragma once

#include <memory>

#include "core/vec.h"

namespace hom {

// The developer's particle editor, opened over a room with F3. The editors fill the slot with a
// maker at start-up; the system options' shutdown empties it. Main thread only.
class HOMParticleEditor {
 public:
  virtual ~HOMParticleEditor() = default;

  virtual void OnKeyDown(int key) = 0;
  virtual void OnClick(const Vec2& point) = 0;
  // The mouse moves and the wheel turns over the room; an editor that does not drag or zoom
  // leaves them.
  virtual void OnMove(const Vec2& /*from*/, const Vec2& /*to*/) {}
  virtual void OnWheel(int /*step*/) {}
};

// Makes particle editors; without one installed F3 opens nothing.
class HOMParticleEditorSlot {
 public:
  virtual ~HOMParticleEditorSlot() = default;
  virtual std::unique_ptr<HOMParticleEditor> Create() = 0;

  // Null while none is installed; the slot does not own it.
  static HOMParticleEditorSlot* Instance();
  static void Install(HOMParticleEditorSlot* slot);
};

}  // namespace hom
