/*
 * Holds the mouse tools that edit the current particle group: picking and shaping groups, choosing
 * a sprite, and setting forces, lifespan, sizes and colours. Each tool looks the editor and its
 * group up again on every call, since either may be gone, and writes straight into the group, so
 * the change shows while the pointer moves. The node and box brushes share one scheme: Track puts
 * the pointer into the active slot and applies all slots, a release moves on to the next slot, and
 * a right click steps back. The colour ramp brush instead keeps its own list of colours and copies
 * it to the group.
 */
#include "editor/particles/part_editor_brushes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editor/editor_main.h"
#include "editor/editor_panel.h"
#include "editor/particles/part_editor.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "vfx/particles/particle_force.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace part2d {

namespace {

constexpr uint32_t kPartBrushRed = 0xFFFF0000u;
constexpr float kLifespanPerDistance = 50.0f;
constexpr float kSpeedPerDistance = 3.0f;
constexpr float kGravityPerDistance = 3.0f;
constexpr float kStretchPerDistance = 0.7f;
constexpr float kStripWidthPixels = 200.0f;
constexpr float kStripHeightPixels = 20.0f;
constexpr float kStripGapPixels = 30.0f;
const Vec4 kRampWhite(1.0f, 1.0f, 1.0f, 1.0f);

Part2DSystem* PartEditedSystem() {
  PartEditor* editor = PartEditor::GetCurrent();
  return editor ? editor->GetSystem() : nullptr;
}

// The current group when the editor has a system; null otherwise.
Part2DGroup* PartCurrentGroup() {
  PartEditor* editor = PartEditor::GetCurrent();
  return editor && editor->GetSystem() ? editor->GetCurrentGroup() : nullptr;
}

// Uses the system unchecked, so call it only with a group that PartCurrentGroup returned, which
// proves that a system exists.
Vec2 PartGroupCentre(const Part2DGroup& group) {
  return PartEditedSystem()->GetPosition() + group.Settings().offset;
}

float PartLength(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Points on the edge count as inside.
bool PartRectHolds(const Vec2& min, const Vec2& max, const Vec2& point) {
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

bool PartKeyHeld(int key) { return input::KeyboardManager::Instance().IsKeyDown(key); }

// The format must take exactly one floating-point value. Text beyond 63 characters is cut off.
std::string PartNodeLabel(const char* format, float value) {
  char text[64];
  std::snprintf(text, sizeof(text), format, value);
  return text;
}

}  // namespace

// ---- groups --------------------------------------------------------------------------------------

GroupBrush::GroupBrush(editor::EditorMain* editor) : EditorBrush(editor) {
  SetHelpText(
      "[LMB]:\tSelect group \n[RMB]: Delete group \n[CTRL+LMB]: Create new group\n[ALT+LMB]: Resize group\n"
      "[SHIFT+MOVE]: Move Group\n[UP/DOWN]: Increase/Decrease the number of particle\n");
}

void GroupBrush::Update(float dt) {
  Part2DGroup* group = PartCurrentGroup();
  if (!group) return;
  const Vec2 pointer = GetMousePosition();
  // Shift wins when both keys are held. The offset is relative to the system: with the system at
  // (0.5, 0.5) and the pointer at (0.7, 0.4) it becomes (0.2, -0.1).
  if (IsShiftDown()) {
    group->Settings().offset = pointer - PartEditedSystem()->GetPosition();
  } else if (IsAltDown()) {
    group->Settings().fuzzyBirth = pointer - PartGroupCentre(*group);
  }
  float step = 0.0f;
  if (PartKeyHeld(VK_UP)) {
    step = kCountPerSecond * dt;
  } else if (PartKeyHeld(VK_DOWN)) {
    step = -kCountPerSecond * dt;
  } else {
    // Without an arrow key the capacity is left alone and not set again on each frame.
    return;
  }
  // count_ is a float so that steps smaller than one particle add up over the frames. Truncating
  // it on each frame would lose them at a high frame rate.
  count_ = std::clamp(count_ + step, kMinCount, kMaxCount);
  group->SetCapacity(static_cast<int>(count_));
}

// Where rectangles overlap, the group with the lowest index wins. The result is -1 when nothing is
// hit; both callers pass that on to GetGroup and test what it returns for null.
int GroupBrush::GroupAtPointer() const {
  PartEditor* editor = PartEditor::GetCurrent();
  Part2DSystem* system = PartEditedSystem();
  if (!system) return -1;
  const Vec2 pointer = GetMousePosition();
  for (int i = 0; i < system->GetGroupCount(); ++i) {
    Vec2 min, max;
    if (editor->GetGroupRect(i, &min, &max) && PartRectHolds(min, max, pointer)) return i;
  }
  return -1;
}

// Only Ctrl is tested here, so a release that ends an Alt resize also picks the group under the
// pointer. A release over no group keeps the current one.
void GroupBrush::OnRelease() {
  PartEditor* editor = PartEditor::GetCurrent();
  Part2DSystem* system = PartEditedSystem();
  if (!system) return;
  Part2DGroup* picked = nullptr;
  if (IsCtrlDown()) {
    picked = system->AddGroup();
    if (!picked) return;
    // The offset is the pointer relative to the system, which puts the new group's centre under
    // the pointer.
    picked->Settings().offset = GetMousePosition() - system->GetPosition();
    picked->RebuildColourTable();
    picked->SetCapacity(kNewGroupCapacity);
    picked->SetImage(kNewGroupImage);
  } else {
    picked = system->GetGroup(GroupAtPointer());
    if (!picked) return;
  }
  count_ = static_cast<float>(picked->GetLiveCount());
  editor->SetCurrentGroup(picked);
}

bool GroupBrush::OnRightClick(const Vec2& /*position*/) {
  PartEditor* editor = PartEditor::GetCurrent();
  Part2DSystem* system = PartEditedSystem();
  Part2DGroup* group = system ? system->GetGroup(GroupAtPointer()) : nullptr;
  if (!group) return false;
  // The editor must forget the group before it is removed, or its pointer would dangle.
  if (editor->GetCurrentGroup() == group) editor->SetCurrentGroup(nullptr);
  system->RemoveGroup(group);
  return true;
}

// ---- texture -------------------------------------------------------------------------------------

std::unique_ptr<editor::EditorBrush> SpriteSelectBrush::Create(editor::EditorMain* editor) {
  auto brush = std::make_unique<SpriteSelectBrush>(editor);
  if (editor) {
    // The panel gets a plain pointer to the brush. Returning the unique_ptr does not move the
    // object, so the pointer stays good for as long as the brush lives. Without an editor the
    // brush is made with no panel.
    if (editor::SpriteSetPanel* panel = editor->OpenSpritePanel(brush.get(), kPanelTitle)) {
      panel->LoadFromScript(kSpriteScript, true);
    }
  }
  return brush;
}

void SpriteSelectBrush::SetSelection(const std::string& name) {
  Part2DGroup* group = PartCurrentGroup();
  // An empty name keeps the image the group already has.
  if (group && !name.empty()) group->SetImage(name);
}

// ---- nodes ---------------------------------------------------------------------------------------

Force2Brush::Force2Brush(editor::EditorMain* editor, int nodeCount)
    : EditorBrush(editor), nodeCount_(nodeCount), nodes_(static_cast<size_t>(nodeCount + 1)) {
  // nodes_ has one element more than there are nodes, so nodeIndex_ is still a valid index after
  // the last release.
  SetHelpText("[LMB]:\tDefine min/max nodes \n[RMB]: Clear last node nodes ");
}

void Force2Brush::Track() {
  Part2DGroup* group = PartCurrentGroup();
  // A finished brush leaves what it set, such as the stretch a right click cleared.
  if (!group || IsFinished()) return;
  const Vec2 centre = PartGroupCentre(*group);
  nodes_[static_cast<size_t>(nodeIndex_)] = GetMousePosition();
  // Nodes not yet placed sit on the group's centre and so count as zero distance. This also resets
  // the later nodes after a right click has stepped back.
  for (int i = nodeIndex_ + 1; i < nodeCount_; ++i) nodes_[static_cast<size_t>(i)] = centre;
  ApplyNodes();
}

// The pointer is not read here: the node keeps the position that Track gave it last. The release
// of the last node finishes the brush.
void Force2Brush::OnRelease() {
  if (nodeIndex_ >= nodeCount_) return;
  ++nodeIndex_;
  if (nodeIndex_ >= nodeCount_) SetFinished();
}

// The node stepped back to follows the pointer again from the next Track on.
bool Force2Brush::OnRightClick(const Vec2& /*position*/) {
  if (nodeIndex_ > 0) --nodeIndex_;
  return false;
}

void Force2Brush::Render(const Vec2& origin, float scale) {
  Part2DGroup* group = PartCurrentGroup();
  if (!group) return;
  const Vec2 centre = PartGroupCentre(*group);
  // Draws the placed nodes and the one being placed. The second bound matters after the last
  // release, when nodeIndex_ equals nodeCount_.
  for (int i = 0; i <= nodeIndex_ && i < nodeCount_; ++i) {
    const Vec2& node = nodes_[static_cast<size_t>(i)];
    dd::DDMan::Instance().AddLine2D((centre - origin) * scale, (node - origin) * scale, kPartBrushRed, true);
    FontManager::Instance().PrintCentered(((centre + node) * 0.5f - origin) * scale, "%s", GetNodeLabel(i).c_str());
  }
}

// The numbers come from the group's settings and not from the nodes, so the label shows what was
// really stored.
std::string LifespanBrush::GetNodeLabel(int index) const {
  Part2DGroup* group = PartCurrentGroup();
  const Vec2 lifespan = group ? group->Settings().lifespan : Vec2();
  return index == 0 ? PartNodeLabel("Min life range %1.2f", lifespan.x) : PartNodeLabel("Max life range %1.2f", lifespan.y);
}

// Only a node's distance from the centre counts, not its direction: nodes 0.02 and 0.06 away give
// a lifespan of 1 to 3.
void LifespanBrush::ApplyNodes() {
  Part2DGroup* group = PartCurrentGroup();
  if (!group) return;
  const Vec2 centre = PartGroupCentre(*group);
  group->Settings().lifespan =
      Vec2(PartLength(nodes_[0] - centre) * kLifespanPerDistance, PartLength(nodes_[1] - centre) * kLifespanPerDistance);
}

// The two nodes are opposite corners of a box of velocities, sorted per axis so that they may be
// placed in either order. While the second still sits on the centre, a first node at (0.1, -0.2)
// from it gives speeds from (0, -0.6) to (0.3, 0).
void InitialForceBrush::ApplyNodes() {
  Part2DGroup* group = PartCurrentGroup();
  if (!group) return;
  const Vec2 centre = PartGroupCentre(*group);
  const Vec2 lo = Vec2(std::min(nodes_[0].x, nodes_[1].x), std::min(nodes_[0].y, nodes_[1].y)) - centre;
  const Vec2 hi = Vec2(std::max(nodes_[0].x, nodes_[1].x), std::max(nodes_[0].y, nodes_[1].y)) - centre;
  group->SetSpeedRanges(lo * kSpeedPerDistance, hi * kSpeedPerDistance, 0.0f);
}

GravityBrush::GravityBrush(editor::EditorMain* editor) : Force2Brush(editor, 1) {
  SetHelpText("[LMB] set gravity direction and magnitude");
}

void GravityBrush::ApplyNodes() {
  Part2DGroup* group = PartCurrentGroup();
  if (!group) return;
  for (int i = 0; i < group->GetForceCount(); ++i) {
    // The kind test is what makes the cast below valid. Only the first linear force is changed; a
    // pointer 0.1 to the right of the centre sets it to (0.3, 0).
    if (group->GetForce(i)->GetKind() != P2DForce::kLinear) continue;
    static_cast<P2DForceLinear*>(group->GetForce(i))->force = (GetMousePosition() - PartGroupCentre(*group)) * kGravityPerDistance;
    return;
  }
  // The new force takes its value on the next frame.
  group->AddForce("linear");
}

StretchPartBrush::StretchPartBrush(editor::EditorMain* editor) : Force2Brush(editor, 1) {
  SetHelpText("[LMB] Set speed-stretching\n[RMB] Clear speed-stretch");
}

void StretchPartBrush::ApplyNodes() {
  Part2DGroup* group = PartCurrentGroup();
  // The direction is dropped: a pointer 0.2 away from the centre gives a stretch of 0.14.
  if (group) group->Settings().stretchSpeed = kStretchPerDistance * PartLength(GetMousePosition() - PartGroupCentre(*group));
}

bool StretchPartBrush::OnRightClick(const Vec2& /*position*/) {
  if (Part2DGroup* group = PartCurrentGroup()) group->Settings().stretchSpeed = 0.0f;
  // Without this the next Track would replace the zero with a value taken from the pointer.
  SetFinished();
  return false;
}

// ---- boxes ---------------------------------------------------------------------------------------

Box2Brush::Box2Brush(editor::EditorMain* editor, int boxCount)
    : EditorBrush(editor), boxCount_(boxCount), sizes_(static_cast<size_t>(boxCount + 1)) {
  // As with the nodes, sizes_ has one spare element for the index reached after the last release.
  SetHelpText("[LMB]:\tDefine Size \n[RMB]: Clear any set nodes ");
}

void Box2Brush::Track() {
  if (!PartCurrentGroup() || IsFinished()) return;
  const Vec2 centre = GetBoxCenter(boxIndex_);
  const Vec2 pointer = GetMousePosition();
  // The whole distance to the pointer is the box's full size, not its half size, so the drawn
  // corner lies midway between centre and pointer. For a centre at (0.25, 0.25) and a pointer at
  // (0.35, 0.3) the size is (0.1, 0.05) and the box runs from (0.2, 0.225) to (0.3, 0.275).
  sizes_[static_cast<size_t>(boxIndex_)] = Vec2(std::fabs(centre.x - pointer.x), std::fabs(centre.y - pointer.y));
  // Boxes not yet placed have size zero, and that is applied to the group as well until their turn
  // comes.
  for (int i = boxIndex_ + 1; i <= boxCount_; ++i) sizes_[static_cast<size_t>(i)] = Vec2();
  ApplyBoxes();
}

void Box2Brush::OnRelease() {
  if (boxIndex_ >= boxCount_) return;
  ++boxIndex_;
  if (boxIndex_ >= boxCount_) SetFinished();
}

bool Box2Brush::OnRightClick(const Vec2& /*position*/) {
  if (boxIndex_ > 0) --boxIndex_;
  return false;
}

void Box2Brush::Render(const Vec2& origin, float scale) {
  if (!PartCurrentGroup()) return;
  for (int i = 0; i <= boxIndex_ && i < boxCount_; ++i) {
    const Vec2 centre = GetBoxCenter(i);
    const Vec2 half = sizes_[static_cast<size_t>(i)] * 0.5f;
    dd::DDMan::Instance().AddBox2D((centre - half - origin) * scale, (centre + half - origin) * scale, kPartBrushRed,
                                   false);
    FontManager::Instance().PrintCentered((centre - origin) * scale, "%s", GetBoxLabel(i).c_str());
  }
}

// Lays the boxes out in the quarters of the screen, column by column: 0 is at (0.25, 0.25), 1 at
// (0.25, 0.75), 2 at (0.75, 0.25) and 3 at (0.75, 0.75). The division and the remainder must stay
// integer operations, before the casts.
Vec2 ParticleSizeBrush::GetBoxCenter(int index) const {
  return Vec2(static_cast<float>(index / 2) * 0.5f + 0.25f, static_cast<float>(index % 2) * 0.5f + 0.25f);
}

std::string ParticleSizeBrush::GetBoxLabel(int index) const {
  // The order has to match the order in which ApplyBoxes passes the sizes.
  static const char* const kLabels[] = {"Min From", "Max From", "Min To", "Max To"};
  return index >= 0 && index < 4 ? kLabels[index] : "";
}

void ParticleSizeBrush::ApplyBoxes() {
  if (Part2DGroup* group = PartCurrentGroup()) group->SetSizeRanges(sizes_[0], sizes_[1], sizes_[2], sizes_[3]);
}

// ---- colour ramp ---------------------------------------------------------------------------------

ColorRampBrush::ColorRampBrush(editor::EditorMain* editor) : ColorPickerBrush(editor) {
  strip_.Load(kStripImage, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  SetHelpText(
      "[LMB] Click on the wheel to select colors\n[LMB] Click on the current color to add it to the ramp\n"
      "[RMB] Remove the last color added to the ramp\n");
  // Starting from the group's own colours keeps them; with an empty ramp ApplyRamp would wipe them
  // out.
  if (Part2DGroup* group = PartCurrentGroup()) ramp_ = group->GetColours();
  ApplyRamp();
}

// ramp_ is the master copy and the group's colours are rewritten from it. They are cleared first,
// since AddColour would otherwise append the ramp to what is there.
void ColorRampBrush::ApplyRamp() {
  Part2DGroup* group = PartCurrentGroup();
  if (!group) return;
  group->ClearColours();
  // Rebuilt here as well, so that an empty ramp, for which the loop does not run, also reaches the
  // table.
  group->RebuildColourTable();
  for (const Vec4& colour : ramp_) {
    group->AddColour(colour);
    group->RebuildColourTable();
  }
}

// Appends the colour as a new last entry, which later calls of OnColorChanged then alter.
void ColorRampBrush::OnColorChosen(float red, float green, float blue, float alpha) {
  ramp_.push_back(Vec4(red, green, blue, alpha));
  ApplyRamp();
}

// Changes the last colour in place, in the ramp and in the group alike, without rewriting the
// whole ramp. On an empty ramp the first change only adds white, and the next one recolours it.
void ColorRampBrush::OnColorChanged(float red, float green, float blue, float alpha) {
  const Vec4 colour(red, green, blue, alpha);
  if (ramp_.empty()) {
    ramp_.push_back(kRampWhite);
  } else {
    ramp_.back() = colour;
  }
  Part2DGroup* group = PartCurrentGroup();
  if (!group) return;
  // The group is judged by its own colour count, so the index below cannot become -1.
  if (group->GetColourCount() == 0) {
    group->AddColour(kRampWhite);
  } else {
    group->SetColour(group->GetColourCount() - 1, colour);
  }
  group->RebuildColourTable();
}

bool ColorRampBrush::OnRightClick(const Vec2& /*position*/) {
  // pop_back on an empty vector is undefined behaviour, hence the test.
  if (!ramp_.empty()) ramp_.pop_back();
  ApplyRamp();
  return false;
}

Vec2 ColorRampBrush::GetStripPosition() const {
  return GetPickerPosition() - ScreenPixels(0.0f, kStripGapPixels);
}

Vec2 ColorRampBrush::GetStripSize() { return ScreenPixels(kStripWidthPixels, kStripHeightPixels); }

void ColorRampBrush::Render(const Vec2& origin, float scale) {
  ColorPickerBrush::Render(origin, scale);
  RenderStrip();
}

void ColorRampBrush::RenderStrip() const {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  ScreenVertex* vertices = GetScratchVertices();
  const Vec2 position = GetStripPosition();
  const Vec2 size = GetStripSize();
  const Vec2 uv1(0.0f, 0.0f);
  const Vec2 uv2(1.0f, 1.0f);
  int count = 0;
  // An empty ramp is drawn as a single white quad over the whole strip.
  if (ramp_.empty()) {
    count = MakeQuad(position, size, uv1, uv2, MakeColorARGB(1.0f, 1.0f, 1.0f, 1.0f), vertices);
  } else {
    // The ramp is bounded by the scratch vertices: a colour beyond them is not drawn.
    const int cells = std::min(static_cast<int>(ramp_.size()), kScratchVertexCount / 6);
    // The cells share the strip's width equally: four colours on 200 pixels get 50 each. The ramp
    // is not empty in this branch, so an empty one cannot cause a division by zero.
    const Vec2 cell(size.x / static_cast<float>(cells), size.y);
    for (int i = 0; i < cells; ++i) {
      const Vec4& c = ramp_[static_cast<size_t>(i)];
      // Each quad is written behind the previous ones, and count ends as the number of vertices to
      // draw. The full texture range is used per cell, so each cell shows the whole strip image in
      // its colour.
      count += MakeQuad(Vec2(position.x + cell.x * static_cast<float>(i), position.y), cell, uv1, uv2,
                        MakeColorARGB(c.x, c.y, c.z, c.w), vertices + count);
    }
  }
  strip_.BindTexture();
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

}  // namespace part2d
