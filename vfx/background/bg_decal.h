#pragma once

#include <string>

#include "ui/ui_sprite.h"
#include "vfx/background/bg_element.h"

class FrameTimer;

namespace background {

// A still sprite: the image "SpriteImg" drawn over the element's rectangle, rotated about its
// centre, with an opacity ("Alpha") and optionally additive ("Additive"). The image loads at the
// first update after it was named; unless "Size" came from a file, the element then takes the
// image's native size. The moving decals below add their motion before the decal update.
class BGDecal : public BGElement {
 public:
  explicit BGDecal(BGScene* scene);
  ~BGDecal() override;

  void Render(Vec2 camera, float zoom) override;
  void Update(float dt) override;
  // Its own keys, then the common ones; a "Size" in the table is kept.
  void Read(const luaplus::LuaObject& table) override;
  void Write(WriteLua& writer) const override;
  void ReloadResources() override;
  // "Alpha" and "Additive" as read.
  void Reset() override;
  bool UsesResource(const std::string& name) const override;
  std::string GetResourceName() const override { return image_; }
  // The common fields and the image name (the image loads at the next update).
  void CopyFrom(const BGElement& other) override;

  // Names the image; it loads at the next update.
  void SetImage(const std::string& name);
  float GetAlpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool IsAdditive() const { return additive_; }
  void SetAdditive(bool on) { additive_ = on; }
  const ui::UISprite& GetSprite() const { return sprite_; }

 protected:
  // The decal drawing: the sprite at the screen centre moved by the offset.
  void DrawSprite(Vec2 camera, float zoom, Vec2 offset, bool additive);

  ui::UISprite sprite_;
  // Seconds into the bob and glow motions; starts at a random point of 0–10.
  float phase_;

 private:
  bool additive_ = false;
  std::string image_;
  float alpha_ = 1.0f;
  float alphaRead_ = 1.0f;
  bool additiveRead_ = false;
  bool imageLoaded_ = false;
  bool sizeFromFile_ = false;
};

// A decal moving by "Dir" per second; once it leaves the view it re-enters on the side opposite
// its motion, along its main axis, the other coordinate back at its home.
class BGPanDecal : public BGDecal {
 public:
  explicit BGPanDecal(BGScene* scene);
  void Update(float dt) override;
};

// A decal turning by ("Dir".x + "Dir".y) × 300 degrees per second.
class BGRotDecal : public BGDecal {
 public:
  explicit BGRotDecal(BGScene* scene);
  void Update(float dt) override;
};

// A decal swinging by sin(phase) × "Dir" × 0.1 of the zoom about its place.
class BGBobDecal : public BGDecal {
 public:
  explicit BGBobDecal(BGScene* scene);
  void Update(float dt) override;
  void Render(Vec2 camera, float zoom) override;
};

// A decal whose texture scrolls by "Dir" × 2 texture widths per second of frame time.
class BGUVDecal : public BGDecal {
 public:
  // The frame timer whose delta drives the scroll; null takes the process's.
  explicit BGUVDecal(BGScene* scene, const FrameTimer* timer = nullptr);
  void Update(float dt) override;
  void Render(Vec2 camera, float zoom) override;
  Vec2 GetUVOffset() const { return uvOffset_; }

 private:
  const FrameTimer* timer_;
  Vec2 uvOffset_;
};

// A decal always drawn additive, its opacity pulsing between 0.5 and 1.
class BGGlowDecal : public BGDecal {
 public:
  explicit BGGlowDecal(BGScene* scene);
  void Update(float dt) override;
  void Render(Vec2 camera, float zoom) override;
};

}  // namespace background
