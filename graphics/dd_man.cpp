/*
 * Collects debug shapes during a frame and turns them into line and triangle draws in a single
 * Render. The Add methods test for pool room and then, except for splines, for visibility, and
 * store a small shape object by value. Render points a LineBatch at the manager's own vertex
 * buffer, sets the draw states and lets each shape append to that batch through its Draw. Outlines
 * gather there as lines, while a filled area goes through DrawFan, which first flushes the lines
 * and then submits its triangles. The batch therefore holds one primitive type at a time, and
 * shapes reach the screen in queue order.
 */
#include "graphics/dd_man.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/log.h"
#include "core/spline2d.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

namespace dd {

namespace {

// The renderer's transform and texture-stage codes (Graphics::SetTransform,
// Graphics::SetTextureStageOp).
constexpr int kTransformWorld = 0;
constexpr int kStageColourArg1 = 0;
constexpr int kStageColourArg2 = 1;
constexpr int kStageAlphaArg1 = 2;
constexpr int kStageAlphaArg2 = 3;
constexpr int kStageColourOp = 4;
constexpr int kStageAlphaOp = 5;
// From here on the constants are values, passed as the third argument of SetTextureStageOp: two
// operations, then two colour sources. Those above name the state to set and go in the second
// argument, so sharing the numbers 3 and 5 does no harm.
constexpr int kStageSelectArg1 = 3;
constexpr int kStageDisable = 5;
constexpr int kStageDiffuse = 6;
constexpr int kStageTexture = 8;

// One sixteenth of a turn, in radians.
constexpr float kCircleStep = 0.39269876f;
// A fan's step as a fraction of its angle: one twentieth.
constexpr float kFanStepFraction = 0.05f;
// Half the size of a spline node's square, in units of the spline's scale.
constexpr float kNodeHalfWidth = 0.00625f;
// The two halves differ so that the node outline is square on a 4:3 screen: at scale 1 on 640 x
// 480 both come to 4 pixels. AspectCorrection is not applied to them.
constexpr float kNodeHalfHeight = 0.008333334f;

// Both points beyond the same edge of the screen.
bool OffScreen(Vec2 a, Vec2 b) {
  // The test errs towards keeping. A line from (-0.5, 0.1) to (0.1, -0.5) misses the screen but is
  // kept, since its ends share no outer side; points exactly on an edge count as on screen. For a
  // box, two opposite corners are enough to decide it.
  return (a.x < 0.0f && b.x < 0.0f) || (a.x > 1.0f && b.x > 1.0f) || (a.y < 0.0f && b.y < 0.0f) ||
         (a.y > 1.0f && b.y > 1.0f);
}

// An ellipse of the radii round the centre lies wholly beyond one edge of the screen.
bool EllipseOffScreen(Vec2 centre, float rx, float ry) {
  // Callers pass radii without the aspect correction. On a screen wider than it is tall the drawn
  // shape is narrower than the one tested, so nothing visible is dropped.
  return centre.x + rx < 0.0f || centre.y + ry < 0.0f || centre.x - rx > 1.0f ||
         centre.y - ry > 1.0f;
}

// False, with the FATAL line, when the pool holds its limit.
template <typename Shape>
bool HasRoom(const std::vector<Shape>& pool, size_t limit) {
  // Keeping the size below the limit also keeps each vector within its reserved capacity, so
  // adding does not reallocate.
  if (pool.size() < limit) return true;
  LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
  return false;
}

// x offsets round a centre are scaled by this so that shapes are round in pixels.
float AspectCorrection() { return g_screen.width ? g_screen.heightOverWidth : 1.0f; }

// Resets the count even when nothing was drawn, so the batch is empty afterwards in either case.
void DrawPendingLines(LineBatch* batch) {
  if (batch->used > 0) batch->graphics->DrawVertices(batch->vertices, batch->used, kPrimitiveLines);
  batch->used = 0;
}

// The triangles (centre, rim[i], rim[i + 1]) of a filled shape in one colour, as a triangle
// list of their own after the pending lines; the batch is left empty for the outline.
void DrawFan(LineBatch* batch, Vec2 centre, const Vec2* rim, int segments, uint32_t colour) {
  // The pending lines must go first: the buffer is submitted as one primitive type, and line
  // vertices left in it would be read as triangles. The rim needs segments + 1 points. Nothing
  // here checks for a full buffer; the largest caller, a fan of 20 segments, needs 60 of the 3000
  // vertices.
  DrawPendingLines(batch);
  for (int i = 0; i < segments; ++i) {
    AppendBatchVertex(centre, batch, colour);
    AppendBatchVertex(rim[i], batch, colour);
    AppendBatchVertex(rim[i + 1], batch, colour);
  }
  batch->graphics->DrawVertices(batch->vertices, batch->used, kPrimitiveTriangles);
  std::memset(static_cast<void*>(batch->vertices), 0,
              sizeof(ScreenVertex) * static_cast<size_t>(batch->capacity));
  batch->used = 0;
}

// Reads segments + 1 points and does not close the shape itself, so a closed outline must repeat
// its first point at the end.
void DrawPolyline(LineBatch* batch, const Vec2* points, int segments, uint32_t colour) {
  for (int i = 0; i < segments; ++i) AppendBatchLine(colour, batch, points[i], points[i + 1]);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shapes

Line2D::Line2D(Vec2 start, Vec2 end, uint32_t outline, bool withArrow)
    : PrimitiveBase2D(outline), from(start), to(end), arrow(withArrow) {
  if (!arrow) return;
  // The side vector is the line turned by a quarter and has the same length. From (0, 0) to (1, 0)
  // it is (0, -1), which puts the barbs at (0.8, -0.1) and (0.8, 0.1). All this is in normalised
  // units, so on a screen that is not square the head of a slanted line looks skewed.
  const Vec2 d = to - from;
  const Vec2 side(d.y, -d.x);
  barb1 = to - d * 0.2f + side * 0.1f;
  barb2 = to - d * 0.2f - side * 0.1f;
}

void Line2D::Draw(LineBatch* batch) const {
  AppendBatchLine(colour, batch, from, to);
  if (!arrow) return;
  AppendBatchLine(colour, batch, to, barb1);
  AppendBatchLine(colour, batch, to, barb2);
}

Box2D::Box2D(Vec2 cornerA, Vec2 cornerB, uint32_t outline, bool fill)
    : PrimitiveBase2D(outline), a(cornerA), b(cornerB), filled(fill) {}

void Box2D::Draw(LineBatch* batch) const {
  if (filled) {
    // The corners may come in either order, so the fill starts from the smallest x and y and uses
    // absolute sizes.
    const Vec2 c(std::min(a.x, b.x), std::min(a.y, b.y));
    const float w = std::fabs(b.x - a.x);
    const float h = std::fabs(b.y - a.y);
    // Two triangles sharing the diagonal c → c + (w, h), as a fan round c.
    const Vec2 rim[3] = {c + Vec2(w, 0.0f), c + Vec2(w, h), c + Vec2(0.0f, h)};
    DrawFan(batch, c, rim, 2, kFillColour);
  }
  // The signed differences make any corner order work: two edges leave a, two leave b, and they
  // meet at the other corners. For a = (0.2, 0.6) and b = (0.5, 0.4), dx is 0.3 and dy is -0.2,
  // and both pairs end at (0.5, 0.6) and (0.2, 0.4).
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  AppendBatchLine(colour, batch, a, a + Vec2(dx, 0.0f));
  AppendBatchLine(colour, batch, a, a + Vec2(0.0f, dy));
  AppendBatchLine(colour, batch, b, b - Vec2(dx, 0.0f));
  AppendBatchLine(colour, batch, b, b - Vec2(0.0f, dy));
}

Circle2D::Circle2D(Vec2 middle, float r, uint32_t outline, bool fill, Vec2 scale)
    : PrimitiveBase2D(outline),
      centre(middle),
      radius(r),
      xScale(scale.x),
      yScale(scale.y),
      filled(fill) {}

void Circle2D::Draw(LineBatch* batch) const {
  // On a 1600 x 900 screen the correction is 0.5625, so radius 0.1 at scale 1 gives rx 0.05625 and
  // ry 0.1, which are both 90 pixels.
  const float rx = AspectCorrection() * xScale * radius;
  const float ry = yScale * radius;
  Vec2 rim[kSegments + 1];
  // Seventeen points for sixteen segments: the last lies a full turn on and closes the outline.
  for (int i = 0; i <= kSegments; ++i) {
    const float theta = static_cast<float>(i) * kCircleStep;
    rim[i] = centre + Vec2(std::cos(theta) * rx, std::sin(theta) * ry);
  }
  // The fill goes out before the outline is appended, so the outline lies on top of it.
  if (filled) DrawFan(batch, centre, rim, kSegments, kFillColour);
  DrawPolyline(batch, rim, kSegments, colour);
}

Spline2::Spline2(const math::Spline2D* curve, uint32_t outline, bool nodes, Vec2 shift,
                 float factor)
    : PrimitiveBase2D(outline), offset(shift), spline(curve), scale(factor), showNodes(nodes) {}

void Spline2::Draw(LineBatch* batch) const {
  if (!spline || spline->GetNodeCount() < 2) return;
  const int32_t count = spline->GetNodeCount();
  // Four nodes give three spans, or four when closed, the last one running back to the first node.
  const int32_t spans = spline->closed ? count : count - 1;
  const float steps = static_cast<float>(spline->drawSteps);
  auto place = [this](Vec2 point) { return (point - offset) * scale; };
  for (int32_t i = 0; i < spans; ++i) {
    Vec2 previous = spline->GetNode(i)->position;
    // Starting at 1 makes the last step reach the end of the span: with four draw steps the
    // parameter is 0.25, 0.5, 0.75 and 1. With zero steps the loop does not run, so nothing is
    // divided by zero and only the node squares can appear.
    for (uint32_t k = 1; k <= spline->drawSteps; ++k) {
      const Vec2 point = spline->EvaluateSegment(i, static_cast<float>(k) / steps, spline->closed);
      AppendBatchLine(colour, batch, place(previous), place(point));
      // Kept in the spline's own coordinates; place is applied only when a line is appended.
      previous = point;
    }
  }
  if (!showNodes) return;
  const Vec2 half(scale * kNodeHalfWidth, scale * kNodeHalfHeight);
  for (int32_t i = 0; i < count; ++i) {
    const Vec2 c = place(spline->GetNode(i)->position);
    const Vec2 square[5] = {c + Vec2(-half.x, -half.y), c + Vec2(half.x, -half.y),
                            c + Vec2(half.x, half.y), c + Vec2(-half.x, half.y),
                            c + Vec2(-half.x, -half.y)};
    DrawPolyline(batch, square, 4, colour);
  }
}

// Sorting the angles means a fan cannot cross zero by giving the larger one first: 350 and 10
// cover the 340 degrees from 10 to 350, not the 20 between them.
Fan2D::Fan2D(Vec2 middle, float r, float angle1, float angle2, uint32_t outline, bool fill,
             uint32_t fillArgb)
    : PrimitiveBase2D(outline),
      centre(middle),
      radius(r),
      startAngle(std::min(angle1, angle2)),
      endAngle(std::max(angle1, angle2)),
      filled(fill),
      fillColour(fillArgb) {}

void Fan2D::Draw(LineBatch* batch) const {
  const float k = AspectCorrection();
  // In degrees: a fan from 0 to 90 advances 4.5 at a time, and its 21 rim points include both
  // ends.
  const float step = (endAngle - startAngle) * kFanStepFraction;
  Vec2 rim[kSegments + 1];
  for (int i = 0; i <= kSegments; ++i) {
    const float a = (startAngle + static_cast<float>(i) * step) * math::kDegToRad;
    // The second sine, a quarter turn ahead, stands for the cosine. Angle 0 gives (0, -radius), up
    // the screen because y grows downwards, and 90 gives (-k * radius, 0), to the left.
    rim[i] = centre + Vec2(-std::sin(a) * k * radius, -std::sin(a + math::kQuarterTurn) * radius);
  }
  if (filled) DrawFan(batch, centre, rim, kSegments, fillColour);
  DrawPolyline(batch, rim, kSegments, colour);
  // The rim alone is an open arc; these two radii join its ends to the centre.
  AppendBatchLine(colour, batch, centre, rim[0]);
  AppendBatchLine(colour, batch, centre, rim[kSegments]);
}

// ---------------------------------------------------------------------------------------------
// DDMan

DDMan& DDMan::Instance() {
  static DDMan manager;
  return manager;
}

// The memory is taken once: clear() keeps a vector's capacity, so later frames reuse it.
DDMan::DDMan() {
  lines_.reserve(kLinePool);
  boxes_.reserve(kBoxPool);
  circles_.reserve(kCirclePool);
  splines_.reserve(kSplinePool);
  fans_.reserve(kFanPool);
}

void DDMan::AddLine2D(Vec2 from, Vec2 to, uint32_t colour, bool arrow) {
  // Room is tested first, so a full pool logs its line even for a shape that would have been
  // culled.
  if (!HasRoom(lines_, kLinePool) || OffScreen(from, to)) return;
  lines_.emplace_back(from, to, colour, arrow);
}

void DDMan::AddBox2D(Vec2 a, Vec2 b, uint32_t colour, bool filled) {
  if (!HasRoom(boxes_, kBoxPool) || OffScreen(a, b)) return;
  boxes_.emplace_back(a, b, colour, filled);
}

void DDMan::AddCircle2D(Vec2 centre, float radius, uint32_t colour, bool filled, Vec2 scale) {
  if (!HasRoom(circles_, kCirclePool) ||
      EllipseOffScreen(centre, radius * scale.x, radius * scale.y)) {
    return;
  }
  circles_.emplace_back(centre, radius, colour, filled, scale);
}

void DDMan::AddFan2D(Vec2 centre, float radius, float angle1, float angle2, uint32_t colour,
                     bool filled, uint32_t fillColour) {
  if (!HasRoom(fans_, kFanPool) || EllipseOffScreen(centre, radius, radius)) return;
  fans_.emplace_back(centre, radius, angle1, angle2, colour, filled, fillColour);
}

void DDMan::AddSpline2(const math::Spline2D* spline, uint32_t colour, bool showNodes, Vec2 offset,
                       float scale) {
  // A null spline is accepted and takes up a place in the pool; its Draw then does nothing.
  if (!HasRoom(splines_, kSplinePool)) return;
  splines_.emplace_back(spline, colour, showNodes, offset, scale);
}

void DDMan::Clear() {
  lines_.clear();
  boxes_.clear();
  circles_.clear();
  splines_.clear();
  fans_.clear();
}

// Uses the renderer without a null check, so it may run only after Render has found one. The
// states are not put back here or in Render, so whatever draws next must set its own.
void DDMan::SetDrawStates() {
  Graphics* graphics = Graphics::Instance();
  Matrix4 identity;
  identity.SetIdentity();
  graphics->SetTransform(kTransformWorld, identity);
  graphics->SetTexture(0, nullptr);
  graphics->SetRenderState(kRenderDepthTest, 0);
  graphics->SetRenderState(kRenderDepthWrite, 0);
  graphics->SetRenderState(kRenderLighting, 0);
  graphics->SetRenderState(kRenderAlphaBlend, 1);
  graphics->SetRenderState(kRenderSourceBlend, kBlendSourceAlpha);
  graphics->SetRenderState(kRenderDestBlend, kBlendInverseSourceAlpha);
  // Selecting the first argument, set to diffuse below, for both colour and alpha makes the vertex
  // colour the whole result; the texture arguments take no part.
  graphics->SetTextureStageOp(0, kStageColourOp, kStageSelectArg1);
  graphics->SetTextureStageOp(0, kStageColourArg1, kStageDiffuse);
  graphics->SetTextureStageOp(0, kStageColourArg2, kStageTexture);
  graphics->SetTextureStageOp(0, kStageAlphaOp, kStageSelectArg1);
  graphics->SetTextureStageOp(0, kStageAlphaArg1, kStageDiffuse);
  graphics->SetTextureStageOp(0, kStageAlphaArg2, kStageTexture);
  graphics->SetTextureStageOp(1, kStageColourOp, kStageDisable);
}

bool DDMan::Render() {
  Graphics* graphics = Graphics::Instance();
  if (graphics) {
    // Allocated by the first Render that has a renderer, then kept for later frames.
    if (batch_.empty()) batch_.assign(kBatchVertices, ScreenVertex{});
    LineBatch batch;
    batch.graphics = graphics;
    batch.vertices = batch_.data();
    batch.capacity = kBatchVertices;
    batch.scaleX = static_cast<float>(g_screen.width);
    batch.scaleY = static_cast<float>(g_screen.height);
    SetDrawStates();
    // With depth testing off, later shapes cover earlier ones, so this order decides what lies on
    // top.
    for (const Line2D& shape : lines_) shape.Draw(&batch);
    for (const Spline2& shape : splines_) shape.Draw(&batch);
    for (const Box2D& shape : boxes_) shape.Draw(&batch);
    for (const Circle2D& shape : circles_) shape.Draw(&batch);
    for (const Fan2D& shape : fans_) shape.Draw(&batch);
    // Lines added since the last flush are still only in the buffer and would be lost without
    // this.
    DrawPendingLines(&batch);
  }
  // Runs without a renderer too, so queued shapes do not pile up until the pools are full.
  Clear();
  return true;
}

}  // namespace dd
