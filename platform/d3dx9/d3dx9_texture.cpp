#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <string>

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

thread_local std::string g_lastImageError;

uint32_t ReadLe16(const uint8_t* bytes) { return bytes[0] | bytes[1] << 8; }
uint32_t ReadLe32(const uint8_t* bytes) { return ReadLe16(bytes) | ReadLe16(bytes + 2) << 16; }

uint64_t DivideUp(uint64_t value, uint64_t divisor) { return (value + divisor - 1) / divisor; }

// Deflate turns at most 258 bytes into one code of at least two bits.
constexpr uint64_t kDeflateRatio = 1032;
// A Huffman-coded JPEG spends at least one bit on each 8 × 8 block of its largest component
// (the DC code of a progressive first scan).
constexpr uint64_t kJpegPixelsPerByte = 64 * 8;
constexpr uint32_t kTgaHeader = 18;

// The bits a PNG stores per pixel, from its header's bit depth and colour type.
uint64_t PngBitsPerPixel(const uint8_t* bytes, uint32_t size) {
  if (size < 26) return 1;
  static const uint64_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
  const uint64_t channels = bytes[25] < 7 ? kChannels[bytes[25]] : 0;
  return std::max<uint64_t>(bytes[24] * channels, 1);
}

uint32_t ReadBe32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

// Whether every chunk of a PNG up to its end chunk lies inside the file: stb_image allocates
// for a data chunk's stated length before it reads the chunk.
bool PngChunksInside(const uint8_t* bytes, uint32_t size) {
  constexpr uint32_t kSignature = 8;
  constexpr uint32_t kChunkFrame = 12;  // length, type, checksum
  uint32_t at = kSignature;
  while (at < size) {
    if (size - at < kChunkFrame) return false;
    const uint32_t length = ReadBe32(bytes + at);
    if (length > size - at - kChunkFrame) return false;
    if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
    at += kChunkFrame + length;
  }
  return true;
}

// A TGA header stb_image reads: colour-mapped, true-colour or grey, raw or run-length.
bool IsTgaHeader(const uint8_t* bytes, uint32_t size) {
  if (size < kTgaHeader || bytes[1] > 1) return false;
  const uint8_t type = bytes[2] & ~8;
  return type >= 1 && type <= 3;
}

// The fewest bytes a TGA file holds width × height pixels in: the header, its ID and colour
// map, then every pixel raw, or run-length packets of a count byte and one pixel for up to 128.
uint64_t TgaMinimumBytes(const uint8_t* bytes, uint64_t pixels) {
  const uint64_t pixelBytes = std::max<uint64_t>(DivideUp(bytes[16], 8), 1);
  const uint64_t mapBytes = bytes[1] == 1 ? ReadLe16(bytes + 5) * DivideUp(bytes[7], 8) : 0;
  const bool runLength = (bytes[2] & 8) != 0;
  const uint64_t data = runLength ? DivideUp(pixels, 128) * (1 + pixelBytes) : pixels * pixelBytes;
  return kTgaHeader + bytes[0] + mapBytes + data;
}

// The fewest bytes a BMP file holds width × height pixels in: its headers and the rows, each
// padded to four bytes (stb_image reads no run-length BMP).
uint64_t BmpMinimumBytes(const uint8_t* bytes, uint32_t size, uint64_t width, uint64_t height) {
  if (size < 30) return size + 1;
  const uint32_t headerSize = ReadLe32(bytes + 14);
  const uint64_t bitsPerPixel = ReadLe16(bytes + (headerSize == 12 ? 24 : 28));
  return 14 + std::max<uint64_t>(headerSize, 12) + DivideUp(width * bitsPerPixel, 32) * 4 * height;
}

// The fewest bytes the file's format holds the image in at its best compression, or 0 when
// the format is none this layer reads.
uint64_t MinimumFileBytes(D3DXIMAGE_FILEFORMAT format, const uint8_t* bytes, uint32_t size,
                          uint64_t width, uint64_t height) {
  switch (format) {
    case D3DXIFF_PNG:
      return DivideUp(DivideUp(width * height * PngBitsPerPixel(bytes, size), 8), kDeflateRatio);
    case D3DXIFF_JPG:
      return DivideUp(width * height, kJpegPixelsPerByte);
    case D3DXIFF_BMP:
      return BmpMinimumBytes(bytes, size, width, height);
    case D3DXIFF_TGA:
      return IsTgaHeader(bytes, size) ? TgaMinimumBytes(bytes, width * height) : 0;
    case D3DXIFF_DDS:
      break;  // the DDS reader places every level inside the file itself
  }
  return 0;
}

const char* FormatName(D3DXIMAGE_FILEFORMAT format) {
  static const char* const kNames[] = {"BMP", "JPEG", "TGA", "PNG", "DDS"};
  return kNames[format];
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
  // A header may promise far more pixels than follow, which stb_image would decode as zeros.
  const D3DXIMAGE_FILEFORMAT format = FileFormatOf(bytes, size);
  const uint64_t needed = MinimumFileBytes(format, bytes, size, static_cast<uint64_t>(width),
                                           static_cast<uint64_t>(height));
  if (needed == 0) {
    g_lastImageError = "not a PNG, JPEG, TGA, BMP or DDS file";
    return false;
  }
  if (format == D3DXIFF_PNG && !PngChunksInside(bytes, size)) {
    g_lastImageError = "the " + std::to_string(size) + "-byte PNG file has a chunk running past its end";
    return false;
  }
  if (needed > size) {
    g_lastImageError = "the " + std::to_string(size) + "-byte " + FormatName(format) +
                       " file cannot hold the " + std::to_string(width) + " x " +
                       std::to_string(height) + " pixels its header states (at least " +
                       std::to_string(needed) + " bytes)";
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

const char* D3DXGetLastImageError() { return g_lastImageError.c_str(); }

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, uint32_t size, D3DXIMAGE_INFO* info) {
  g_lastImageError.clear();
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
  g_lastImageError.clear();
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
