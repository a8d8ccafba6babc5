#include "core/log.h"
#include "graphics/dx9/dx9_buffers.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/image.h"
#include "graphics/screen.h"
#include "platform/d3d9/d3d9_device.h"

// Render states with their cache, texture stages with theirs, samplers, transforms, clearing,
// stencil and the five draw operations.

namespace {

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

uint32_t PrimitiveCount(D3DPRIMITIVETYPE type, int count) {
  switch (type) {
    case D3DPT_POINTLIST: return static_cast<uint32_t>(count);
    case D3DPT_LINELIST: return static_cast<uint32_t>(count / 2);
    case D3DPT_LINESTRIP: return count > 1 ? static_cast<uint32_t>(count - 1) : 0;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return count > 2 ? static_cast<uint32_t>(count - 2) : 0;
    default: return static_cast<uint32_t>(count / 3);
  }
}

uint32_t D3DBlendOf(int value) {
  switch (value) {
    case 3: return D3DBLEND_ONE;
    case 4: return D3DBLEND_ZERO;
    case 5: return D3DBLEND_SRCCOLOR;
    case 6: return D3DBLEND_INVSRCCOLOR;
    case 8: return D3DBLEND_INVSRCALPHA;
    case 9: return D3DBLEND_DESTCOLOR;
    case 10: return D3DBLEND_INVDESTCOLOR;
    case 11: return D3DBLEND_DESTALPHA;
    case 12: return D3DBLEND_INVDESTALPHA;
    default: return D3DBLEND_SRCALPHA;
  }
}

uint32_t D3DCullOf(int value) {
  if (value == 0) return D3DCULL_CW;
  return value == 2 ? D3DCULL_NONE : D3DCULL_CCW;
}

// Stage values 0 to 5 name operations, 6 to 11 arguments.
uint32_t D3DStageValueOf(int value) {
  static const uint32_t kValues[12] = {D3DTOP_MODULATE,   D3DTOP_ADD,        D3DTOP_MODULATE,
                                       D3DTOP_SELECTARG1, D3DTOP_SELECTARG2, D3DTOP_DISABLE,
                                       D3DTA_DIFFUSE,     D3DTA_CURRENT,     D3DTA_TEXTURE,
                                       D3DTA_TFACTOR,     D3DTA_TEXTURE,     D3DTA_DIFFUSE};
  return value >= 0 && value < 12 ? kValues[value] : D3DTOP_MODULATE;
}

uint32_t D3DStageStateOf(int kind) {
  switch (kind) {
    case 0: return D3DTSS_COLORARG1;
    case 1: return D3DTSS_COLORARG2;
    case 2: return D3DTSS_ALPHAARG1;
    case 3: return D3DTSS_ALPHAARG2;
    case 5: return D3DTSS_ALPHAOP;
    default: return D3DTSS_COLOROP;
  }
}

uint32_t D3DCompareOf(int value) {
  static const uint32_t kCompares[6] = {D3DCMP_NEVER, D3DCMP_ALWAYS, D3DCMP_LESS, D3DCMP_EQUAL,
                                        D3DCMP_GREATER, D3DCMP_GREATEREQUAL};
  return value >= 0 && value < 6 ? kCompares[value] : D3DCMP_NEVER;
}

uint32_t D3DStencilOpOf(int value) {
  static const uint32_t kOps[5] = {D3DSTENCILOP_KEEP, D3DSTENCILOP_ZERO, D3DSTENCILOP_REPLACE,
                                   D3DSTENCILOP_INCRSAT, D3DSTENCILOP_DECRSAT};
  return value >= 0 && value < 5 ? kOps[value] : D3DSTENCILOP_KEEP;
}

D3DTRANSFORMSTATETYPE D3DTransformOf(int kind) {
  if (kind == 0) return D3DTS_WORLD;
  if (kind == 2) return D3DTS_PROJECTION;
  if (kind >= 3 && kind <= 10) return static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + kind - 3);
  return D3DTS_VIEW;
}

// The renderer's scale for this draw: drawing into an image cache never scales up.
float DrawScale(float scale) { return g_screen.renderingToCache && scale > 1.0f ? 1.0f : scale; }

// The caller's vertices, or a scaled copy of them: the caller's array is never changed, so the
// same array drawn twice lands in the same place.
template <typename Vertex>
const Vertex* ScaledVertices(const Vertex* vertices, int count, float scale, std::vector<Vertex>* copy) {
  if (math::FloatNear(scale, 1.0f)) return vertices;
  copy->assign(vertices, vertices + count);
  for (Vertex& vertex : *copy) {
    vertex.x *= scale;
    vertex.y *= scale;
  }
  return copy->data();
}

}  // namespace

void Dx9Graphics::Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t flags,
                        bool clearDepth, bool clearStencil) {
  uint32_t clearFlags = flags & D3DCLEAR_TARGET;
  if (clearDepth && depthBuffer_) clearFlags |= D3DCLEAR_ZBUFFER;
  if (clearStencil && stencilBuffer_) clearFlags |= D3DCLEAR_STENCIL;
  if (clearFlags == 0 || !device_) return;
  const HRESULT result = device_->Clear(0, nullptr, clearFlags, colour, depth, stencil);
  if (FAILED(result)) LOG_ERROR("Error in clearing target! : " << GetDxErrorText(result));
}

void Dx9Graphics::SetViewport(const Viewport& viewport) {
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

void Dx9Graphics::SetRenderState(int kind, int value) {
  if (kind < 0 || kind >= kRenderStateKinds) return;
  if (renderStateCache_[kind] == value) return;
  renderStateCache_[kind] = value;
  if (!device_) return;
  const uint32_t raw = static_cast<uint32_t>(value);
  switch (kind) {
    case kRenderAlphaBlend: device_->SetRenderState(D3DRS_ALPHABLENDENABLE, raw); return;
    case kRenderAlphaTest: device_->SetRenderState(D3DRS_ALPHATESTENABLE, raw); return;
    case kRenderAlphaRef: device_->SetRenderState(D3DRS_ALPHAREF, raw); return;
    case kRenderLighting: device_->SetRenderState(D3DRS_LIGHTING, raw); return;
    case kRenderDepthWrite: device_->SetRenderState(D3DRS_ZWRITEENABLE, raw); return;
    case kRenderDepthTest: device_->SetRenderState(D3DRS_ZENABLE, raw); return;
    case kRenderSourceBlend: device_->SetRenderState(D3DRS_SRCBLEND, D3DBlendOf(value)); return;
    case kRenderDestBlend: device_->SetRenderState(D3DRS_DESTBLEND, D3DBlendOf(value)); return;
    case kRenderCulling: device_->SetRenderState(D3DRS_CULLMODE, D3DCullOf(value)); return;
    case kRenderAlphaFunc: device_->SetRenderState(D3DRS_ALPHAFUNC, raw); return;
    default: device_->SetRenderState(D3DRS_COLORWRITEENABLE, raw & 0xF); return;
  }
}

void Dx9Graphics::SetStageState(uint32_t stage, uint32_t type, uint32_t value) {
  const HRESULT result =
      device_->SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(type), value);
  if (FAILED(result)) LOG_WARNING("Unable to set texture stage because " << GetDxErrorText(result));
}

void Dx9Graphics::SetDefaultRenderStates() {
  if (device_) {
    const std::pair<D3DRENDERSTATETYPE, uint32_t> states[] = {
        {D3DRS_WRAP0, 0},
        {D3DRS_WRAP1, 0},
        {D3DRS_WRAP2, 0},
        {D3DRS_WRAP3, 0},
        {D3DRS_LIGHTING, 0},
        {D3DRS_ALPHABLENDENABLE, 1},
        {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
        {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
        {D3DRS_ALPHATESTENABLE, 1},
        {D3DRS_ALPHAREF, 2},
        {D3DRS_ALPHAFUNC, D3DCMP_GREATER},
        {D3DRS_FILLMODE, D3DFILL_SOLID},
        {D3DRS_CULLMODE, D3DCULL_NONE},
        {D3DRS_ZENABLE, 0},
        {D3DRS_ZWRITEENABLE, 0},
        {D3DRS_STENCILENABLE, 0},
        {D3DRS_CLIPPING, 0},
        {D3DRS_CLIPPLANEENABLE, 0},
        {D3DRS_VERTEXBLEND, D3DVBF_DISABLE},
        {D3DRS_INDEXEDVERTEXBLENDENABLE, 0},
        {D3DRS_FOGENABLE, 0},
    };
    for (const auto& state : states) device_->SetRenderState(state.first, state.second);
    const std::pair<D3DTEXTURESTAGESTATETYPE, uint32_t> stage0[] = {
        {D3DTSS_COLOROP, D3DTOP_MODULATE},  {D3DTSS_COLORARG1, D3DTA_TEXTURE},
        {D3DTSS_COLORARG2, D3DTA_DIFFUSE},  {D3DTSS_ALPHAOP, D3DTOP_MODULATE},
        {D3DTSS_ALPHAARG1, D3DTA_TEXTURE},  {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
        {D3DTSS_TEXCOORDINDEX, 0},          {D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
    };
    for (const auto& state : stage0) SetStageState(0, state.first, state.second);
    SetStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    SetStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device_->SetTexture(0, nullptr);
    device_->SetTexture(1, nullptr);
  }
  boundImages_[0] = boundImages_[1] = nullptr;
  for (int& value : renderStateCache_) value = -1;
  for (auto& stage : stageCache_) {
    for (int& value : stage) value = kUnknownStageValue;
  }
  SetLinearFiltering(false);
  SetLinearFiltering(true);
  if (device_) {
    device_->SetVertexShader(nullptr);
    device_->SetFVF(kScreenVertexFormat);
  }
}

void Dx9Graphics::SetDefaultTextureStates() {
  if (!device_) return;
  SetStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  SetStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  SetStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  SetStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  SetStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  SetStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  SetStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

void Dx9Graphics::SetTextureStageOp(int stage, int kind, int value) {
  if (stage == 0 || stage == 1) {
    if (kind >= 0 && kind < kStageStateKinds) {
      if (stageCache_[stage][kind] == value) return;
      stageCache_[stage][kind] = value;
    }
  }
  if (!device_) return;
  const uint32_t mapped = D3DStageValueOf(value);
  if (kind == 6) {
    device_->SetSamplerState(static_cast<uint32_t>(stage), D3DSAMP_MIPFILTER, mapped);
    return;
  }
  SetStageState(static_cast<uint32_t>(stage), D3DStageStateOf(kind), mapped);
}

void Dx9Graphics::SetTexture(int stage, Image* image) {
  if (image) {
    image->Bind(stage);
  } else if (device_) {
    device_->SetTexture(static_cast<uint32_t>(stage), nullptr);
  }
  if (stage == 0 || stage == 1) boundImages_[stage] = image;
}

void Dx9Graphics::SetTextureAddress(int stage, bool wrapU, bool wrapV) {
  if (!device_) return;
  const auto sampler = static_cast<uint32_t>(stage);
  device_->SetSamplerState(sampler, D3DSAMP_ADDRESSU, wrapU ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP);
  device_->SetSamplerState(sampler, D3DSAMP_ADDRESSV, wrapV ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP);
}

void Dx9Graphics::SetLinearFiltering(bool on) {
  if (on == linearFiltering_) return;
  linearFiltering_ = on;
  if (!device_) return;
  const uint32_t filter = on ? D3DTEXF_LINEAR : D3DTEXF_POINT;
  device_->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
  device_->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
  if (on) device_->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
}

void Dx9Graphics::SetTransform(int kind, const Matrix4& matrix) {
  if (!device_) return;
  D3DMATRIX d3dMatrix;
  std::copy(std::begin(matrix.m), std::end(matrix.m), d3dMatrix.m);
  const HRESULT result = device_->SetTransform(D3DTransformOf(kind), &d3dMatrix);
  if (FAILED(result)) {
    LOG_ERROR("Failed to set transform " << kind << " for Camera : " << GetDxErrorText(result));
  }
}

void Dx9Graphics::BeginStencil(int compare, int reference, uint32_t writeMask, int failOp,
                               int passOp, int depthFailOp) {
  if (!device_) return;
  device_->SetRenderState(D3DRS_STENCILENABLE, 1);
  device_->SetRenderState(D3DRS_STENCILWRITEMASK, writeMask);
  device_->SetRenderState(D3DRS_STENCILREF, static_cast<uint32_t>(reference));
  device_->SetRenderState(D3DRS_STENCILFUNC, D3DCompareOf(compare));
  device_->SetRenderState(D3DRS_STENCILMASK, 255);
  device_->SetRenderState(D3DRS_STENCILFAIL, D3DStencilOpOf(failOp));
  device_->SetRenderState(D3DRS_STENCILZFAIL, D3DStencilOpOf(depthFailOp));
  device_->SetRenderState(D3DRS_STENCILPASS, D3DStencilOpOf(passOp));
}

void Dx9Graphics::EndStencil() {
  if (!device_) return;
  device_->SetRenderState(D3DRS_STENCILENABLE, 0);
  device_->SetRenderState(D3DRS_STENCILWRITEMASK, 0);
}

bool Dx9Graphics::GetTextureMemory(uint32_t* megabytes, bool inMegabytes) {
  if (!device_) return false;
  const uint32_t bytes = device_->GetAvailableTextureMem();
  *megabytes = inMegabytes ? static_cast<uint32_t>(((bytes + 0xFFFFFFull) >> 20) & ~0xFull) : bytes;
  return bytes != 0;
}

bool Dx9Graphics::IsRendering() { return inScene_ || g_screen.renderingToCache; }

void Dx9Graphics::CountPrimitives(uint32_t primitives) {
  primitivesThisFrame_ += static_cast<int>(primitives);
  ++drawCallsThisFrame_;
}

void Dx9Graphics::ReportDraw(HRESULT result) {
  if (FAILED(result)) LOG_ERROR("Unable to draw array : DX Error: " << GetDxErrorText(result));
}

// A draw larger than the largest buffer cannot be drawn; saying so once per count keeps a
// per-frame draw from flooding the log.
void Dx9Graphics::NoteDroppedDraw(std::set<int>* logged, const char* what, int count) {
  if (logged->insert(count).second) {
    LOG_WARNING("Unable to draw " << count << " " << what << " : more than one draw can hold");
  }
}

void Dx9Graphics::DrawVertices(const ScreenVertex* vertices, int count, int primitiveKind) {
  if (count <= 0 || !device_) return;
  vertices = ScaledVertices(vertices, count, DrawScale(scale_), &scaledScreen_);
  const D3DPRIMITIVETYPE type = D3DPrimitive(primitiveKind);
  const uint32_t primitives = PrimitiveCount(type, count);
  CountPrimitives(primitives);
  DX9VertexBuffer* buffer = GetVertexBuffer(count);
  if (!buffer) {
    NoteDroppedDraw(&droppedVertexCounts_, "vertices", count);
    return;
  }
  if (!buffer->HasD3DBuffer() || primitives == 0) return;
  buffer->Fill(vertices, static_cast<uint32_t>(count));
  device_->SetStreamSource(0, buffer->GetD3DBuffer(), 0, sizeof(ScreenVertex));
  ReportDraw(device_->DrawPrimitive(type, 0, primitives));
}

void Dx9Graphics::DrawIndexedVertices(const ScreenVertex* vertices, int vertexCount,
                                      const uint16_t* indices, int indexCount, int primitiveKind) {
  if (vertexCount <= 0 || indexCount <= 0 || !device_) return;
  vertices = ScaledVertices(vertices, vertexCount, DrawScale(scale_), &scaledScreen_);
  const D3DPRIMITIVETYPE type = D3DPrimitive(primitiveKind);
  const uint32_t primitives = PrimitiveCount(type, indexCount);
  CountPrimitives(primitives);
  DX9VertexBuffer* vertexBuffer = GetVertexBuffer(vertexCount);
  DX9IndexBuffer* indexBuffer = GetIndexBuffer(indexCount);
  if (!vertexBuffer) NoteDroppedDraw(&droppedVertexCounts_, "vertices", vertexCount);
  if (!indexBuffer) NoteDroppedDraw(&droppedIndexCounts_, "indices", indexCount);
  if (!vertexBuffer || !indexBuffer || !vertexBuffer->HasD3DBuffer() || !indexBuffer->HasD3DBuffer() ||
      primitives == 0) {
    return;
  }
  vertexBuffer->Fill(vertices, static_cast<uint32_t>(vertexCount));
  indexBuffer->Fill(indices, static_cast<uint32_t>(indexCount));
  device_->SetStreamSource(0, vertexBuffer->GetD3DBuffer(), 0, sizeof(ScreenVertex));
  device_->SetIndices(indexBuffer->GetD3DBuffer());
  ReportDraw(device_->DrawIndexedPrimitive(type, 0, 0, static_cast<uint32_t>(vertexCount), 0, primitives));
}

void Dx9Graphics::DrawIndexed2Tex(const ScreenVertex2* vertices, int vertexCount,
                                  const uint16_t* indices, int indexCount, int primitiveKind) {
  if (vertexCount <= 0 || indexCount <= 0 || !device_) return;
  vertices = ScaledVertices(vertices, vertexCount, DrawScale(scale_), &scaledScreen2_);
  const D3DPRIMITIVETYPE type = D3DPrimitive(primitiveKind);
  const uint32_t primitives = PrimitiveCount(type, indexCount);
  CountPrimitives(primitives);
  SetStageState(1, D3DTSS_COLOROP, D3DTOP_BLENDCURRENTALPHA);
  SetStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
  SetStageState(1, D3DTSS_COLORARG2, D3DTA_TEXTURE);
  SetStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  SetStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
  SetStageState(1, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
  device_->SetVertexShader(nullptr);
  device_->SetFVF(kScreenVertex2Format);
  if (primitives > 0) {
    ReportDraw(device_->DrawIndexedPrimitiveUP(type, 0, static_cast<uint32_t>(vertexCount), primitives,
                                               indices, D3DFMT_INDEX16, vertices, sizeof(ScreenVertex2)));
  }
  device_->SetTexture(0, nullptr);
  boundImages_[0] = nullptr;
  SetStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  SetStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

void Dx9Graphics::DrawVertices3D(const SceneVertex* vertices, int count, int primitiveKind) {
  if (count <= 0 || !device_) return;
  vertices = ScaledVertices(vertices, count, DrawScale(scale_), &scaledScene_);
  const D3DPRIMITIVETYPE type = D3DPrimitive(primitiveKind);
  const uint32_t primitives = PrimitiveCount(type, count);
  CountPrimitives(primitives);
  device_->SetVertexShader(nullptr);
  device_->SetFVF(kSceneVertexFormat);
  if (primitives > 0) ReportDraw(device_->DrawPrimitiveUP(type, primitives, vertices, sizeof(SceneVertex)));
}

void Dx9Graphics::DrawIndexedVertices3D(const SceneVertex* vertices, int vertexCount,
                                        const uint16_t* indices, int indexCount, int primitiveKind) {
  if (vertexCount <= 0 || indexCount <= 0 || !device_) return;
  vertices = ScaledVertices(vertices, vertexCount, DrawScale(scale_), &scaledScene_);
  const D3DPRIMITIVETYPE type = D3DPrimitive(primitiveKind);
  const uint32_t primitives = PrimitiveCount(type, indexCount);
  CountPrimitives(primitives);
  device_->SetVertexShader(nullptr);
  device_->SetFVF(kSceneVertexFormat);
  if (primitives > 0) {
    ReportDraw(device_->DrawIndexedPrimitiveUP(type, 0, static_cast<uint32_t>(vertexCount), primitives,
                                               indices, D3DFMT_INDEX16, vertices, sizeof(SceneVertex)));
  }
}
