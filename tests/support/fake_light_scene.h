#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/effects/hom_room_fx.h"
#include "vfx/effects/vfx_lightscene.h"

// A light handle that keeps its sprite, position and colour.
class FakeLightObj : public vfx::VFXLightObj {
 public:
  FakeLightObj(vfx::VFXLightScene* scene, std::string sprite, const Vec2& at, uint32_t tint)
      : VFXLightObj(scene), spriteFile(std::move(sprite)), position(at), colour(tint) {}
  void SetPosition(const Vec2& at) override { position = at; }
  void SetScale(float /*scale*/) override {}
  void SetEnabled(bool /*enabled*/) override {}

  std::string spriteFile;
  Vec2 position;
  uint32_t colour;
};

// A light scene that draws nothing and notes "add sprite" and "remove sprite" for each light.
class FakeLightScene : public vfx::VFXLightScene {
 public:
  void Init(const std::string& /*options*/) override {}
  void Update(float /*dt*/) override {}
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  vfx::VFXLightObj* AddLight(const std::string& spriteFile, const Vec2& position, uint32_t colour) override {
    lines.push_back("add " + spriteFile);
    return AppendLight(std::make_unique<FakeLightObj>(this, spriteFile, position, colour));
  }
  void RemoveLight(vfx::VFXLightObj* light) override {
    std::unique_ptr<vfx::VFXLightObj> taken = TakeLight(light);
    if (taken) lines.push_back("remove " + static_cast<FakeLightObj*>(taken.get())->spriteFile);
  }

  const FakeLightObj* LightAt(size_t index) const {
    return index < GetLights().size() ? static_cast<const FakeLightObj*>(GetLights()[index].get()) : nullptr;
  }

  std::vector<std::string> lines;
};

// The room effect "lightscene" over a FakeLightScene; the parameters "broken" make it fail to
// start.
class FakeLightSceneFX : public hom::HOMRoomFX {
 public:
  using HOMRoomFX::HOMRoomFX;
  void OnStart() override {
    if (GetParams() == "broken") SetFinished();
  }
  void Update(float /*seconds*/) override {}
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  const void* GetEffectObject() const override { return static_cast<const vfx::VFXLightScene*>(&scene); }

  FakeLightScene scene;
};
