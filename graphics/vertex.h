#pragma once

#include <cstdint>

// A point or size in normalised screen units (0 to 1 of the screen).
struct ScreenPoint {
  float x;
  float y;
};

// The pre-transformed vertex of all 2D drawing: x, y in back-buffer pixels, z 0, rhw 1.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t colour;
  float u, v;
};

// A pre-transformed vertex with a second texture coordinate pair.
struct ScreenVertex2 {
  float x, y, z, rhw;
  uint32_t colour;
  float u, v;
  float u2, v2;
};

// An untransformed vertex, placed by the world, view and projection transforms.
struct SceneVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

static_assert(sizeof(ScreenVertex) == 28, "ScreenVertex is stored and drawn as 28 bytes");
static_assert(sizeof(ScreenVertex2) == 36, "ScreenVertex2 is stored and drawn as 36 bytes");
static_assert(sizeof(SceneVertex) == 24, "SceneVertex is stored and drawn as 24 bytes");

// Their vertex-format codes.
constexpr uint32_t kScreenVertexFormat = 0x144;
constexpr uint32_t kScreenVertex2Format = 0x244;
constexpr uint32_t kSceneVertexFormat = 0x142;
