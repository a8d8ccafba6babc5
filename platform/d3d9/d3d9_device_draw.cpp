#include "platform/d3d9/d3d9_device.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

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

HRESULT IDirect3DDevice9::SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) {
  if (stage > 1 || texture) return D3DERR_INVALIDCALL;
  MakeCurrent();
  glActiveTexture(GL_TEXTURE0 + stage);
  glDisable(GL_TEXTURE_2D);
  glActiveTexture(GL_TEXTURE0);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetFVF(uint32_t fvf) {
  fvf_ = fvf;
  return D3D_OK;
}

// Pre-transformed positions are back-buffer pixels whose centres lie on whole numbers, as
// Direct3D 9 puts them; GL puts centres on halves, hence the half-pixel shift of the projection.
void IDirect3DDevice9::SetPixelProjection() const {
  const GLint bottom = static_cast<GLint>(params_.BackBufferHeight) -
                       static_cast<GLint>(viewport_.Y + viewport_.Height);
  glViewport(static_cast<GLint>(viewport_.X), bottom, static_cast<GLsizei>(viewport_.Width),
             static_cast<GLsizei>(viewport_.Height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double left = viewport_.X - 0.5;
  const double top = viewport_.Y - 0.5;
  glOrtho(left, left + viewport_.Width, top + viewport_.Height, top, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

bool IDirect3DDevice9::EnableVertexArrays(const void* vertices, uint32_t stride) {
  // Only the pre-transformed layouts draw here; transformed positions come with the transforms.
  if ((fvf_ & kPositionMask) != D3DFVF_XYZRHW || !(fvf_ & D3DFVF_DIFFUSE) || !vertices) return false;
  const uint32_t textureSets = (fvf_ >> 8) & 0xF;
  const uint32_t needed = 16 + 4 + textureSets * 8;
  if (stride < needed) return false;
  MakeCurrent();
  SetPixelProjection();
  const auto* bytes = static_cast<const unsigned char*>(vertices);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(stride), bytes);
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride), bytes + 16);
  for (uint32_t set = 0; set < textureSets && set < 2; ++set) {
    glClientActiveTexture(GL_TEXTURE0 + set);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(stride), bytes + 20 + set * 8);
  }
  glClientActiveTexture(GL_TEXTURE0);
  return true;
}

void IDirect3DDevice9::DisableVertexArrays() {
  for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
    glClientActiveTexture(unit);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

HRESULT IDirect3DDevice9::DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitiveCount,
                                          const void* vertices, uint32_t stride) {
  if (!inScene_ || primitiveCount == 0) return D3DERR_INVALIDCALL;
  if (!EnableVertexArrays(vertices, stride)) return D3DERR_INVALIDCALL;
  glDrawArrays(GlPrimitive(type), 0, static_cast<GLsizei>(VertexCount(type, primitiveCount)));
  DisableVertexArrays();
  return D3D_OK;
}

HRESULT IDirect3DDevice9::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t minIndex,
                                                 uint32_t vertexCount, uint32_t primitiveCount,
                                                 const void* indices, D3DFORMAT indexFormat,
                                                 const void* vertices, uint32_t stride) {
  if (!inScene_ || primitiveCount == 0 || !indices || indexFormat != D3DFMT_INDEX16) {
    return D3DERR_INVALIDCALL;
  }
  const uint32_t count = VertexCount(type, primitiveCount);
  const auto* index = static_cast<const uint16_t*>(indices);
  for (uint32_t i = 0; i < count; ++i) {
    if (index[i] < minIndex || index[i] >= minIndex + vertexCount) return D3DERR_INVALIDCALL;
  }
  if (!EnableVertexArrays(vertices, stride)) return D3DERR_INVALIDCALL;
  glDrawElements(GlPrimitive(type), static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, indices);
  DisableVertexArrays();
  return D3D_OK;
}
