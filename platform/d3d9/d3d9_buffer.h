#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/d3d9/d3d9_types.h"

// Vertex and index buffers. Their bytes live in CPU memory; a draw from a buffer hands GL a
// pointer into it, as a draw from user memory does.
class IDirect3DBuffer9 {
 public:
  uint32_t AddRef();
  uint32_t Release();
  HRESULT Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
  HRESULT Unlock();
  const uint8_t* Bytes() const { return bytes_.data(); }
  uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }

 protected:
  IDirect3DBuffer9(uint32_t length, uint32_t usage, D3DPOOL pool)
      : bytes_(length), usage_(usage), pool_(pool) {}
  virtual ~IDirect3DBuffer9() = default;

  std::vector<uint8_t> bytes_;
  uint32_t usage_;
  D3DPOOL pool_;

 private:
  std::atomic<uint32_t> references_{1};
  bool locked_ = false;
};

class IDirect3DVertexBuffer9 : public IDirect3DBuffer9 {
 public:
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) const;

 private:
  friend class IDirect3DDevice9;
  IDirect3DVertexBuffer9(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool)
      : IDirect3DBuffer9(length, usage, pool), fvf_(fvf) {}
  uint32_t fvf_;
};

class IDirect3DIndexBuffer9 : public IDirect3DBuffer9 {
 public:
  HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) const;

 private:
  friend class IDirect3DDevice9;
  IDirect3DIndexBuffer9(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool)
      : IDirect3DBuffer9(length, usage, pool), format_(format) {}
  D3DFORMAT format_;
};
