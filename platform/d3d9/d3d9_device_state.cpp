/*
 * Keeps the device's state in plain tables that the setters write and the getters read back, and
 * translates it to fixed-function GL. Render states with a GL counterpart go out at once through
 * ApplyRenderState. Stage states, sampler states and textures wait until ApplyStages walks the
 * stages and ApplyStage turns each live one into a bound texture, sampling parameters and a
 * combiner. Transforms are only stored here. ResetStates fills the tables with defaults and sends
 * the render states to GL, so params_ must be set before it runs.
 */
#include "platform/d3d9/d3d9_device.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "platform/d3d9/d3d9_fault.h"
#include "platform/d3d9/d3d9_gl_check.h"

// Render states, texture stages (GL texture-environment combiners), samplers and transforms.

namespace {

// Bits of the D3DRS_COLORWRITEENABLE mask. A value of 7 writes colour and leaves the target's
// alpha alone; the default 0xF writes all four channels.
constexpr uint32_t kColourWriteRed = 1, kColourWriteGreen = 2, kColourWriteBlue = 4,
                   kColourWriteAlpha = 8;

void Enable(GLenum capability, bool on) {
  if (on) {
    D3D_GL(glEnable, capability);
  } else {
    D3D_GL(glDisable, capability);
  }
}

// Factors without a case, D3DBLEND_SRCALPHA among them, become GL_SRC_ALPHA, so glBlendFunc is not
// handed a number GL does not know.
GLenum GlBlend(uint32_t blend) {
  switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_SRC_ALPHA;
  }
}

// D3DCMP_ALWAYS and values outside the enumeration share the default, so an unknown comparison
// lets everything pass.
GLenum GlCompare(uint32_t compare) {
  switch (compare) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

// The names cross over between the interfaces: plain INCR wraps in Direct3D but saturates in GL.
// On an 8-bit stencil value of 255, D3DSTENCILOP_INCRSAT stays at 255 through GL_INCR, while
// D3DSTENCILOP_INCR goes to 0 through GL_INCR_WRAP.
GLenum GlStencilOp(uint32_t op) {
  switch (op) {
    case D3DSTENCILOP_ZERO: return GL_ZERO;
    case D3DSTENCILOP_REPLACE: return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT: return GL_INCR;
    case D3DSTENCILOP_DECRSAT: return GL_DECR;
    case D3DSTENCILOP_INVERT: return GL_INVERT;
    case D3DSTENCILOP_INCR: return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR: return GL_DECR_WRAP;
    default: return GL_KEEP;
  }
}

GLenum GlSource(uint32_t argument) {
  // The low four bits select the source and the rest are ignored. D3DTA_CURRENT falls to
  // GL_PREVIOUS, which on texture unit 0 means the primary colour, just as the current value of
  // stage 0 is the diffuse colour.
  switch (argument & 0xF) {
    case D3DTA_DIFFUSE: return GL_PRIMARY_COLOR;
    case D3DTA_TEXTURE: return GL_TEXTURE;
    case D3DTA_TFACTOR: return GL_CONSTANT;
    default: return GL_PREVIOUS;
  }
}

// One half (colour or alpha) of a stage's operation as a GL combiner.
void SetCombiner(bool alpha, uint32_t op, uint32_t arg1, uint32_t arg2) {
  const GLenum mode = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
  const GLenum sources[3] = {GLenum(alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB),
                             GLenum(alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB),
                             GLenum(alpha ? GL_SRC2_ALPHA : GL_SRC2_RGB)};
  const GLenum operands[3] = {GLenum(alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB),
                              GLenum(alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB),
                              GLenum(alpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB)};
  const GLint operand = alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
  // GL keeps operands from one draw to the next, so all three are set again here. Otherwise the
  // alpha operand that D3DTOP_BLENDCURRENTALPHA puts in the third slot would outlive that
  // operation.
  for (GLenum name : operands) D3D_GL(glTexEnvi, GL_TEXTURE_ENV, name, operand);
  D3D_GL(glTexEnvi, GL_TEXTURE_ENV, sources[0], static_cast<GLint>(GlSource(arg1)));
  D3D_GL(glTexEnvi, GL_TEXTURE_ENV, sources[1], static_cast<GLint>(GlSource(arg2)));
  switch (op) {
    case D3DTOP_SELECTARG1: D3D_GL(glTexEnvi, GL_TEXTURE_ENV, mode, GL_REPLACE); return;
    case D3DTOP_SELECTARG2:
      D3D_GL(glTexEnvi, GL_TEXTURE_ENV, mode, GL_REPLACE);
      // GL_REPLACE reads only source 0, so the second argument has to be moved there.
      D3D_GL(glTexEnvi, GL_TEXTURE_ENV, sources[0], static_cast<GLint>(GlSource(arg2)));
      return;
    case D3DTOP_ADD: D3D_GL(glTexEnvi, GL_TEXTURE_ENV, mode, GL_ADD); return;
    case D3DTOP_BLENDCURRENTALPHA:
      // arg1 × current alpha + arg2 × (1 − current alpha).
      D3D_GL(glTexEnvi, GL_TEXTURE_ENV, mode, GL_INTERPOLATE);
      // GL_INTERPOLATE weighs source 0 by source 2 and source 1 by the remainder. With a current
      // alpha of 0.25, arg1 of 0.8 and arg2 of 0.4, the result is 0.2 + 0.3 = 0.5.
      D3D_GL(glTexEnvi, GL_TEXTURE_ENV, sources[2], GL_PREVIOUS);
      // The colour half would otherwise weigh each channel by the previous colour instead of by
      // its alpha.
      D3D_GL(glTexEnvi, GL_TEXTURE_ENV, operands[2], GL_SRC_ALPHA);
      return;
    case D3DTOP_DISABLE:  // only the alpha half gets here: alpha passes through
      D3D_GL(glTexEnvi, GL_TEXTURE_ENV, mode, GL_REPLACE);
      D3D_GL(glTexEnvi, GL_TEXTURE_ENV, sources[0], GL_PREVIOUS);
      return;
    // D3DTOP_MODULATE lands here, as does any operation without a case of its own.
    default: D3D_GL(glTexEnvi, GL_TEXTURE_ENV, mode, GL_MODULATE); return;
  }
}

// Clamping goes to the edge texel, so no border colour bleeds in along the sides of a texture.
GLint GlAddress(uint32_t address) {
  return address == D3DTADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT;
}

// GL folds the filter within a level and the filter between levels into one value: linear
// minification with point mip filtering gives GL_LINEAR_MIPMAP_NEAREST. A texture with a single
// level must get a filter without mipmaps, whatever the sampler asks for.
GLint GlMinFilter(uint32_t filter, uint32_t mipFilter, bool mipmapped) {
  const bool linear = filter == D3DTEXF_LINEAR;
  if (!mipmapped || mipFilter == D3DTEXF_NONE) return linear ? GL_LINEAR : GL_NEAREST;
  if (mipFilter == D3DTEXF_LINEAR) return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
  return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
}

D3DMATRIX Identity() {
  D3DMATRIX matrix{};
  matrix.m[0] = matrix.m[5] = matrix.m[10] = matrix.m[15] = 1.0f;
  return matrix;
}

}  // namespace

// The interface's defaults, as a new or reset device has them.
void IDirect3DDevice9::ResetStates() {
  ReleaseBindings();
  // Zero is the off value for alpha test, blending and stencil test, so only defaults other than
  // zero are written below.
  std::memset(renderStates_, 0, sizeof(renderStates_));
  renderStates_[D3DRS_ZENABLE] = params_.EnableAutoDepthStencil ? 1 : 0;
  renderStates_[D3DRS_FILLMODE] = D3DFILL_SOLID;
  renderStates_[D3DRS_ZWRITEENABLE] = 1;
  renderStates_[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  renderStates_[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  renderStates_[D3DRS_CULLMODE] = D3DCULL_CCW;
  renderStates_[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  renderStates_[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  renderStates_[D3DRS_STENCILFAIL] = renderStates_[D3DRS_STENCILZFAIL] =
      renderStates_[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
  renderStates_[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
  renderStates_[D3DRS_STENCILMASK] = renderStates_[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFFu;
  renderStates_[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  renderStates_[D3DRS_CLIPPING] = 1;
  renderStates_[D3DRS_LIGHTING] = 1;
  renderStates_[D3DRS_COLORWRITEENABLE] = 0xF;
  for (uint32_t stage = 0; stage < kD3DStageCount; ++stage) {
    uint32_t* states = stageStates_[stage];
    std::memset(states, 0, sizeof(stageStates_[stage]));
    // Only stage 0 is live after a reset: it multiplies the texture by the current colour and
    // takes alpha from the texture. ApplyStages stops at stage 1, whose colour operation is
    // DISABLE.
    states[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    states[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    states[D3DTSS_COLORARG1] = states[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    states[D3DTSS_COLORARG2] = states[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    states[D3DTSS_TEXCOORDINDEX] = stage;
    uint32_t* sampler = samplerStates_[stage];
    std::memset(sampler, 0, sizeof(samplerStates_[stage]));
    sampler[D3DSAMP_ADDRESSU] = sampler[D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
    sampler[D3DSAMP_MAGFILTER] = sampler[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    sampler[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
  }
  world_ = view_ = projection_ = Identity();
  for (D3DMATRIX& matrix : textureTransforms_) matrix = Identity();
  fvf_ = 0;
  // The tables are complete by now; the context has to be current before they are sent to GL.
  MakeCurrent();
  ApplyAllRenderStates();
}

// Drops the device's hold on what the program bound. With renderTarget_ empty, the back buffer is
// the target again.
void IDirect3DDevice9::ReleaseBindings() {
  for (D3DRef<IDirect3DBaseTexture9>& texture : textures_) texture.Reset();
  stream_.Reset();
  indices_.Reset();
  renderTarget_.Reset();
}

// Where one GL call carries several states, one of them stands for the group: D3DRS_SRCBLEND also
// sends D3DRS_DESTBLEND, and D3DRS_STENCILFUNC also sends the reference and mask. A new case in
// ApplyRenderState needs an entry here, or a reset leaves GL with the old value.
void IDirect3DDevice9::ApplyAllRenderStates() {
  for (D3DRENDERSTATETYPE state :
       {D3DRS_ZENABLE, D3DRS_FILLMODE, D3DRS_ZWRITEENABLE, D3DRS_ALPHATESTENABLE, D3DRS_SRCBLEND,
        D3DRS_CULLMODE, D3DRS_ZFUNC, D3DRS_ALPHAREF, D3DRS_ALPHABLENDENABLE, D3DRS_STENCILENABLE,
        D3DRS_STENCILFAIL, D3DRS_STENCILFUNC, D3DRS_STENCILWRITEMASK, D3DRS_COLORWRITEENABLE}) {
    ApplyRenderState(state);
  }
}

// Lighting, fog, clip planes, vertex blending and texture wrapping are never turned on by the
// program; the layer keeps those states for reading back and draws without them.
void IDirect3DDevice9::ApplyRenderState(D3DRENDERSTATETYPE state) {
  const uint32_t* rs = renderStates_;
  switch (state) {
    case D3DRS_ZENABLE: Enable(GL_DEPTH_TEST, rs[D3DRS_ZENABLE] != 0); return;
    case D3DRS_ZWRITEENABLE: D3D_GL(glDepthMask, rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE); return;
    case D3DRS_ZFUNC: D3D_GL(glDepthFunc, GlCompare(rs[D3DRS_ZFUNC])); return;
    case D3DRS_FILLMODE: {
      const uint32_t fill = rs[D3DRS_FILLMODE];
      D3D_GL(glPolygonMode, GL_FRONT_AND_BACK,
             fill == D3DFILL_POINT ? GL_POINT : (fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL));
      return;
    }
    case D3DRS_ALPHATESTENABLE: Enable(GL_ALPHA_TEST, rs[D3DRS_ALPHATESTENABLE] != 0); return;
    case D3DRS_ALPHAREF:
    case D3DRS_ALPHAFUNC:
      // The reference is a byte and GL wants a fraction: 0x80 becomes 128 / 255, about 0.502.
      D3D_GL(glAlphaFunc, GlCompare(rs[D3DRS_ALPHAFUNC]),
             static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
      return;
    case D3DRS_ALPHABLENDENABLE: Enable(GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != 0); return;
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
      D3D_GL(glBlendFunc, GlBlend(rs[D3DRS_SRCBLEND]), GlBlend(rs[D3DRS_DESTBLEND]));
      return;
    case D3DRS_CULLMODE: {
      // Positions on screen wind the same way in both interfaces: clockwise stays clockwise.
      // Drawing into a texture is flipped upright, which turns the winding around.
      const uint32_t cull = rs[D3DRS_CULLMODE];
      Enable(GL_CULL_FACE, cull != D3DCULL_NONE);
      // With D3DCULL_CCW on the back buffer, counter-clockwise is front and front faces are
      // culled. On a texture the same triangle arrives clockwise, so clockwise becomes front and
      // the same triangle is still culled.
      D3D_GL(glFrontFace, TargetIsTexture() ? GL_CW : GL_CCW);
      D3D_GL(glCullFace, cull == D3DCULL_CW ? GL_BACK : GL_FRONT);
      return;
    }
    case D3DRS_STENCILENABLE: Enable(GL_STENCIL_TEST, rs[D3DRS_STENCILENABLE] != 0); return;
    case D3DRS_STENCILFAIL:
    case D3DRS_STENCILZFAIL:
    case D3DRS_STENCILPASS:
      D3D_GL(glStencilOp, GlStencilOp(rs[D3DRS_STENCILFAIL]), GlStencilOp(rs[D3DRS_STENCILZFAIL]),
             GlStencilOp(rs[D3DRS_STENCILPASS]));
      return;
    case D3DRS_STENCILFUNC:
    case D3DRS_STENCILREF:
    case D3DRS_STENCILMASK:
      D3D_GL(glStencilFunc, GlCompare(rs[D3DRS_STENCILFUNC]),
             static_cast<GLint>(rs[D3DRS_STENCILREF]), rs[D3DRS_STENCILMASK]);
      return;
    case D3DRS_STENCILWRITEMASK: D3D_GL(glStencilMask, rs[D3DRS_STENCILWRITEMASK]); return;
    case D3DRS_COLORWRITEENABLE: {
      const uint32_t mask = rs[D3DRS_COLORWRITEENABLE];
      D3D_GL(glColorMask, (mask & kColourWriteRed) != 0, (mask & kColourWriteGreen) != 0,
             (mask & kColourWriteBlue) != 0, (mask & kColourWriteAlpha) != 0);
      return;
    }
    default: return;
  }
}

// A state without a case in ApplyRenderState is stored and still succeeds. D3DRS_TEXTUREFACTOR is
// one that matters later: ApplyStage reads it from the table.
HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) {
  if (state >= kD3DRenderStateCount) return D3DERR_INVALIDCALL;
  renderStates_[state] = value;
  MakeCurrent();
  ApplyRenderState(state);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) const {
  if (state >= kD3DRenderStateCount || !value) return D3DERR_INVALIDCALL;
  *value = renderStates_[state];
  return D3D_OK;
}

// Only the table changes here; GL sees the value when ApplyStages next runs. An injected fault
// returns before the write, so the old value stays.
HRESULT IDirect3DDevice9::SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                               uint32_t value) {
  const HRESULT fault = D3DTakeFault(D3DCall::kSetTextureStageState);
  if (FAILED(fault)) return fault;
  if (stage >= kD3DStageCount || type >= kD3DTextureStageStateCount) return D3DERR_INVALIDCALL;
  stageStates_[stage][type] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                               uint32_t* value) const {
  if (stage >= kD3DStageCount || type >= kD3DTextureStageStateCount || !value) return D3DERR_INVALIDCALL;
  *value = stageStates_[stage][type];
  return D3D_OK;
}

// Stored per stage and put on whichever texture is bound there when ApplyStage runs, so it may be
// set before or after SetTexture.
HRESULT IDirect3DDevice9::SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value) {
  if (sampler >= kD3DStageCount || type >= kD3DSamplerStateCount) return D3DERR_INVALIDCALL;
  samplerStates_[sampler][type] = value;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type,
                                          uint32_t* value) const {
  if (sampler >= kD3DStageCount || type >= kD3DSamplerStateCount || !value) return D3DERR_INVALIDCALL;
  *value = samplerStates_[sampler][type];
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  const HRESULT fault = D3DTakeFault(D3DCall::kSetTransform);
  if (FAILED(fault)) return fault;
  if (!matrix) return D3DERR_INVALIDCALL;
  if (state == D3DTS_WORLD) {
    world_ = *matrix;
  } else if (state == D3DTS_VIEW) {
    view_ = *matrix;
  } else if (state == D3DTS_PROJECTION) {
    projection_ = *matrix;
  } else if (state >= D3DTS_TEXTURE0 && state < D3DTS_TEXTURE0 + 8) {
    textureTransforms_[state - D3DTS_TEXTURE0] = *matrix;
  } else {
    return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) const {
  if (!matrix) return D3DERR_INVALIDCALL;
  if (state == D3DTS_WORLD) {
    *matrix = world_;
  } else if (state == D3DTS_VIEW) {
    *matrix = view_;
  } else if (state == D3DTS_PROJECTION) {
    *matrix = projection_;
  } else if (state >= D3DTS_TEXTURE0 && state < D3DTS_TEXTURE0 + 8) {
    *matrix = textureTransforms_[state - D3DTS_TEXTURE0];
  } else {
    return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

// The device holds its own reference until the stage is set again or ReleaseBindings runs. Null is
// accepted and empties the stage, which then samples white.
HRESULT IDirect3DDevice9::SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture) {
  if (stage >= kD3DStageCount) return D3DERR_INVALIDCALL;
  textures_[stage] = D3DRef<IDirect3DBaseTexture9>(D3DRef<IDirect3DBaseTexture9>::kRetain, texture);
  return D3D_OK;
}

// The caller receives a reference of its own, detached from a copy, so the stage stays bound.
HRESULT IDirect3DDevice9::GetTexture(uint32_t stage, IDirect3DBaseTexture9** texture) const {
  if (stage >= kD3DStageCount || !texture) return D3DERR_INVALIDCALL;
  *texture = D3DRef<IDirect3DBaseTexture9>(textures_[stage]).Detach();
  return D3D_OK;
}

// A stage whose operation reads a texture that is not set reads opaque white, as the interface
// does: the stage then passes the other argument through unchanged.
uint32_t IDirect3DDevice9::BindWhiteTexture() {
  // Made at the first need and then shared by all stages. White is all ones in every byte, so
  // channel order makes no difference.
  if (!whiteTexture_) {
    const uint32_t white = 0xFFFFFFFFu;
    D3D_GL(glGenTextures, 1, &whiteTexture_);
    D3D_GL(glBindTexture, GL_TEXTURE_2D, whiteTexture_);
    D3D_GL(glTexImage2D, GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    // Tells GL that level 0 is the only one, so the texture is complete without a mipmap chain.
    D3D_GL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  D3D_GL(glBindTexture, GL_TEXTURE_2D, whiteTexture_);
  return GL_TEXTURE_2D;
}

// Expects ApplyStages to have selected the stage's texture unit and turned both of its texture
// targets off.
HRESULT IDirect3DDevice9::ApplyStage(uint32_t stage) {
  const uint32_t* states = stageStates_[stage];
  const uint32_t* sampler = samplerStates_[stage];
  IDirect3DBaseTexture9* texture = textures_[stage].Get();
  GLenum target = texture ? texture->BindGl() : 0;
  // A texture GL refused reads as none: opaque white.
  const HRESULT refused = texture ? texture->TakeGlFailure() : D3D_OK;
  if (!target) {
    // Clearing the pointer makes the mipmap test below treat the white texture as having one
    // level, even if the refused texture had more.
    texture = nullptr;
    target = BindWhiteTexture();
  }
  D3D_GL(glEnable, target);
  const bool mipmapped = texture && texture->GetLevelCount() > 1;
  // In GL these parameters belong to the texture object and not to the unit, so they are set after
  // the bind, and again each time the stage is applied.
  D3D_GL(glTexParameteri, target, GL_TEXTURE_WRAP_S, GlAddress(sampler[D3DSAMP_ADDRESSU]));
  D3D_GL(glTexParameteri, target, GL_TEXTURE_WRAP_T, GlAddress(sampler[D3DSAMP_ADDRESSV]));
  D3D_GL(glTexParameteri, target, GL_TEXTURE_MAG_FILTER,
         sampler[D3DSAMP_MAGFILTER] == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
  D3D_GL(glTexParameteri, target, GL_TEXTURE_MIN_FILTER,
         GlMinFilter(sampler[D3DSAMP_MINFILTER], sampler[D3DSAMP_MIPFILTER], mipmapped));
  D3D_GL(glTexEnvi, GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  const uint32_t factor = renderStates_[D3DRS_TEXTUREFACTOR];
  // The factor is packed as ARGB and GL takes RGBA: 0x80FF0000 becomes red 1, green 0, blue 0 and
  // alpha about 0.502.
  const float constant[4] = {((factor >> 16) & 0xFF) / 255.0f, ((factor >> 8) & 0xFF) / 255.0f,
                             (factor & 0xFF) / 255.0f, (factor >> 24) / 255.0f};
  D3D_GL(glTexEnvfv, GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
  SetCombiner(false, states[D3DTSS_COLOROP], states[D3DTSS_COLORARG1], states[D3DTSS_COLORARG2]);
  SetCombiner(true, states[D3DTSS_ALPHAOP], states[D3DTSS_ALPHAARG1], states[D3DTSS_ALPHAARG2]);
  // A refusal is returned only after the stage is fully set up with white, so GL is left in a
  // usable state whatever the caller does with the result.
  return refused;
}

// A stage whose colour operation is DISABLE ends the cascade: it and every later stage are off.
HRESULT IDirect3DDevice9::ApplyStages() {
  HRESULT result = D3D_OK;
  bool enabled = true;
  for (uint32_t stage = 0; stage < kD3DStageCount; ++stage) {
    D3D_GL(glActiveTexture, GL_TEXTURE0 + stage);
    // Both targets are turned off first because a cube map left enabled from an earlier draw takes
    // precedence over a 2D texture on the same unit.
    D3D_GL(glDisable, GL_TEXTURE_2D);
    D3D_GL(glDisable, GL_TEXTURE_CUBE_MAP);
    // Once false it stays false: with stage 1 disabled, stage 2 is off even if its own operation
    // is set. The loop still goes on, to switch off units that earlier draws used.
    enabled = enabled && stageStates_[stage][D3DTSS_COLOROP] != D3DTOP_DISABLE;
    if (!enabled) continue;
    const HRESULT applied = ApplyStage(stage);
    // The first failure is kept and the later stages are still applied.
    if (SUCCEEDED(result)) result = applied;
  }
  // Other code binds textures without choosing a unit, as BindWhiteTexture does, so unit 0 is made
  // active again.
  D3D_GL(glActiveTexture, GL_TEXTURE0);
  return result;
}
