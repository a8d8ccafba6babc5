/*
 * Clears the target, sets the viewport and submits pre-transformed vertices straight from the
 * caller's memory. Each draw call turns the engine's primitive kind into a Direct3D type, derives
 * the number of primitives from the vertex or index count, and adds to the frame's counters.
 * Drawing needs a device and an open scene; otherwise the call does nothing and counts nothing.
 */
#include "core/log.h"
#include "graphics/dx9/dx9_graphics.h"
#include "platform/d3d9/d3d9_device.h"

// The frame's clearing and drawing of pre-transformed vertices. Render states, texture stages,
// transforms, stencil and the texture loaders belong to the drawing layer that builds on this.

namespace {

// Kinds without a case of their own are drawn as triangle lists, and PrimitiveCount falls back the
// same way.
D3DPRIMITIVETYPE D3DPrimitive(int kind) {
  switch (kind) {
    case kPrimitivePoints: return D3DPT_POINTLIST;
    case kPrimitiveLines: return D3DPT_LINELIST;
    case kPrimitiveLineStrip: return D3DPT_LINESTRIP;
    case kPrimitiveTriangleStrip: return D3DPT_TRIANGLESTRIP;
    case kPrimitiveTriangleFan: return D3DPT_TRIANGLEFAN;
    default: return D3DPT_TRIANGLELIST;
  }
}

// Direct3D wants primitives, not vertices. Seven vertices make 2 triangles as a list, with one
// left over and ignored, but 5 as a strip or fan.
uint32_t PrimitiveCount(D3DPRIMITIVETYPE type, int vertices) {
  switch (type) {
    case D3DPT_POINTLIST: return static_cast<uint32_t>(vertices);
    case D3DPT_LINELIST: return static_cast<uint32_t>(vertices / 2);
    // The strip and fan cases check the count first, as 1 - 1 or 2 - 2 may be zero but anything
    // lower would wrap to a huge unsigned number.
    case D3DPT_LINESTRIP: return vertices > 1 ? static_cast<uint32_t>(vertices - 1) : 0;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return vertices > 2 ? static_cast<uint32_t>(vertices - 2) : 0;
    default: return static_cast<uint32_t>(vertices / 3);
  }
}

}  // namespace

void Dx9Graphics::Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t flags,
                        bool clearDepth, bool clearStencil) {
  // Only the target bit is taken from the flags; depth and stencil are decided by the two
  // booleans. They also need their buffer to exist, because Direct3D rejects the whole clear,
  // colour included, when asked to clear a buffer that is not attached.
  uint32_t clearFlags = flags & D3DCLEAR_TARGET;
  if (clearDepth && depthBuffer_) clearFlags |= D3DCLEAR_ZBUFFER;
  if (clearStencil && stencilBuffer_) clearFlags |= D3DCLEAR_STENCIL;
  if (clearFlags == 0 || !device_) return;
  const HRESULT result = device_->Clear(0, nullptr, clearFlags, colour, depth, stencil);
  if (FAILED(result)) LOG_ERROR("Error in clearing target! : " << GetDxErrorText(result));
}

void Dx9Graphics::SetViewport(const Viewport& viewport) {
  // A lost device is skipped quietly, so that the frames until its reset do not fill the log.
  if (lost_ || !device_) return;
  const D3DVIEWPORT9 d3dViewport{static_cast<uint32_t>(viewport.x), static_cast<uint32_t>(viewport.y),
                                 static_cast<uint32_t>(viewport.width),
                                 static_cast<uint32_t>(viewport.height), viewport.minZ, viewport.maxZ};
  const HRESULT result = device_->SetViewport(&d3dViewport);
  if (FAILED(result)) {
    LOG_ERROR("Failed to set viewport " << viewport.width << "x" << viewport.height
                                        << " for Camera : " << GetDxErrorText(result));
  }
}

void Dx9Graphics::SetTexture(int stage, Image* image) {
  // Only a null image acts here, by emptying the stage; with an image the stage stays as it is.
  if (device_ && !image) device_->SetTexture(static_cast<uint32_t>(stage), nullptr);
}

// Direct3D has consumed the vertices when DrawPrimitiveUP returns, so the caller may reuse or free
// the array at once.
void Dx9Graphics::DrawVertices(const ScreenVertex* vertices, int count, int primitiveKind) {
  const D3DPRIMITIVETYPE type = D3DPrimitive(primitiveKind);
  const uint32_t primitives = PrimitiveCount(type, count);
  // Too few vertices for one primitive end here, before the format is set or a draw call is
  // counted.
  if (!device_ || !inScene_ || primitives == 0) return;
  device_->SetFVF(kScreenVertexFormat);
  device_->DrawPrimitiveUP(type, primitives, vertices, sizeof(ScreenVertex));
  primitivesThisFrame_ += static_cast<int>(primitives);
  ++drawCallsThisFrame_;
}

void Dx9Graphics::DrawIndexedVertices(const ScreenVertex* vertices, int vertexCount,
                                      const uint16_t* indices, int indexCount, int primitiveKind) {
  const D3DPRIMITIVETYPE type = D3DPrimitive(primitiveKind);
  // The index count decides how much is drawn: 4 vertices with 6 indices are 2 triangles of a
  // list. The vertex count only tells Direct3D the range the indices may refer to, so each index
  // must lie below it.
  const uint32_t primitives = PrimitiveCount(type, indexCount);
  if (!device_ || !inScene_ || primitives == 0) return;
  device_->SetFVF(kScreenVertexFormat);
  device_->DrawIndexedPrimitiveUP(type, 0, static_cast<uint32_t>(vertexCount), primitives, indices,
                                  D3DFMT_INDEX16, vertices, sizeof(ScreenVertex));
  primitivesThisFrame_ += static_cast<int>(primitives);
  ++drawCallsThisFrame_;
}

void Dx9Graphics::DrawIndexed2Tex(const ScreenVertex2* vertices, int vertexCount,
                                  const uint16_t* indices, int indexCount, int primitiveKind) {
  const D3DPRIMITIVETYPE type = D3DPrimitive(primitiveKind);
  const uint32_t primitives = PrimitiveCount(type, indexCount);
  if (!device_ || !inScene_ || primitives == 0) return;
  // The format and the stride passed below must describe the same vertex type; changing one
  // without the other would make Direct3D read the fields from wrong offsets.
  device_->SetFVF(kScreenVertex2Format);
  device_->DrawIndexedPrimitiveUP(type, 0, static_cast<uint32_t>(vertexCount), primitives, indices,
                                  D3DFMT_INDEX16, vertices, sizeof(ScreenVertex2));
  primitivesThisFrame_ += static_cast<int>(primitives);
  ++drawCallsThisFrame_;
}

// Gives plain bytes unless inMegabytes is set, in which case the value is rounded up to a multiple
// of 16 MB: 100 MB becomes (100 + 15) & ~15 = 112. The sum is made in 64 bits, so a byte count
// near 4 GB does not wrap. False means no device, with the output untouched, or no free memory,
// with 0 written.
bool Dx9Graphics::GetTextureMemory(uint32_t* megabytes, bool inMegabytes) {
  if (!device_) return false;
  const uint32_t bytes = device_->GetAvailableTextureMem();
  *megabytes = inMegabytes ? (((bytes + 0xFFFFFFull) >> 20) & ~0xFull) : bytes;
  return bytes != 0;
}

// Untransformed vertices, device states, stencil and texture objects come with the drawing layer:
// until then the state calls change nothing and the loaders fail with a log line.
void Dx9Graphics::DrawVertices3D(const SceneVertex*, int, int) {}
void Dx9Graphics::DrawIndexedVertices3D(const SceneVertex*, int, const uint16_t*, int, int) {}
void Dx9Graphics::SetDefaultRenderStates() {}
void Dx9Graphics::SetDefaultTextureStates() {}
void Dx9Graphics::SetTextureStageOp(int, int, int) {}
void Dx9Graphics::SetRenderState(int, int) {}
void Dx9Graphics::SetTextureAddress(int, bool, bool) {}
void Dx9Graphics::SetTransform(int, const float*) {}
void Dx9Graphics::BeginStencil(int, int, uint32_t, int, int, int) {}
void Dx9Graphics::EndStencil() {}

Image* Dx9Graphics::LoadTexture(const std::string& fileName) {
  LOG_ERROR("Unable to load texture " << fileName << ": no texture loader");
  return nullptr;
}

Image* Dx9Graphics::NewSurface(const void*, uint32_t) {
  LOG_ERROR("Unable to create surface: no texture loader");
  return nullptr;
}

Image* Dx9Graphics::NewDynamicImage(int width, int height, int) {
  LOG_ERROR("Unable to create dynamic image " << width << "x" << height << ": no texture loader");
  return nullptr;
}

FreetypeFont* Dx9Graphics::NewFreetypeFont(const std::string& fontName) {
  LOG_ERROR("Unable to create font " << fontName << ": no glyph textures");
  return nullptr;
}

Image* Dx9Graphics::NewTheoraStream(const std::string& videoName) {
  LOG_ERROR("Unable to create video stream " << videoName << ": no video textures");
  return nullptr;
}
