#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/vec.h"

namespace vfx {

// The soft-body mesh effect as background scenes use it: made with a mode, loaded from a
// soft-body file, placed and tinted by its owner, then updated and drawn every frame. The effect
// module installs the maker of its soft bodies at start-up; until one is installed no soft body
// can be made. Main thread only.
class SFXSoftbody {
 public:
  using Maker = std::unique_ptr<SFXSoftbody> (*)(int mode);

  // The maker of every soft body; null uninstalls.
  static void SetMaker(Maker maker);
  // A new soft body from the installed maker; null while none is installed.
  static std::unique_ptr<SFXSoftbody> Create(int mode);

  virtual ~SFXSoftbody() = default;

  // Reads the soft-body file; false when it cannot be loaded.
  virtual bool Load(const std::string& fileName, int mode) = 0;
  // Width and height after loading, in normalised screen units.
  virtual Vec2 GetSize() const = 0;
  virtual void SetPosition(Vec2 position) = 0;
  // 32-bit ARGB.
  virtual void SetColour(uint32_t colour) = 0;
  virtual void SetAdditive(bool on) = 0;
  virtual void Update(float dt) = 0;
  virtual void Render(Vec2 camera, float scale) = 0;
  virtual void RenderDebug(Vec2 camera, float scale) = 0;
  // The body's response to a touch at the point.
  virtual void Touch(Vec2 point) = 0;
  // Degrees, from the file's "Tilt"; read after each update.
  virtual float GetTiltAngle() const = 0;
  // Takes its texture again after the renderer lost it.
  virtual void ReloadTexture() = 0;
};

}  // namespace vfx
