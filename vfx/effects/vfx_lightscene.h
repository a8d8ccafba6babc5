#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/effects/vfx_lighting.h"
#include "vfx/effects/vfx_vertgrid.h"

namespace vfx {

class VFXLightScene;

// A caller's handle on one light of a light scene: it moves, scales and switches the light.
// Valid until the light is removed or the scene is destroyed.
class VFXLightObj {
 public:
  explicit VFXLightObj(VFXLightScene* scene) : scene_(scene) {}
  virtual ~VFXLightObj() = default;
  VFXLightObj(const VFXLightObj&) = delete;
  VFXLightObj& operator=(const VFXLightObj&) = delete;

  virtual void SetPosition(const Vec2& position) = 0;
  virtual void SetScale(float scale) = 0;
  virtual void SetEnabled(bool enabled) = 0;

  VFXLightScene* GetScene() const { return scene_; }

 private:
  VFXLightScene* scene_;
};

// A light scene darkens the whole screen but around its lights. Create picks the implementation:
// a light map multiplied over the scene (VFXLightSceneDefault) or a black picture drawn through
// an alpha grid whose zones are the lights (VFXLightSceneAlphaGrid, which needs no render
// target). The caller sets the darkness, calls Init once, adds lights, then each frame Update and
// Render. Main thread only.
class VFXLightScene {
 public:
  static constexpr int kDefaultKind = 0;
  static constexpr int kAlphaGridKind = 1;
  // The alpha grid when there is no renderer or no image-cache pool, else the default; decided
  // on first use.
  static constexpr int kAutomaticKind = 2;

  // Other kinds give the default scene.
  static std::unique_ptr<VFXLightScene> Create(int kind);
  // Forgets the automatic choice (the run's reset).
  static void ForgetAutomaticKind();

  VFXLightScene() = default;
  // Deletes the handles; each implementation's own objects delete the lights.
  virtual ~VFXLightScene();
  VFXLightScene(const VFXLightScene&) = delete;
  VFXLightScene& operator=(const VFXLightScene&) = delete;

  virtual void Init(const std::string& options) = 0;
  virtual void Update(float dt) = 0;
  virtual void Render(const Vec2& origin, float scale) = 0;
  // A handle on a new light, owned by the scene; null when the light could not be made.
  virtual VFXLightObj* AddLight(const std::string& spriteFile, const Vec2& position, uint32_t colour) = 0;
  // Removes the light and deletes its handle.
  virtual void RemoveLight(VFXLightObj* light) = 0;
  // Told by a handle that changed its light.
  virtual void OnLightChanged(VFXLightObj* /*light*/) {}

  float GetDarkness() const { return darkness_; }
  // 0 leaves the scene as it is, 1 darkens it fully.
  void SetDarkness(float darkness) { darkness_ = darkness; }
  const std::vector<std::unique_ptr<VFXLightObj>>& GetLights() const { return lights_; }

 protected:
  VFXLightObj* AppendLight(std::unique_ptr<VFXLightObj> light);
  // Takes the handle out of the list; null when it is not there.
  std::unique_ptr<VFXLightObj> TakeLight(const VFXLightObj* light);

 private:
  std::vector<std::unique_ptr<VFXLightObj>> lights_;
  float darkness_ = 1.0f;
};

// A handle on a light of the light map.
class VFXLightObjDefault : public VFXLightObj {
 public:
  VFXLightObjDefault(VFXLightScene* scene, LightingScene::LIGHT* light) : VFXLightObj(scene), light_(light) {}
  void SetPosition(const Vec2& position) override { light_->position = position; }
  void SetScale(float scale) override { light_->scale = scale; }
  void SetEnabled(bool enabled) override { light_->enabled = enabled; }
  LightingScene::LIGHT* GetLight() const { return light_; }

 private:
  LightingScene::LIGHT* light_;  // the lighting scene's
};

// A handle on an alpha zone; every change marks the grid for recomputing.
class VFXLightObjAlphaZone : public VFXLightObj {
 public:
  VFXLightObjAlphaZone(VFXLightScene* scene, VFXAlphaGrid::ALPHA_ZONE* zone) : VFXLightObj(scene), zone_(zone) {}
  void SetPosition(const Vec2& position) override;
  void SetScale(float scale) override;
  void SetEnabled(bool enabled) override;
  VFXAlphaGrid::ALPHA_ZONE* GetLight() const { return zone_; }

 private:
  VFXAlphaGrid::ALPHA_ZONE* zone_;  // the grid's
};

// The light map: an ambient grey of (1 − darkness) with the lights at the darkness's intensity,
// redrawn on every update and multiplied over the scene on every render.
class VFXLightSceneDefault : public VFXLightScene {
 public:
  VFXLightSceneDefault();
  // The light map's sides are the powers of two holding the screen, 16 bits deep.
  void Init(const std::string& options) override;
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  VFXLightObj* AddLight(const std::string& spriteFile, const Vec2& position, uint32_t colour) override;
  void RemoveLight(VFXLightObj* light) override;

  LightingScene& GetLighting() { return *lighting_; }

 private:
  std::unique_ptr<LightingScene> lighting_;
  Vec2 origin_{0.0f, 0.0f};
  float scale_ = 1.0f;
};

// A black backdrop drawn through an alpha grid whose zones, one per light, cut soft round holes;
// the grid recomputes its alphas only after a light changed.
class VFXLightSceneAlphaGrid : public VFXLightScene {
 public:
  static constexpr int kGridCells = 50;
  static constexpr const char* kBackdrop = "ui_img/black_bg.png";

  VFXLightSceneAlphaGrid();
  void Init(const std::string& options) override;
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  // The zone's radius is a quarter of the sprite's native width plus height; the colour is not
  // used. Null when the sprite has no image or the grid refuses the zone.
  VFXLightObj* AddLight(const std::string& spriteFile, const Vec2& position, uint32_t colour) override;
  void RemoveLight(VFXLightObj* light) override;
  void OnLightChanged(VFXLightObj* light) override;

  VFXAlphaGrid& GetGrid() { return *grid_; }

 private:
  std::unique_ptr<VFXAlphaGrid> grid_;
  ui::UISprite backdrop_;
};

}  // namespace vfx
