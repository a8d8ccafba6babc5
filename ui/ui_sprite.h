#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/vec.h"

class AlphaMask;
class Image;
struct ScreenVertex;

namespace ui {

class SpriteInstance;

// The image part of widgets and of most drawn objects: one image, either a texture file it loads
// and owns or a sprite of the sprite set (whose entry it holds one use of), with UV corners, a
// placement in normalised screen units, a colour, a rotation in degrees and an optional one-bit
// alpha mask for pixel-accurate hit tests.
//
// Life cycle: empty → Load (file or sprite-set name) → draws, hit tests, UpdateFrame each frame →
// Release (also on destruction; loading again releases first). An empty sprite draws nothing and
// every draw and hit test answers false.
//
// The position is the top-left corner for Render, RenderClipped and RenderTiled and for the
// unrotated hit tests, and the centre for RenderRotated and the rotated hit tests. Draws write
// into the renderer's shared scratch vertices, so a sprite draw allocates nothing. Main thread
// only: loading goes through the sprite set, the renderer and the resource manager.
class UISprite {
 public:
  UISprite();
  ~UISprite();
  UISprite(const UISprite&) = delete;
  UISprite& operator=(const UISprite&) = delete;

  // --- Loading -------------------------------------------------------------------------------

  // Gives back the sprite-set entry or deletes the owned image, and frees the mask.
  void Release();
  // A sprite-set name takes that entry; otherwise a file name ("x.png": at least five characters
  // with a "." four from the end) loads that texture, logging a failure; any other name leaves
  // the sprite empty. An empty name releases and forgets the name.
  void LoadImage(const std::string& name);
  // LoadImage, then the size becomes the image's native size (measured with the UV corners the
  // sprite had before) and the given UV corners are stored. False when the sprite was left
  // without an image or entry (and always for an empty name); while texture loading is
  // suspended a file name is kept and answers true.
  bool Load(const std::string& name, Vec2 uv1, Vec2 uv2, bool additive);
  // Loads a path, preferring the sprite-set entry named by its title (folder and extension
  // stripped); with keepMask builds the mask when none exists. True when an image resulted.
  bool LoadByName(const std::string& path, bool additive, bool keepMask);
  // Frees the texture's memory but keeps the image, which loads again when next bound.
  void UnloadTexture();
  // Takes the texture again after the renderer lost it: a file image is loaded anew under its
  // name, a sprite-set entry loads its texture when it has none. UV corners, size, colour and
  // blending stay. False when the sprite is left without an image.
  bool Reload();
  // Loads the stored name again when it came from a localised sprite-set entry.
  void RefreshLocalised();
  // Sprite-set sprites: loads the entry's texture when needed, takes the UV corners of the frame
  // showing and advances the animation by dt (0 while frozen); answers what the animation step
  // answers (SpriteInstance::Advance). File images answer false.
  bool UpdateFrame(float dt);

  // --- Placement and state -------------------------------------------------------------------

  void SetTransform(Vec2 position, Vec2 size, float rotation, uint32_t colour);
  Vec2 GetPosition() const { return position_; }
  void SetPosition(Vec2 position) { position_ = position; }
  Vec2 GetSize() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  float GetRotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }
  uint32_t GetColour() const { return colour_; }
  void SetColour(uint32_t argb) { colour_ = argb; }
  Vec2 GetUV1() const { return uv1_; }
  Vec2 GetUV2() const { return uv2_; }
  void SetUV(Vec2 uv1, Vec2 uv2) {
    uv1_ = uv1;
    uv2_ = uv2;
  }
  // Half a texel of the image in UV units (the entry's own for a sprite-set sprite).
  Vec2 GetUVInset() const;
  bool GetUseUVInset() const { return useUVInset_; }
  void SetUseUVInset(bool on) { useUVInset_ = on; }
  bool IsAdditive() const { return additive_; }
  void SetAdditive(bool on) { additive_ = on; }
  bool IsPointFiltering() const { return pointFiltering_; }
  void SetPointFiltering(bool on) { pointFiltering_ = on; }
  // Exchanges the two U values at draw time.
  bool GetFlipU() const { return flipU_; }
  void SetFlipU(bool on) { flipU_ = on; }
  // Set by the owning widget when it swapped the UV corners; loading and every frame update clear
  // them.
  bool IsMirroredU() const { return mirroredU_; }
  bool IsMirroredV() const { return mirroredV_; }
  void SetMirrored(bool u, bool v) {
    mirroredU_ = u;
    mirroredV_ = v;
  }
  // The corner arrangement of the clipped draw: 0 plain, 1 and 3 quarter turns, 2 a half turn;
  // a turned quad is drawn whole, unclipped.
  int GetQuadKind() const { return quadKind_; }
  void SetQuadKind(int kind) { quadKind_ = kind; }
  bool IsFrozen() const { return frozen_; }
  void SetFrozen(bool on) { frozen_ = on; }
  bool GetLoop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  // A tiling picture repeats its texture over its size instead of stretching it; its creator
  // sets it before the picture is placed.
  bool IsTiling() const { return tiling_; }
  void SetTiling(bool on) { tiling_ = on; }
  // Whether the picture stands for its alpha mask (an item whose record says so).
  bool GetKeepMask() const { return keepMask_; }
  void SetKeepMask(bool on) { keepMask_ = on; }
  bool IsLocalised() const { return localised_; }

  // --- Queries -------------------------------------------------------------------------------

  // The image's resource name, else the image's name, else the name the sprite was loaded with.
  std::string GetFileName() const;
  // What the sprite draws and masks with: the entry's image for a sprite-set sprite, else its
  // own; null when empty.
  Image* GetImage() const;
  SpriteInstance* GetInstance() const { return instance_; }
  bool HasImage() const { return GetImage() != nullptr; }
  // Binds GetImage on texture stage 0.
  bool BindTexture() const;

  float GetAnimationTime() const { return animationTime_; }
  void SetAnimationTime(float seconds) { animationTime_ = seconds; }
  // The runs of the animation completed since loading, as counted by the animation step.
  int GetFrameCounter() const { return frameCounter_; }
  // The frame showing: rate × animation time, truncated, modulo the frame count; 0 without entry.
  int GetFrameIndex() const;
  // Seconds of one animation run; 1 without a sprite-set entry.
  float GetDuration() const;

  // The image's size in normalised screen units times scale: one frame for a sprite-set sprite,
  // the UV span of the image otherwise. Leaves out unchanged without an image.
  void GetNativeSize(Vec2* out, float scale) const;
  // |UV span × image size| in normalised screen units; (0, 0) without an image.
  Vec2 GetPixelSize() const;
  // True when the rotation modulo 360 is not 0.
  bool IsRotated() const;

  // --- Drawing (each answers false when the sprite is empty) ----------------------------------

  // The quad at the position (top-left) with the size.
  bool Render();
  // The quad turned by the rotation about the position, which is its centre.
  bool RenderRotated();
  // RenderRotated about the centre of the box whose top-left corner is the position.
  bool RenderCentred();
  // Rotations within a quarter of a degree of a multiple of 90 draw a turned quad without
  // trigonometry; others draw RenderCentred (topLeft) or RenderRotated.
  bool RenderTurned(bool topLeft);
  // The sprite's centre turned about the pivot by (360 − rotation) degrees. Centred draws it
  // turned about that point (orient: facing away from the pivot, plus extraAngle); otherwise it
  // is drawn plainly, moved with its centre.
  bool RenderAbout(Vec2 pivot, bool centred, bool orient, float extraAngle);
  // The part inside the clip rectangle, UV corners cut to match; false (nothing drawn) when no
  // part of the sprite lies inside.
  bool RenderClipped(Vec2 clipMin, Vec2 clipMax);
  // Fills the area from origin to end with tiles of the sprite's size (or tileSize), the last
  // column and row cut to the area, in one draw call of at most the scratch capacity.
  bool RenderTiled(Vec2 origin, Vec2 end);
  bool RenderTiled(Vec2 origin, Vec2 end, Vec2 tileSize);
  // The six vertices of RenderClipped's quad (the whole turned quad for a non-zero quad kind);
  // returns 6, or 0 when nothing of the sprite lies inside.
  int BuildClippedQuad(Vec2 clipMin, Vec2 clipMax, ScreenVertex* out) const;

  // --- Hit tests (tolerance: a fraction of the size, 0 for exact) ----------------------------

  // The rectangle grown by tolerance × size, edges included; rotated uses the position as centre
  // and turns the rectangle by the rotation.
  bool HitTestRect(Vec2 point, bool rotated, float tolerance) const;
  // HitTestRect, then the mask bit under the point (false without a mask). A positive tolerance
  // also accepts a solid bit within tolerance × the mask's size around it.
  bool HitTestMask(Vec2 point, bool rotated, float tolerance) const;
  // Takes the mask of GetImage's surface; none without one.
  void BuildMask();
  void RebuildMask() { BuildMask(); }
  // Rebuilds the mask when it was flagged for a rebuild (after a device reset).
  void RefreshMask();
  const AlphaMask* GetMask() const { return mask_; }

 private:
  // Gives back the entry's use and deletes the owned image; the mask stays.
  void DropImage();
  // The UV corners a draw uses: inset applied when in use, then flip U.
  void GetDrawUV(Vec2* uv1, Vec2* uv2) const;
  bool IsInsetInUse() const;
  // Draws count scratch vertices with the sprite's texture and blend settings.
  bool DrawScratch(int count) const;

  std::unique_ptr<Image> ownedImage_;
  SpriteInstance* instance_ = nullptr;
  std::string fileName_;
  Vec2 uv1_{0.0f, 0.0f};
  Vec2 uv2_{1.0f, 1.0f};
  Vec2 inset_;
  Vec2 position_;
  Vec2 size_;
  uint32_t colour_ = 0xFFFFFFFFu;
  float rotation_ = 0.0f;
  bool additive_ = false;
  bool pointFiltering_ = false;
  bool useUVInset_ = true;
  bool flipU_ = false;
  bool localised_ = false;
  bool mirroredU_ = false;
  bool mirroredV_ = false;
  float animationTime_ = 0.0f;
  int quadKind_ = 0;
  bool frozen_ = false;
  bool loop_ = true;
  bool tiling_ = false;
  bool keepMask_ = false;
  int frameCounter_ = 0;
  AlphaMask* mask_ = nullptr;
};

}  // namespace ui
