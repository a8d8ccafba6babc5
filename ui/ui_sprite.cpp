/*
 * Holds one picture for the UI, either a shared entry of the sprite set or an image file the
 * sprite owns, and draws and hit-tests it. Loading settles the picture, its UV corners and the
 * native size; SetTransform then places it in screen fractions. The render methods build triangles
 * in a shared scratch array and hand the vertex count to DrawScratch, which sets and restores the
 * graphics state. An optional alpha mask refines hit tests, and image changes have to keep it in
 * step.
 */
#include "ui/ui_sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/geometry.h"
#include "core/log.h"
#include "core/math_angle.h"
#include "core/vfs.h"
#include "graphics/alpha_mask_cache.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/quad_builder.h"
#include "graphics/resman.h"
#include "graphics/screen.h"
#include "graphics/surface.h"
#include "graphics/texture_loading.h"
#include "graphics/vertex.h"
#include "ui/sprite_set.h"

namespace ui {

namespace {

// Tiling stops after the quad that passes this many vertices: the scratch array holds 20,000.
constexpr int kTileVertexLimit = 19993;

// At least five characters with the extension's dot four from the end ("a.png").
bool IsImageFileName(const std::string& name) {
  return name.size() >= 5 && name[name.size() - 4] == '.';
}

float ScreenWidth() { return static_cast<float>(g_screen.width); }
float ScreenHeight() { return static_cast<float>(g_screen.height); }

// The quad kind of a rotation within a quarter degree of a multiple of 90, else -1.
int TurnedQuadKind(float degrees) {
  // Wrapping first lets the tests below cover whole turns too: 90.2 gives kind 3, 359.9 gives 0,
  // and 91 gives -1, which RenderTurned draws as a free rotation.
  math::WrapAngle(degrees);
  if (degrees > 359.75f || degrees < 0.25f) return 0;
  if (degrees > 89.75f && degrees < 90.25f) return 3;
  if (degrees > 179.75f && degrees < 180.25f) return 2;
  if (degrees > 269.75f && degrees < 270.25f) return 1;
  return -1;
}

// The path's file name without the part from its last ".".
std::string StripFolderAndExtension(const std::string& path) {
  std::string title = GetFileName(path);
  const size_t dot = title.find_last_of('.');
  if (dot != std::string::npos) title.erase(dot);
  return title;
}

// Tiles row by row from origin; the last column and row are cut to the area, their UV corners by
// the same fraction. Returns the vertex count.
int WriteTiles(Vec2 origin, Vec2 end, Vec2 tile, Vec2 uv1, Vec2 uv2, uint32_t colour,
               ScreenVertex* out) {
  int count = 0;
  for (int row = 0;; ++row) {
    const float y = origin.y + static_cast<float>(row) * tile.y;
    // A remainder within epsilon counts as finished, so rounding does not add a sliver of a row.
    if (end.y - y <= math::kEpsilon) break;
    const float height = std::min(tile.y, end.y - y);
    // A last row with 0.05 left of a 0.2 tile shows a quarter of the picture: UVs from 0 to 1 end
    // at 0.25.
    const float v2 = uv1.y + (uv2.y - uv1.y) * height / tile.y;
    for (int column = 0;; ++column) {
      const float x = origin.x + static_cast<float>(column) * tile.x;
      if (end.x - x <= math::kEpsilon) break;
      const float width = std::min(tile.x, end.x - x);
      const float u2 = uv1.x + (uv2.x - uv1.x) * width / tile.x;
      count += MakeQuad(Vec2(x, y), Vec2(width, height), uv1, Vec2(u2, v2), colour, out + count);
      // Tested after the quad is written, so the gap between the limit and the array's size must
      // hold one more quad. Tiles beyond it are not drawn.
      if (count > kTileVertexLimit) return count;
    }
  }
  return count;
}

// One axis of a clipped quad: an edge outside [low, high] is pulled in and the UV value on its
// side moved by the same fraction of the whole extent. True when the near (left or top) edge was
// cut.
bool ClipAxis(float low, float high, float* position, float* size, float* uv1, float* uv2) {
  // Also keeps the division below away from zero.
  if (*size <= 0.0f) return false;
  const float uvPerUnit = (*uv2 - *uv1) / *size;
  bool nearCut = false;
  // With low at 0, a quad at -0.25 of size 1 and UVs 0 to 1 ends at position 0, size 0.75 and a
  // first UV of 0.25.
  if (*position < low) {
    const float cut = low - *position;
    *uv1 += uvPerUnit * cut;
    *position = low;
    *size -= cut;
    nearCut = true;
  }
  // Works on the values the near cut has already changed. A quad wholly outside the range comes
  // out with a size of zero or less, which BuildClippedQuad tests for.
  if (*position + *size > high) {
    const float cut = *position + *size - high;
    *uv2 -= uvPerUnit * cut;
    *size -= cut;
  }
  return nearCut;
}

}  // namespace

UISprite::UISprite() = default;

UISprite::~UISprite() { Release(); }

// ---------------------------------------------------------------------------------------------
// Loading

void UISprite::DropImage() {
  // A sprite-set entry is shared and merely gives back one use, while an owned image is deleted.
  // LoadImage drops the old picture before taking a new one, so the sprite does not hold both
  // kinds.
  if (instance_) {
    instance_->RemoveUse();
    instance_ = nullptr;
  }
  ownedImage_.reset();
}

void UISprite::Release() {
  DropImage();
  FreeAlphaMask(&mask_);
}

void UISprite::LoadImage(const std::string& name) {
  if (name.empty()) {
    Release();
    fileName_.clear();
    localised_ = false;
    return;
  }
  inset_ = Vec2();
  // Sprite-set names win over files, so a name that looks like an image file is still searched for
  // here first.
  if (SpriteInstance* entry = SpriteSet::Instance().Has(name)) {
    DropImage();
    // Loaded after DropImage, so loading the same entry again ends with its texture present
    // whatever giving back the old use did.
    entry->LoadTexture();
    entry->AddUse();
    instance_ = entry;
    localised_ = entry->HasFlag(SpriteInstance::kLocalised);
    animationTime_ = 0.0f;
    // Neither an entry nor a file name: the sprite ends up with no image and no mask.
    frameCounter_ = 0;
  } else if (!IsImageFileName(name)) {
    Release();
    return;
  } else {
    DropImage();
    // While loading is suspended the sprite stays empty but still records the name below, so
    // Reload can load the file later.
    if (!g_textureLoadingSuspended.IsOn()) {
      Graphics* graphics = Graphics::Instance();
      ownedImage_.reset(graphics ? graphics->LoadTexture(name) : nullptr);
      if (!ownedImage_) {
        Release();
        LOG_ERROR("Unable to load image " << name << " into the UI sprite");
      } else if (ownedImage_->GetWidth() > 0 && ownedImage_->GetHeight() > 0) {
        // The inset is a number of texels expressed in UV units, hence the division by the image's
        // size. Sprite-set entries bring their own inset, which GetUVInset returns instead.
        inset_ = Vec2(SpriteSet::kUVInsetTexels / static_cast<float>(ownedImage_->GetWidth()),
                      SpriteSet::kUVInsetTexels / static_cast<float>(ownedImage_->GetHeight()));
      }
    }
  }
  // Reached after a failed file load as well, which lets Reload try the same name again.
  fileName_ = name;
  if (mask_) RebuildMask();
}

bool UISprite::Load(const std::string& name, Vec2 uv1, Vec2 uv2, bool additive) {
  if (name.empty()) {
    // Forgets the name too: a later reload of every image must not bring the old picture back.
    LoadImage(name);
    return false;
  }
  LoadImage(name);
  GetNativeSize(&size_, 1.0f);
  uv1_ = uv1;
  uv2_ = uv2;
  additive_ = additive;
  pointFiltering_ = false;
  mirroredU_ = mirroredV_ = false;
  const bool suspended = g_textureLoadingSuspended.IsOn();
  // A step of no time sets a sprite-set picture's UVs to its current frame, replacing the ones
  // passed in. It is skipped while loading is suspended because UpdateFrame would load a missing
  // texture.
  if (!suspended) UpdateFrame(0.0f);
  if (mask_) RebuildMask();
  // A failed load is a failure; while loading is suspended a kept name is all there can be.
  if (suspended) return instance_ != nullptr || IsImageFileName(name);
  return HasImage();
}

bool UISprite::LoadByName(const std::string& path, bool additive, bool keepMask) {
  const std::string title = StripFolderAndExtension(path);
  // A path such as "ui/button.png" uses the sprite-set entry "button" if there is one, else the
  // file itself. A path that is already a bare title needs no second name.
  const bool useTitle = title != path && SpriteSet::Instance().Has(title);
  const bool loaded =
      Load(useTitle ? title : path, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), additive) && HasImage();
  if (loaded && keepMask && !mask_) BuildMask();
  return loaded;
}

void UISprite::UnloadTexture() {
  // This unloads the texture of the shared entry, so other sprites using it are affected too; this
  // sprite keeps its use of the entry.
  if (instance_) {
    instance_->UnloadTexture();
    return;
  }
  if (!ownedImage_) return;
  res::ResMan::Instance().UnloadResource(GetImageResourceName(*ownedImage_));
  FreeAlphaMask(&mask_);
}

bool UISprite::Reload() {
  if (instance_) {
    // The entry loads its texture in place, leaving the use count and the animation time alone. An
    // owned image goes through LoadImage again instead.
    instance_->LoadTexture();
    return HasImage();
  }
  if (fileName_.empty()) return false;
  LoadImage(fileName_);
  return HasImage();
}

void UISprite::RefreshLocalised() {
  // Goes back through the lookup by name, which also restarts the animation of a sprite-set
  // picture.
  if (localised_) LoadImage(fileName_);
}

bool UISprite::UpdateFrame(float dt) {
  if (!instance_) return false;
  if (!instance_->GetImage()) instance_->LoadTexture();
  // The UVs are taken before the time moves on, so the first call shows the frame at time 0 and
  // the step in dt appears at the next call. A frozen sprite still refreshes its UVs but advances
  // by 0.
  instance_->GetFrameUVAtTime(animationTime_, &uv1_, &uv2_);
  mirroredU_ = mirroredV_ = false;
  return instance_->Advance(&frameCounter_, &animationTime_, frozen_ ? 0.0f : dt, loop_);
}

// ---------------------------------------------------------------------------------------------
// Queries

void UISprite::SetTransform(Vec2 position, Vec2 size, float rotation, uint32_t colour) {
  position_ = position;
  size_ = size;
  rotation_ = rotation;
  colour_ = colour;
}

Vec2 UISprite::GetUVInset() const { return instance_ ? instance_->GetInset() : inset_; }

std::string UISprite::GetFileName() const {
  // The loaded image's resource name comes first; the name given to LoadImage serves when there is
  // no image or its resource name is empty.
  const Image* image = GetImage();
  const std::string name = image ? GetImageResourceName(*image) : "";
  return name.empty() ? fileName_ : name;
}

Image* UISprite::GetImage() const { return instance_ ? instance_->GetImage() : ownedImage_.get(); }

bool UISprite::BindTexture() const {
  if (Graphics* graphics = Graphics::Instance()) graphics->SetTexture(0, GetImage());
  return true;
}

int UISprite::GetFrameIndex() const {
  if (!instance_) return 0;
  // At 10 frames a second and a time of 0.35 the product 3.5 is cut to frame 3, and WrapFrame then
  // fits it to the animation.
  const int frame =
      math::TruncateToInt(static_cast<float>(instance_->GetFrameRate()) * animationTime_);
  return instance_->WrapFrame(frame);
}

float UISprite::GetDuration() const { return instance_ ? instance_->GetDuration() : 1.0f; }

void UISprite::GetNativeSize(Vec2* out, float scale) const {
  const Image* image = GetImage();
  // Without an image the output is left untouched, so callers must fill it beforehand, as
  // HitTestMask does with size_.
  if (!image) return;
  // A sprite-set frame knows its own size. An owned image is measured by its UV span: 256 texels
  // at full span on a screen 1024 wide give 0.25.
  if (instance_) {
    *out = instance_->GetFrameSize() * scale;
    return;
  }
  *out = Vec2((uv2_.x - uv1_.x) * static_cast<float>(image->GetWidth()) * scale / ScreenWidth(),
              (uv2_.y - uv1_.y) * static_cast<float>(image->GetHeight()) * scale / ScreenHeight());
}

Vec2 UISprite::GetPixelSize() const {
  const Image* image = GetImage();
  if (!image) return Vec2();
  // The result is in fractions of the screen. Mirrored UV corners give a negative span, so the
  // sign is dropped.
  return Vec2(
      std::fabs((uv2_.x - uv1_.x) * static_cast<float>(image->GetWidth()) / ScreenWidth()),
      std::fabs((uv2_.y - uv1_.y) * static_cast<float>(image->GetHeight()) / ScreenHeight()));
}

bool UISprite::IsRotated() const {
  return std::fabs(std::fmod(rotation_, 360.0f)) > math::kEpsilon;
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool UISprite::IsInsetInUse() const {
  const Graphics* graphics = Graphics::Instance();
  // Linear filtering blends neighbouring texels, which is what the inset keeps out; without it the
  // exact UVs are used.
  if (!useUVInset_ || !graphics || !graphics->IsLinearFiltering()) return false;
  // An uncropped sprite-set image fills its texture: nothing lies beyond its edges to bleed in.
  return !(instance_ && instance_->HasFlag(SpriteInstance::kNoCropping));
}

void UISprite::GetDrawUV(Vec2* uv1, Vec2* uv2) const {
  *uv1 = uv1_;
  *uv2 = uv2_;
  // Both corners move inwards, so 0 to 1 with an inset of 0.002 becomes 0.002 to 0.998. The flip
  // comes afterwards, because swapped corners would be pushed outwards. The stored UVs do not
  // change.
  if (IsInsetInUse()) {
    const Vec2 inset = GetUVInset();
    *uv1 += inset;
    *uv2 -= inset;
  }
  if (flipU_) std::swap(uv1->x, uv2->x);
}

// Draws the first count vertices of the scratch array, so the caller must have just filled it.
// Additive drawing takes precedence over point filtering, and whichever was set is undone after
// the draw.
bool UISprite::DrawScratch(int count) const {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return false;
  const bool wasLinear = graphics->IsLinearFiltering();
  if (additive_) {
    graphics->SetAdditive(true);
  } else if (pointFiltering_) {
    graphics->SetLinearFiltering(false);
  }
  BindTexture();
  graphics->DrawVertices(GetScratchVertices(), count, kPrimitiveTriangles);
  if (additive_) {
    graphics->ResetBlend();
  } else if (pointFiltering_) {
    graphics->SetLinearFiltering(wasLinear);
  }
  return true;
}

bool UISprite::Render() {
  if (!HasImage()) return false;
  Vec2 uv1, uv2;
  GetDrawUV(&uv1, &uv2);
  return DrawScratch(MakeQuad(position_, size_, uv1, uv2, colour_, GetScratchVertices()));
}

// Here position_ is the sprite's centre, while Render takes it as the top left corner.
bool UISprite::RenderRotated() {
  if (!HasImage()) return false;
  Vec2 uv1, uv2;
  GetDrawUV(&uv1, &uv2);
  return DrawScratch(
      MakeRotatedQuad(position_, size_, rotation_, uv1, uv2, colour_, GetScratchVertices()));
}

bool UISprite::RenderCentred() {
  const Vec2 saved = position_;
  // Moves from the corner to the centre that RenderRotated expects, then puts the corner back.
  position_ += size_ * 0.5f;
  const bool drawn = RenderRotated();
  position_ = saved;
  return drawn;
}

bool UISprite::RenderTurned(bool topLeft) {
  if (!HasImage()) return false;
  const int kind = TurnedQuadKind(rotation_);
  if (kind < 0) return topLeft ? RenderCentred() : RenderRotated();
  // A quarter turn swaps the extent, corrected for the screen's aspect; the turned quad keeps the
  // centre of the unturned one.
  Vec2 extent = size_;
  if (kind == 1 || kind == 3) {
    // On a 1600 by 900 screen a size of 0.1 by 0.1 covers 160 by 90 pixels. Turned, it covers 90
    // by 160, which is 0.05625 by about 0.178 of the screen.
    extent =
        Vec2(size_.y * ScreenHeight() / ScreenWidth(), size_.x * ScreenWidth() / ScreenHeight());
  }
  const Vec2 corner = topLeft ? position_ + (size_ - extent) * 0.5f : position_ - extent * 0.5f;
  Vec2 uv1, uv2;
  GetDrawUV(&uv1, &uv2);
  return DrawScratch(MakeTurnedQuad(kind, corner, size_, uv1, uv2, colour_, GetScratchVertices()));
}

bool UISprite::RenderAbout(Vec2 pivot, bool centred, bool orient, float extraAngle) {
  if (!HasImage()) return false;
  const Vec2 centre = position_ + size_ * 0.5f;
  Vec2 offset = centre - pivot;
  // Carries the sprite's centre round the pivot by the sprite's own rotation; the picture itself
  // has not been turned yet.
  RotateScreenVector(&offset, (360.0f - rotation_) * math::kDegToRad);
  const Vec2 turned = pivot + offset;
  const Vec2 savedPosition = position_;
  const float savedRotation = rotation_;
  bool drawn;
  if (centred) {
    position_ = turned;
    // An oriented sprite faces along the line from the pivot to its new centre. On the pivot
    // itself there is no such direction, so its own rotation is used.
    if (orient) {
      rotation_ = (turned == pivot ? rotation_ : math::DirectionAngle(pivot, turned)) + extraAngle;
    }
    drawn = RenderRotated();
  } else {
    // Moves the corner by as much as the centre moved and draws the sprite upright; orient and
    // extraAngle have no effect here.
    position_ += turned - centre;
    drawn = Render();
  }
  position_ = savedPosition;
  rotation_ = savedRotation;
  return drawn;
}

bool UISprite::RenderClipped(Vec2 clipMin, Vec2 clipMax) {
  if (!HasImage()) return false;
  // The cheap rejection uses the square box of the larger side.
  const float side = std::max(size_.x, size_.y);
  if (position_.x + side < clipMin.x || position_.y + side < clipMin.y) return false;
  if (position_.x > clipMax.x || position_.y > clipMax.y) return false;
  const int count = BuildClippedQuad(clipMin, clipMax, GetScratchVertices());
  return count > 0 && DrawScratch(count);
}

int UISprite::BuildClippedQuad(Vec2 clipMin, Vec2 clipMax, ScreenVertex* out) const {
  // Cutting applies to the upright quad; a turned one is built whole.
  if (quadKind_ != 0) {
    Vec2 uv1, uv2;
    GetDrawUV(&uv1, &uv2);
    return MakeTurnedQuad(quadKind_, position_, size_, uv1, uv2, colour_, out);
  }
  // Starts from the stored UVs without the inset, so that the cut is measured over the full
  // picture. The inset is applied afterwards as a limit.
  Vec2 position = position_, size = size_, uv1 = uv1_, uv2 = uv2_;
  const bool cutLeft = ClipAxis(clipMin.x, clipMax.x, &position.x, &size.x, &uv1.x, &uv2.x);
  const bool cutTop = ClipAxis(clipMin.y, clipMax.y, &position.y, &size.y, &uv1.y, &uv2.y);
  // A sprite that passed the square-box test can still lie wholly outside; a cut past its far
  // edge would turn the quad inside out onto the screen beside the clip rectangle.
  if (size.x <= 0.0f || size.y <= 0.0f) return 0;
  const Vec2 inset = IsInsetInUse() ? GetUVInset() : Vec2();
  // A UV already moved inside by a cut stays put, while one on the texture's border is pulled in:
  // with an inset of 0.002, 0 becomes 0.002 and 0.3 stays 0.3.
  for (float* u : {&uv1.x, &uv2.x}) *u = std::min(std::max(*u, inset.x), 1.0f - inset.x);
  for (float* v : {&uv1.y, &uv2.y}) *v = std::min(std::max(*v, inset.y), 1.0f - inset.y);
  if (flipU_) std::swap(uv1.x, uv2.x);
  // Snapping a cut top or left edge to a whole pixel would shift the texture under it.
  const uint8_t snap = g_screen.pixelSnap;
  if (cutLeft || cutTop) g_screen.pixelSnap = 0;
  const int count = MakeQuad(position, size, uv1, uv2, colour_, out);
  // The setting is global, so it goes back before another quad is built.
  g_screen.pixelSnap = snap;
  return count;
}

bool UISprite::RenderTiled(Vec2 origin, Vec2 end) { return RenderTiled(origin, end, size_); }

bool UISprite::RenderTiled(Vec2 origin, Vec2 end, Vec2 tileSize) {
  if (!HasImage()) return false;
  const Vec2 area = end - origin;
  // Refusing tiny tiles protects WriteTiles, which divides by the tile size and would not advance
  // with a tile of 0.
  if (tileSize.x < math::kEpsilon || tileSize.y < math::kEpsilon || area.x < math::kEpsilon ||
      area.y < math::kEpsilon) {
    return false;
  }
  const Vec2 savedPosition = position_;
  const Vec2 savedSize = size_;
  // Render and RenderClipped read these members, so the tile's values stand in for them until the
  // end.
  position_ = origin;
  size_ = tileSize;
  bool drawn;
  if (math::FloatNear(area.x, tileSize.x) && math::FloatNear(area.y, tileSize.y)) {
    // A tile larger than the area both ways needs just one cut quad. If it is larger in one
    // direction only, WriteTiles does the cutting.
    drawn = Render();
  } else if (tileSize.x > area.x && tileSize.y > area.y) {
    drawn = RenderClipped(origin, end);
  } else {
    Vec2 uv1, uv2;
    GetDrawUV(&uv1, &uv2);
    drawn = DrawScratch(WriteTiles(origin, end, tileSize, uv1, uv2, colour_, GetScratchVertices()));
  }
  position_ = savedPosition;
  size_ = savedSize;
  return drawn;
}

// ---------------------------------------------------------------------------------------------
// Hit tests

bool UISprite::HitTestRect(Vec2 point, bool rotated, float tolerance) const {
  if (!HasImage()) return false;
  // Tolerance is a share of the size, split over both sides: 0.1 makes the rectangle 10% larger,
  // 5% at either edge. The rotated test needs no shift, since position_ is then the centre.
  const Vec2 grown = size_ * (1.0f + tolerance);
  if (rotated) {
    // No quick distance cut before the exact test: the turned rectangle is stretched by the
    // screen's aspect, so its corners can lie further out than half its larger side × √2.
    return math::PointInRotatedRect(point, position_, grown, rotation_, true);
  }
  const Vec2 min = position_ - size_ * (tolerance * 0.5f);
  const Vec2 max = min + grown;
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

bool UISprite::HitTestMask(Vec2 point, bool rotated, float tolerance) const {
  // The rectangle test comes first and spares most misses the mask lookup.
  if (!mask_ || !HitTestRect(point, rotated, tolerance)) return false;
  Vec2 native = size_;
  GetNativeSize(&native, 1.0f);
  Vec2 local = point - position_;
  if (rotated) {
    // Turns the point back into the upright sprite instead of turning the mask, then moves the
    // origin from the centre to the top left corner.
    RotateScreenVector(&local, rotation_ * math::kDegToRad);
    local += size_ * 0.5f;
  }
  const float maskWidth = static_cast<float>(mask_->GetWidth());
  const float maskHeight = static_cast<float>(mask_->GetHeight());
  // Undoes the scaling of the drawn sprite. On a screen 1000 wide, a sprite of native width 0.2
  // drawn at 0.4 maps a point 0.1 from its left edge to pixel 50.
  Vec2 pixel(local.x * ScreenWidth() * native.x / size_.x,
             local.y * ScreenHeight() * native.y / size_.y);
  // The mask covers the whole sheet of an animation, so the current frame's corner has to be
  // added.
  if (instance_ && instance_->GetFrameCount() > 1)
    pixel += Vec2(uv1_.x * maskWidth, uv1_.y * maskHeight);
  // The mask is read two cells right of and below the pixel under the point.
  const int64_t x = static_cast<int64_t>(math::TruncateToInt(pixel.x)) + 2;
  const int64_t y = static_cast<int64_t>(math::TruncateToInt(pixel.y)) + 2;
  // The reach is in mask cells: a tolerance of 0.05 on a mask 64 wide gives 3.2, cut to 3 cells
  // either side. Without tolerance a single cell is read.
  const int64_t reachX = tolerance > 0.0f ? math::TruncateToInt(tolerance * maskWidth) : 0;
  const int64_t reachY = tolerance > 0.0f ? math::TruncateToInt(tolerance * maskHeight) : 0;
  // Limiting the window to the mask keeps TestBit within bounds. A window wholly outside becomes
  // empty, and the result is false.
  const int64_t top = std::max<int64_t>(y - reachY, 0);
  const int64_t bottom = std::min<int64_t>(y + reachY, mask_->GetHeight() - 1);
  const int64_t left = std::max<int64_t>(x - reachX, 0);
  const int64_t right = std::min<int64_t>(x + reachX, mask_->GetWidth() - 1);
  for (int64_t row = top; row <= bottom; ++row) {
    for (int64_t column = left; column <= right; ++column) {
      if (mask_->TestBit(static_cast<int>(column), static_cast<int>(row))) return true;
    }
  }
  return false;
}

void UISprite::BuildMask() {
  // The old mask goes first, so a sprite with no image or surface does not keep the outline of an
  // earlier picture.
  FreeAlphaMask(&mask_);
  const Image* image = GetImage();
  Surface* surface = image ? image->GetResource() : nullptr;
  if (surface) mask_ = surface->GetAlphaMask();
}

void UISprite::RefreshMask() {
  // A sprite without a mask is left without one; this renews an existing mask but does not create
  // one.
  if (mask_ && mask_->NeedsRebuild()) RebuildMask();
}

}  // namespace ui
