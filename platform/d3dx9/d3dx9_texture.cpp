#include <stb_image.h>

#include <algorithm>
#include <cstring>

#include "platform/d3d9/d3d9_format.h"
#include "platform/d3dx9/d3dx9.h"
#include "platform/d3dx9/d3dx9_pixels.h"
#include "platform/d3dx9/dds_reader.h"

namespace {

// The largest side of a texture the helpers make when no device says otherwise.
constexpr uint32_t kDefaultMaxSide = 16384;

D3DXIMAGE_FILEFORMAT FileFormatOf(const uint8_t* bytes, uint32_t size) {
  if (size >= 4 && std::memcmp(bytes, "\x89PNG", 4) == 0) return D3DXIFF_PNG;
  if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return D3DXIFF_JPG;
  if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return D3DXIFF_BMP;
  if (IsDdsFile(bytes, size)) return D3DXIFF_DDS;
  return D3DXIFF_TGA;
}

// A file stb_image reads: its size and whether it has alpha, without decoding it.
bool StbInfo(const uint8_t* bytes, uint32_t size, uint32_t maxSide, D3DXIMAGE_INFO* info) {
  int width = 0, height = 0, components = 0;
  if (size > 0x7FFFFFFFu || !stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &components)) {
    return false;
  }
  if (width <= 0 || height <= 0 || static_cast<uint32_t>(width) > maxSide ||
      static_cast<uint32_t>(height) > maxSide) {
    return false;
  }
  const bool alpha = components == 2 || components == 4;
  *info = D3DXIMAGE_INFO{static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 1,
                         alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, D3DRTYPE_TEXTURE,
                         FileFormatOf(bytes, size)};
  return true;
}

bool DdsInfo(const DdsImage& dds, D3DXIMAGE_INFO* info) {
  *info = D3DXIMAGE_INFO{dds.width, dds.height, 1, dds.mipLevels, dds.format,
                         dds.cubeMap ? D3DRTYPE_CUBETEXTURE : D3DRTYPE_TEXTURE, D3DXIFF_DDS};
  return true;
}

bool StbDecode(const uint8_t* bytes, uint32_t size, BgraImage* image) {
  int width = 0, height = 0, components = 0;
  stbi_uc* rgba = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &components, 4);
  if (!rgba) return false;
  image->width = static_cast<uint32_t>(width);
  image->height = static_cast<uint32_t>(height);
  image->pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
  stbi_image_free(rgba);
  for (size_t i = 0; i < image->pixels.size(); i += 4) std::swap(image->pixels[i], image->pixels[i + 2]);
  return true;
}

BgraImage DecodeLevel(D3DFORMAT format, const DdsImage::Level& level) {
  BgraImage image;
  image.width = level.width;
  image.height = level.height;
  image.pixels.resize(static_cast<size_t>(level.width) * level.height * 4);
  D3DDecodePixels(format, level.bits, level.pitch, level.width, level.height, image.pixels.data());
  return image;
}

void ApplyColourKey(BgraImage* image, D3DCOLOR key) {
  if (key == 0) return;
  for (size_t i = 0; i < image->pixels.size(); i += 4) {
    uint32_t argb;
    std::memcpy(&argb, &image->pixels[i], 4);
    if (argb == key) std::memset(&image->pixels[i], 0, 4);
  }
}

HRESULT FillLevel(IDirect3DTexture9* texture, uint32_t level, D3DFORMAT format, const BgraImage& image) {
  D3DLOCKED_RECT locked;
  const HRESULT result = texture->LockRect(level, &locked, nullptr, 0);
  if (FAILED(result)) return result;
  const bool encoded = D3DEncodePixels(format, image.pixels.data(), image.width, image.height,
                                       static_cast<uint8_t*>(locked.pBits),
                                       static_cast<uint32_t>(locked.Pitch));
  texture->UnlockRect(level);
  return encoded ? D3D_OK : D3DERR_INVALIDCALL;
}

void CopyStored(D3DPixelLevel* level, const DdsImage::Level& stored) {
  const uint32_t rows = static_cast<uint32_t>(level->bits.size() / level->pitch);
  for (uint32_t row = 0; row < rows; ++row) {
    std::memcpy(level->bits.data() + static_cast<size_t>(row) * level->pitch,
                stored.bits + static_cast<size_t>(row) * stored.pitch, level->pitch);
  }
}

uint32_t MaxSide(IDirect3DDevice9* device) {
  return device && device->GetMaxTextureSize() ? device->GetMaxTextureSize() : kDefaultMaxSide;
}

}  // namespace

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, uint32_t size, D3DXIMAGE_INFO* info) {
  if (!data || !info || size == 0) return D3DERR_INVALIDCALL;
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (IsDdsFile(bytes, size)) {
    DdsImage dds;
    return ReadDds(bytes, size, kDefaultMaxSide, &dds) && DdsInfo(dds, info) ? D3D_OK : D3DXERR_INVALIDDATA;
  }
  return StbInfo(bytes, size, kDefaultMaxSide, info) ? D3D_OK : D3DXERR_INVALIDDATA;
}

HRESULT D3DXCreateTexture(IDirect3DDevice9* device, uint32_t width, uint32_t height,
                          uint32_t mipLevels, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture) {
  if (!device) return D3DERR_INVALIDCALL;
  return device->CreateTexture(width, height, mipLevels == D3DX_DEFAULT ? 0 : mipLevels, usage,
                               format, pool, texture, nullptr);
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, uint32_t size,
                                            uint32_t width, uint32_t height, uint32_t mipLevels,
                                            uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                            uint32_t filter, uint32_t mipFilter, D3DCOLOR colourKey,
                                            D3DXIMAGE_INFO* info, void*, IDirect3DTexture9** texture) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (!device || !data || size == 0) return D3DERR_INVALIDCALL;
  const auto* bytes = static_cast<const uint8_t*>(data);
  const uint32_t maxSide = MaxSide(device);
  D3DXIMAGE_INFO fileInfo;
  DdsImage dds;
  const bool isDds = IsDdsFile(bytes, size);
  if (isDds ? !(ReadDds(bytes, size, maxSide, &dds) && DdsInfo(dds, &fileInfo))
            : !StbInfo(bytes, size, maxSide, &fileInfo)) {
    return D3DXERR_INVALIDDATA;
  }
  const uint32_t outWidth = width == D3DX_DEFAULT || width == 0 ? fileInfo.Width : width;
  const uint32_t outHeight = height == D3DX_DEFAULT || height == 0 ? fileInfo.Height : height;
  const bool sameSize = outWidth == fileInfo.Width && outHeight == fileInfo.Height;
  const D3DFORMAT outFormat = format != D3DFMT_UNKNOWN ? format
                              : (isDds && !sameSize) ? D3DFMT_A8R8G8B8 : fileInfo.Format;
  // Stored levels are used as they are when nothing changes them; anything else is rebuilt
  // from the top level.
  const bool storedLevels = isDds && sameSize && outFormat == dds.format && colourKey == 0;
  const uint32_t levels = mipLevels == D3DX_DEFAULT || mipLevels == 0
                              ? (storedLevels ? dds.mipLevels : 0)
                              : mipLevels;
  BgraImage top;
  if (!storedLevels) {
    if (isDds) {
      top = DecodeLevel(dds.format, dds.levels[0]);
    } else if (!StbDecode(bytes, size, &top)) {
      return D3DXERR_INVALIDDATA;
    }
    ApplyColourKey(&top, colourKey);
  }
  IDirect3DTexture9* created = nullptr;
  HRESULT result = device->CreateTexture(outWidth, outHeight, levels, usage, outFormat, pool, &created, nullptr);
  if (FAILED(result)) return result;
  BgraImage current = storedLevels ? BgraImage{} : ResampleImage(top, outWidth, outHeight, filter);
  for (uint32_t level = 0; level < created->GetLevelCount() && SUCCEEDED(result); ++level) {
    if (storedLevels) {
      CopyStored(created->Level(0, level), dds.levels[std::min(level, dds.mipLevels - 1)]);
      continue;
    }
    if (level > 0) {
      const D3DPixelLevel* pixels = created->Level(0, level);
      current = ResampleImage(current, pixels->width, pixels->height,
                              mipFilter == D3DX_FILTER_NONE ? D3DX_FILTER_BOX : mipFilter);
    }
    result = FillLevel(created, level, outFormat, current);
  }
  if (FAILED(result)) {
    created->Release();
    return result;
  }
  if (info) *info = fileInfo;
  *texture = created;
  return D3D_OK;
}

HRESULT D3DXCreateCubeTextureFromFileInMemory(IDirect3DDevice9* device, const void* data,
                                              uint32_t size, IDirect3DCubeTexture9** texture) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (!device || !data) return D3DERR_INVALIDCALL;
  DdsImage dds;
  if (!ReadDds(data, size, MaxSide(device), &dds) || !dds.cubeMap) return D3DXERR_INVALIDDATA;
  IDirect3DCubeTexture9* created = nullptr;
  const HRESULT result = device->CreateCubeTexture(dds.width, dds.mipLevels, 0, dds.format,
                                                   D3DPOOL_MANAGED, &created, nullptr);
  if (FAILED(result)) return result;
  for (uint32_t face = 0; face < 6; ++face) {
    for (uint32_t level = 0; level < created->GetLevelCount(); ++level) {
      CopyStored(created->Level(face, level), dds.levels[face * dds.mipLevels + level]);
    }
  }
  created->MarkChanged();
  *texture = created;
  return D3D_OK;
}
