#pragma once

#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMItemFactory;

// The plainest scene item, kind "sprite": one picture, an image file or a sheet sprite of the
// sprite set (which may be animated), drawn with the item's colour, alpha, scale and rotation and
// hit through the picture's alpha mask. Item states change the picture through SetImage. An item
// whose image cannot be loaded stays without a picture: it draws nothing, has no play time and is
// hit only through a hotspot that decides alone. Main thread only.
class HOMItemSprite : public HOMItem {
 public:
  explicit HOMItemSprite(HOMRoom* room);
  ~HOMItemSprite() override;

  // Loads the picture (the params text names a file of its own), places the item from the layout
  // pixels (a width or height not above 0 takes the picture's native size) and builds the mask
  // unless the record disables interaction.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // Reloads the picture from its resolved path for a localised item or room.
  void OnLoaded() override;
  void Update(float dt) override;
  // Places the picture on screen for the drawing origin and zoom.
  void PrepareDraw(const Vec2& offset, float zoom) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // The glow pass: the picture once more in the glow's colour.
  void DrawOverlay(const Vec2& position, const Vec2& offset, float zoom) override;
  // The base test, then a hotspot deciding alone, else the picture's mask or rectangle.
  bool HitTest(const Vec2& point) override;
  bool UsesItemShape() override { return false; }
  void SetActive(bool on) override;
  // A name without "." is a sheet sprite; a file name is resolved and keeps the texture corners.
  void SetImage(const std::string& name) override;
  void CollectResources(std::vector<std::string>& resources) override;
  // The picture's file, else the record's name, else the item's; a name without "." is a sprite.
  std::string GetImageFile(bool* isPlainName) override;
  bool GetPlayTime(float& length, float& time) override;
  // Clamped to the animation's length; the frame follows without advancing.
  bool SetPlayTime(float time) override;
  bool GetTextureRect(Vec2* uv1, Vec2* uv2) override;
  std::string GetTypeName() const override { return "sprite"; }
  bool IsKindOf(const std::string& kind) const override;
  // The picture.
  void* GetEffectObject() override { return &picture_; }

  ui::UISprite& GetPicture() { return picture_; }

 protected:
  // Builds the mask when there is none and the record allows interaction.
  void BuildMaskIfInteractive();

  ui::UISprite picture_;

 private:
  // The picture choice of Init; true when a picture was loaded.
  bool LoadPicture(const std::string& image, const std::string& params);
  // Draws the picture at the item's rectangle with the colour and blending given.
  void DrawPicture(const Vec2& position, const Vec2& offset, float zoom, uint32_t colour, bool additive);
  bool IsRecordMask() const;
};

// A sprite item with a texture rectangle of its own (two corners and the frame count of its
// picture) that other code reads and writes by name through GetVariable: "uvsprite" (the item),
// "uv1", "uv2" (Vec2) and "frame" (int32_t). Mini-games that cut one picture into pieces build it
// directly; it is no kind of the item factory. Main thread only.
class HOMItemUVSprite : public HOMItemSprite {
 public:
  explicit HOMItemUVSprite(HOMRoom* room);
  ~HOMItemUVSprite() override;

  // Reads "PersistentUV" of the record's properties and captures the picture's rectangle.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  void Update(float dt) override;
  void PrepareDraw(const Vec2& offset, float zoom) override;
  // With persistentUV the kept rectangle stays on the new picture; else it is captured anew.
  void SetImage(const std::string& name) override;
  bool GetTextureRect(Vec2* uv1, Vec2* uv2) override;
  bool IsKindOf(const std::string& kind) const override;
  // The address of the named member (case ignored), or null.
  void* GetVariable(const std::string& name) const;

  const Vec2& GetUV1() const { return uv1_; }
  const Vec2& GetUV2() const { return uv2_; }
  void SetUV(const Vec2& uv1, const Vec2& uv2) {
    uv1_ = uv1;
    uv2_ = uv2;
  }
  int32_t GetFrame() const { return frame_; }
  bool IsPersistentUV() const { return persistentUV_; }
  void SetPersistentUV(bool on) { persistentUV_ = on; }

 private:
  struct Variable {
    void* address;
  };

  // Takes the rectangle and frame count of the picture: frame 0's corners of an animated sheet.
  void CaptureUV();
  // Puts the rectangle on the picture, moved to the frame showing for an animated sheet.
  void ApplyUV();

  Vec2 uv1_{0.0f, 0.0f};
  Vec2 uv2_{1.0f, 1.0f};
  int32_t frame_ = 0;
  bool persistentUV_ = false;
  num::NamedSet<Variable> variables_;
};

// Registers the "sprite" kind with the factory.
void RegisterSpriteItemKinds(HOMItemFactory& factory);

}  // namespace hom
