#pragma once

#include <memory>
#include <string>

#include "vfx/background/bg_element.h"

namespace vfx {
class SFXSoftbody;
}

namespace background {

// A soft-body mesh ("Softbody", the description file) placed at the element's centre, tinted by
// "Alpha" and optionally additive; the element takes the body's size when it loads and its tilt
// as rotation after every update. A touch pokes the body (its click forces). Freeing the scene's
// resources unloads the body's texture, which loads again when next drawn. Reset loads the file
// again into a fresh body.
class BGSoftbody : public BGElement {
 public:
  explicit BGSoftbody(BGScene* scene);
  ~BGSoftbody() override;

  void Render(Vec2 camera, float zoom) override;
  void RenderDebug(Vec2 camera, float zoom) override;
  void Update(float dt) override;
  // The common keys, then its own; then the file loads.
  void Read(const luaplus::LuaObject& table) override;
  void Write(WriteLua& writer) const override;
  void ReloadResources() override;
  // "Alpha" and "Additive" as read, and a fresh body from the file.
  void Reset() override;
  void Touch(Vec2 point) override;
  std::string GetResourceName() const override { return file_; }
  // The common fields and the file, loaded.
  void CopyFrom(const BGElement& other) override;

  // Names the file and makes a new body from it, with the soft-body cache's state. False when the
  // file does not load (the unloaded body then stays); otherwise the element takes its size.
  bool SetFile(const std::string& name);
  vfx::SFXSoftbody* GetSoftbody() const { return softbody_.get(); }
  float GetAlpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool IsAdditive() const { return additive_; }
  void SetAdditive(bool on) { additive_ = on; }

 private:
  // The element's rectangle's top-left corner on screen without camera or zoom.
  Vec2 BodyPosition() const;

  std::unique_ptr<vfx::SFXSoftbody> softbody_;
  std::string file_;
  float alpha_ = 1.0f;
  float alphaRead_ = 1.0f;
  bool additive_ = false;
  bool additiveRead_ = false;
};

}  // namespace background
