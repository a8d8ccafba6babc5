/*
 * Wraps Direct3D vertex and index buffers and groups them into sets that are used in rotation. A
 * derived buffer creates and owns the Direct3D object and lends the base a plain pointer, through
 * which Fill copies data; a set makes its buffers up front and Next hands them out.
 */
#include "graphics/dx9/dx9_buffers.h"

#include <cstring>

#include "platform/d3d9/d3d9_device.h"

GraphicsBuffer::GraphicsBuffer(uint32_t count, uint32_t stride, uint32_t vertexFormat)
    : size_(count * stride), count_(count), stride_(stride), vertexFormat_(vertexFormat) {}

void GraphicsBuffer::Fill(const void* data, uint32_t count) {
  // Worked out in 64 bits so that a huge count can't wrap around and pass the size test. With
  // stride 24 and 100 elements, size_ is 2400; filling 101 needs 2424 and is refused.
  const uint64_t bytes = uint64_t{stride_} * count;
  if (!buffer_ || bytes > size_) return;
  void* locked = nullptr;
  if (FAILED(buffer_->Lock(0, static_cast<uint32_t>(bytes), &locked, D3DLOCK_DISCARD))) return;
  std::memcpy(locked, data, static_cast<size_t>(bytes));
  buffer_->Unlock();
}

DX9VertexBuffer::DX9VertexBuffer(IDirect3DDevice9* device, uint32_t usage, uint32_t count,
                                 uint32_t stride, uint32_t vertexFormat)
    : GraphicsBuffer(count, stride, vertexFormat) {
  if (device) device->CreateVertexBuffer(size_, usage, vertexFormat, D3DPOOL_DEFAULT, vertexBuffer_.Receive(), nullptr);
  // Stays null when there is no device or creation failed, which is what Fill tests.
  buffer_ = vertexBuffer_.Get();
}

DX9IndexBuffer::DX9IndexBuffer(IDirect3DDevice9* device, uint32_t usage, uint32_t count)
    : GraphicsBuffer(count, 2, 0) {
  if (device) device->CreateIndexBuffer(size_, usage, D3DFMT_INDEX16, D3DPOOL_DEFAULT, indexBuffer_.Receive(), nullptr);
  buffer_ = indexBuffer_.Get();
}

GraphicsBuffer* GraphicsBufferSet::Next() {
  if (buffers_.empty()) return nullptr;
  // With three buffers the calls give 0, 1, 2, 0 and so on.
  return buffers_[turn_++ % buffers_.size()].get();
}

DX9VBSet::DX9VBSet(IDirect3DDevice9* device, uint32_t usage, uint32_t bufferCount, uint32_t capacity,
                   uint32_t stride, uint32_t vertexFormat)
    : GraphicsBufferSet(capacity) {
  for (uint32_t i = 0; i < bufferCount; ++i) {
    buffers_.push_back(std::make_unique<DX9VertexBuffer>(device, usage, capacity, stride, vertexFormat));
  }
}

DX9IBSet::DX9IBSet(IDirect3DDevice9* device, uint32_t usage, uint32_t bufferCount, uint32_t capacity)
    : GraphicsBufferSet(capacity) {
  for (uint32_t i = 0; i < bufferCount; ++i) {
    buffers_.push_back(std::make_unique<DX9IndexBuffer>(device, usage, capacity));
  }
}
