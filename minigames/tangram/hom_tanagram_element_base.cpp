/*
 * Draws and hit-tests one grid shape from a fixed array of sprites that everything using the shape
 * shares. Read fills the shape sprite and the symmetry count, and Write puts the same two values
 * back. Draw and HitTest both turn the sprite through ImageRotation, so the clickable area follows
 * the picture. Each sets the sprite's position and turn before using it, so neither relies on what
 * the previous call left there.
 */
#include "minigames/tangram/hom_tanagram_element_base.h"

#include <cmath>
#include <cstdint>

#include "core/log.h"
#include "minigames/tangram/hom_tanagram_grid.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace hom {

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// The tints by image index; 9 and 10 share a colour.
constexpr uint32_t kFallbackColours[HOMTanagramElementBase::kImageCount] = {
    0xFFFF80FFu, 0xFFFF00FFu, 0xFFFF0080u, 0xFF8000FFu, 0xFF400080u, 0xFF80FFFFu,
    0xFF004080u, 0xFF0000FFu, 0xFF800040u, 0xFF800080u, 0xFF800080u, 0xFF0080C0u,
    0xFFFF8000u, 0xFF404080u, 0xFF646464u, 0xFFFFFFFFu, 0x00000000u,
};

bool IsImageIndex(int index) { return index >= 0 && index < HOMTanagramElementBase::kImageCount; }

}  // namespace

HOMTanagramElementBase::HOMTanagramElementBase(HOMTanagramGrid* grid) : grid_(grid) {
  if (!grid_) LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
}

HOMTanagramElementBase::~HOMTanagramElementBase() = default;

// An index outside the table gives 0, which is fully transparent.
uint32_t HOMTanagramElementBase::FallbackColour(int image) {
  return IsImageIndex(image) ? kFallbackColours[image] : 0u;
}

bool HOMTanagramElementBase::LoadImage(int index, const std::string& file) {
  if (!IsImageIndex(index) || file.empty()) return false;
  ui::UISprite& image = images_[static_cast<size_t>(index)];
  if (!image.Load(file, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) {
    LOG_ERROR("Tangram cannot load image" << file);
    return false;
  }
  // The shape's hit area is its opaque pixels.
  if (index == kShapeImage) image.BuildMask();
  return true;
}

// A missing or zero count becomes 1, because RotationsEquivalent divides by it.
void HOMTanagramElementBase::Read(const script::LuaObject& table, const num::DataPlace& place) {
  LoadImage(kShapeImage, script::GetString(table, "Image", ""));
  const int count = script::GetBoundedInt(table, "RotationCount", 0, 0, kMaxRotationCount, place);
  rotationCount_ = count < 1 ? 1 : count;
}

// Images loaded under the other indices are not written.
void HOMTanagramElementBase::Write(WriteLua& file) const {
  file.WriteString("Image", images_[kShapeImage].GetFileName());
  file.WriteInt("RotationCount", rotationCount_);
}

// On a grid of 8 steps, 1, 2, 4 and 8 are accepted, while 3 leaves the old count in place.
void HOMTanagramElementBase::SetRotationCount(int count) {
  if (count < 1 || count > kMaxRotationCount || GetGridRotationCount() % count != 0) return;
  rotationCount_ = count;
}

// With a count of 2, steps 1 and 3 match (both leave 1), but 1 and 2 do not.
bool HOMTanagramElementBase::RotationsEquivalent(int a, int b) const {
  return a % rotationCount_ == b % rotationCount_;
}

int HOMTanagramElementBase::GetGridRotationCount() const { return grid_ ? grid_->GetRotationCount() : 1; }

Vec2 HOMTanagramElementBase::GetSize() const {
  Vec2 size;
  images_[kShapeImage].GetNativeSize(&size, 1.0f);
  return size;
}

// On a grid of 8 steps, rotation 3 at angle 90 gives 90 - 135 = -45, returned as 315.
float HOMTanagramElementBase::ImageRotation(int rotation, float angle) const {
  const double turned =
      static_cast<double>(angle) - static_cast<double>(rotation) * 360.0 / GetGridRotationCount();
  double reduced = std::fmod(turned, 360.0);
  // fmod keeps the sign of its first operand, so a negative turn needs one more full circle.
  if (reduced < 0.0) reduced += 360.0;
  return static_cast<float>(reduced);
}

void HOMTanagramElementBase::Draw(Vec2 position, int image, Vec2 /*origin*/, float /*alpha*/, int rotation,
                                  float angle) {
  if (!IsImageIndex(image) || !grid_) return;
  ui::UISprite* drawn = &images_[static_cast<size_t>(image)];
  uint32_t colour = kOpaqueWhite;
  if (!drawn->HasImage()) {
    drawn = &images_[kShapeImage];
    colour = kFallbackColours[image];
    if (!drawn->HasImage()) return;
  }
  drawn->SetPosition(position);
  drawn->SetRotation(ImageRotation(rotation, angle));
  // Set on every draw, white included, since the shape sprite may still carry the tint of an
  // earlier fallback draw.
  drawn->SetColour(colour);
  drawn->RenderRotated();
}

bool HOMTanagramElementBase::HitTest(Vec2 point, int rotation, float angle) {
  ui::UISprite& shape = images_[kShapeImage];
  if (!shape.HasImage() || !grid_) return false;
  // The point is relative to the element's centre, so the sprite is moved to the origin before the
  // test.
  shape.SetPosition(Vec2(0.0f, 0.0f));
  shape.SetRotation(ImageRotation(rotation, angle));
  return shape.GetMask() ? shape.HitTestMask(point, true, 0.0f) : shape.HitTestRect(point, true, 0.0f);
}

void HOMTanagramElementBase::ReleaseImages() {
  for (ui::UISprite& image : images_) image.Release();
}

}  // namespace hom
