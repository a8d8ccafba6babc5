#pragma once

#include <cstdint>
#include <string>

#include "core/vec.h"

class WriteLua;
namespace luaplus {
class LuaObject;
}

namespace background {

class BGScene;

// Kind codes of background elements; a custom component is 10, the bare base 11.
enum ElementKind : int {
  kKindPartSys = 0,
  kKindDecal = 1,
  kKindUVDecal = 2,
  kKindBobDecal = 3,
  kKindRotDecal = 4,
  kKindGlowDecal = 5,
  kKindPanDecal = 6,
  kKindBiped = 7,
  kKindSoftbody = 8,
  kKindCustom = 10,
  kKindBase = 11,
};

// "partsys", "decal", ... "softbody" for the codes 0 to 8; "unknown" for any other.
const char* GetElementTypeName(int kind);

// White (ARGB) with the opacity in the alpha byte: the low 8 bits of trunc(alpha × 255), so
// 1.2 gives 50.
uint32_t AlphaOverWhite(float alpha);

// One thing a background scene draws over its tiles: a rectangle in scene units (its top-left
// corner and its size) with a motion vector, a sort key that puts it into the scene's back list
// (negative) or front list and orders it there, a rotation, and a saved state that the scene's
// reset returns it to. Kinds draw and animate it; the scene updates and draws it only while it is
// visible. Main thread only.
class BGElement {
 public:
  explicit BGElement(BGScene* scene);
  virtual ~BGElement();
  BGElement(const BGElement&) = delete;
  BGElement& operator=(const BGElement&) = delete;

  // Draws the element at (scene point − camera) × zoom.
  virtual void Render(Vec2 camera, float zoom) = 0;
  // A red box around the element's rectangle on screen.
  virtual void RenderDebug(Vec2 camera, float zoom);
  virtual void Update(float /*dt*/) {}
  // The common keys "Size", "Pos", "Dir", "Sort" and "Rotation", converted from the file's screen
  // size; the position read becomes the home position and the saved state.
  virtual void Read(const luaplus::LuaObject& table);
  // "Type", then the common keys with their current values.
  virtual void Write(WriteLua& writer) const;
  // The half extent of the visibility test: half the larger side on both axes.
  virtual void UpdateRadius();
  // Takes textures again after the renderer lost them.
  virtual void ReloadResources() {}
  // The kind's own restart, after the saved state was restored.
  virtual void Reset() {}
  virtual void Touch(Vec2 /*point*/) {}
  virtual bool UsesResource(const std::string& /*name*/) const { return false; }
  virtual std::string GetResourceName() const { return ""; }
  // Copies position, motion, sort, rotation and the saved state; size, home, radius and the
  // enabled flag stay the element's own.
  virtual void CopyFrom(const BGElement& other);

  // The element's centre on screen; a wrapping scene brings it within one screen of the view.
  Vec2 ScreenPos(Vec2 camera, float zoom) const;
  // Whether the radius box around the screen centre reaches into the screen grown by 0.05.
  bool IsVisible(Vec2 camera, float zoom) const;
  // The rectangle holds the point, edges included.
  bool Contains(Vec2 point) const;
  // The rectangle meets the box from a to b, edges included.
  bool Overlaps(Vec2 a, Vec2 b) const;
  // Back to the saved state (when one was recorded), then Reset.
  void Restore();

  // The registered name of a custom component, else the kind's type name.
  std::string GetTypeName() const;
  int GetKind() const { return kind_; }
  // Makes the element the custom component of that registered name (kind 10).
  void MakeCustom(const std::string& typeName);

  BGScene* GetScene() const { return scene_; }
  Vec2 GetPos() const { return pos_; }
  void SetPos(Vec2 pos) { pos_ = pos; }
  Vec2 GetSize() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  Vec2 GetDir() const { return dir_; }
  void SetDir(Vec2 dir) { dir_ = dir; }
  Vec2 GetHome() const { return home_; }
  void SetHome(Vec2 home) { home_ = home; }
  Vec2 GetRadius() const { return radius_; }
  float GetSort() const { return sort_; }
  void SetSort(float sort) { sort_ = sort; }
  float GetRotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

 protected:
  // Kind constructors set their code.
  void SetKind(int kind) { kind_ = kind; }
  // The scene's camera and zoom, for kinds that place themselves during Update.
  Vec2 SceneCamera() const;
  float SceneZoom() const;

  Vec2 pos_;
  Vec2 size_;
  Vec2 dir_;
  Vec2 home_;
  Vec2 radius_;
  float rotation_ = 0.0f;

 private:
  struct SavedState {
    Vec2 pos;
    Vec2 size;
    Vec2 dir;
    Vec2 home;
    float sort = 0.0f;
    float rotation = 0.0f;
    bool recorded = false;
  };

  // The authoring-size adjustments: a file written on another screen keeps each element's pixel
  // size and its centre's pixel offset from the screen centre.
  Vec2 AdjustSize(Vec2 size) const;
  Vec2 AdjustPosition(Vec2 pos, Vec2 rawSize, Vec2 adjustedSize) const;
  // The factors of the adjustment; false when the file's screen size is unknown or the same.
  bool GetAuthoringFactors(float* e, float* f) const;

  std::string typeName_;
  int kind_ = kKindBase;
  BGScene* scene_;
  float sort_ = 0.0f;
  bool enabled_ = true;
  SavedState saved_;
};

}  // namespace background
