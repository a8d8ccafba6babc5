/*
 * Lays out, animates and draws a strip of slanted quadrilaterals with their reflections. The strip
 * holds the scroll position; its Update moves that towards the target and passes it to the
 * entries, which work out their side and target corners from it and their index, then move their
 * current corners towards those targets. Drawing uses the current corners, while hit tests combine
 * target x with current y. Entries read the settings through the owner pointer at each layout and
 * update, so a changed setting takes effect on the next tick.
 */
#include "graphics/vfx_scroll_data.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"

namespace vfx {

namespace {

constexpr float kSpacingPixels = 200.0f;
constexpr float kItemPixels = 512.0f;
constexpr float kReflectionGapPixels = 10.0f;
// With partial movement an entry takes the middle a third of a step before it gets there.
constexpr float kMiddleLead = 0.33f;
// These are 1/9 and 1/3, one over the grid's row and column counts less one, so that the last row
// and column land on the far edges. They have to change together with kGridRows and kGridColumns.
constexpr float kRowStep = 0.11111111f;
constexpr float kColumnStep = 0.33333334f;
// The reflection's grey per row: (rows − r) × this × 255, from 127 at the far edge to 12 next to
// the image.
constexpr float kReflectionShade = 0.05f;

// Outline colours of plain entries by side (left, right, middle); the reflection's are faint.
constexpr uint32_t kOutlineColours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFFFFFFFFu};
constexpr uint32_t kReflectionOutlineColours[3] = {0x32FF0000u, 0x3200FF00u, 0x32FFFFFFu};

Vec2 Map(const Vec2& point, const Vec2& offset, float scale) { return (point - offset) * scale; }

bool InScreenSquare(const Vec2& p) { return 0.0f <= p.x && p.x <= 1.0f && 0.0f <= p.y && p.y <= 1.0f; }

void OutlineQuad(const Vec2 quad[4], const Vec2& offset, float scale, uint32_t colour) {
  dd::DDMan& debug = dd::DDMan::Instance();
  for (int i = 0; i < 4; ++i) {
    debug.AddLine2D(Map(quad[i], offset, scale), Map(quad[(i + 1) % 4], offset, scale), colour, false);
  }
}

// Two triangles per cell, the cells column by column.
void BuildGridIndices(uint16_t* out) {
  int n = 0;
  for (int c = 0; c < VFXScrollImageEntry::kGridColumns - 1; ++c) {
    for (int j = 0; j < VFXScrollImageEntry::kGridRows - 1; ++j) {
      const auto a = static_cast<uint16_t>(c + VFXScrollImageEntry::kGridColumns * j);
      // The offsets 4 and 5 assume four columns: a + 4 is the vertex one row on, a + 5 its
      // neighbour in the next column. The cell at c 1, j 2 starts at 9 and gives 9, 14, 13, 9, 10,
      // 14.
      const uint16_t cell[6] = {a, static_cast<uint16_t>(a + 5), static_cast<uint16_t>(a + 4),
                                a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 5)};
      std::copy(cell, cell + 6, out + n);
      n += 6;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// VFXScrollEntry

VFXScrollEntry::VFXScrollEntry(const VFXScrollData* owner)
    : owner_(owner), reflectionGap_(0.0f, kReflectionGapPixels * g_screen.inverseHeight) {}

void VFXScrollEntry::SetIndex(int index) {
  index_ = index;
  Layout();
}

void VFXScrollEntry::SetPosition(float position) {
  position_ = position;
  Layout();
}

void VFXScrollEntry::Layout() {
  const VFXScrollData::Settings& s = owner_->GetSettings();
  // At position 1.7 with partial movement, 2.03 truncates to 2 and the shift is −0.3, so entry 2
  // sits 0.3 spacings left of the centre and entry 1 sits 0.7 right of it. Without partial
  // movement entry 1 stays centred until the position reaches 2.
  const int middle = math::TruncateToInt(s.partialMovement ? position_ + kMiddleLead : position_);
  const float shift = s.partialMovement ? position_ - static_cast<float>(middle) : 0.0f;
  const Vec2 anchor = s.areaMin + (s.areaMax - s.areaMin) * 0.5f + Vec2(shift * s.spacing, 0.0f);
  const Vec2 size = s.itemSize;
  const float sideW = s.sideWidth * size.x;
  const float sideH = s.sideHeight * size.y;
  const float yTop = (size.y - sideH) * 0.5f;
  const float yBottom = sideH + yTop;
  // Entry d sits (P − d) × spacing from the middle: higher indices lie to the left. (In floats:
  // a position beyond the integers truncates to INT32_MIN.)
  const Vec2 step((static_cast<float>(middle) - static_cast<float>(index_)) * s.spacing, 0.0f);
  if (middle == index_) {
    side_ = kMiddle;
    const Vec2 t = anchor - size * 0.5f;
    targets_[0] = t;
    targets_[1] = t + Vec2(0.0f, size.y);
    targets_[2] = t + size;
    targets_[3] = t + Vec2(size.x, 0.0f);
  } else if (middle < index_) {
    // Left of the middle: the outer (left) edge keeps the full height.
    side_ = kLeft;
    const Vec2 b = anchor + Vec2(-size.x * 0.5f, -size.y * 0.5f) + step;
    targets_[0] = b;
    targets_[1] = b + Vec2(0.0f, size.y);
    targets_[2] = b + Vec2(sideW, yBottom);
    targets_[3] = b + Vec2(sideW, yTop);
  } else {
    // Right of the middle: the inner (left) edge is the shortened one.
    side_ = kRight;
    // Unlike the left side, no half width is taken off. With sideWidth 0.5 a left entry fills the
    // left half of a full-size box centred on its place and a right entry the right half; with
    // sideHeight 0.5 the inner edge runs from 0.25 to 0.75 of the height.
    const Vec2 b = anchor + Vec2(0.0f, -size.y * 0.5f) + step;
    targets_[0] = b + Vec2(0.0f, yTop);
    targets_[1] = b + Vec2(0.0f, yBottom);
    targets_[2] = b + Vec2(sideW, size.y);
    targets_[3] = b + Vec2(sideW, 0.0f);
  }
}

void VFXScrollEntry::Update(float dt) {
  const float speed = owner_->GetSettings().cornerSpeed;
  const float step = dt * speed;
  for (int k = 0; k < 4; ++k) {
    const Vec2 difference = targets_[k] - corners_[k];
    const float distance = difference.Length();
    if (distance < step) {
      corners_[k] = targets_[k];
    } else {
      // When dt is 0 the step is 0, and a corner already on its target fails the strict comparison
      // above. Using 1 here avoids 1 / 0, which multiplied by the zero difference would turn the
      // corner into NaN.
      const float inverse = distance == 0.0f ? 1.0f : 1.0f / distance;
      corners_[k] += difference * (inverse * speed * dt);
    }
  }
}

void VFXScrollEntry::GetReflectionQuad(Vec2 out[4]) const {
  out[1] = corners_[1] + reflectionGap_;
  out[2] = corners_[2] + reflectionGap_;
  // Each side is extended by its own edge height, so the reflection slants as the image does.
  // Corners 0 and 3 are now the lower ones, which lets BuildGrid flip the picture without a
  // special case.
  out[0] = out[1] + Vec2(0.0f, corners_[1].y - corners_[0].y);
  out[3] = out[2] + Vec2(0.0f, corners_[2].y - corners_[3].y);
}

bool VFXScrollEntry::Contains(const Vec2& point) const {
  const float top = std::min(corners_[0].y, corners_[3].y);
  const float bottom = std::max(corners_[1].y, corners_[2].y);
  return targets_[0].x <= point.x && point.x <= targets_[2].x && top <= point.y &&
         point.y <= bottom;
}

void VFXScrollEntry::Render(const Vec2& offset, float scale) {
  OutlineQuad(corners_, offset, scale, kOutlineColours[side_]);
  Vec2 reflection[4];
  GetReflectionQuad(reflection);
  OutlineQuad(reflection, offset, scale, kReflectionOutlineColours[side_]);
}

// ---------------------------------------------------------------------------------------------
// VFXScrollImageEntry

VFXScrollImageEntry::VFXScrollImageEntry(const VFXScrollData* owner, const std::string& name,
                                         std::unique_ptr<ScrollImage> image)
    : VFXScrollEntry(owner), name_(name), image_(std::move(image)) {}

void VFXScrollImageEntry::Update(float dt) {
  VFXScrollEntry::Update(dt);
  if (image_) image_->UpdateFrame(dt);
}

bool VFXScrollImageEntry::HasImage() const { return image_ && image_->HasImage(); }

void VFXScrollImageEntry::Bind() const {
  Graphics* graphics = Graphics::Instance();
  if (graphics && image_) graphics->SetTexture(0, image_->GetImage());
}

bool VFXScrollImageEntry::IsOnScreen(const Vec2& offset, float scale) const {
  for (const Vec2& corner : corners_) {
    if (InScreenSquare(Map(corner, offset, scale))) return true;
  }
  // A large entry can cover the screen with no corner inside it: mapped corners 0 at (−0.1, −0.2)
  // and 2 at (0.4, 1.2) both fail the loop, yet the picture is visible.
  return Map(corners_[0], offset, scale).x < 0.0f && Map(corners_[2], offset, scale).x > 0.0f;
}

void VFXScrollImageEntry::BuildGrid(const Vec2 quad[4], bool reflection, const Vec2& offset,
                                    float scale, ScreenVertex* out) const {
  // image_ is used without a null test here; Render gets this far only after HasImage has returned
  // true.
  const Vec2 uv0 = image_->GetUV1();
  const Vec2 uvSpan = image_->GetUV2() - uv0;
  const float width = static_cast<float>(g_screen.width) * scale;
  const float height = static_cast<float>(g_screen.height) * scale;
  const float dx = static_cast<float>(g_screen.drawOffsetX);
  const float dy = static_cast<float>(g_screen.drawOffsetY);
  for (int r = 0; r < kGridRows; ++r) {
    const float t = static_cast<float>(r) * kRowStep;
    const Vec2 left = quad[0] + (quad[1] - quad[0]) * t;
    const Vec2 right = quad[3] + (quad[2] - quad[3]) * t;
    uint32_t colour = 0xFFFFFFFFu;
    if (reflection) {
      const auto grey = static_cast<uint32_t>(
          math::TruncateToInt(static_cast<float>(kGridRows - r) * kReflectionShade * 255.0f));
      colour = 0xFF000000u | grey << 16 | grey << 8 | grey;
    }
    for (int c = 0; c < kGridColumns; ++c) {
      const float s = static_cast<float>(c) * kColumnStep;
      const Vec2 p = left + (right - left) * s;
      // The scale is already part of width and height: at screen width 1000, scale 0.5 and offset
      // 0.2, a point at 0.6 lands 200 pixels right of dx. Texture coordinates use the same s and t
      // as the position.
      out[r * kGridColumns + c] = ScreenVertex{dx + (p.x - offset.x) * width,
                                               dy + (p.y - offset.y) * height,
                                               0.0f,
                                               1.0f,
                                               colour,
                                               uv0.x + uvSpan.x * s,
                                               uv0.y + uvSpan.y * t};
    }
  }
}

void VFXScrollImageEntry::Render(const Vec2& offset, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !IsOnScreen(offset, scale) || !HasImage()) return;
  ScreenVertex* vertices = GetScratchVertices();
  uint16_t* indices = GetScratchIndices();
  BuildGridIndices(indices);

  BuildGrid(corners_, false, offset, scale, vertices);
  Bind();
  graphics->DrawIndexedVertices(vertices, kGridVertices, indices, kGridIndices, kPrimitiveTriangles);

  // The reflection's far edge (row 0) shows the image's top: a mirror.
  Vec2 reflection[4];
  GetReflectionQuad(reflection);
  // This overwrites the scratch vertices, so the image has to be submitted first. The indices are
  // the same for both draws.
  BuildGrid(reflection, true, offset, scale, vertices);
  Bind();
  graphics->DrawIndexedVertices(vertices, kGridVertices, indices, kGridIndices, kPrimitiveTriangles);
}

// ---------------------------------------------------------------------------------------------
// VFXScrollData

VFXScrollData::VFXScrollData(ScrollImageMaker makeImage) : makeImage_(makeImage) {
  settings_.spacing = kSpacingPixels * g_screen.inverseWidth;
  settings_.itemSize = Vec2(kItemPixels * g_screen.inverseWidth, kItemPixels * g_screen.inverseHeight);
}

VFXScrollData::~VFXScrollData() = default;

void VFXScrollData::Clear() { entries_.clear(); }

void VFXScrollData::AddEntry(std::unique_ptr<VFXScrollEntry> entry) {
  if (!entry) return;
  // The count before the append is the new entry's place, which keeps GetIndex equal to the
  // position in the vector. The layout made here uses the entry's own stored position; the strip's
  // reaches it at the next Update.
  entry->SetIndex(GetEntryCount());
  entries_.push_back(std::move(entry));
}

void VFXScrollData::AddImageEntry(const std::string& name) {
  std::unique_ptr<ScrollImage> image;
  if (makeImage_) {
    // The maker must return an object, since Load is called on it untested. The entry is added
    // whatever Load returns, so a failed image still takes up an index; HasImage decides at
    // drawing time.
    image = makeImage_();
    image->Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  } else {
    LOG_WARNING("Scroll strip has no image source for \"" << name << "\"");
  }
  AddEntry(std::make_unique<VFXScrollImageEntry>(this, name, std::move(image)));
}

void VFXScrollData::ScrollTo(float value, bool jump) {
  if (jump) {
    target_ = position_ = value;
  } else {
    target_ = settings_.partialMovement ? value : CeilF(value);
  }
}

void VFXScrollData::Update(float dt) {
  const float step = dt * settings_.scrollSpeed;
  const float difference = target_ - position_;
  // Landing when closer than one step prevents overshooting back and forth: at dt 0.1 and speed 5
  // the step is 0.5, so a position of 1.8 goes straight to a target of 2.
  if (std::fabs(difference) < step) {
    position_ = target_;
  } else if (difference < 0.0f) {
    position_ -= step;
  } else if (difference > 0.0f) {
    position_ += step;
  }
  for (auto& entry : entries_) {
    entry->SetPosition(position_);
    entry->Update(dt);
  }
}

void VFXScrollData::Render(const Vec2& offset, float scale) {
  // Entries farther from the middle are drawn first so that nearer ones cover them. With five
  // entries and number 2 in the middle the order is 0, 1, 4, 3, 2.
  VFXScrollEntry* middle = nullptr;
  for (auto& entry : entries_) {
    if (entry->GetSide() == VFXScrollEntry::kRight) entry->Render(offset, scale);
    if (entry->GetSide() == VFXScrollEntry::kMiddle && !middle) middle = entry.get();
  }
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if ((*it)->GetSide() == VFXScrollEntry::kLeft) (*it)->Render(offset, scale);
  }
  if (middle) middle->Render(offset, scale);
}

int VFXScrollData::HitTest(const Vec2& point) const {
  // The middle entry is drawn on top, so it has first claim on the point. When there is none,
  // GetEntry(−1) returns null and the loop alone decides, the lowest index winning where hit
  // rectangles overlap.
  const VFXScrollEntry* middle = GetEntry(GetCentreIndex());
  if (middle && middle->Contains(point)) return middle->GetIndex();
  for (const auto& entry : entries_) {
    if (entry->Contains(point)) return entry->GetIndex();
  }
  return -1;
}

int VFXScrollData::GetCentreIndex() const {
  for (int i = 0; i < GetEntryCount(); ++i) {
    if (entries_[i]->GetSide() == VFXScrollEntry::kMiddle) return i;
  }
  return -1;
}

VFXScrollEntry* VFXScrollData::GetEntry(int index) const {
  return index >= 0 && index < GetEntryCount() ? entries_[index].get() : nullptr;
}

float NearestEntryFraction(float fraction, int count) {
  if (count <= 1) return 0.0f;
  const auto steps = static_cast<float>(count - 1);
  // Adding 0.5 before the floor rounds to the nearest step, halves upwards. With five entries
  // there are 4 steps: 0.6 becomes 2.4, then 2, and returns 0.5, while 0.625 becomes 2.5, then 3,
  // and returns 0.75.
  return FloorF(fraction * steps + 0.5f) / steps;
}

}  // namespace vfx
