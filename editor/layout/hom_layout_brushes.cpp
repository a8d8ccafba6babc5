/*
 * Implements four mouse and keyboard tools that edit a layout in place: placing waypoints, linking
 * them, threading paths through them and drawing volumes. Pointer releases commit a step, Update
 * follows the pointer, and keys change either the object in hand or the settings for the next one.
 * The layout is fetched from the editor on each use, so a missing one makes an action do nothing,
 * but a non-null editor must outlive its brushes. Brushes hold raw pointers to objects the layout
 * owns, so a pointer has to be dropped, or its object kept alive, when that object leaves the
 * layout. Changes to path points or switches are followed by a spline rebuild.
 */
#include "editor/layout/hom_layout_brushes.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/spline2d.h"
#include "editor/layout/hom_layout_editor.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

constexpr uint32_t kHoverColour = 0xA0FFFF00u;
constexpr uint32_t kPickColour = 0xC8FFFF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kHoverPixels = 15.0f;
// A radius at or below this counts as none, which also covers the -1 that radius_ starts with.
constexpr float kZeroRadius = 0.00001f;
// Degrees between the stops that rotating with Shift lands on.
constexpr int kRightAngleStep = 45;
constexpr int kFullTurn = 360;

constexpr const char* kWaypointHelp =
    "Mouse wheel to rotate,\n"
    "Up/Down to change layers\n"
    "Ctrl to change alignment\n"
    "Shift+Up/Down to change Type\n"
    "R to toggle radius editing\n"
    "Ctrl+Up/Down to change CustomType";
constexpr const char* kLinkHelp =
    "Click on two waypoints to link them\n"
    "Ctrl to clear selection\n"
    "Ctrl+left click on link to toggle one-way link on/off\n"
    "Shift+left click to tag or untag\n"
    "Right click on link to delete it";
constexpr const char* kPathHelp =
    "Place points or select existing waypoints to form a path\n"
    "Use cursor keys LEFT and RIGHT to change waypoint types\n"
    "Use cursor keys UP and DOWN to change waypoint layer\n"
    "L - toggle SPLINE/LINEAR mode\n"
    "C - toggle OPEN/CLOSED mode";
constexpr const char* kVolumeHelp =
    "Click to start creating volume\n"
    "Click again to define volume's boundaries\n"
    "Use cursor keys LEFT and RIGHT to change waypoint types\n"
    "Ctrl+Click to select existing volume\n"
    "Use arrows to move selected volume\n"
    "Use shift+arrows to resize selected volume\n"
    "Press Ctrl to finish editing selected volume and return to create mode\n"
    "Right click to remove a single volume under the cursor\n"
    "Ctrl + Right click to remove all volumes under the cursor\n";

// The fallback to 1 keeps the divisions by screen size finite while the screen has no size yet.
float ScreenWidth() { return g_screen.width > 0 ? static_cast<float>(g_screen.width) : 1.0f; }
float ScreenHeight() { return g_screen.height > 0 ? static_cast<float>(g_screen.height) : 1.0f; }
// One pixel differs per axis in normalised units: on a 1000 by 500 screen it is (0.001, 0.002).
Vec2 OnePixel() { return Vec2(1.0f / ScreenWidth(), 1.0f / ScreenHeight()); }

// The radius is a fraction of the screen width, so the circle keeps its pixel size at any
// resolution: 15 pixels on a 1000 pixel wide screen is 0.015.
void AddHoverCircle(const Vec2& at) {
  dd::DDMan::Instance().AddCircle2D(at, kHoverPixels / ScreenWidth(), kHoverColour, false, Vec2(1.0f, 1.0f));
}

HOMLayout* LayoutOf(const HOMLayoutEditor* editor) { return editor ? editor->GetLayout() : nullptr; }

// The comparison is exact, with no tolerance, so even the smallest pointer movement counts as a
// change.
bool IsZero(const Vec2& v) { return v.x == 0.0f && v.y == 0.0f; }

}  // namespace

// ---- waypoint brush --------------------------------------------------------------------------

HOMLayoutWaypointBrush::HOMLayoutWaypointBrush(HOMLayoutEditor* editor, int type, HOMLayoutWaypoint* waypoint)
    : EditorBrush(editor), layoutEditor_(editor), type_(type) {
  SetHelpText(kWaypointHelp);
  if (waypoint) {
    waypoint_ = waypoint;
    // The brush's number is whole, so a fraction is cut off: 12.7 becomes 12. The waypoint itself
    // keeps its own value until MoveX writes a new rotation.
    SetNumber(static_cast<int>(waypoint->rot));
    layer_ = waypoint->layer;
    alignment_ = waypoint->alignment;
    customType_ = waypoint->customType;
    anchor_ = waypoint->pos;
    // This flag marks the waypoint as not the brush's to delete: the destructor leaves it in the
    // layout, and a release finishes the brush instead of making another preview.
    editing_ = true;
  } else {
    CreatePreview();
  }
}

HOMLayoutWaypointBrush::~HOMLayoutWaypointBrush() {
  HOMLayout* layout = Layout();
  if (!layout) return;
  // Only a preview not placed yet goes: an edited waypoint was in the layout before the brush.
  if (waypoint_ && !editing_) layout->RemoveWaypoint(waypoint_, WaypointPurge::kPurge);
  // Runs after the removal, so the rebuilt splines no longer take the discarded preview into
  // account.
  layout->RebuildPathSplines(nullptr);
}

HOMLayout* HOMLayoutWaypointBrush::Layout() const { return LayoutOf(layoutEditor_); }

// The preview is a real waypoint in the layout from the start, so placing it means no more than
// letting go of the pointer to it. Rotation, layer, custom type and radius come from the brush,
// which is how settings made on one waypoint carry over to the next.
void HOMLayoutWaypointBrush::CreatePreview() {
  HOMLayout* layout = Layout();
  if (!layout) return;
  const Vec2 pointer = GetMousePosition();
  anchor_ = pointer;
  verticalLock_ = horizontalLock_ = radiusMode_ = false;
  waypoint_ = layout->CreateWaypoint(pointer, type_, static_cast<float>(GetRotation()), layer_, customType_);
  if (radius_ > kZeroRadius) waypoint_->radius = radius_;
}

void HOMLayoutWaypointBrush::Update(float /*dt*/) {
  if (!waypoint_) return;
  Vec2 target = GetMousePosition();
  const Vec2 current = waypoint_->pos;
  // The axis is chosen once per press of Shift, at the first non-zero movement, and then held.
  // Letting go of Shift frees both axes, and the next press chooses again.
  if (!IsShiftDown()) {
    verticalLock_ = horizontalLock_ = false;
  } else if (!verticalLock_ && !horizontalLock_) {
    const Vec2 d = target - current;
    if (!IsZero(d)) {
      // The comparison is made in pixels: a unit across is wider than a unit down.
      verticalLock_ = std::fabs(d.y) * (ScreenWidth() / ScreenHeight()) >= std::fabs(d.x);
      horizontalLock_ = !verticalLock_;
    }
  }
  if (verticalLock_) target.x = current.x;
  if (horizontalLock_) target.y = current.y;
  target = layoutEditor_->SnapToGrid(target);
  // Measured after snapping, so pointer movement that still snaps to the waypoint's position ends
  // here and costs no spline rebuild.
  const Vec2 d = target - current;
  if (IsZero(d)) return;
  if (radiusMode_) {
    // The vertical part is scaled to units of the screen width so that the radius is round in
    // pixels. On a 1000 by 500 screen an offset of (0.03, 0.08) becomes (0.03, 0.04), a radius of
    // 0.05 or 50 pixels.
    radius_ = Vec2(d.x, d.y * (ScreenHeight() / ScreenWidth())).Length();
    waypoint_->radius = radius_;
  } else {
    waypoint_->pos = target;
  }
  ApplyToItem();
}

// Has to follow each change to the waypoint's fields, since the splines and the attached item hold
// their own copies of the result. A waypoint without an item only gets its paths rebuilt.
void HOMLayoutWaypointBrush::ApplyToItem() {
  HOMLayout* layout = Layout();
  if (!layout || !waypoint_) return;
  layout->RebuildPathSplines(waypoint_);
  HOMItem* item = layout->GetWaypointItem(waypoint_);
  if (!item) return;
  // The item's size enters into the position, because the alignment decides which point of the
  // item sits on the waypoint.
  item->SetPosition(waypoint_->GetAlignedPos(item->GetSize()), Placement::kAbsolute);
  item->SetLayer(waypoint_->layer);
  item->SetRotation(waypoint_->rot, RotationTarget::kItem);
  // The layer may have changed above, so the room's item order has to be brought up to date.
  if (HOMRoom* room = item->GetRoom()) room->SortItems(SortTiming::kLater);
}

void HOMLayoutWaypointBrush::OnRelease() {
  // Letting go of the pointer is what commits the waypoint: it is already in the layout, and the
  // destructor can no longer remove it. radius_ is left alone, so a radius set in radius mode
  // passes to the next preview.
  waypoint_ = nullptr;
  verticalLock_ = horizontalLock_ = radiusMode_ = false;
  if (editing_) {
    SetFinished();
  } else {
    CreatePreview();
  }
}

bool HOMLayoutWaypointBrush::OnRightClick(const Vec2& /*position*/) {
  if (radiusMode_) return true;
  HOMLayout* layout = Layout();
  if (!layout) return true;
  // The brush's own waypoint lies under the pointer too: it steps aside while the other goes.
  std::unique_ptr<HOMLayoutWaypoint> own = layout->RemoveWaypoint(waypoint_, WaypointPurge::kKeep);
  layout->RemoveWaypointAt(GetMousePosition(), type_);
  // The same object goes back in, so waypoint_ stays valid throughout.
  layout->AddWaypoint(std::move(own));
  return true;
}

// Shift is tested before Ctrl, so with both held the type changes. The brush's field is changed
// along with the waypoint's so that later previews take the new value too.
void HOMLayoutWaypointBrush::MoveY(int step) {
  if (radiusMode_) return;
  if (IsShiftDown()) {
    type_ += step;
    if (waypoint_) waypoint_->type = type_;
  } else if (IsCtrlDown()) {
    customType_ += step;
    if (waypoint_) waypoint_->customType = customType_;
  } else {
    layer_ += step;
    if (waypoint_) waypoint_->layer = layer_;
  }
  ApplyToItem();
}

void HOMLayoutWaypointBrush::OnCtrlKey() {
  if (radiusMode_) return;
  alignment_ = (alignment_ + 1) % 2;
  if (waypoint_) waypoint_->alignment = alignment_;
  ApplyToItem();
}

bool HOMLayoutWaypointBrush::OnKeyDown(int key) {
  if (key == kKeyRadius) {
    radiusMode_ = !radiusMode_;
    // Leaving radius mode by key only stops later previews from inheriting the radius; the current
    // waypoint keeps the one it was last given.
    if (!radiusMode_) radius_ = -1.0f;
    return true;
  }
  if (key != VK_OEM_COMMA && key != VK_OEM_PERIOD) return false;
  // Comma raises the layers by one and period lowers them by one.
  if (HOMLayout* layout = Layout()) layout->ShiftLayers(key == VK_OEM_COMMA ? 1 : -1, LayerShift::kAdd, type_);
  return true;
}

void HOMLayoutWaypointBrush::MoveX(int step) {
  if (!waypoint_ || radiusMode_) return;
  int rotation = GetRotation();
  if (IsShiftDown()) {
    // The remainder goes first, so that the step lands on a multiple of 45: from 50 with a
    // positive step, 45 and then 90.
    rotation -= rotation % kRightAngleStep;
    if (step > 0) rotation += kRightAngleStep;
    if (step < 0) rotation -= kRightAngleStep;
  } else {
    rotation += step;
  }
  while (rotation < 0) rotation += kFullTurn;
  while (rotation > kFullTurn) rotation -= kFullTurn;
  // The value is already wrapped here: -1 has become 359 and 361 has become 1, while exactly 360
  // stays 360. Brush and waypoint are set together, since the next step starts from the brush's
  // number.
  SetNumber(rotation);
  waypoint_->rot = static_cast<float>(rotation);
  ApplyToItem();
}

// ---- link brush ------------------------------------------------------------------------------

HOMLayoutLinkBrush::HOMLayoutLinkBrush(HOMLayoutEditor* editor) : EditorBrush(editor), layoutEditor_(editor) {
  SetHelpText(kLinkHelp);
}

HOMLayout* HOMLayoutLinkBrush::Layout() const { return LayoutOf(layoutEditor_); }

void HOMLayoutLinkBrush::Render(const Vec2& /*origin*/, float /*scale*/) {
  if (first_) AddHoverCircle(first_->GetPos());
}

void HOMLayoutLinkBrush::OnRelease() {
  HOMLayout* layout = Layout();
  if (!layout) {
    HOMLayoutEditor::LogMissingLayout();
    return;
  }
  const Vec2 pointer = input::MouseManager::Instance().GetCursorPos(0);
  // The modifiers are tested before first_, so toggling a link's flags neither starts nor extends
  // a chain.
  if (IsCtrlDown()) {
    if (HOMLayoutLink* link = layout->FindLinkNear(pointer, 0.0f)) link->oneWay = !link->oneWay;
  } else if (IsShiftDown()) {
    if (HOMLayoutLink* link = layout->FindLinkNear(pointer, 0.0f)) link->tagged = !link->tagged;
  } else if (first_) {
    // A click that hits no waypoint keeps the first one, so the chain can go on.
    if (HOMLayoutWaypoint* second = layout->FindWaypointAt(pointer, -1)) LinkTo(second);
  } else {
    first_ = layout->FindWaypointAt(pointer, -1);
  }
}

// Needs a layout and a non-null first_, both checked by OnRelease. Clicking A, B, C and A again
// gives the links A-B, B-C and C-A. When the pair is already linked no second link is made, but
// the chain still moves on to the clicked waypoint.
void HOMLayoutLinkBrush::LinkTo(HOMLayoutWaypoint* second) {
  HOMLayout* layout = Layout();
  if (second != first_ && !layout->FindLink(first_, second) && !layout->FindLink(second, first_)) {
    layout->AddLink(first_, second, false);
  }
  first_ = second;
}

bool HOMLayoutLinkBrush::OnRightClick(const Vec2& position) {
  HOMLayout* layout = Layout();
  // A missing layout yields a null link, so the test below covers both cases.
  HOMLayoutLink* link = layout ? layout->FindLinkNear(position, 0.0f) : nullptr;
  if (link) layout->RemoveLink(link, Removal::kDelete);
  return true;
}

// ---- path brush ------------------------------------------------------------------------------

HOMLayoutPathBrush::HOMLayoutPathBrush(HOMLayoutEditor* editor) : EditorBrush(editor), layoutEditor_(editor) {
  SetHelpText(kPathHelp);
}

HOMLayoutPathBrush::~HOMLayoutPathBrush() {
  HOMLayout* layout = Layout();
  if (!layout) return;
  if (path_ && path_->points.size() < 2) layout->RemovePath(path_, Removal::kDelete);
  layout->RebuildPathSplines(nullptr);
}

HOMLayout* HOMLayoutPathBrush::Layout() const { return LayoutOf(layoutEditor_); }

void HOMLayoutPathBrush::Render(const Vec2& /*origin*/, float /*scale*/) {
  HOMLayout* layout = Layout();
  if (!layout) return;
  const Vec2 pointer = GetMousePosition();
  // Until the path has a spline, this line stands in for it; afterwards Update shows the path's
  // continuation.
  if (path_ && !path_->points.empty() && !path_->spline) {
    dd::DDMan::Instance().AddLine2D(path_->points.front()->pos, pointer, kWhite, false);
  }
  if (const HOMLayoutWaypoint* hovered = layout->FindWaypointAt(pointer, -1)) AddHoverCircle(hovered->GetPos());
}

void HOMLayoutPathBrush::Update(float /*dt*/) {
  HOMLayout* layout = Layout();
  const Vec2 pointer = GetMousePosition();
  // The starting value of lastPointer_ lies far off the screen, so the first call counts as a
  // movement.
  if (!layout || IsZero(pointer - lastPointer_)) return;
  lastPointer_ = pointer;
  if (!path_ || !path_->spline) return;
  // The rebuild comes before AddNode so that the pointer's node is only temporary; otherwise each
  // movement would append one more node to the same spline.
  layout->RebuildPathSpline(path_);
  path_->spline->AddNode(pointer);
}

void HOMLayoutPathBrush::OnRelease() {
  HOMLayout* layout = Layout();
  if (!layout) return;
  const Vec2 pointer = GetMousePosition();
  // With no current path, a click near an existing path picks it up and adds no point. Holding
  // Ctrl skips this, so a new path can be started on top of another.
  if (!path_ && !IsCtrlDown()) {
    path_ = layout->FindPathNear(pointer, 0.0f);
    if (path_) return;
  }
  HOMLayoutWaypoint* waypoint = layout->FindWaypointAt(pointer, -1);
  if (!waypoint) waypoint = layout->CreateWaypoint(pointer, type_, 0.0f, layer_, -1);
  if (path_) {
    layout->AddWaypointToPath(path_, waypoint);
    layout->RebuildPathSpline(path_);
  } else {
    path_ = layout->CreatePath(waypoint);
  }
}

bool HOMLayoutPathBrush::OnRightClick(const Vec2& position) {
  HOMLayout* layout = Layout();
  if (!layout) return true;
  HOMLayoutWaypoint* waypoint = layout->FindWaypointAt(GetMousePosition(), -1);
  // Only a path of two or more points loses one here, so the current path is never emptied by a
  // right click.
  if (path_ && path_->points.size() >= 2 && waypoint && path_->HasWaypoint(*waypoint)) {
    // The path must survive even when it drops from two points to one, because path_ is used again
    // for the rebuild and by later clicks.
    layout->RemoveWaypointFromPaths(waypoint, path_, ShortPaths::kKeep);
    layout->RemoveWaypoint(waypoint, WaypointPurge::kPurge);
    layout->RebuildPathSpline(path_);
    return true;
  }
  // The current path steps aside, so that only another path under the position can go.
  std::unique_ptr<HOMLayoutPath> current;
  if (path_) {
    // Removal::kKeep leaves the object alive, and the unique_ptr owns it until AddPath hands it
    // back. path_ therefore stays valid without being reset.
    layout->RemovePath(path_, Removal::kKeep);
    current.reset(path_);
  }
  if (HOMLayoutPath* other = layout->FindPathNear(position, 0.0f)) layout->RemovePath(other, Removal::kDelete);
  if (current) layout->AddPath(std::move(current));
  return true;
}

bool HOMLayoutPathBrush::OnKeyDown(int key) {
  switch (key) {
    case VK_LEFT:
      // The type stops at 0 but has no upper bound, and the key counts as handled even when
      // nothing changes.
      if (type_ > 0) --type_;
      return true;
    case VK_RIGHT:
      ++type_;
      return true;
    case VK_UP:
      --layer_;
      return true;
    case VK_DOWN:
      ++layer_;
      return true;
    case kKeyLinear:
      TogglePathFlag(&HOMLayoutPath::linear);
      return true;
    case kKeyClosed:
      TogglePathFlag(&HOMLayoutPath::closed);
      return true;
    default:
      return false;
  }
}

void HOMLayoutPathBrush::TogglePathFlag(bool HOMLayoutPath::*flag) {
  HOMLayout* layout = Layout();
  if (!layout || !path_) return;
  path_->*flag = !(path_->*flag);
  // The rebuild also drops the temporary node at the pointer; Update adds it again at the next
  // movement.
  layout->RebuildPathSpline(path_);
}

// ---- volume brush ----------------------------------------------------------------------------

HOMLayoutVolumeBrush::HOMLayoutVolumeBrush(HOMLayoutEditor* editor) : EditorBrush(editor), layoutEditor_(editor) {
  SetHelpText(kVolumeHelp);
}

HOMLayout* HOMLayoutVolumeBrush::Layout() const { return LayoutOf(layoutEditor_); }

// Used for both the Ctrl highlight and Ctrl+click, so the volume outlined is the one a click
// selects.
HOMLayoutVolume* HOMLayoutVolumeBrush::PickAt(const Vec2& point) const {
  HOMLayout* layout = Layout();
  std::vector<HOMLayoutVolume*> picked;
  if (layout) layout->CollectVolumesAt(point, -1, picked, VolumeEdges::kPrefer);
  return picked.empty() ? nullptr : picked.front();
}

void HOMLayoutVolumeBrush::Render(const Vec2& origin, float scale) {
  dd::DDMan& dd = dd::DDMan::Instance();
  const Vec2 pointer = GetMousePosition();
  const Vec2 pixel = OnePixel();
  if (creating_) {
    // The corners are sorted per axis because the pointer may be on any side of the start point. A
    // box no larger than a pixel either way is not drawn.
    const Vec2 from(std::fmin(start_.x, pointer.x), std::fmin(start_.y, pointer.y));
    const Vec2 to(std::fmax(start_.x, pointer.x), std::fmax(start_.y, pointer.y));
    if (to.x - from.x > pixel.x && to.y - from.y > pixel.y) dd.AddBox2D(from, to, HOMLayout::TypeColour(type_), false);
  } else if (selected_) {
    dd.AddBox2D((selected_->min - origin) * scale, (selected_->max - origin) * scale, kWhite, false);
  }
  if (IsCtrlDown()) {
    if (const HOMLayoutVolume* picked = PickAt(pointer)) dd.AddBox2D(picked->min - pixel, picked->max + pixel, kPickColour, false);
  }
  // The type is shown counting from one: type 0 reads "Type 1".
  FontManager::Instance().Print(pointer, "Type %i ", type_ + 1);
}

void HOMLayoutVolumeBrush::OnRelease() {
  HOMLayout* layout = Layout();
  if (!layout) return;
  const Vec2 pointer = GetMousePosition();
  // A selection is only set while nothing is being created, and creation only starts without a
  // selection, so the two never hold together. Once a volume is begun, the next release completes
  // it, whether or not Ctrl is held.
  if (!creating_ || selected_) {
    if (IsCtrlDown()) {
      if (HOMLayoutVolume* picked = PickAt(pointer)) selected_ = picked;
    } else if (!selected_) {
      creating_ = true;
      start_ = pointer;
    }
    return;
  }
  layout->AddVolume(start_, pointer, type_);
  creating_ = false;
}

bool HOMLayoutVolumeBrush::OnRightClick(const Vec2& position) {
  HOMLayout* layout = Layout();
  if (!layout) return true;
  std::vector<HOMLayoutVolume*> picked;
  layout->CollectVolumesAt(position, -1, picked, VolumeEdges::kPrefer);
  if (picked.empty()) return true;
  // The selection is cleared before anything is deleted, so selected_ cannot be left pointing at a
  // deleted volume. It is dropped whenever it is among those picked, even if another one is
  // deleted.
  for (const HOMLayoutVolume* volume : picked) {
    if (volume == selected_) selected_ = nullptr;
  }
  if (IsCtrlDown()) {
    for (HOMLayoutVolume* volume : picked) layout->RemoveVolume(volume, Removal::kDelete);
  } else {
    layout->RemoveVolume(picked.back(), Removal::kDelete);
  }
  return true;
}

bool HOMLayoutVolumeBrush::OnKeyDown(int key) {
  // With a volume selected the keys are reported as not handled; MoveX and MoveY are what act on a
  // selection.
  if (selected_) return false;
  if (key == VK_LEFT) {
    if (type_ > 0) --type_;
    return true;
  }
  if (key == VK_RIGHT) {
    ++type_;
    return true;
  }
  return false;
}

// On a 1000 pixel wide screen one step is 0.0005 and the pixel limit is 0.001.
void HOMLayoutVolumeBrush::MoveX(int step) { Shift(&Vec2::x, step * 0.5f / ScreenWidth(), 1.0f / ScreenWidth()); }

void HOMLayoutVolumeBrush::MoveY(int step) { Shift(&Vec2::y, step * 0.5f / ScreenHeight(), 1.0f / ScreenHeight()); }

void HOMLayoutVolumeBrush::Shift(float Vec2::*axis, float c, float pixel) {
  if (!selected_) return;
  if (IsShiftDown()) {
    // The size is tested as it would be after the change, and a step that fails is dropped whole.
    // With a limit of 0.001, a width of 0.0012 and a step of -0.0005 would leave 0.0007, so the
    // width stays 0.0012.
    if (selected_->max.*axis + c - selected_->min.*axis > pixel) selected_->max.*axis += c;
    return;
  }
  // Both corners move by the same amount, so the size is kept; nothing holds the volume within the
  // screen.
  selected_->min.*axis += c;
  selected_->max.*axis += c;
}

}  // namespace hom
