#pragma once

#include <cstdint>

#include "core/vec.h"
#include "graphics/vertex.h"

class Graphics;

// Builders of pre-transformed vertices from normalised screen positions and sizes (0 to 1 of the
// screen, turned into pixels with the screen globals, plus the draw offset). A quad is six
// vertices forming two triangles; every quad builder returns 6.

int MakeQuad(Vec2 position, Vec2 size, Vec2 uvTopLeft,
             Vec2 uvBottomRight, uint32_t colour, ScreenVertex* out);
int MakeGradientQuad(Vec2 position, Vec2 size, Vec2 uvTopLeft,
                     Vec2 uvBottomRight, uint32_t colourTopLeft, uint32_t colourTopRight,
                     uint32_t colourBottomRight, uint32_t colourBottomLeft, ScreenVertex* out);
// Corners in the order top-left, bottom-left, top-right, bottom-right; null texture coordinates
// mean the whole texture, null colours opaque white.
int MakeCornerQuad(ScreenVertex* out, const Vec2* cornerUVs, const Vec2* corners,
                   const uint32_t* cornerColours);
// Kind 1 turns the image a quarter clockwise, 2 half a turn, 3 a quarter counter-clockwise.
int MakeTurnedQuad(int kind, Vec2 position, Vec2 size, Vec2 uvTopLeft,
                   Vec2 uvBottomRight, uint32_t colour, ScreenVertex* out);
int MakeRotatedQuad(Vec2 centre, Vec2 size, float angleDegrees, Vec2 uvTopLeft,
                    Vec2 uvBottomRight, uint32_t colour, ScreenVertex* out);
// A thick line; the half thickness is a fraction of the screen width.
int MakeLineQuadUV(Vec2 p0, Vec2 p1, float halfThickness, uint32_t colourA,
                   uint32_t colourB, Vec2 uvA, Vec2 uvB, ScreenVertex* out);
int MakeLineQuad(Vec2 p0, Vec2 p1, float halfThickness, uint32_t colourA,
                 uint32_t colourB, ScreenVertex* out);
// A quad of the half width (a fraction of the screen width) along a to b, each end in its own
// colour, the UV rectangle laid as MakeLineQuadUV lays it: its top edge (uv1.v) at b.
int MakeLineQuadEx(Vec2 a, Vec2 b, float halfWidth, uint32_t colourA, uint32_t colourB,
                   Vec2 uv1, Vec2 uv2, ScreenVertex* out);

// A batch of lines drawn as a line list whenever it fills up.
struct LineBatch {
  Graphics* graphics = nullptr;
  ScreenVertex* vertices = nullptr;
  int capacity = 0;
  int used = 0;
  float scaleX = 0.0f;
  float scaleY = 0.0f;
};
void AppendBatchVertex(Vec2 point, LineBatch* batch, uint32_t colour);
void AppendBatchLine(uint32_t colour, LineBatch* batch, Vec2 a, Vec2 b);

// Aspect-correct rotations of a normalised direction, in place.
void RotateScreenVector(Vec2* v, float radians);
void RotateVectorAspect(Vec2* v, float radians, float aspect, bool applyScreenRatio);

// Copies rows of pixels into a destination with its own pitch; false, copying nothing, when the
// pitch is shorter than a row.
bool CopyPixelRows(void* destination, const void* source, int width, int rows,
                   int destinationPitch, int bytesPerPixel);
