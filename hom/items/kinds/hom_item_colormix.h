#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMItemFactory;

// The mix of a list of colours: their average, each component clamped to 0..1; the default colour
// while the list is empty. Whoever changes the list sets the dirty flag.
class ColorMixer {
 public:
  struct Entry {
    Vec4 colour;
    // Carried for the list's owners; the mix does not read it.
    uint32_t value = 0;
  };

  explicit ColorMixer(const Vec4& defaultColour) : defaultColour_(defaultColour), mixed_(defaultColour) {}

  // Recomputed when dirty, else the cached mix.
  const Vec4& GetColor();

  std::vector<Entry> colours;
  bool dirty = true;

 private:
  Vec4 defaultColour_;
  Vec4 mixed_;
};

// Item kind "colormix": an object whose colour is a mix (its effect object, a ColorMixer). With
// "name[param]" four layers name_bg, name_b, name_g and name_r: the background tinted by the mix
// and the blue, green and red layers added with the mix's share of that primary as opacity;
// with a bare name one layer. Only the background layer is hit. Main thread only.
class HOMItemColorMix : public HOMItem {
 public:
  enum Layer { kBackground = 0, kBlue = 1, kGreen = 2, kRed = 3, kLayerCount = 4 };

  explicit HOMItemColorMix(HOMRoom* room);

  // The base Init, then SetImage with the params, else the image, else the name.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  void SetImage(const std::string& text) override;
  void Update(float dt) override;
  void PrepareDraw(const Vec2& offset, float zoom) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  bool HitTest(const Vec2& point) override;
  // Activating builds the background's mask when it has a picture and none.
  void SetActive(bool on) override;
  std::string GetTypeName() const override { return "colormix"; }
  void* GetEffectObject() override { return &mixer_; }

  // The ARGB colour the layer is drawn with now.
  uint32_t GetLayerColour(Layer layer);
  // How many layers are drawn: one for a bare name, else four.
  int GetLayerCount() const { return single_ ? 1 : kLayerCount; }
  ui::UISprite& GetLayer(Layer layer) { return layers_[layer]; }
  ColorMixer& GetMixer() { return mixer_; }

 private:
  std::array<ui::UISprite, kLayerCount> layers_;
  ColorMixer mixer_;
  bool single_ = true;
};

// Registers the "colormix" kind with the factory.
void RegisterColorMixItemKind(HOMItemFactory& factory);

}  // namespace hom
