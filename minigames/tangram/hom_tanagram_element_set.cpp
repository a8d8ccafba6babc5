/*
 * Keeps a rigid group of grid cells whose lasting geometry is a centre plus one offset per
 * element; absolute positions are worked out from these. Moving and turning go from centre and
 * offsets to positions through UpdateElementPositions, while UpdateBounds goes the other way and
 * derives size, centre and offsets from the positions. Read ends with UpdateBounds itself, but
 * after AddElement the caller has to run it before the set moves or turns. Drawing and hit testing
 * use the picture when one is loaded and otherwise ask the cells, which hold borrowed pointers to
 * the grid's shapes.
 */
#include "minigames/tangram/hom_tanagram_element_set.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/quad_builder.h"
#include "minigames/tangram/hom_tanagram_grid.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace hom {

namespace {

// A set's place or offset, held within a few screens of the board.
Vec2 ReadSetPlace(const luaplus::LuaObject& table, const char* key, const num::DataPlace& place) {
  return num::ClampPair(script::GetVec2(table, key, Vec2()), -HOMTanagramGrid::kMaxCoordinate,
                        HOMTanagramGrid::kMaxCoordinate, Vec2(), place, key);
}

constexpr float kPi = 3.14159265358979f;
constexpr float kSameSpot = 0.00001f;
constexpr uint32_t kPlainPicture = 0xFFFFFFFFu;
constexpr uint32_t kSelectedPicture = 0x80FFFFFFu;
constexpr uint32_t kSelectionBox = 0xFFFF0000u;

// The screen turn of a set at the angle (degrees): the sprite turns one way, its offsets the
// other, as the sprite draw and the screen rotation define them.
Vec2 Turned(Vec2 offset, float degrees) {
  RotateScreenVector(&offset, -degrees * kPi / 180.0f);
  return offset;
}

}  // namespace

// With kFollowsCentre the sprite offset is left alone when UpdateBounds shifts the centre, so the
// picture shifts by the same amount.
HOMTanagramElementSet::HOMTanagramElementSet(HOMRoom* room, HOMTanagramGrid* grid)
    : HOMTanagramElementSet(room, grid, SpriteAnchor::kFollowsCentre) {}

HOMTanagramElementSet::HOMTanagramElementSet(HOMRoom* room, HOMTanagramGrid* grid, SpriteAnchor anchor)
    : HOMItem(room), grid_(grid), anchor_(anchor) {
  if (!grid_) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  // The tangram rebuilds its sets from its file at every start.
  SetSavesState(false);
  SetRestoresState(false);
}

HOMTanagramElementSet::~HOMTanagramElementSet() {
  elements_.clear();
  sprite_.Release();
}

// ---- the item's operations ----

void HOMTanagramElementSet::Draw(const Vec2& /*position*/, const Vec2& origin, float /*zoom*/) {
  if (!grid_) return;
  const float angle = GetRotation();
  // A set with a picture draws its cells only while selected in the editor, underneath the
  // picture, which then takes kSelectedPicture. The cells get colour_ as the index of the shape
  // image to draw.
  if (!HasPicture() || editorSelected_) {
    for (const std::unique_ptr<HOMTanagramCell>& element : elements_) element->Draw(colour_, origin, 1.0f, angle);
    if (editorSelected_) DrawSelectionBox();
  }
  if (HasPicture()) DrawPicture(PictureTurn::kWithSet, editorSelected_ ? kSelectedPicture : kPlainPicture);
}

void HOMTanagramElementSet::DrawOverlay(const Vec2& position, const Vec2& offset, float zoom) {
  Draw(position, offset, zoom);
}

bool HOMTanagramElementSet::HitTest(const Vec2& point) {
  if (HasPicture()) {
    // The mask test works on the sprite's current pose, which the last draw may have left
    // elsewhere or upright, so the sprite is placed first. Its own colour is passed back in to
    // leave it unchanged.
    PlacePicture(PictureTurn::kWithSet, sprite_.GetColour());
    sprite_.RefreshMask();
    return sprite_.HitTestMask(point, true, 0.0f);
  }
  const float angle = GetRotation();
  return std::any_of(elements_.begin(), elements_.end(),
                     [&](const std::unique_ptr<HOMTanagramCell>& element) { return element->HitTest(point, angle); });
}

void HOMTanagramElementSet::SetPosition(const Vec2& position, Placement placement) {
  // The base class moves the item first because the centre is taken from the resulting absolute
  // position, whichever placement was passed in. A box of (0.2, 0.1) placed at (0.2, 0.3) gives
  // the centre (0.3, 0.35).
  HOMItem::SetPosition(position, placement);
  centre_ = GetPosition(Placement::kAbsolute) + GetSize() * 0.5f;
  UpdateElementPositions();
}

void HOMTanagramElementSet::SetImage(const std::string& name) {
  if (name.empty()) return;
  imageName_ = name;
  if (!sprite_.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false)) {
    LOG_ERROR("Cannot load image" << name);
    return;
  }
  sprite_.BuildMask();
}

// ---- elements ----

HOMTanagramCell* HOMTanagramElementSet::AddElement(const HOMTanagramCell& cell) {
  // The offset is not filled in here. UpdateBounds derives it from the position; a move or turn
  // before that would recompute the position from a zero offset and drop the element on the
  // centre.
  if (FindElement(cell)) return nullptr;
  std::unique_ptr<HOMTanagramCell> element = NewElement();
  element->base = cell.base;
  element->position = cell.position;
  element->rotation = cell.rotation;
  elements_.push_back(std::move(element));
  return elements_.back().get();
}

void HOMTanagramElementSet::RemoveElement(const HOMTanagramCell& cell) {
  const HOMTanagramCell* found = FindElement(cell);
  if (!found) return;
  // FindElement yields a plain pointer, so the owning entry is looked up again by address. The
  // pointer dangles once the erase is done.
  elements_.erase(std::find_if(elements_.begin(), elements_.end(),
                               [found](const std::unique_ptr<HOMTanagramCell>& e) { return e.get() == found; }));
  sprite_.Release();
}

HOMTanagramCell* HOMTanagramElementSet::GetElement(int index) const {
  if (index < 0 || index >= GetElementCount()) return nullptr;
  return elements_[static_cast<size_t>(index)].get();
}

HOMTanagramCell* HOMTanagramElementSet::FindElement(const HOMTanagramCell& cell) const {
  if (!cell.base) return nullptr;
  const int64_t steps = GetRotationCount();
  for (const std::unique_ptr<HOMTanagramCell>& element : elements_) {
    if (!element->base || element->base->GetIndex() != cell.base->GetIndex()) continue;
    // The set's step is added to the element's own rotation: step 2 and rotation 7 on a grid of 8
    // steps compare as 1. The sum is 64 bits wide so that large rotations cannot overflow it.
    const int turned = static_cast<int>((static_cast<int64_t>(rotationStep_) + element->rotation) % steps);
    if (!cell.base->RotationsEquivalent(turned, cell.rotation)) continue;
    if (std::fabs(element->position.x - cell.position.x) <= kSameSpot &&
        std::fabs(element->position.y - cell.position.y) <= kSameSpot) {
      return element.get();
    }
  }
  return nullptr;
}

std::unique_ptr<HOMTanagramCell> HOMTanagramElementSet::NewElement() const {
  return std::make_unique<HOMTanagramCell>();
}

// ---- turning and placing ----

void HOMTanagramElementSet::SetAngle(float degrees) {
  // Changes the angle but not rotationStep_, so FindElement goes on comparing at the last step
  // given to SetRotation.
  HOMItem::SetRotation(degrees, RotationTarget::kViaState);
  UpdateElementPositions();
}

int HOMTanagramElementSet::GetRotationCount() const { return grid_ ? grid_->GetRotationCount() : 1; }

void HOMTanagramElementSet::SetRotation(int step) {
  if (!grid_) return;
  const int count = GetRotationCount();
  // The second modulo brings negative steps into range, as % keeps the sign in C++: with 8 steps,
  // -1 becomes 7 and the angle 315 degrees. This also lets RotateNext wrap from the last step to
  // 0.
  rotationStep_ = (step % count + count) % count;
  SetAngle(static_cast<float>(rotationStep_) * 360.0f / static_cast<float>(count));
}

void HOMTanagramElementSet::RotateNext() { SetRotation(rotationStep_ + 1); }

void HOMTanagramElementSet::UpdateElementPositions() {
  const float angle = GetRotation();
  for (const std::unique_ptr<HOMTanagramCell>& element : elements_) {
    // Positions are recomputed from the stored offsets each time instead of being turned further,
    // so rounding does not build up over many turns.
    element->position = centre_ + Turned(element->offset, angle);
  }
}

void HOMTanagramElementSet::UpdateBounds() {
  if (!grid_) return;
  // The box starts inside out. If no element has a shape, the size stays (-1, -1) and the check
  // below returns before anything is changed.
  Vec2 min(1.0f, 1.0f);
  Vec2 max(0.0f, 0.0f);
  const float step = 2.0f * kPi / static_cast<float>(GetRotationCount());
  for (const std::unique_ptr<HOMTanagramCell>& element : elements_) {
    if (!element->base) continue;
    const Vec2 half = element->base->GetSize() * 0.5f;
    // All four corners are turned because a rotated shape can reach its extremes at different
    // ones. An unrotated shape of (0.2, 0.1) at (0.5, 0.5) spans 0.4 to 0.6 across and 0.45 to
    // 0.55 down.
    for (const Vec2 corner : {Vec2(-half.x, -half.y), Vec2(half.x, -half.y), Vec2(half.x, half.y), Vec2(-half.x, half.y)}) {
      Vec2 turned = corner;
      RotateScreenVector(&turned, static_cast<float>(element->rotation) * step);
      const Vec2 at = element->position + turned;
      min = Vec2(std::min(min.x, at.x), std::min(min.y, at.y));
      max = Vec2(std::max(max.x, at.x), std::max(max.y, at.y));
    }
  }
  const Vec2 size = max - min;
  if (!(size.x > 0.0f && size.y > 0.0f)) return;
  const Vec2 centre = (min + max) * 0.5f;
  // This must run while centre_ still holds the old centre. If the centre goes from x 0.45 to
  // 0.50, the offset loses 0.05, so their sum, where an unturned picture lies, stays the same.
  if (anchor_ == SpriteAnchor::kStaysInPlace) spriteOffset_ = spriteOffset_ - (centre - centre_);
  centre_ = centre;
  SetSize(size);
  // The box moves without the set's own move, which would carry the elements along.
  HOMItem::SetPosition(centre - size * 0.5f, Placement::kAbsolute);
  for (const std::unique_ptr<HOMTanagramCell>& element : elements_) element->offset = element->position - centre;
}

void HOMTanagramElementSet::Clear() {
  elements_.clear();
  spriteOffset_ = Vec2();
  sprite_.Release();
  centre_ = Vec2(0.5f, 0.5f);
  SetSize(Vec2(0.1f, 0.1f));
  // The size is set first because SetPosition derives the centre from it: 0.4 plus half of 0.1
  // gives 0.45 on both axes.
  SetPosition(Vec2(0.4f, 0.4f), Placement::kAbsolute);
}

// ---- the editor's ----

void HOMTanagramElementSet::ToggleElementsAt(Vec2 point, CellToggle mode) {
  const float angle = GetRotation();
  for (const std::unique_ptr<HOMTanagramCell>& element : elements_) {
    if (element->HitTest(point, angle)) {
      // In kExclusive mode a hit element is flipped too, not forced on, so a second click on a
      // selected one deselects it.
      element->selected = !element->selected;
      if (mode == CellToggle::kFirstHit) return;
    } else if (mode == CellToggle::kExclusive) {
      element->selected = false;
    }
  }
}

void HOMTanagramElementSet::MoveSprite(Vec2 vector) {
  if (HasPicture()) spriteOffset_ = spriteOffset_ + vector;
}

// ---- files ----

void HOMTanagramElementSet::WriteHeader(WriteLua& writer) const {
  writer.WriteString("Image", GetImageName());
  // "Pos" holds the centre, not the item's corner; the box itself is not written, since
  // UpdateBounds works it out again on reading.
  writer.WriteVec2("Pos", centre_);
  writer.WriteVec2("SpriteOffset", spriteOffset_);
}

void HOMTanagramElementSet::ReadHeader(const luaplus::LuaObject& table, const num::DataPlace& place) {
  SetImage(script::GetString(table, "Image", ""));
  // The centre is assigned directly, without SetPosition, so the box and any elements stay where
  // they are until UpdateBounds runs.
  centre_ = ReadSetPlace(table, "Pos", place);
  spriteOffset_ = ReadSetPlace(table, "SpriteOffset", place);
}

bool HOMTanagramElementSet::Write(WriteLua* writer) const {
  if (!writer) return false;
  WriteHeader(*writer);
  writer->BeginTable("Elements");
  for (const std::unique_ptr<HOMTanagramCell>& element : elements_) {
    writer->BeginTable("");
    writer->WriteVec2("Pos", element->offset);
    writer->WriteInt("Rotation", element->rotation);
    writer->WriteInt("Idx", element->base ? element->base->GetIndex() : 0);
    writer->EndTable(true);
  }
  writer->EndTable(true);
  return true;
}

void HOMTanagramElementSet::Read(const luaplus::LuaObject& table, const num::DataPlace& place) {
  if (!grid_) return;
  // The header comes first because the element positions below need the centre. Entries are
  // appended to the elements already held, so a caller that wants a fresh set calls Clear before.
  ReadHeader(table, place);
  const script::LuaObject list = script::GetField(table, "Elements");
  const int count = list.IsTable() ? list.GetCount() : 0;
  const auto& bases = grid_->GetElementBases();
  for (int at = 1; at <= count; ++at) {
    const script::LuaObject entry = list.RawGetAt(at);
    if (!entry.IsTable()) continue;
    // A missing "Idx" means shape 0. An index without a shape in the grid skips the entry, so the
    // grid has to be loaded before its sets.
    const int index = script::GetInt(entry, "Idx", 0);
    if (index < 0 || index >= static_cast<int>(bases.size())) continue;
    std::unique_ptr<HOMTanagramCell> element = NewElement();
    const num::DataPlace elementPlace{place.file, place.record + " element " + std::to_string(at)};
    element->offset = ReadSetPlace(entry, "Pos", elementPlace);
    element->rotation = script::GetBoundedInt(entry, "Rotation", 0, 0, HOMTanagramGrid::kMaxRotationCount, elementPlace);
    element->base = bases[static_cast<size_t>(index)].get();
    // The position starts as centre plus offset without a turn: centre (0.5, 0.5) and offset (0.1,
    // 0) give (0.6, 0.5). UpdateBounds then measures the box from these and recentres the offsets.
    element->position = element->offset + centre_;
    elements_.push_back(std::move(element));
  }
  UpdateBounds();
}

// ---- drawing helpers ----

void HOMTanagramElementSet::PlacePicture(PictureTurn turn, uint32_t colour) {
  const float angle = turn == PictureTurn::kWithSet ? GetRotation() : 0.0f;
  // The offset is turned by the same angle as the sprite, which keeps the picture fixed relative
  // to the elements; kUpright passes 0 and leaves both unturned.
  sprite_.SetPosition(centre_ + Turned(spriteOffset_, angle));
  sprite_.SetRotation(angle);
  sprite_.SetColour(colour);
}

void HOMTanagramElementSet::DrawPicture(PictureTurn turn, uint32_t colour) {
  PlacePicture(turn, colour);
  sprite_.RenderRotated();
}

void HOMTanagramElementSet::DrawSelectionBox() const {
  const Vec2 corner = GetPosition(Placement::kAbsolute);
  dd::DDMan::Instance().AddBox2D(corner, corner + GetSize(), kSelectionBox, false);
}

HOMTanagramPiece::HOMTanagramPiece(HOMRoom* room, HOMTanagramGrid* grid) : HOMTanagramElementSet(room, grid) {}

}  // namespace hom
