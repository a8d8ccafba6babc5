/*
 * Serves the pending screenshot request by copying the back buffer into a surface of the wanted
 * size, then either writing that to an image file or handing the raw pixels back in the request.
 * The request carries the options in and the results out, and its callback runs when the capture
 * has been made. A failed step logs a warning and drops the request without a callback, so it is
 * not tried again in the next frame.
 */
#include <cstring>

#include "core/log.h"
#include "graphics/dx9/dx9_graphics.h"
#include "platform/d3d9/d3d9_device.h"
#include "platform/d3dx9/d3dx9.h"

namespace {

void WarnWithError(const char* text, HRESULT result) {
  LOG_WARNING(text);
  LOG_WARNING("DX Error: " << GetDxErrorText(result));
}

// Copies the locked pixels of the capture into the request.
void KeepPixels(ScreenshotRequest* request, IDirect3DSurface9* surface) {
  D3DLOCKED_RECT locked;
  if (FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) return;
  D3DSURFACE_DESC desc;
  if (SUCCEEDED(surface->GetDesc(&desc))) {
    // Here the format becomes the bytes per pixel, replacing the Direct3D format set earlier: a
    // pitch of 2560 at width 640 gives 4.
    request->format = locked.Pitch / static_cast<int32_t>(desc.Width);
    // Whole rows are kept with any padding, so a reader must step by pixelBytes / height, not by
    // width.
    request->pixelBytes = desc.Height * static_cast<uint32_t>(locked.Pitch);
    request->pixels.reset(new uint8_t[request->pixelBytes]);
    std::memcpy(request->pixels.get(), locked.pBits, request->pixelBytes);
  }
  surface->UnlockRect();
}

}  // namespace

// Without a device the request stays pending for a later call; past that check it is used up
// whatever happens.
void Dx9Graphics::TakeScreenshot() {
  ScreenshotRequest* request = screenshot_.get();
  if (!request || !device_) return;
  D3DRef<IDirect3DSurface9> backBuffer;
  D3DRef<IDirect3DSurface9> capture;
  HRESULT result = device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, backBuffer.Receive());
  bool captured = false;
  if (FAILED(result)) {
    WarnWithError("Unable to take screenshot: can't lock the backbuffer", result);
  } else {
    const bool jpeg = (request->flags & ScreenshotRequest::kJpeg) != 0;
    request->path = request->baseName + (jpeg ? ".jpg" : ".png");
    LOG_COMMENT("Saving screenshot at " << request->path);
    D3DSURFACE_DESC desc;
    result = backBuffer->GetDesc(&desc);
    if (FAILED(result)) {
      WarnWithError("Unable to take screenshot : no surface description found", result);
    } else {
      request->width = static_cast<int>(desc.Width);
      request->height = static_cast<int>(desc.Height);
      request->format = static_cast<int>(desc.Format);
      // Integer division drops an odd pixel, so 1281x721 is captured as 640x360.
      if (request->flags & ScreenshotRequest::kHalfSize) {
        request->width /= 2;
        request->height /= 2;
      }
      result = device_->CreateOffscreenPlainSurface(static_cast<uint32_t>(request->width),
                                                    static_cast<uint32_t>(request->height), desc.Format,
                                                    D3DPOOL_DEFAULT, capture.Receive(), nullptr);
      if (!capture) {
        WarnWithError("Unable to take screenshot : failed to create temp surface", result);
      } else {
        // The copy also does the scaling: the box filter averages the source pixels when the
        // capture is half size.
        result = D3DXLoadSurfaceFromSurface(capture.Get(), nullptr, nullptr, backBuffer.Get(), nullptr, nullptr,
                                            D3DX_FILTER_BOX, 0);
        if (FAILED(result)) {
          WarnWithError("Unable to take screenshot : couldn't copy the background surface over", result);
        } else if (request->flags & ScreenshotRequest::kKeepPixels) {
          KeepPixels(request, capture.Get());
          captured = true;
        } else {
          D3DXSaveSurfaceToFileA(request->path.c_str(), jpeg ? D3DXIFF_JPG : D3DXIFF_PNG, capture.Get(),
                                 nullptr, nullptr);
          captured = true;
        }
      }
    }
  }
  // The callback must run before the reset, since it reads the path, size and pixels from the
  // request.
  if (captured && request->callback) request->callback(request);
  screenshot_.reset();
}
