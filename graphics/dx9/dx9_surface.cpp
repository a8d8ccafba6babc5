/*
 * Turns the bytes of an image file into a Direct3D texture, binds it, and reads its pixels back
 * for alpha masks and other processor-side use. InitTexture decodes the bytes in file_ and leaves
 * the surface either ready or failed. Bind, ReadTopLevel and GetAlphaMask call Create first when
 * the surface is in the released state, so an unloaded texture returns on demand. The width_ and
 * height_ members describe the picture as the program sees it and can differ from the size of the
 * texture behind them.
 */
#include "graphics/dx9/dx9_surface.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "core/log.h"
#include "core/vfs.h"
#include "graphics/alpha_mask_cache.h"
#include "graphics/graphics.h"
#include "graphics/render_host.h"
#include "platform/d3d9/d3d9_device.h"
#include "platform/d3dx9/d3dx9.h"

namespace {

constexpr uint32_t kCubeMapCaps = 0x200;
constexpr size_t kCaps2Offset = 112;

IDirect3DDevice9* SurfaceDevice() {
  Graphics* graphics = Graphics::Instance();
  return graphics ? static_cast<IDirect3DDevice9*>(graphics->GetDevice()) : nullptr;
}

// A power of two shares no bit with the number below it: 256 & 255 is 0, while 96 & 95 is 64. Zero
// is excluded, as it would pass that test.
bool IsPowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

bool PowerOfTwoCheckOn() {
  // A boolean in "config.ini"; a number other than 0 also turns it on.
  return RenderHost::CurrentConfigBool("EnableBaby", true);
}

bool IsCubeMapFile(const vfs::FileData& file) {
  // The size check comes first, so that files shorter than 116 bytes are not read past their end.
  if (file.size < kCaps2Offset + 4 || std::memcmp(file.data, "DDS ", 4) != 0) return false;
  uint32_t caps2;
  std::memcpy(&caps2, file.data + kCaps2Offset, 4);
  return (caps2 & kCubeMapCaps) != 0;
}

// The side of the square a texture is clamped to on devices that take only square textures.
uint32_t SquareSide(uint32_t larger) {
  // The comparisons are strict: 300 gives 256, but exactly 256 gives 128. Anything up to 64 gives
  // 32.
  if (larger > 512) return 512;
  if (larger > 256) return 256;
  if (larger > 128) return 128;
  if (larger > 64) return 64;
  return 32;
}

}  // namespace

// Case does not matter, and any other name, "jpeg" included, is saved as PNG.
D3DXIMAGE_FILEFORMAT SurfaceSaveFormat(const std::string& type) {
  if (strcasecmp(type.c_str(), "tga") == 0) return D3DXIFF_TGA;
  if (strcasecmp(type.c_str(), "jpg") == 0) return D3DXIFF_JPG;
  if (strcasecmp(type.c_str(), "dds") == 0) return D3DXIFF_DDS;
  if (strcasecmp(type.c_str(), "bmp") == 0) return D3DXIFF_BMP;
  return D3DXIFF_PNG;
}

DX9Surface::~DX9Surface() { ReleaseTexture(); }

void DX9Surface::ReleaseTexture() {
  texture_.Reset();
}

// One flat texture from the bytes: the file's size unless a side is given, one level, managed.
HRESULT DX9Surface::CreateFlatTexture(uint32_t side, uint32_t filter) {
  ReleaseTexture();
  D3DRef<IDirect3DTexture9> texture;
  D3DXIMAGE_INFO info{};
  const HRESULT result = D3DXCreateTextureFromFileInMemoryEx(
      SurfaceDevice(), file_.data, file_.size, side, side, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, filter,
      D3DX_FILTER_NONE, 0, &info, nullptr, texture.Receive());
  const bool made = static_cast<bool>(texture);
  texture_ = std::move(texture);
  // The members follow the file only when its own size was asked for. With a given side the caller
  // sets them, and a file with mipmaps is not counted a second time.
  if (made && side == D3DX_DEFAULT) {
    width_ = info.Width;
    height_ = info.Height;
    format_ = info.Format;
    if (info.MipLevels > 1) {
      ++mipmappedFiles_;
      LOG_WARNING("MIPMAP!: " << path_ << " has " << info.MipLevels << " mipmaps. Total of ("
                              << mipmappedFiles_ << " files)");
    }
  } else if (made) {
    format_ = info.Format;
  }
  return result;
}

// Cube maps are made in one step; flat textures may be made up to three times: at file size, again
// as a square for devices that need it, and again from a substitute picture when a side is not a
// power of two.
void DX9Surface::InitTexture() {
  isCubeMap_ = IsCubeMapFile(file_);
  HRESULT result;
  if (isCubeMap_) {
    ReleaseTexture();
    D3DRef<IDirect3DCubeTexture9> cube;
    result = D3DXCreateCubeTextureFromFileInMemory(SurfaceDevice(), file_.data, file_.size, cube.Receive());
    texture_ = std::move(cube);
  } else {
    result = CreateFlatTexture(D3DX_DEFAULT, D3DX_FILTER_NONE);
    if (!texture_) {
      if (*D3DXGetLastImageError() != '\0') {
        LOG_ERROR("Texture " << path_ << " refused: " << D3DXGetLastImageError());
      }
      // A file nobody can decode is a failed load, not one that is merely waiting.
      LOG_WARNING("DX9Surface::InitTexture() pTexture not initialized : " << GetDxErrorText(result));
      state_ = res::kStateFailed;
      return;
    }
    // Recorded before file_ can be replaced by the substitute picture, so it remains the size of
    // the original file.
    dataSize_ = file_.size;
    Graphics* graphics = Graphics::Instance();
    if (graphics && graphics->IsSquareTexturesOnly()) {
      const uint32_t side = SquareSide(std::max(width_, height_));
      LOG_WARNING("Clamping texture size to square" << name_);
      result = CreateFlatTexture(side, D3DX_FILTER_POINT);
      width_ = height_ = side;
    }
  }
  if (texture_ && PowerOfTwoCheckOn() && (!IsPowerOfTwo(width_) || !IsPowerOfTwo(height_))) {
    LOG_ERROR("Texture " << path_ << " is " << width_ << "x" << height_
                         << ". Only pow2 textures will run correctly on some hardware.");
    // The substitute is shown in place of the picture, but the surface keeps reporting the
    // original size and format, so layouts built on them do not shift. CreateFlatTexture
    // overwrites format_, which is why it is saved too.
    const uint32_t width = width_, height = height_;
    const D3DFORMAT format = format_;
    vfs::VFS::Instance().ReadFile("framework/error.png", file_);
    result = CreateFlatTexture(0, D3DX_FILTER_POINT);
    width_ = width;
    height_ = height;
    format_ = format;
  }
  // Judged by the texture and not by the last result, and reached by cube maps as well as by flat
  // textures whose re-creation failed.
  if (texture_) {
    state_ = res::kStateReady;
    return;
  }
  state_ = res::kStateFailed;
  LOG_LOAD(GetDxErrorText(result));
  LOG_LOAD("Failed to loaded texture " << path_);
}

bool DX9Surface::Bind(int stage) {
  if (state_ == res::kStateReleased) Create();
  if (IDirect3DDevice9* device = SurfaceDevice()) {
    // A surface that is not ready empties the stage, so the texture bound before it is not drawn
    // by mistake.
    device->SetTexture(static_cast<uint32_t>(stage), state_ == res::kStateReady ? texture_.Get() : nullptr);
  }
  return true;
}

void DX9Surface::Unload() {
  Graphics* graphics = Graphics::Instance();
  // A surface that keeps its data ignores the request unless the device is lost.
  if (keepData_ && !(graphics && graphics->IsDeviceLost())) return;
  ReleaseTexture();
  const bool keep = keepData_;
  // The flag is lowered just for the base class call and put back, so the surface behaves as
  // before once it is loaded again.
  keepData_ = false;
  Surface::Unload();
  keepData_ = keep;
}

// Returns width_ x height_ pixels in packed rows, or nullptr for cube maps, for formats other than
// the four below and when a Direct3D call fails.
std::unique_ptr<uint32_t[]> DX9Surface::ReadTopLevel() {
  if (state_ == res::kStateReleased) Create();
  if (!texture_ || texture_->GetType() != D3DRTYPE_TEXTURE) return nullptr;
  if (format_ != D3DFMT_A8R8G8B8 && format_ != D3DFMT_X8R8G8B8 && format_ != D3DFMT_DXT1 &&
      format_ != D3DFMT_DXT5) {
    return nullptr;
  }
  auto* texture = static_cast<IDirect3DTexture9*>(texture_.Get());
  D3DSURFACE_DESC level;
  IDirect3DDevice9* device = SurfaceDevice();
  if (!device || FAILED(texture->GetLevelDesc(0, &level))) return nullptr;
  D3DRef<IDirect3DSurface9> top;
  D3DRef<IDirect3DSurface9> copy;
  // Every format is read through a 32-bit copy of the level, so the pixels come as stored
  // colours whatever the texture keeps.
  D3DLOCKED_RECT locked;
  const bool copied =
      SUCCEEDED(texture->GetSurfaceLevel(0, top.Receive())) &&
      SUCCEEDED(device->CreateOffscreenPlainSurface(level.Width, level.Height, D3DFMT_A8R8G8B8,
                                                    D3DPOOL_DEFAULT, copy.Receive(), nullptr)) &&
      SUCCEEDED(D3DXLoadSurfaceFromSurface(copy.Get(), nullptr, nullptr, top.Get(), nullptr, nullptr,
                                           D3DX_FILTER_NONE, 0)) &&
      SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY));
  if (!copied) return nullptr;
  // Starts as zeros because the texture may be smaller than the reported size. With 300x200
  // reported and a 256x256 level, 200 rows of 256 pixels are copied and the last 44 columns stay
  // transparent black.
  std::unique_ptr<uint32_t[]> pixels(new uint32_t[static_cast<size_t>(width_) * height_]());
  const uint32_t rows = std::min(height_, level.Height);
  const uint32_t columns = std::min(width_, level.Width);
  for (uint32_t y = 0; y < rows; ++y) {
    std::memcpy(&pixels[static_cast<size_t>(y) * width_],
                static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch,
                columns * 4);
  }
  copy->UnlockRect();
  return pixels;
}

std::unique_ptr<uint32_t[]> DX9Surface::ReadPixels() { return ReadTopLevel(); }

// Gives four floats per pixel, lowest byte first, so in the order blue, green, red, alpha. They
// stay in the range 0 to 255: 0x80FF4020 becomes 32, 64, 255, 128.
std::unique_ptr<float[]> DX9Surface::ReadPixelsF() {
  std::unique_ptr<uint32_t[]> pixels = ReadTopLevel();
  if (!pixels) return nullptr;
  const size_t count = static_cast<size_t>(width_) * height_;
  std::unique_ptr<float[]> floats(new float[count * 4]);
  for (size_t i = 0; i < count; ++i) {
    for (int byte = 0; byte < 4; ++byte) {
      floats[i * 4 + byte] = static_cast<float>((pixels[i] >> (8 * byte)) & 0xFF);
    }
  }
  return floats;
}

// All four pointers are written without a check, so none may be null. The figure assumes 4 bytes
// per pixel even for compressed formats: 256x128 counts as 131072.
void DX9Surface::GetMemoryUsage(uint32_t* total, uint32_t* first, uint32_t* second, uint32_t* third) {
  *total = *first = *second = *third = 0;
  if (!texture_ || isCubeMap_) return;
  *first = width_ * height_ * 4;
  *total = *first + *second + *third;
}

bool DX9Surface::SaveToFile(const std::string& path, const std::string& type) {
  if (!texture_) {
    LOG_ERROR("Invalid surface, cannot save file");
    return false;
  }
  const HRESULT result = D3DXSaveTextureToFileA(path.c_str(), SurfaceSaveFormat(type), texture_.Get(), nullptr);
  if (FAILED(result)) {
    LOG_ERROR("Failed to save surface " << name_ << " to file " << path << " because "
                                        << GetDxErrorText(result));
    return false;
  }
  return true;
}

// Asks the cache for a mask of this size and returns it at once if the cache already has this
// surface's bits; otherwise the bits are computed from the pixels.
AlphaMask* DX9Surface::GetAlphaMask() {
  if (state_ == res::kStateReleased) Create();
  if (!texture_) return nullptr;
  AlphaMaskCache& cache = AlphaMaskCache::Instance();
  AlphaMask* mask = cache.Acquire(static_cast<int>(width_), static_cast<int>(height_));
  if (!mask || cache.FindPrecached(mask, this)) return mask;
  std::unique_ptr<uint32_t[]> pixels;
  // Of the formats ReadTopLevel accepts, these two are used for masks. For the others no pixels
  // are read, the mask is given back and the caller gets nullptr.
  if (format_ == D3DFMT_A8R8G8B8 || format_ == D3DFMT_DXT5) pixels = ReadTopLevel();
  if (!pixels) {
    FreeAlphaMask(&mask);
    return nullptr;
  }
  for (uint32_t y = 0; y < height_; ++y) {
    for (uint32_t x = 0; x < width_; ++x) {
      // The top byte is the alpha: 0 and 1 both count as transparent, and 2 is the first value
      // that sets a bit.
      if ((pixels[static_cast<size_t>(y) * width_ + x] >> 24) > 1) {
        mask->SetBit(static_cast<int>(x), static_cast<int>(y), true);
      }
    }
  }
  return mask;
}
