/*
 * Implements the reference count, the single outstanding lock and the descriptions of vertex and
 * index buffers, which delete themselves on the last Release.
 */
#include "platform/d3d9/d3d9_buffer.h"

uint32_t IDirect3DBuffer9::AddRef() { return ++references_; }

uint32_t IDirect3DBuffer9::Release() {
  // Kept in a local because the members are gone after the delete.
  const uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

// A size of 0 locks the whole buffer, as the interface has it.
HRESULT IDirect3DBuffer9::Lock(uint32_t offset, uint32_t size, void** data, uint32_t) {
  if (!data || locked_) return D3DERR_INVALIDCALL;
  if (size == 0) size = Size() > offset ? Size() - offset : 0;
  // Testing the offset first keeps the subtraction from wrapping: in 100 bytes, offset 90 with
  // size 20 fails, as only 10 remain.
  if (offset > Size() || size > Size() - offset) return D3DERR_INVALIDCALL;
  locked_ = true;
  *data = bytes_.data() + offset;
  return D3D_OK;
}

HRESULT IDirect3DBuffer9::Unlock() {
  if (!locked_) return D3DERR_INVALIDCALL;
  locked_ = false;
  return D3D_OK;
}

HRESULT IDirect3DVertexBuffer9::GetDesc(D3DVERTEXBUFFER_DESC* desc) const {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = D3DVERTEXBUFFER_DESC{D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, usage_, pool_, Size(), fvf_};
  return D3D_OK;
}

HRESULT IDirect3DIndexBuffer9::GetDesc(D3DINDEXBUFFER_DESC* desc) const {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = D3DINDEXBUFFER_DESC{format_, D3DRTYPE_INDEXBUFFER, usage_, pool_, Size()};
  return D3D_OK;
}
