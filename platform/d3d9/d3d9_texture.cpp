/*
 * Keeps textures and surfaces as pixel levels in ordinary memory and copies them to GL on demand.
 * A lock hands out a pointer into that memory, an unlock calls MarkChanged, and BindGl decodes and
 * uploads every level when the texture is new to GL or changed_ is set. Destroyed textures put
 * their GL names on a locked list, which D3DDeleteReleasedGlTextures empties where the context is
 * current. A generation number tells names of the present context from those of earlier ones. A
 * surface has its own level, views one of a texture, or stands for the device's back buffer.
 */
#include "platform/d3d9/d3d9_texture.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <mutex>

#include "platform/d3d9/d3d9_device.h"
#include "platform/d3d9/d3d9_format.h"
#include "platform/d3d9/d3d9_gl_check.h"
#include "platform/d3d9/d3d9_gl_result.h"

namespace {

// The mutex guards the other three members. Both lists hold only names of the current generation:
// ReleaseGlNames turns others away and D3DBeginGlGeneration empties the lists.
struct ReleasedNames {
  std::mutex lock;
  uint64_t generation = 1;
  std::vector<GLuint> names;
  std::vector<GLuint> framebuffers;
};

// Textures may still be released by other objects as the process ends, after a list of static
// storage would have gone; the list is therefore kept to the very end.
ReleasedNames& Released() {
  static ReleasedNames* released = new ReleasedNames;
  return *released;
}

uint64_t CurrentGeneration() {
  std::lock_guard<std::mutex> hold(Released().lock);
  return Released().generation;
}

// Only queues the names, so it needs no GL context and can run on any thread. Names of an older
// generation are dropped, because the new context may have given the same numbers to other
// objects. Zero stands for a name that was not made.
void ReleaseGlNames(GLuint name, GLuint framebuffer, uint64_t generation) {
  ReleasedNames& released = Released();
  std::lock_guard<std::mutex> hold(released.lock);
  if (generation != released.generation) return;
  if (name) released.names.push_back(name);
  if (framebuffer) released.framebuffers.push_back(framebuffer);
}

// Counts the levels down to 1 × 1, each side halving until it reaches 1: 256 × 64 has 9 levels,
// and 5 × 3 has 3 (5 × 3, 2 × 1, 1 × 1).
uint32_t FullChain(uint32_t width, uint32_t height) {
  uint32_t levels = 1;
  while (width > 1 || height > 1) {
    width = std::max(1u, width / 2);
    height = std::max(1u, height / 2);
    ++levels;
  }
  return levels;
}

// Right and bottom are exclusive, and an empty rectangle is refused. The signed tests come first,
// so right and bottom are known to be positive when they are cast.
bool RectInside(const RECT& rect, uint32_t width, uint32_t height) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         static_cast<uint32_t>(rect.right) <= width && static_cast<uint32_t>(rect.bottom) <= height;
}

// The locked address of the rectangle's top-left pixel (or block) in the level.
HRESULT LockLevel(D3DPixelLevel* level, D3DFORMAT format, D3DLOCKED_RECT* locked, const RECT* rect) {
  // Level answers null for a face or level out of range, so this test covers bad indices from Lock
  // too.
  if (!level || !locked) return D3DERR_INVALIDCALL;
  uint8_t* bits = level->bits.data();
  if (rect) {
    if (!RectInside(*rect, level->width, level->height)) return D3DERR_INVALIDCALL;
    // Compressed rows are rows of blocks, and D3DRowPitch of the left edge serves as the byte
    // offset within one. In DXT1, top 4 and left 8 give one pitch plus 2 blocks of 8 bytes.
    const uint32_t row = D3DIsCompressed(format) ? static_cast<uint32_t>(rect->top) / 4
                                                 : static_cast<uint32_t>(rect->top);
    bits += static_cast<size_t>(row) * level->pitch +
            D3DRowPitch(format, static_cast<uint32_t>(rect->left));
  }
  // The pitch is that of the whole level, also when only a rectangle is locked.
  locked->Pitch = static_cast<int32_t>(level->pitch);
  locked->pBits = bits;
  return D3D_OK;
}

// Leaves the pixel memory alone, so a level can state its size and pitch before it has any bytes.
void SizeLevel(D3DPixelLevel* level, D3DFORMAT format, uint32_t width, uint32_t height) {
  level->width = width;
  level->height = height;
  level->pitch = D3DRowPitch(format, width);
}

void Allocate(D3DPixelLevel* level, D3DFORMAT format, uint32_t width, uint32_t height) {
  SizeLevel(level, format, width, height);
  // Pixels start as zero bytes. Assigning may move the memory, so pointers from an earlier lock do
  // not survive it.
  level->bits.assign(static_cast<size_t>(level->pitch) * D3DStorageRows(format, height), 0);
}

}  // namespace

// To be called when a new context takes over. Queued names died with the old one and are
// forgotten, not deleted; living textures notice the new number at their next BindGl.
void D3DBeginGlGeneration() {
  ReleasedNames& released = Released();
  std::lock_guard<std::mutex> hold(released.lock);
  ++released.generation;
  released.names.clear();
  released.framebuffers.clear();
}

// Needs the context current. The lists are swapped out under the lock and deleted after it, so a
// thread releasing a texture does not wait for GL.
void D3DDeleteReleasedGlTextures() {
  std::vector<GLuint> names;
  std::vector<GLuint> framebuffers;
  {
    std::lock_guard<std::mutex> hold(Released().lock);
    names.swap(Released().names);
    framebuffers.swap(Released().framebuffers);
  }
  if (!framebuffers.empty()) {
    D3D_GL(glDeleteFramebuffers, static_cast<GLsizei>(framebuffers.size()), framebuffers.data());
  }
  if (!names.empty()) D3D_GL(glDeleteTextures, static_cast<GLsizei>(names.size()), names.data());
}

// Zero levels asks for the full chain, and a larger count is cut to it. The levels lie face after
// face in one vector. Its size comes from levelCount_, which must therefore be declared before
// levels_ in the class.
IDirect3DBaseTexture9::IDirect3DBaseTexture9(uint32_t faces, uint32_t width, uint32_t height,
                                             uint32_t levels, uint32_t usage, D3DFORMAT format,
                                             D3DPOOL pool)
    : faces_(faces),
      levelCount_(levels == 0 ? FullChain(width, height) : std::min(levels, FullChain(width, height))),
      usage_(usage),
      format_(format),
      pool_(pool),
      levels_(static_cast<size_t>(faces) * levelCount_) {
  for (uint32_t face = 0; face < faces_; ++face) {
    uint32_t w = width, h = height;
    for (uint32_t level = 0; level < levelCount_; ++level) {
      // Surfaces keep pointers to these levels, so the vector must not be resized once the texture
      // is made.
      Allocate(Level(face, level), format, w, h);
      w = std::max(1u, w / 2);
      h = std::max(1u, h / 2);
    }
  }
}

// Makes no GL call, because the last reference may go on a thread without the context.
IDirect3DBaseTexture9::~IDirect3DBaseTexture9() {
  ReleaseGlNames(glName_, glFramebuffer_, glGeneration_);
}

uint32_t IDirect3DBaseTexture9::AddRef() { return ++references_; }

uint32_t IDirect3DBaseTexture9::Release() {
  const uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

D3DPixelLevel* IDirect3DBaseTexture9::Level(uint32_t face, uint32_t level) {
  if (face >= faces_ || level >= levelCount_) return nullptr;
  return &levels_[static_cast<size_t>(face) * levelCount_ + level];
}

HRESULT IDirect3DBaseTexture9::Describe(uint32_t level, D3DSURFACE_DESC* desc) const {
  if (!desc || level >= levelCount_) return D3DERR_INVALIDCALL;
  // Reads the entry of face 0, which serves for all, as the faces share their sizes.
  const D3DPixelLevel& pixels = levels_[level];
  *desc = D3DSURFACE_DESC{format_, D3DRTYPE_SURFACE, usage_, pool_, pixels.width, pixels.height};
  return D3D_OK;
}

HRESULT IDirect3DBaseTexture9::Lock(uint32_t face, uint32_t level, D3DLOCKED_RECT* locked,
                                    const RECT* rect) {
  return LockLevel(Level(face, level), format_, locked, rect);
}

// The surface retains the texture, so its pointer to the level stays valid after the caller has
// released the texture.
HRESULT IDirect3DBaseTexture9::SurfaceOf(uint32_t face, uint32_t level, IDirect3DSurface9** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  D3DPixelLevel* pixels = Level(face, level);
  if (!pixels) return D3DERR_INVALIDCALL;
  *surface = new IDirect3DSurface9(this, pixels);
  return D3D_OK;
}

// Returns the GL target the texture is now bound to, or 0 when GL has refused it. Names of an
// older generation are dropped first, then the texture is named and bound, and uploaded only if it
// is new or changed.
uint32_t IDirect3DBaseTexture9::BindGl() {
  const GLenum target = faces_ == 6 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
  const uint64_t generation = CurrentGeneration();
  if (glGeneration_ != generation) {
    // The names belonged to a context that is gone; the new one may take the texture.
    glName_ = 0;
    glFramebuffer_ = 0;
    glGeneration_ = generation;
    glFailure_ = D3D_OK;
  }
  // The flag is cleared before the upload, so a change marked while it runs is kept for the next
  // bind.
  const bool changed = changed_.exchange(false);
  // A refused texture is not tried again at every bind, only after a change or in a new context.
  if (FAILED(glFailure_) && !changed) return 0;
  const bool created = glName_ == 0;
  if (created) D3D_GL(glGenTextures, 1, &glName_);
  D3D_GL(glBindTexture, target, glName_);
  if (!created && !changed) return target;
  D3DClearGlErrors();
  Upload(target);
  glFailure_ = D3DGlCreationResult();
  if (SUCCEEDED(glFailure_)) return target;
  // Lets TakeGlFailure report this new failure once.
  glFailureTold_ = false;
  D3D_GL(glBindTexture, target, 0);
  // With the name back at 0, the next attempt starts from a fresh texture.
  DeleteGlNames();
  return 0;
}

// Hands out each failure a single time; later calls answer D3D_OK until BindGl fails anew.
HRESULT IDirect3DBaseTexture9::TakeGlFailure() {
  if (glFailureTold_) return D3D_OK;
  glFailureTold_ = true;
  return glFailure_;
}

HRESULT IDirect3DBaseTexture9::CreateGl() {
  if (IsRenderTarget()) return BindFramebufferGl();
  if (BindGl()) return D3D_OK;
  // The caller gets the failure right here, so TakeGlFailure must not tell it a second time.
  glFailureTold_ = true;
  return glFailure_;
}

// Deletes at once where the destructor queues, so the context must be current.
void IDirect3DBaseTexture9::DeleteGlNames() {
  if (glFramebuffer_) D3D_GL(glDeleteFramebuffers, 1, &glFramebuffer_);
  if (glName_) D3D_GL(glDeleteTextures, 1, &glName_);
  glFramebuffer_ = glName_ = 0;
}

HRESULT IDirect3DBaseTexture9::BindFramebufferGl() {
  if (!IsRenderTarget() || faces_ != 1) return D3DERR_INVALIDCALL;
  // Comes first because it drops a framebuffer name from an older context and makes sure the
  // texture has storage to attach. It also leaves the texture bound.
  if (!BindGl()) {
    glFailureTold_ = true;
    return glFailure_;
  }
  if (glFramebuffer_) {
    D3D_GL(glBindFramebuffer, GL_FRAMEBUFFER, glFramebuffer_);
    return D3D_OK;
  }
  D3DClearGlErrors();
  D3D_GL(glGenFramebuffers, 1, &glFramebuffer_);
  D3D_GL(glBindFramebuffer, GL_FRAMEBUFFER, glFramebuffer_);
  D3D_GL(glFramebufferTexture2D, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glName_, 0);
  // The completeness check looks at the bound framebuffer, so it has to run before anything else
  // is bound.
  const HRESULT made = D3DGlFramebufferResult();
  if (FAILED(made)) {
    // Only the framebuffer is given up; the texture stays usable and a later call tries again.
    D3D_GL(glBindFramebuffer, GL_FRAMEBUFFER, 0);
    D3D_GL(glDeleteFramebuffers, 1, &glFramebuffer_);
    glFramebuffer_ = 0;
  }
  return made;
}

// Expects the texture to be bound to the target already. One buffer serves all levels in turn, and
// its rows of width × 4 bytes need no padding at GL's default unpack alignment of 4.
void IDirect3DBaseTexture9::Upload(uint32_t target) {
  std::vector<uint8_t> bgra;
  for (uint32_t face = 0; face < faces_; ++face) {
    // GL numbers the six cube faces consecutively from positive X, so the face index can be added.
    const GLenum faceTarget = faces_ == 6 ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
    for (uint32_t level = 0; level < levelCount_; ++level) {
      const D3DPixelLevel& pixels = *Level(face, level);
      bgra.resize(static_cast<size_t>(pixels.width) * pixels.height * 4);
      D3DDecodePixels(format_, pixels.bits.data(), pixels.pitch, pixels.width, pixels.height,
                      bgra.data());
      D3D_GL(glTexImage2D, faceTarget, static_cast<GLint>(level), GL_RGBA8,
             static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height), 0, GL_BGRA,
             GL_UNSIGNED_BYTE, bgra.data());
    }
  }
  // GL expects levels down to 1 × 1 unless told otherwise, and a shorter chain would make the
  // texture incomplete for mipmapped filters. With 3 levels the last index is 2.
  D3D_GL(glTexParameteri, target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levelCount_ - 1));
}

HRESULT IDirect3DTexture9::LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t) {
  return Lock(0, level, locked, rect);
}

HRESULT IDirect3DTexture9::UnlockRect(uint32_t level) {
  if (level >= GetLevelCount()) return D3DERR_INVALIDCALL;
  // The mark covers the whole texture, so the next bind uploads every level and not just this one.
  MarkChanged();
  return D3D_OK;
}

HRESULT IDirect3DTexture9::GetSurfaceLevel(uint32_t level, IDirect3DSurface9** surface) {
  return SurfaceOf(0, level, surface);
}

HRESULT IDirect3DCubeTexture9::LockRect(D3DCUBEMAP_FACES face, uint32_t level,
                                        D3DLOCKED_RECT* locked, const RECT* rect, uint32_t) {
  return Lock(face, level, locked, rect);
}

HRESULT IDirect3DCubeTexture9::UnlockRect(D3DCUBEMAP_FACES face, uint32_t level) {
  // Level is used only as a range check of face and level.
  if (!Level(face, level)) return D3DERR_INVALIDCALL;
  MarkChanged();
  return D3D_OK;
}

HRESULT IDirect3DCubeTexture9::GetCubeMapSurface(D3DCUBEMAP_FACES face, uint32_t level,
                                                 IDirect3DSurface9** surface) {
  return SurfaceOf(face, level, surface);
}

// The level pointer refers to a member of the same object, so a plain copy of a surface would
// still point into the original.
IDirect3DSurface9::IDirect3DSurface9(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool)
    : format_(format), pool_(pool), level_(&own_) {
  Allocate(&own_, format, width, height);
}

IDirect3DSurface9::IDirect3DSurface9(IDirect3DBaseTexture9* texture, D3DPixelLevel* level)
    : format_(texture->Format()),
      pool_(texture->Pool()),
      level_(level),
      texture_(D3DRef<IDirect3DBaseTexture9>::kRetain, texture) {}

IDirect3DSurface9::IDirect3DSurface9(IDirect3DDevice9* backBufferOf)
    : format_(D3DFMT_X8R8G8B8),
      pool_(D3DPOOL_DEFAULT),
      level_(&own_),
      backBufferOf_(D3DRef<IDirect3DDevice9>::kRetain, backBufferOf) {
  // Whatever the GL buffer's depth, its pixels are read back as 32-bit colour. They take memory
  // only once locked: every capture into a render target asks for the current target first, and a
  // screen-sized buffer made for each ask cost about as much as the capture itself.
  SizeLevel(&own_, format_, backBufferOf->GetBackBufferWidth(), backBufferOf->GetBackBufferHeight());
}

IDirect3DSurface9::~IDirect3DSurface9() = default;

uint32_t IDirect3DSurface9::AddRef() { return ++references_; }

uint32_t IDirect3DSurface9::Release() {
  const uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT IDirect3DSurface9::GetDesc(D3DSURFACE_DESC* desc) const {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = D3DSURFACE_DESC{format_, D3DRTYPE_SURFACE, 0, pool_, level_->width, level_->height};
  return D3D_OK;
}

HRESULT IDirect3DSurface9::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t) {
  if (backBufferOf_) {
    if (own_.bits.empty()) Allocate(&own_, format_, own_.width, own_.height);
    // Each lock reads the back buffer afresh and whole, before the rectangle is looked at, so the
    // pixels are those of the moment of the lock.
    const HRESULT read = backBufferOf_->ReadBackBuffer(level_->bits.data(), level_->pitch);
    if (FAILED(read)) return read;
  }
  return LockLevel(level_, format_, locked, rect);
}

HRESULT IDirect3DSurface9::UnlockRect() {
  // A surface of a texture shares its pixels, so the texture has to be told to upload them again.
  // Other surfaces have nothing to mark.
  if (texture_) texture_->MarkChanged();
  return D3D_OK;
}
