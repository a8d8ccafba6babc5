/*
 * Captures drawing into a pooled off-screen texture, box-blurs it and stretches the result over
 * the screen. Init has to obtain the target first; BeginCapture and EndCapture then form a pair
 * guarded by one flag, and drawing, saving and restoring do nothing while it is set. The stale
 * flag follows the validity of the target's content. The filter itself is a free function that
 * EndCapture reaches through graphics.
 */
#include "vfx/effects/vfx_blur.h"

#include <algorithm>

#include "core/hash_name.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "vfx/box_filter.h"

namespace vfx {
namespace {

// The smallest power of two from 2 up not below the pixel count.
int BlurTextureSide(int pixels) { return NextPowerOfTwo(std::max(pixels, 2)); }

}  // namespace

VFXBlur::VFXBlur() = default;

VFXBlur::~VFXBlur() {
  if (target_) ReleaseImageCache(target_);
}

void VFXBlur::Init(int width, int height, int depth, float scale, int kernelSize) {
  // A held target ends the call before scale, sizes or kernel change; after a failed attempt Init
  // may be called again.
  if (target_) return;
  scale_ = scale;
  uvExtent_ = Vec2(static_cast<float>(g_screen.width) / static_cast<float>(BlurTextureSide(width)),
                   static_cast<float>(g_screen.height) / static_cast<float>(BlurTextureSide(height)));
  // Fractions are cut off: 1365 pixels at scale 0.25 give 341, held by a texture side of 512.
  capturedWidth_ = static_cast<int>(static_cast<float>(width) * scale);
  capturedHeight_ = static_cast<int>(static_cast<float>(height) * scale);
  textureWidth_ = BlurTextureSide(capturedWidth_);
  textureHeight_ = BlurTextureSide(capturedHeight_);
  target_ = AcquireImageCache(textureWidth_, textureHeight_, depth, __FILE__, "vfx::VFXBlur::Init", __LINE__);
  const bool tooSmall = target_ && (target_->GetWidth() < static_cast<uint32_t>(textureWidth_) ||
                                    target_->GetHeight() < static_cast<uint32_t>(textureHeight_));
  if (tooSmall && !target_->Create(static_cast<uint32_t>(textureWidth_), static_cast<uint32_t>(textureHeight_),
                                   static_cast<uint32_t>(depth))) {
    ReleaseImageCache(target_);
    target_ = nullptr;
  }
  kernelSize_ = kernelSize;
  kernel_.reset();
  if (kernelSize >= 2) {
    const size_t count = static_cast<size_t>(kernelSize) * static_cast<size_t>(kernelSize);
    kernel_ = std::make_unique<int[]>(count);
    // Equal weights make each pixel the plain average of its neighbourhood: size 3 gives nine
    // ones, a sum of 9.
    std::fill(kernel_.get(), kernel_.get() + count, 1);
  }
}

bool VFXBlur::BeginCapture(uint32_t clearColour) {
  // BeginRender comes last, so it runs only when a capture may start, and its failure leaves the
  // flag clear for another try.
  if (capturing_ || !target_ || !target_->BeginRender()) return false;
  target_->Clear(clearColour);
  capturing_ = true;
  return true;
}

bool VFXBlur::EndCapture() {
  if (!capturing_) return false;
  capturing_ = false;
  // Drawing must end before the blur works on the pixels; the blur covers the captured part, not
  // the whole power-of-two texture.
  target_->EndRender();
  if (kernel_ && kernelSize_ > 1) target_->Blur(kernel_.get(), kernelSize_, capturedWidth_, capturedHeight_);
  UpdateStale();
  return !stale_;
}

void VFXBlur::Render(const Vec2& origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (capturing_ || !target_ || !graphics) return;
  if (!target_->IsContentValid()) {
    stale_ = true;
    return;
  }
  stale_ = false;
  graphics->SetDefaultRenderStates();
  // Snapping and filtering outlive this call, so both are saved and put back after the draw; the
  // early returns come before either changes.
  const uint8_t snap = g_screen.pixelSnap;
  g_screen.pixelSnap = 0;
  const bool filtering = graphics->IsLinearFiltering();
  target_->Bind(0);
  ScreenVertex* vertices = GetScratchVertices();
  const int count = MakeQuad((position_ - origin) * scale, size_ * scale, target_->GetUVScale(Vec2(0.0f, 0.0f)),
                             target_->GetUVScale(uvExtent_), colour_, vertices);
  graphics->SetLinearFiltering(true);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
  graphics->SetLinearFiltering(filtering);
  g_screen.pixelSnap = snap;
}

bool VFXBlur::CanKeepContent() const {
  Graphics* graphics = Graphics::Instance();
  return !capturing_ && target_ && graphics && graphics->IsDeviceUsable();
}

void VFXBlur::SaveContent() {
  if (!CanKeepContent()) return;
  target_->Backup();
  UpdateStale();
}

void VFXBlur::RestoreContent() {
  if (!CanKeepContent()) return;
  target_->Restore();
  UpdateStale();
}

void VFXBlur::UpdateStale() { stale_ = !target_ || !target_->IsContentValid(); }

int BlurImageCache(ImageCache* cache, void* parameters, int a, int b, int c, const void* region) {
  if (!cache || !parameters || a <= 0 || b <= 0) return 0;
  BoxFilterRect rect;
  if (region) {
    rect = *static_cast<const BoxFilterRect*>(region);
  } else {
    if (c <= 0) return 0;
    // The edges are the last pixels inside: b = 640 on a cache 1024 wide gives 639. With a region
    // given, c is ignored.
    rect.right = std::min(b, static_cast<int>(cache->GetWidth())) - 1;
    rect.bottom = std::min(c, static_cast<int>(cache->GetHeight())) - 1;
  }
  return BoxFilterImage(cache, static_cast<const int*>(parameters), a, a, 0, &rect) ? 1 : 0;
}

void InstallBlurRoutine() { SetImageCacheBlurRoutine(&BlurImageCache); }

}  // namespace vfx
