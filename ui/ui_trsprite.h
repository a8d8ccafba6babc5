#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/vec.h"

class Image;
namespace ui {
class SpriteInstance;
}

// A textured quadrilateral with four free corners in normalised screen units and one colour per
// corner: A is the texture's top-left corner, B its top-right, C its bottom-right and D its
// bottom-left. The image is a texture file it loads and owns, or an image of the sprite set
// (which keeps owning it; the quad holds one use of the entry). Drawn through the renderer's
// shared scratch vertices, one draw per quad. Main thread only.
class TrSprite {
 public:
  enum Corner { kCornerA = 0, kCornerB = 1, kCornerC = 2, kCornerD = 3 };

  TrSprite();
  ~TrSprite();
  TrSprite(const TrSprite&) = delete;
  TrSprite& operator=(const TrSprite&) = delete;

  // Releases the current image, then takes the named one: the first "###" is replaced by the UI
  // manager's language, a sprite-set name takes that entry, any other name is loaded as a texture
  // file. The name is stored as given (with "###"); a file that cannot be loaded is logged and
  // leaves the quad without image and the stored name as it was. An empty name only clears the
  // stored name. True when an image was taken.
  bool Load(const std::string& name);
  // Gives the sprite-set entry back or deletes the owned texture.
  void Release();

  // A = position, C = position + size, B and D the other two corners of that rectangle.
  void SetRect(Vec2 position, Vec2 size);
  // The rectangle of the half size about the centre.
  void SetCentred(Vec2 halfSize, Vec2 centre);
  // A = first, C = third, B and D the other two corners of that rectangle.
  void SetCorners(Vec2 first, Vec2 third);
  void SetCorner(int corner, Vec2 position) { corners_[corner] = position; }
  Vec2 GetCorner(int corner) const { return corners_[corner]; }
  // Loads the image, sets the flags, gives all four corners the colour and sets the texture range.
  void Setup(const std::string& name, bool additive, bool mipFiltering, bool enabled, bool alphaTest,
             uint32_t colour, Vec2 uvMin, Vec2 uvMax);

  // Draws the quad with rhw 0.5 at every corner: nothing while disabled or without an image.
  void Render();
  // Render with the rhw of A and D set to the left edge's height and that of B and C to the right
  // edge's, each divided by the reference height, so the texture is spread in proportion to the
  // edges' heights. A reference height that is not above 0 draws as Render.
  void RenderPerspective(float referenceHeight);

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  // All four corners.
  void SetColour(uint32_t argb);
  uint32_t GetColour(int corner) const { return colours_[corner]; }
  void SetTextureRange(Vec2 uvMin, Vec2 uvMax) {
    uvMin_ = uvMin;
    uvMax_ = uvMax;
  }
  Vec2 GetUVMin() const { return uvMin_; }
  Vec2 GetUVMax() const { return uvMax_; }
  bool IsAdditive() const { return additive_; }
  void SetAdditive(bool on) { additive_ = on; }
  bool IsMipFiltering() const { return mipFiltering_; }
  void SetMipFiltering(bool on) { mipFiltering_ = on; }
  bool IsAlphaTest() const { return alphaTest_; }
  void SetAlphaTest(bool on) { alphaTest_ = on; }

  // The image drawn: the sprite-set entry's or the owned texture; null without one.
  Image* GetImage() const;
  bool HasImage() const { return GetImage() != nullptr; }
  // The image's size in normalised screen units; (0, 0) before the first image.
  Vec2 GetNativeSize() const { return nativeSize_; }
  // The name as given to Load, with "###".
  const std::string& GetFileName() const { return fileName_; }
  bool HasLanguagePlaceholder() const { return languagePlaceholder_; }

 private:
  // Writes the six vertices with the corners' rhw (A, B, C, D) and draws them.
  void Draw(const float (&rhw)[4]);

  bool enabled_ = true;
  Vec2 corners_[4];
  Vec2 uvMin_{0.0f, 0.0f};
  Vec2 uvMax_{1.0f, 1.0f};
  uint32_t colours_[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  std::unique_ptr<Image> texture_;
  Vec2 nativeSize_;
  bool additive_ = false;
  bool mipFiltering_ = false;
  bool alphaTest_ = false;
  ui::SpriteInstance* spriteSetImage_ = nullptr;
  bool languagePlaceholder_ = false;
  std::string fileName_;
};
