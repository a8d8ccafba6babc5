#pragma once

#include <memory>

#include "core/vec.h"

namespace hom {

// The developer's particle editor, opened over a room with F3. The editors fill the slot with a
// maker at start-up; the system options' shutdown empties it. The room ticks and draws the open
// editor every frame and hands it its keys, held keys, presses, held frames and releases of both
// buttons (0 left, 1 right), moves and wheel turns. Main thread only.
class HOMParticleEditor {
 public:
  virtual ~HOMParticleEditor() = default;

  virtual void Update(float dt) = 0;
  virtual void Render(const Vec2& origin, float scale) = 0;
  virtual void OnKeyDown(int key) = 0;
  virtual void OnKeyHeld(int key) = 0;
  virtual void OnButtonDown(int button, const Vec2& point) = 0;
  // Every frame, for each button that is down.
  virtual void OnButtonHeld(int button, const Vec2& point) = 0;
  virtual void OnButtonUp(int button, const Vec2& point) = 0;
  virtual void OnMove(const Vec2& from, const Vec2& to) = 0;
  virtual void OnWheel(int step) = 0;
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
