#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/effects/vfx_vertgrid.h"

class ImageCache;
struct ScreenVertex;

namespace vfx {

// A magnifying lens over two render targets of the image-cache pool: the source target, which
// its user fills with a small region of the scene, and the lens target, into which Update
// composes that region stretched to the lens size (through an optional distortion grid) with
// the mask picture's alpha as the lens's shape; Render draws the lens target at the display
// position. Positions and sizes are in fractions of the screen. Main thread only.
class VFXZoom {
 public:
  // What LensDistortionHook is handed: the strength of the bend.
  struct LensDistortion : VertexHookData {
    explicit LensDistortion(float strength) : strength(strength) {}
    float strength;
  };
  // Whether SetGrid lays the grid out afresh with the cell counts.
  enum class GridLayout { kKeep, kResize };

  VFXZoom();
  // Gives both targets back to the pool and releases the mask picture.
  virtual ~VFXZoom();
  VFXZoom(const VFXZoom&) = delete;
  VFXZoom& operator=(const VFXZoom&) = delete;

  // Takes the places and sizes, loads the mask picture (with its alpha mask), and takes the two
  // targets afresh at the powers of two holding their pixel sizes. Without either target the
  // lens stays without both and draws nothing.
  void Setup(const Vec2& lensPosition, const Vec2& sourceSize, const Vec2& displayPosition, const Vec2& lensSize,
             const std::string& maskImage);
  // The grid the source is drawn through, held by the lens (null: one quad); the grid held
  // before goes.
  void SetGrid(std::unique_ptr<VFXVertGrid> grid, GridLayout layout, int cellsX, int cellsY);
  // The mask picture centred on the point.
  void SetMaskCentre(const Vec2& centre);
  void SetDisplayPosition(const Vec2& position) { displayPosition_ = position; }
  // Composes the lens target: the mask into alpha, the source into colour.
  virtual void Update(float dt);
  // Draws the lens target at the display position with the lens size; the arguments are unused,
  // as the lens carries its own screen rectangle.
  virtual void Render(const Vec2& origin, float scale);
  // Gives the lens target, then the source target, back to the pool.
  void ReleaseTargets();

  // A vertex hook for the grid: bends the texture coordinates about the middle of their range,
  // k = g × f³ + f − g of the distance f (1 at the range's corners), g the strength.
  static void LensDistortionHook(ScreenVertex* vertices, int count, VertexHookData* data);

  ImageCache* GetSourceTarget() const { return sourceTarget_; }
  ImageCache* GetLensTarget() const { return lensTarget_; }
  VFXVertGrid* GetGrid() const { return grid_.get(); }
  const ui::UISprite& GetMask() const { return mask_; }
  const Vec2& GetLensPosition() const { return lensPosition_; }
  const Vec2& GetSourceSize() const { return sourceSize_; }
  const Vec2& GetDisplayPosition() const { return displayPosition_; }
  const Vec2& GetLensSize() const { return lensSize_; }
  const Vec2& GetLensExtent() const { return lensExtent_; }
  const Vec2& GetSourceExtent() const { return sourceExtent_; }
  int GetSourceWidth() const { return sourceWidth_; }
  int GetSourceHeight() const { return sourceHeight_; }
  int GetLensWidth() const { return lensWidth_; }
  int GetLensHeight() const { return lensHeight_; }

 private:
  bool HasMaskPicture() const;
  // The source target into the lens target's colour, through the grid or as one quad.
  void DrawSource();

  ui::UISprite mask_;
  std::unique_ptr<VFXVertGrid> grid_;
  ImageCache* sourceTarget_ = nullptr;  // the pool's
  ImageCache* lensTarget_ = nullptr;    // the pool's
  Vec2 lensPosition_;
  Vec2 sourceSize_;
  Vec2 displayPosition_;
  Vec2 lensSize_;
  Vec2 lensExtent_;
  Vec2 sourceExtent_;
  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
  int lensWidth_ = 0;
  int lensHeight_ = 0;
};

}  // namespace vfx
