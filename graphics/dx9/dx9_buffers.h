#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d9/d3d9_buffer.h"
#include "platform/d3d9/d3d9_ref.h"

class IDirect3DDevice9;

// A dynamic write-only buffer of count elements of stride bytes. A failed creation leaves the
// Direct3D buffer null; such a buffer takes no data and draws nothing.
class GraphicsBuffer {
 public:
  virtual ~GraphicsBuffer() = default;
  GraphicsBuffer(const GraphicsBuffer&) = delete;
  GraphicsBuffer& operator=(const GraphicsBuffer&) = delete;

  // Copies count elements in, discarding what was there; nothing when they do not fit.
  virtual void Fill(const void* data, uint32_t count);

  uint32_t GetSize() const { return size_; }
  uint32_t GetCount() const { return count_; }
  uint32_t GetStride() const { return stride_; }
  uint32_t GetVertexFormat() const { return vertexFormat_; }
  bool HasD3DBuffer() const { return buffer_ != nullptr; }

 protected:
  GraphicsBuffer(uint32_t count, uint32_t stride, uint32_t vertexFormat);

  uint32_t size_;
  uint32_t count_;
  uint32_t stride_;
  uint32_t vertexFormat_;
  // The derived class's buffer, which it owns; null when creation failed.
  IDirect3DBuffer9* buffer_ = nullptr;
};

class DX9VertexBuffer : public GraphicsBuffer {
 public:
  // usage: the flags every buffer of the renderer is made with.
  DX9VertexBuffer(IDirect3DDevice9* device, uint32_t usage, uint32_t count, uint32_t stride,
                  uint32_t vertexFormat);
  IDirect3DVertexBuffer9* GetD3DBuffer() const { return vertexBuffer_.Get(); }

 private:
  D3DRef<IDirect3DVertexBuffer9> vertexBuffer_;
};

class DX9IndexBuffer : public GraphicsBuffer {
 public:
  DX9IndexBuffer(IDirect3DDevice9* device, uint32_t usage, uint32_t count);
  IDirect3DIndexBuffer9* GetD3DBuffer() const { return indexBuffer_.Get(); }

 private:
  D3DRef<IDirect3DIndexBuffer9> indexBuffer_;
};

// Buffers of one capacity, handed out in turn.
class GraphicsBufferSet {
 public:
  virtual ~GraphicsBufferSet() = default;
  GraphicsBufferSet(const GraphicsBufferSet&) = delete;
  GraphicsBufferSet& operator=(const GraphicsBufferSet&) = delete;

  uint32_t GetCapacity() const { return capacity_; }
  size_t GetBufferCount() const { return buffers_.size(); }
  // The next buffer in turn, or null for an empty set.
  GraphicsBuffer* Next();

 protected:
  explicit GraphicsBufferSet(uint32_t capacity) : capacity_(capacity) {}
  std::vector<std::unique_ptr<GraphicsBuffer>> buffers_;
  uint32_t turn_ = 0;
  uint32_t capacity_;
};

class DX9VBSet : public GraphicsBufferSet {
 public:
  DX9VBSet(IDirect3DDevice9* device, uint32_t usage, uint32_t bufferCount, uint32_t capacity,
           uint32_t stride, uint32_t vertexFormat);
};

class DX9IBSet : public GraphicsBufferSet {
 public:
  DX9IBSet(IDirect3DDevice9* device, uint32_t usage, uint32_t bufferCount, uint32_t capacity);
};
