/*
 * Vertex and index buffers come from pools that are built on the first request and kept until
 * ReleaseBuffers empties them. Each pool is a row of sets ordered by capacity, and a request takes
 * the next buffer of the first set that is large enough. After a release the next request builds
 * the pool again from the current device and vertex-processing mode.
 */
#include "graphics/dx9/dx9_buffers.h"
#include "graphics/dx9/dx9_graphics.h"

namespace {

struct SetSize {
  uint32_t buffers;
  uint32_t capacity;
};

// Size classes, smallest first; a set serves counts strictly below its capacity.
constexpr SetSize kVertexSets[] = {{30, 32}, {10, 128}, {5, 1024}, {2, 65536}};
constexpr SetSize kIndexSets[] = {{30, 32}, {5, 1024}, {5, 65536}};

// The comparison is strict: 31 vertices use the 32 set, 32 move on to the 128 set. A count of
// 65536 or more, or a negative one, which turns huge in the cast, gives nullptr.
template <typename Set>
GraphicsBuffer* TakeFrom(const std::vector<std::unique_ptr<Set>>& sets, int count) {
  for (const std::unique_ptr<Set>& set : sets) {
    if (set->GetCapacity() > static_cast<uint32_t>(count)) return set->Next();
  }
  return nullptr;
}

}  // namespace

uint32_t Dx9Graphics::BufferUsage() const {
  return D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC | (softwareVertexProcessing_ ? D3DUSAGE_SOFTWAREPROCESSING : 0);
}

DX9VertexBuffer* Dx9Graphics::GetVertexBuffer(int count) {
  if (vertexSets_.empty()) {
    for (const SetSize& size : kVertexSets) {
      vertexSets_.push_back(std::make_unique<DX9VBSet>(device_.Get(), BufferUsage(), size.buffers, size.capacity, sizeof(ScreenVertex),
                                                       kScreenVertexFormat));
    }
  }
  return static_cast<DX9VertexBuffer*>(TakeFrom(vertexSets_, count));
}

DX9IndexBuffer* Dx9Graphics::GetIndexBuffer(int count) {
  if (indexSets_.empty()) {
    for (const SetSize& size : kIndexSets) {
      indexSets_.push_back(std::make_unique<DX9IBSet>(device_.Get(), BufferUsage(), size.buffers, size.capacity));
    }
  }
  return static_cast<DX9IndexBuffer*>(TakeFrom(indexSets_, count));
}

void Dx9Graphics::ReleaseBuffers() {
  vertexSets_.clear();
  indexSets_.clear();
}
