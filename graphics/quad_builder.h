#pragma once

#include <cstdint>

#include "graphics/vertex.h"

class Graphics;

// Builders of pre-transformed vertices from normalised screen positions and sizes (0 to 1 of the
// screen, turned into pixels with the screen globals, plus the draw offset). A quad is six
// vertices forming two triangles; every quad builder returns 6.

int MakeQuad(ScreenPoint position, ScreenPoint size, ScreenPoint uvTopLeft,
             ScreenPoint uvBottomRight, uint32_t colour, ScreenVertex* out);
int MakeGradientQuad(ScreenPoint position, ScreenPoint size, ScreenPoint uvTopLeft,
                     ScreenPoint uvBottomRight, uint32_t colourTopLeft, uint32_t colourTopRight,
                     uint32_t colourBottomRight, uint32_t colourBottomLeft, ScreenVertex* out);
// Corners in the order top-left, bottom-left, top-right, bottom-right; null texture coordinates
// mean the whole texture, null colours opaque white.
int MakeCornerQuad(ScreenVertex* out, const ScreenPoint* cornerUVs, const ScreenPoint* corners,
                   const uint32_t* cornerColours);
// Kind 1 turns the image a quarter clockwise, 2 half a turn, 3 a quarter counter-clockwise.
int MakeTurnedQuad(int kind, ScreenPoint position, ScreenPoint size, ScreenPoint uvTopLeft,
                   ScreenPoint uvBottomRight, uint32_t colour, ScreenVertex* out);
int MakeRotatedQuad(ScreenPoint centre, ScreenPoint size, float angleDegrees, ScreenPoint uvTopLeft,
                    ScreenPoint uvBottomRight, uint32_t colour, ScreenVertex* out);
// A thick line; the half thickness is a fraction of the screen width.
int MakeLineQuadUV(ScreenPoint p0, ScreenPoint p1, float halfThickness, uint32_t colourA,
                   uint32_t colourB, ScreenPoint uvA, ScreenPoint uvB, ScreenVertex* out);
int MakeLineQuad(ScreenPoint p0, ScreenPoint p1, float halfThickness, uint32_t colourA,
                 uint32_t colourB, ScreenVertex* out);

// A batch of lines drawn as a line list whenever it fills up.
struct LineBatch {
  Graphics* graphics = nullptr;
  ScreenVertex* vertices = nullptr;
  int capacity = 0;
  int used = 0;
  float scaleX = 0.0f;
  float scaleY = 0.0f;
};
void AppendBatchVertex(ScreenPoint point, LineBatch* batch, uint32_t colour);
void AppendBatchLine(uint32_t colour, LineBatch* batch, ScreenPoint a, ScreenPoint b);

// Aspect-correct rotations of a normalised direction, in place.
void RotateScreenVector(ScreenPoint* v, float radians);
void RotateVectorAspect(ScreenPoint* v, float radians, float aspect, bool applyScreenRatio);

// Copies rows of pixels into a destination with its own pitch; false, copying nothing, when the
// pitch is shorter than a row.
bool CopyPixelRows(void* destination, const void* source, int width, int rows,
                   int destinationPitch, int bytesPerPixel);
