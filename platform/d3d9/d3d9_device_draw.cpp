#include "platform/d3d9/d3d9_device.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "platform/d3d9/d3d9_fault.h"
#include "platform/d3d9/d3d9_gl_check.h"

namespace {

constexpr uint32_t kPositionMask = D3DFVF_XYZ | D3DFVF_XYZRHW;

GLenum GlPrimitive(D3DPRIMITIVETYPE type) {
  switch (type) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

// The smallest rhw a perspective draw takes: rhw 0 (an edge of no height) gives its vertex no
// weight, but would put w at infinity. Mesa 22.3 llvmpipe (Debian 12) mixes the colours of the
// wrong texels near the far edge once w spans a million to one; a thousand to one draws true.
constexpr float kMinimumRhw = 1e-3f;

float RhwOf(const unsigned char* vertex) {
  float rhw;
  std::memcpy(&rhw, vertex + 12, sizeof(rhw));
  return rhw;
}

uint32_t VertexCount(D3DPRIMITIVETYPE type, uint32_t primitives) {
  switch (type) {
    case D3DPT_POINTLIST: return primitives;
    case D3DPT_LINELIST: return primitives * 2;
    case D3DPT_LINESTRIP: return primitives + 1;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return primitives + 2;
    default: return primitives * 3;
  }
}

}  // namespace

HRESULT IDirect3DDevice9::SetViewport(const D3DVIEWPORT9* viewport) {
  if (!viewport || viewport->Width == 0 || viewport->Height == 0) return D3DERR_INVALIDCALL;
  viewport_ = *viewport;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetViewport(D3DVIEWPORT9* viewport) const {
  if (!viewport) return D3DERR_INVALIDCALL;
  *viewport = viewport_;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetFVF(uint32_t fvf) {
  fvf_ = fvf;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetFVF(uint32_t* fvf) const {
  if (!fvf) return D3DERR_INVALIDCALL;
  *fvf = fvf_;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer,
                                          uint32_t offset, uint32_t stride) {
  if (stream != 0) return D3DERR_INVALIDCALL;
  stream_ = D3DRef<IDirect3DVertexBuffer9>(D3DRef<IDirect3DVertexBuffer9>::kRetain, buffer);
  streamOffset_ = offset;
  streamStride_ = stride;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetIndices(IDirect3DIndexBuffer9* buffer) {
  indices_ = D3DRef<IDirect3DIndexBuffer9>(D3DRef<IDirect3DIndexBuffer9>::kRetain, buffer);
  return D3D_OK;
}

// Pre-transformed positions are back-buffer pixels whose centres lie on whole numbers, as
// Direct3D 9 puts them; GL puts centres on halves, hence the half-pixel shift of the projection.
void IDirect3DDevice9::SetPixelProjection() const {
  BindTarget();
  ApplyGlViewport();
  D3D_GL(glMatrixMode, GL_PROJECTION);
  D3D_GL(glLoadIdentity);
  const double left = viewport_.X - 0.5;
  const double top = viewport_.Y - 0.5;
  const double bottom = top + viewport_.Height;
  if (TargetIsTexture()) {
    D3D_GL(glOrtho, left, left + viewport_.Width, top, bottom, -1.0, 1.0);
  } else {
    D3D_GL(glOrtho, left, left + viewport_.Width, bottom, top, -1.0, 1.0);
  }
  D3D_GL(glMatrixMode, GL_MODELVIEW);
  D3D_GL(glLoadIdentity);
}

// Transformed positions go through world, view and projection as the interface applies them
// (row vectors, so the matrices load as they are), then through a correction: the interface clips
// depth to 0..1 where GL clips to −1..1, and puts pixel centres on whole screen coordinates.
void IDirect3DDevice9::SetSceneProjection() const {
  BindTarget();
  ApplyGlViewport();
  GLfloat correction[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, -1, 1};
  correction[12] = 1.0f / static_cast<float>(viewport_.Width);
  correction[13] = -1.0f / static_cast<float>(viewport_.Height);
  D3D_GL(glMatrixMode, GL_PROJECTION);
  D3D_GL(glLoadIdentity);
  if (TargetIsTexture()) D3D_GL(glScalef, 1.0f, -1.0f, 1.0f);
  D3D_GL(glMultMatrixf, correction);
  D3D_GL(glMultMatrixf, projection_.m);
  D3D_GL(glMatrixMode, GL_MODELVIEW);
  D3D_GL(glLoadMatrixf, view_.m);
  D3D_GL(glMultMatrixf, world_.m);
}

// The layouts drawn: position (pre-transformed x, y, z, rhw or transformed x, y, z), diffuse
// colour, then up to two texture-coordinate pairs.
bool IDirect3DDevice9::EnableVertexArrays(const void* vertices, uint32_t stride, uint32_t count,
                                          HRESULT* textures) {
  const uint32_t position = fvf_ & kPositionMask;
  if ((position != D3DFVF_XYZRHW && position != D3DFVF_XYZ) || !(fvf_ & D3DFVF_DIFFUSE) || !vertices) {
    return false;
  }
  const uint32_t positionBytes = position == D3DFVF_XYZRHW ? 16 : 12;
  const uint32_t textureSets = (fvf_ >> 8) & 0xF;
  if (stride < positionBytes + 4 + textureSets * 8) return false;
  MakeCurrent();
  if (position == D3DFVF_XYZRHW) {
    SetPixelProjection();
  } else {
    SetSceneProjection();
  }
  *textures = ApplyStages();
  const auto* bytes = static_cast<const unsigned char*>(vertices);
  D3D_GL(glEnableClientState, GL_VERTEX_ARRAY);
  const float* clip = position == D3DFVF_XYZRHW ? PerspectivePositions(bytes, stride, count) : nullptr;
  if (clip) {
    D3D_GL(glVertexPointer, 4, GL_FLOAT, 0, clip);
  } else {
    D3D_GL(glVertexPointer, 3, GL_FLOAT, static_cast<GLsizei>(stride), bytes);
  }
  D3D_GL(glEnableClientState, GL_COLOR_ARRAY);
  D3D_GL(glColorPointer, GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride),
         bytes + positionBytes);
  for (uint32_t stage = 0; stage < kD3DStageCount; ++stage) {
    const uint32_t set = stageStates_[stage][D3DTSS_TEXCOORDINDEX] & 0xFFFF;
    if (set >= textureSets) continue;
    D3D_GL(glClientActiveTexture, GL_TEXTURE0 + stage);
    D3D_GL(glEnableClientState, GL_TEXTURE_COORD_ARRAY);
    D3D_GL(glTexCoordPointer, 2, GL_FLOAT, static_cast<GLsizei>(stride),
           bytes + positionBytes + 4 + set * 8);
  }
  D3D_GL(glClientActiveTexture, GL_TEXTURE0);
  return true;
}

// Direct3D interpolates colours and texture coordinates of pre-transformed vertices in
// perspective, weighting each vertex by its rhw; GL does the same with 1 / w of the clip
// position. The pixel projection is linear, so a clip position scaled by w lands where (x, y, z)
// did.
const float* IDirect3DDevice9::PerspectivePositions(const unsigned char* bytes, uint32_t stride,
                                                   uint32_t count) {
  if (count == 0) return nullptr;
  const float first = RhwOf(bytes);
  bool varies = false;
  for (uint32_t i = 1; i < count && !varies; ++i) varies = RhwOf(bytes + uint64_t{i} * stride) != first;
  if (!varies) return nullptr;
  clipPositions_.resize(uint64_t{count} * 4);
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* vertex = bytes + uint64_t{i} * stride;
    float xyz[3];
    std::memcpy(xyz, vertex, sizeof(xyz));
    const float rhw = RhwOf(vertex);
    // Not-a-number fails the comparison and takes the floor too.
    const float w = 1.0f / (rhw > kMinimumRhw ? rhw : kMinimumRhw);
    float* out = &clipPositions_[uint64_t{i} * 4];
    out[0] = xyz[0] * w;
    out[1] = xyz[1] * w;
    out[2] = xyz[2] * w;
    out[3] = w;
  }
  return clipPositions_.data();
}

void IDirect3DDevice9::DisableVertexArrays() {
  for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
    D3D_GL(glClientActiveTexture, unit);
    D3D_GL(glDisableClientState, GL_TEXTURE_COORD_ARRAY);
  }
  D3D_GL(glDisableClientState, GL_COLOR_ARRAY);
  D3D_GL(glDisableClientState, GL_VERTEX_ARRAY);
}

HRESULT IDirect3DDevice9::DrawArrays(D3DPRIMITIVETYPE type, uint32_t primitiveCount,
                                     const void* vertices, uint32_t stride) {
  const HRESULT fault = D3DTakeFault(D3DCall::kDraw);
  if (FAILED(fault)) return fault;
  if (!inScene_ || primitiveCount == 0) return D3DERR_INVALIDCALL;
  HRESULT textures = D3D_OK;
  const uint32_t count = VertexCount(type, primitiveCount);
  if (!EnableVertexArrays(vertices, stride, count, &textures)) return D3DERR_INVALIDCALL;
  if (!DropsDrawing()) D3D_GL(glDrawArrays, GlPrimitive(type), 0, static_cast<GLsizei>(count));
  DisableVertexArrays();
  return textures;
}

// Every index must name one of the vertexCount vertices from minIndex on.
HRESULT IDirect3DDevice9::DrawElements(D3DPRIMITIVETYPE type, uint32_t minIndex, uint32_t vertexCount,
                                       uint32_t primitiveCount, const uint16_t* indices,
                                       const void* vertices, uint32_t stride) {
  const HRESULT fault = D3DTakeFault(D3DCall::kDraw);
  if (FAILED(fault)) return fault;
  if (!inScene_ || primitiveCount == 0 || !indices) return D3DERR_INVALIDCALL;
  const uint32_t count = VertexCount(type, primitiveCount);
  for (uint32_t i = 0; i < count; ++i) {
    if (indices[i] < minIndex || indices[i] >= minIndex + vertexCount) return D3DERR_INVALIDCALL;
  }
  HRESULT textures = D3D_OK;
  if (!EnableVertexArrays(vertices, stride, minIndex + vertexCount, &textures)) return D3DERR_INVALIDCALL;
  if (!DropsDrawing()) {
    D3D_GL(glDrawElements, GlPrimitive(type), static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, indices);
  }
  DisableVertexArrays();
  return textures;
}

HRESULT IDirect3DDevice9::DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitiveCount,
                                          const void* vertices, uint32_t stride) {
  return DrawArrays(type, primitiveCount, vertices, stride);
}

HRESULT IDirect3DDevice9::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t minIndex,
                                                 uint32_t vertexCount, uint32_t primitiveCount,
                                                 const void* indices, D3DFORMAT indexFormat,
                                                 const void* vertices, uint32_t stride) {
  if (indexFormat != D3DFMT_INDEX16) return D3DERR_INVALIDCALL;
  return DrawElements(type, minIndex, vertexCount, primitiveCount,
                      static_cast<const uint16_t*>(indices), vertices, stride);
}

HRESULT IDirect3DDevice9::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex,
                                        uint32_t primitiveCount) {
  if (!stream_ || streamStride_ == 0) return D3DERR_INVALIDCALL;
  const uint64_t end = streamOffset_ + (uint64_t{startVertex} + VertexCount(type, primitiveCount)) * streamStride_;
  if (end > stream_->Size()) return D3DERR_INVALIDCALL;
  return DrawArrays(type, primitiveCount,
                    stream_->Bytes() + streamOffset_ + uint64_t{startVertex} * streamStride_,
                    streamStride_);
}

HRESULT IDirect3DDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertex,
                                               uint32_t minIndex, uint32_t vertexCount,
                                               uint32_t startIndex, uint32_t primitiveCount) {
  if (!stream_ || !indices_ || streamStride_ == 0 || baseVertex < 0) return D3DERR_INVALIDCALL;
  const uint64_t indexEnd = (uint64_t{startIndex} + VertexCount(type, primitiveCount)) * 2;
  const uint64_t base = streamOffset_ + uint64_t(baseVertex) * streamStride_;
  const uint64_t vertexEnd = base + (uint64_t{minIndex} + vertexCount) * streamStride_;
  if (indexEnd > indices_->Size() || vertexEnd > stream_->Size()) return D3DERR_INVALIDCALL;
  const auto* indices = reinterpret_cast<const uint16_t*>(indices_->Bytes() + uint64_t{startIndex} * 2);
  return DrawElements(type, minIndex, vertexCount, primitiveCount, indices,
                      stream_->Bytes() + base, streamStride_);
}
