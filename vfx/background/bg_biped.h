#pragma once

#include <memory>
#include <string>

#include "vfx/background/bg_element.h"

class BipedInstance;

namespace background {

// A biped animation ("Biped", the animation name) played at the element's centre, optionally
// mirrored ("Flipped"); the element takes the size of the animation's bounds.
class BGBiped : public BGElement {
 public:
  explicit BGBiped(BGScene* scene);
  ~BGBiped() override;

  void Render(Vec2 camera, float zoom) override;
  void Update(float dt) override;
  // The common keys, then its own; then the instance is built and mirrored as read.
  void Read(const luaplus::LuaObject& table) override;
  // "Flipped" only while there is an instance.
  void Write(WriteLua& writer) const override;
  // Half the size on each axis.
  void UpdateRadius() override;
  void ReloadResources() override;
  // The animation starts over.
  void Reset() override;
  std::string GetResourceName() const override { return animation_; }
  // The common fields and the animation, built.
  void CopyFrom(const BGElement& other) override;

  // Names the animation and builds a new instance playing it with its sprites; false, keeping
  // the instance, for an empty name.
  bool SetAnimation(const std::string& name);
  BipedInstance* GetInstance() const { return instance_.get(); }

 private:
  std::unique_ptr<BipedInstance> instance_;
  std::string animation_;
};

}  // namespace background
