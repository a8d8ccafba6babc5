/*
 * Turns positions given as fractions of the screen into pixel vertices for quads, thick lines and
 * line batches, using the shared screen globals for the size and draw offset. The quad builders
 * write six vertices to the caller's array and draw nothing; the axis-aligned ones share one
 * rectangle calculation, the free-corner ones one corner order, and the thick lines one
 * side-vector calculation. The batch functions collect line points and draw them when the next
 * append finds the buffer full, so the caller has to draw what is left at the end. Two vector
 * rotations and a row-by-row pixel copy stand apart from this.
 */
#include "graphics/quad_builder.h"

#include <cmath>
#include <cstring>

#include "graphics/graphics.h"
#include "graphics/screen.h"

namespace {

constexpr float kDegreesToRadians = 0.01745f;
// Added to an angle, it turns a sine into a cosine; MakeRotatedQuad gets its cosine this way.
constexpr float kQuarterTurn = 1.57079f;

// The vertex is already in screen space: depth 0 and a fourth coordinate of 1, so no perspective
// is applied.
ScreenVertex Vertex(float x, float y, uint32_t colour, float u, float v) {
  return ScreenVertex{x, y, 0.0f, 1.0f, colour, u, v};
}

float OffsetX() { return static_cast<float>(g_screen.drawOffsetX); }
float OffsetY() { return static_cast<float>(g_screen.drawOffsetY); }

// The quad's pixel rectangle: with snapping the left/top and right/bottom edges land on whole
// pixels (the size follows from the snapped far edge), then every corner moves half a pixel back.
void QuadRect(Vec2 position, Vec2 size, float* left, float* top, float* right,
              float* bottom) {
  const float w = static_cast<float>(g_screen.width);
  const float h = static_cast<float>(g_screen.height);
  float x0, y0, width, height;
  if (g_screen.pixelSnap) {
    x0 = std::floor(position.x * w + 0.5f);
    y0 = std::floor(position.y * h + 0.5f);
    // Rounding the far edge instead of the size lets neighbouring quads meet without a gap. A left
    // edge at 10.4 pixels and a size of 10.2 give 10 and floor(20.6 + 0.5) = 21, so a width of 11,
    // where rounding the size alone would give 10.
    width = std::floor((position.x + size.x) * w + 0.5f) - x0;
    height = std::floor((position.y + size.y) * h + 0.5f) - y0;
  } else {
    x0 = position.x * w;
    y0 = position.y * h;
    width = size.x * w;
    height = size.y * h;
  }
  *left = x0 - 0.5f + OffsetX();
  *top = y0 - 0.5f + OffsetY();
  *right = *left + width;
  *bottom = *top + height;
}

// Flushes two places before the end: with a capacity of 8 the batch is drawn at 6 points, which is
// three whole lines. An even capacity of at least 4 keeps points added singly in pairs at a flush.
// The test for used > 0 prevents drawing an empty batch when the capacity is very small.
bool BatchFull(const LineBatch& batch) { return batch.used + 2 >= batch.capacity && batch.used > 0; }

void FlushBatch(LineBatch* batch) {
  batch->graphics->DrawVertices(batch->vertices, batch->used, kPrimitiveLines);
  batch->used = 0;
}

void PushBatchPoint(LineBatch* batch, Vec2 point, uint32_t colour) {
  // Points are scaled by the batch's own factors, not by the screen size, so the caller must set
  // scaleX and scaleY first; both start at 0.
  batch->vertices[batch->used++] =
      Vertex(batch->scaleX * point.x + OffsetX(), batch->scaleY * point.y + OffsetY(), colour, 0.0f, 0.0f);
}

// A thick line from p0 to p1 with the side vector n, as two triangles (p0 − n, p1 + n, p0 + n)
// and (p0 − n, p1 − n, p1 + n), each vertex in its own colour. v runs from uvB.v at p0 to uvA.v
// at p1 and u from uvA.u on the −n side to uvB.u on the +n side.
int LineQuad(Vec2 p0, Vec2 p1, float halfThickness, const uint32_t (&colours)[6], Vec2 uvA,
             Vec2 uvB, ScreenVertex* out) {
  const float w = static_cast<float>(g_screen.width);
  const float h = static_cast<float>(g_screen.height);
  const float dx = p1.x - p0.x;
  const float dy = p1.y - p0.y;
  float length = std::sqrt(dx * dx + dy * dy);
  // When both ends coincide, dx and dy are 0, so any non-zero length gives a zero side vector: the
  // quad collapses to nothing instead of dividing by zero.
  if (length == 0.0f) length = 1.0f;
  // Both components use the screen width, so the offset has the same length in any direction: a
  // half thickness of 0.005 on a screen 1000 wide moves the edges 5 pixels to each side. A line
  // running left to right has its +n side below it.
  const float nx = -dy / length * halfThickness * w;
  const float ny = dx / length * halfThickness * w;
  const float x0 = p0.x * w + OffsetX(), y0 = p0.y * h + OffsetY();
  const float x1 = p1.x * w + OffsetX(), y1 = p1.y * h + OffsetY();
  out[0] = Vertex(x0 - nx, y0 - ny, colours[0], uvA.x, uvB.y);
  out[1] = Vertex(x1 + nx, y1 + ny, colours[1], uvB.x, uvA.y);
  out[2] = Vertex(x0 + nx, y0 + ny, colours[2], uvB.x, uvB.y);
  out[3] = Vertex(x0 - nx, y0 - ny, colours[3], uvA.x, uvB.y);
  out[4] = Vertex(x1 - nx, y1 - ny, colours[4], uvA.x, uvA.y);
  out[5] = Vertex(x1 + nx, y1 + ny, colours[5], uvB.x, uvA.y);
  return 6;
}

}  // namespace

int MakeGradientQuad(Vec2 position, Vec2 size, Vec2 uvTopLeft,
                     Vec2 uvBottomRight, uint32_t colourTopLeft, uint32_t colourTopRight,
                     uint32_t colourBottomRight, uint32_t colourBottomLeft, ScreenVertex* out) {
  float left, top, right, bottom;
  QuadRect(position, size, &left, &top, &right, &bottom);
  const float uL = uvTopLeft.x, vT = uvTopLeft.y, uR = uvBottomRight.x, vB = uvBottomRight.y;
  // The triangles are bottom-left, top-left, bottom-right and top-right, bottom-right, top-left,
  // both clockwise on screen. They share the diagonal from top-left to bottom-right, and its two
  // ends carry equal values in both, so the gradient has no seam there.
  out[0] = Vertex(left, bottom, colourBottomLeft, uL, vB);
  out[1] = Vertex(left, top, colourTopLeft, uL, vT);
  out[2] = Vertex(right, bottom, colourBottomRight, uR, vB);
  out[3] = Vertex(right, top, colourTopRight, uR, vT);
  out[4] = Vertex(right, bottom, colourBottomRight, uR, vB);
  out[5] = Vertex(left, top, colourTopLeft, uL, vT);
  return 6;
}

int MakeQuad(Vec2 position, Vec2 size, Vec2 uvTopLeft,
             Vec2 uvBottomRight, uint32_t colour, ScreenVertex* out) {
  return MakeGradientQuad(position, size, uvTopLeft, uvBottomRight, colour, colour, colour, colour, out);
}

int MakeCornerQuad(ScreenVertex* out, const Vec2* cornerUVs, const Vec2* corners,
                   const uint32_t* cornerColours) {
  // Listed in corner order, top-left, bottom-left, top-right, bottom-right, so the default shows
  // the texture upright.
  static const Vec2 kWholeTexture[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  static const uint32_t kWhite[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  const Vec2* uvs = cornerUVs ? cornerUVs : kWholeTexture;
  const uint32_t* colours = cornerColours ? cornerColours : kWhite;
  const float w = static_cast<float>(g_screen.width);
  const float h = static_cast<float>(g_screen.height);
  // Corner indices: 0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right.
  static const int kOrder[6] = {1, 0, 3, 2, 3, 0};
  // Gives the same vertex order as MakeGradientQuad. The corners get the half-pixel shift but are
  // not snapped to whole pixels, whatever pixelSnap says.
  for (int i = 0; i < 6; ++i) {
    const int c = kOrder[i];
    out[i] = Vertex(corners[c].x * w - 0.5f + OffsetX(), corners[c].y * h - 0.5f + OffsetY(),
                    colours[c], uvs[c].x, uvs[c].y);
  }
  return 6;
}

int MakeTurnedQuad(int kind, Vec2 position, Vec2 size, Vec2 uvTopLeft,
                   Vec2 uvBottomRight, uint32_t colour, ScreenVertex* out) {
  // Swapping the two texture corners reverses u and v together, which is half a turn, and the
  // rectangle stays as it is. Kinds other than 1, 2 and 3 draw the image unturned.
  if (kind == 2) return MakeQuad(position, size, uvBottomRight, uvTopLeft, colour, out);
  if (kind != 1 && kind != 3) return MakeQuad(position, size, uvTopLeft, uvBottomRight, colour, out);
  const float w = static_cast<float>(g_screen.width);
  const float h = static_cast<float>(g_screen.height);
  // A quarter turn swaps the sides in pixels, so each is converted to a fraction of the other
  // screen dimension. On 1000 × 500, a size of 0.2 × 0.1 is 200 × 50 pixels; a = 0.4 is 200 pixels
  // of height and b = 0.05 is 50 pixels of width. The top-left corner stays at position.
  const float a = size.x * w / h;
  const float b = size.y * h / w;
  const Vec2 corners[4] = {{position.x, position.y},
                                  {position.x, position.y + a},
                                  {position.x + b, position.y},
                                  {position.x + b, position.y + a}};
  const float uL = uvTopLeft.x, vT = uvTopLeft.y, uR = uvBottomRight.x, vB = uvBottomRight.y;
  // In corner order: turned clockwise, the image's bottom-left lands at the top-left and its
  // bottom-right at the bottom-left. The other table moves its top-right to the top-left.
  const Vec2 clockwise[4] = {{uL, vB}, {uR, vB}, {uL, vT}, {uR, vT}};
  const Vec2 counterClockwise[4] = {{uR, vT}, {uL, vT}, {uR, vB}, {uL, vB}};
  const uint32_t colours[4] = {colour, colour, colour, colour};
  return MakeCornerQuad(out, kind == 1 ? clockwise : counterClockwise, corners, colours);
}

int MakeRotatedQuad(Vec2 centre, Vec2 size, float angleDegrees, Vec2 uvTopLeft,
                    Vec2 uvBottomRight, uint32_t colour, ScreenVertex* out) {
  const float w = static_cast<float>(g_screen.width);
  const float h = static_cast<float>(g_screen.height);
  const float theta = angleDegrees * kDegreesToRadians;
  const float s = std::sin(theta);
  const float c = std::sin(theta + kQuarterTurn);
  const float uL = uvTopLeft.x, vT = uvTopLeft.y, uR = uvBottomRight.x, vB = uvBottomRight.y;
  auto corner = [&](float signX, float signY, float u, float v) {
    const float lx = signX * size.x / 2.0f;
    const float ly = signY * size.y / 2.0f;
    // The factors h / w and w / h make the turn happen in pixels, so the quad keeps its shape on a
    // screen that is not square. With y running downwards, a positive angle turns
    // counter-clockwise: at 90 degrees the top-left corner goes to the lower left.
    const float x = centre.x + lx * c + ly * s * h / w;
    const float y = centre.y - lx * s * w / h + ly * c;
    // Rotated corners get neither snapping nor the half-pixel shift that QuadRect applies.
    return Vertex(x * w + OffsetX(), y * h + OffsetY(), colour, u, v);
  };
  out[0] = corner(-1, -1, uL, vT);
  out[1] = corner(+1, -1, uR, vT);
  out[2] = corner(+1, +1, uR, vB);
  out[3] = corner(-1, -1, uL, vT);
  out[4] = corner(+1, +1, uR, vB);
  out[5] = corner(-1, +1, uL, vB);
  return 6;
}

int MakeLineQuadUV(Vec2 p0, Vec2 p1, float halfThickness, uint32_t colourA,
                   uint32_t colourB, Vec2 uvA, Vec2 uvB, ScreenVertex* out) {
  return LineQuad(p0, p1, halfThickness, {colourB, colourB, colourA, colourB, colourA, colourA},
                  uvA, uvB, out);
}

int MakeLineQuadEx(Vec2 a, Vec2 b, float halfWidth, uint32_t colourA, uint32_t colourB,
                   Vec2 uv1, Vec2 uv2, ScreenVertex* out) {
  // Entries 0, 2 and 3 are the vertices at a and the others those at b, so the colour blends along
  // the line and not across it.
  return LineQuad(a, b, halfWidth, {colourA, colourB, colourA, colourA, colourB, colourB}, uv1, uv2,
                  out);
}

int MakeLineQuad(Vec2 p0, Vec2 p1, float halfThickness, uint32_t colourA,
                 uint32_t colourB, ScreenVertex* out) {
  // With v fixed at 0.5, the texture's middle row is stretched across the thickness, u going from
  // 0 on one side to 1 on the other, and nothing changes along the length.
  return MakeLineQuadUV(p0, p1, halfThickness, colourA, colourB, {0.0f, 0.5f}, {1.0f, 0.5f}, out);
}

void AppendBatchVertex(Vec2 point, LineBatch* batch, uint32_t colour) {
  if (BatchFull(*batch)) FlushBatch(batch);
  PushBatchPoint(batch, point, colour);
}

void AppendBatchLine(uint32_t colour, LineBatch* batch, Vec2 a, Vec2 b) {
  // Checking once is enough for both points: unless the batch is empty, passing the test leaves
  // more than two places. An empty batch needs a capacity of at least 2.
  if (BatchFull(*batch)) FlushBatch(batch);
  PushBatchPoint(batch, a, colour);
  PushBatchPoint(batch, b, colour);
}

void RotateScreenVector(Vec2* v, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // The old x is kept because the second formula needs it after v->x is overwritten.
  const float x = v->x;
  // A positive angle turns clockwise on screen, opposite to MakeRotatedQuad. With ratios of 0.5
  // and 2, a quarter turn takes (0.1, 0) to (0, 0.2), which on 1000 × 500 is 100 pixels both
  // before and after.
  v->x = c * x - s * v->y * g_screen.heightOverWidth;
  v->y = s * x * g_screen.widthOverHeight + c * v->y;
}

void RotateVectorAspect(Vec2* v, float radians, float aspect, bool applyScreenRatio) {
  // The effective ratio divides the x term below, so neither aspect nor, when it is applied, the
  // screen ratio may be 0.
  const float e = applyScreenRatio ? aspect * g_screen.widthOverHeight : aspect;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const float x = v->x;
  v->x = c * x - s * v->y / e;
  v->y = e * s * x + c * v->y;
}

bool CopyPixelRows(void* destination, const void* source, int width, int rows,
                   int destinationPitch, int bytesPerPixel) {
  const int row = width * bytesPerPixel;
  if (destinationPitch < row) return false;
  // With no padding between destination rows the whole block goes in one copy, since the source
  // rows are packed too.
  if (destinationPitch == row) {
    std::memcpy(destination, source, static_cast<size_t>(rows) * static_cast<size_t>(row));
    return true;
  }
  auto* out = static_cast<uint8_t*>(destination);
  const auto* in = static_cast<const uint8_t*>(source);
  for (int i = 0; i < rows; ++i) {
    std::memcpy(out, in, static_cast<size_t>(row));
    // Only the destination skips padding, whose bytes are left untouched: 3 pixels of 4 bytes with
    // a pitch of 16 are read at 0, 12, 24 and written at 0, 16, 32.
    out += destinationPitch;
    in += row;
  }
  return true;
}
