/*
 * Places, reads, saves and tests the rectangle that the background kinds share. Read converts the
 * table's values to the current screen, first from the program's reference size and then from the
 * size the scene records, and keeps the result as both the live and the saved state. ScreenPos
 * maps scene units to the screen; IsVisible and RenderDebug build on it, so they agree about
 * wrapping and zoom. Restore brings the saved state back and then calls the kind's Reset.
 */
#include "vfx/background/bg_element.h"

#include <algorithm>
#include <cmath>

#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "vfx/background/bg_scene.h"

namespace background {

namespace {

constexpr uint32_t kDebugBoxColour = 0xFFFF0000u;
// How far beyond the screen's edges an element still counts as visible.
constexpr float kVisibleMargin = 0.05f;

// Indexed by the kind code, so the order must follow ElementKind from 0 to 8. Write stores these
// names as "Type", so renaming one would leave saved scenes with a name that no longer matches.
const char* const kTypeNames[] = {"partsys",   "decal",    "uvdecal", "bobdecal", "rotdecal",
                                  "glowdecal", "pandecal", "biped",   "softbody"};

// Moves an offset from the camera by whole extents until it lies in [−1, extent − 1]: the loops
// "while above extent − 1 subtract the extent, while below −1 add it", done in one step each so
// that a far position or a tiny extent cannot keep them turning. An empty extent wraps nothing.
float WrapOffset(float r, float extent) {
  if (!(extent > 0.0f)) return r;
  // With an extent of 3, an offset of 5.5 lies 3.5 above the limit of 2; that rounds up to two
  // extents and gives −0.5.
  if (r > extent - 1.0f) r -= std::ceil((r - (extent - 1.0f)) / extent) * extent;
  if (r < -1.0f) r += std::ceil((-1.0f - r) / extent) * extent;
  return r;
}

}  // namespace

const char* GetElementTypeName(int kind) {
  if (kind < kKindPartSys || kind > kKindSoftbody) return "unknown";
  return kTypeNames[kind];
}

uint32_t AlphaOverWhite(float alpha) {
  const auto byte = static_cast<uint32_t>(math::TruncateToInt(alpha * 255.0f)) & 0xFFu;
  return (byte << 24) | 0x00FFFFFFu;
}

BGElement::BGElement(BGScene* scene)
    : radius_(32.0f * g_screen.inverseWidth, 32.0f * g_screen.inverseHeight), scene_(scene) {}

BGElement::~BGElement() = default;

std::string BGElement::GetTypeName() const {
  return kind_ > kKindSoftbody ? typeName_ : GetElementTypeName(kind_);
}

void BGElement::MakeCustom(const std::string& typeName) {
  kind_ = kKindCustom;
  typeName_ = typeName;
}

Vec2 BGElement::SceneCamera() const { return scene_ ? scene_->GetCamera() : Vec2(); }

float BGElement::SceneZoom() const { return scene_ ? scene_->GetZoom() : 1.0f; }

// ---------------------------------------------------------------------------------------------
// Files

void BGElement::Read(const luaplus::LuaObject& table) {
  // The unadjusted size is kept because AdjustPosition needs it to find the centre the file meant.
  const Vec2 rawSize = BGScene::ScaleFromFile(script::GetVec2(table, "Size", size_));
  size_ = AdjustSize(rawSize);
  pos_ =
      AdjustPosition(BGScene::ScaleFromFile(script::GetVec2(table, "Pos", Vec2())), rawSize, size_);
  dir_ = BGScene::ScaleFromFile(script::GetVec2(table, "Dir", Vec2()));
  sort_ = script::GetFloat(table, "Sort", 0.0f);
  rotation_ = script::GetFloat(table, "Rotation", 0.0f);
  home_ = pos_;
  saved_ = SavedState{pos_, size_, dir_, home_, sort_, rotation_, true};
}

void BGElement::Write(WriteLua& writer) const {
  writer.WriteString("Type", GetTypeName());
  writer.WriteVec2("Pos", pos_);
  writer.WriteVec2("Size", size_);
  writer.WriteVec2("Dir", dir_);
  writer.WriteFloat("Sort", sort_);
  writer.WriteFloat("Rotation", rotation_);
}

bool BGElement::GetAuthoringFactors(float* e, float* f) const {
  if (!scene_ || g_screen.width == 0 || g_screen.height == 0) return false;
  const int width = scene_->GetOrigWidth();
  const int height = scene_->GetOrigHeight();
  const int screenWidth = static_cast<int>(g_screen.width);
  const int screenHeight = static_cast<int>(g_screen.height);
  // A side counts only when it is recorded and differs from the screen's. A file from a screen 800
  // wide, shown on one 1600 wide, gives a factor of 0.5.
  if (!(width > 0 && width != screenWidth) && !(height > 0 && height != screenHeight)) {
    return false;
  }
  // Both factors apply even when only one side differs (a side not recorded gives 0).
  *e = static_cast<float>(width) / static_cast<float>(screenWidth);
  *f = static_cast<float>(height) / static_cast<float>(screenHeight);
  return true;
}

Vec2 BGElement::AdjustSize(Vec2 size) const {
  float e, f;
  if (!GetAuthoringFactors(&e, &f)) return size;
  return Vec2(size.x * e, size.y * f);
}

Vec2 BGElement::AdjustPosition(Vec2 pos, Vec2 rawSize, Vec2 adjustedSize) const {
  float e, f;
  if (!GetAuthoringFactors(&e, &f)) return pos;
  const Vec2 centre = pos + rawSize * 0.5f;
  // With a factor of 0.5 a centre at 0.75 moves to 0.25 + 0.375 = 0.625, which is 200 pixels right
  // of the middle on the 800 wide screen and on the 1600 wide one.
  const Vec2 moved((1.0f - e) * 0.5f + e * centre.x, (1.0f - f) * 0.5f + f * centre.y);
  return moved - adjustedSize * 0.5f;
}

// ---------------------------------------------------------------------------------------------
// Placement

Vec2 BGElement::ScreenPos(Vec2 camera, float zoom) const {
  Vec2 r = pos_ - camera;
  if (scene_ && scene_->wrap) {
    const Vec2 max = scene_->GetMax();
    r = Vec2(WrapOffset(r.x, max.x), WrapOffset(r.y, max.y));
  }
  // Wrapping worked on the top-left corner; half the size is added afterwards to reach the centre.
  return (r + size_ * 0.5f) * zoom;
}

bool BGElement::IsVisible(Vec2 camera, float zoom) const {
  const Vec2 s = ScreenPos(camera, zoom);
  const Vec2 d = radius_ * zoom;
  // At zoom 1 a centre at 1.2 with radius 0.1 begins at 1.1, past the limit of 1.05, and is
  // culled; a centre at 1.1 still counts.
  return !(s.x - d.x > 1.0f + kVisibleMargin || s.y - d.y > 1.0f + kVisibleMargin ||
           s.x + d.x < -kVisibleMargin || s.y + d.y < -kVisibleMargin);
}

bool BGElement::Contains(Vec2 point) const {
  return pos_.x <= point.x && point.x <= pos_.x + size_.x && pos_.y <= point.y &&
         point.y <= pos_.y + size_.y;
}

bool BGElement::Overlaps(Vec2 a, Vec2 b) const {
  return !(pos_.x > b.x || pos_.y > b.y || pos_.x + size_.x < a.x || pos_.y + size_.y < a.y);
}

void BGElement::UpdateRadius() {
  const float m = std::max(size_.x, size_.y) * 0.5f;
  radius_ = Vec2(m, m);
}

void BGElement::RenderDebug(Vec2 camera, float zoom) {
  const Vec2 centre = ScreenPos(camera, zoom);
  const Vec2 half = size_ * (zoom * 0.5f);
  dd::DDMan::Instance().AddBox2D(centre - half, centre + half, kDebugBoxColour, false);
}

// ---------------------------------------------------------------------------------------------
// Saved state

void BGElement::Restore() {
  if (saved_.recorded) {
    pos_ = saved_.pos;
    size_ = saved_.size;
    dir_ = saved_.dir;
    home_ = saved_.home;
    sort_ = saved_.sort;
    rotation_ = saved_.rotation;
  }
  Reset();
}

void BGElement::CopyFrom(const BGElement& other) {
  pos_ = other.pos_;
  dir_ = other.dir_;
  sort_ = other.sort_;
  rotation_ = other.rotation_;
  // The saved state carries the source's recorded size and home, so a later Restore gives the copy
  // those too, although the live ones stay its own here.
  saved_ = other.saved_;
}

}  // namespace background
