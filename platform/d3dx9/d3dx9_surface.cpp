/*
 * Moves pixels between surfaces and from surfaces to image files, with BgraImage as the common
 * form in between. ReadSurface decodes and crops the source for both jobs. A surface copy then
 * resamples, applies the colour key and encodes into the locked destination. A save passes the
 * pixels through D3DXEncodeImageFile, which builds the whole file in memory before anything is
 * written to disk.
 */
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/d3d9/d3d9_format.h"
#include "platform/d3dx9/d3dx9.h"
#include "platform/d3dx9/d3dx9_pixels.h"

namespace {

constexpr int kJpegQuality = 90;

RECT WholeOf(const D3DSURFACE_DESC& desc) {
  return RECT{0, 0, static_cast<int32_t>(desc.Width), static_cast<int32_t>(desc.Height)};
}

// Rejects empty and reversed rectangles as well as those that stick out. The sign and order tests
// come first, so right and bottom are known to be positive when they are cast to unsigned.
bool Inside(const RECT& rect, const D3DSURFACE_DESC& desc) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         static_cast<uint32_t>(rect.right) <= desc.Width && static_cast<uint32_t>(rect.bottom) <= desc.Height;
}

// The rectangle of the surface as B, G, R, A pixels.
HRESULT ReadSurface(IDirect3DSurface9* surface, const RECT* rect, BgraImage* image, D3DFORMAT* format) {
  D3DSURFACE_DESC desc;
  HRESULT result = surface->GetDesc(&desc);
  if (FAILED(result)) return result;
  const RECT area = rect ? *rect : WholeOf(desc);
  if (!Inside(area, desc)) return D3DERR_INVALIDCALL;
  D3DLOCKED_RECT locked;
  // The whole surface is locked and decoded even for a small rectangle, because block-compressed
  // formats cannot be addressed pixel by pixel; the crop happens afterwards on plain pixels.
  result = surface->LockRect(&locked, nullptr, D3DLOCK_READONLY);
  if (FAILED(result)) return result;
  BgraImage whole;
  whole.width = desc.Width;
  whole.height = desc.Height;
  whole.pixels.resize(static_cast<size_t>(desc.Width) * desc.Height * 4);
  const bool decoded = D3DDecodePixels(desc.Format, static_cast<const uint8_t*>(locked.pBits),
                                       static_cast<uint32_t>(locked.Pitch), desc.Width, desc.Height,
                                       whole.pixels.data());
  // The surface is unlocked before the decode result is looked at, so a format that fails to
  // decode does not leave it locked.
  surface->UnlockRect();
  if (!decoded) return D3DERR_INVALIDCALL;
  image->width = static_cast<uint32_t>(area.right - area.left);
  image->height = static_cast<uint32_t>(area.bottom - area.top);
  image->pixels.resize(static_cast<size_t>(image->width) * image->height * 4);
  for (uint32_t y = 0; y < image->height; ++y) {
    // Copies one cropped row. With left 2, top 1 and a surface 8 wide, row 0 starts at source byte
    // ((1 + 0) * 8 + 2) * 4 = 40.
    std::memcpy(&image->pixels[static_cast<size_t>(y) * image->width * 4],
                &whole.pixels[((static_cast<size_t>(area.top) + y) * whole.width + area.left) * 4],
                image->width * 4);
  }
  *format = desc.Format;
  return D3D_OK;
}

// Every compressed format counts as having alpha, whether or not its blocks use it.
bool HasAlpha(D3DFORMAT format) {
  return format == D3DFMT_A8R8G8B8 || format == D3DFMT_A8B8G8R8 || format == D3DFMT_A1R5G5B5 ||
         format == D3DFMT_A4R4G4B4 || format == D3DFMT_A8 || format == D3DFMT_A8L8 ||
         D3DIsCompressed(format);
}

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Writes the low byte first whatever the host's byte order: 124 becomes 7C 00 00 00.
void PutWord(std::string* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An uncompressed 32-bit DDS file with one level.
std::string EncodeDds(const BgraImage& image) {
  std::string out = "DDS ";
  // The words are size, flags, height, width, row pitch, depth and level count; the rest start as
  // zero. Magic and header come to 4 + 31 * 4 = 128 bytes.
  const uint32_t header[31] = {124, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000, image.height, image.width,
                               image.width * 4, 0, 1};
  for (uint32_t word : header) PutWord(&out, word);
  // Cuts the output back to where the pixel format begins, so the next words replace the zeros
  // there. Its eight words end at 108, caps end at 112, and the resize to 128 restores the zero
  // tail.
  out.resize(76);
  // The masks describe a little-endian word with blue in its lowest byte, which matches BgraImage,
  // so the pixels can be appended unconverted.
  const uint32_t pixelFormat[8] = {32, 0x41, 0, 32, 0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u};
  for (uint32_t word : pixelFormat) PutWord(&out, word);
  PutWord(&out, 0x1000);  // caps: a texture
  out.resize(128);
  out.append(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size());
  return out;
}

bool WriteWholeFile(const char* path, const std::string& bytes) {
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // too, since buffered bytes may fail only when they are flushed.
  return std::fclose(file) == 0 && written;
}

}  // namespace

// The DDS branch replaces the contents of out and ignores the alpha argument, while the other
// formats append to out, so it should be empty on entry.
bool D3DXEncodeImageFile(D3DXIMAGE_FILEFORMAT format, const BgraImage& image, bool alpha, std::string* out) {
  if (format == D3DXIFF_DDS) {
    *out = EncodeDds(image);
    return true;
  }
  const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  // Only PNG and TGA output can carry alpha; for the other formats handled below, the fourth byte
  // is dropped.
  const int components = alpha && (format == D3DXIFF_PNG || format == D3DXIFF_TGA) ? 4 : 3;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * components);
  for (size_t i = 0, o = 0; i < image.pixels.size(); i += 4, o += components) {
    // stb_image_write expects R, G, B order, so red and blue trade places.
    rgb[o] = image.pixels[i + 2];
    rgb[o + 1] = image.pixels[i + 1];
    rgb[o + 2] = image.pixels[i];
    if (components == 4) rgb[o + 3] = image.pixels[i + 3];
  }
  switch (format) {
    case D3DXIFF_BMP: return stbi_write_bmp_to_func(AppendBytes, out, width, height, components, rgb.data()) != 0;
    case D3DXIFF_JPG:
      return stbi_write_jpg_to_func(AppendBytes, out, width, height, components, rgb.data(), kJpegQuality) != 0;
    case D3DXIFF_TGA: return stbi_write_tga_to_func(AppendBytes, out, width, height, components, rgb.data()) != 0;
    // Any format without a case of its own is written as PNG.
    default:
      return stbi_write_png_to_func(AppendBytes, out, width, height, components, rgb.data(),
                                    width * components) != 0;
  }
}

HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface9* destination, const void*,
                                   const RECT* destinationRect, IDirect3DSurface9* source,
                                   const void*, const RECT* sourceRect, uint32_t filter,
                                   D3DCOLOR colourKey) {
  if (!destination || !source) return D3DERR_INVALIDCALL;
  BgraImage image;
  D3DFORMAT sourceFormat;
  // The source is decoded into a separate image and unlocked before the destination is locked, so
  // both arguments may name the same surface.
  HRESULT result = ReadSurface(source, sourceRect, &image, &sourceFormat);
  if (FAILED(result)) return result;
  D3DSURFACE_DESC desc;
  result = destination->GetDesc(&desc);
  if (FAILED(result)) return result;
  const RECT area = destinationRect ? *destinationRect : WholeOf(desc);
  // The rectangle test also guarantees that ResampleImage gets a width and height of at least 1.
  // Compressed destinations are refused.
  if (!Inside(area, desc) || D3DIsCompressed(desc.Format)) return D3DERR_INVALIDCALL;
  BgraImage scaled = ResampleImage(image, static_cast<uint32_t>(area.right - area.left),
                                   static_cast<uint32_t>(area.bottom - area.top), filter);
  if (colourKey != 0) {
    for (size_t i = 0; i < scaled.pixels.size(); i += 4) {
      uint32_t argb;
      // On a little-endian machine the bytes B, G, R, A load as 0xAARRGGBB, the layout of
      // D3DCOLOR. Bytes FF 00 FF FF match the key 0xFFFF00FF; alpha must match as well. A key of 0
      // turns keying off.
      std::memcpy(&argb, &scaled.pixels[i], 4);
      if (argb == colourKey) std::memset(&scaled.pixels[i], 0, 4);
    }
  }
  D3DLOCKED_RECT locked;
  // Locking just the area makes pBits point at its top-left pixel, while the pitch still steps
  // over full surface rows.
  result = destination->LockRect(&locked, &area, 0);
  if (FAILED(result)) return result;
  const bool encoded = D3DEncodePixels(desc.Format, scaled.pixels.data(), scaled.width, scaled.height,
                                       static_cast<uint8_t*>(locked.pBits),
                                       static_cast<uint32_t>(locked.Pitch));
  destination->UnlockRect();
  return encoded ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT D3DXSaveSurfaceToFileA(const char* path, D3DXIMAGE_FILEFORMAT format,
                               IDirect3DSurface9* surface, const void*, const RECT* rect) {
  if (!path || !surface) return D3DERR_INVALIDCALL;
  BgraImage image;
  D3DFORMAT surfaceFormat;
  const HRESULT result = ReadSurface(surface, rect, &image, &surfaceFormat);
  if (FAILED(result)) return result;
  std::string bytes;
  if (!D3DXEncodeImageFile(format, image, HasAlpha(surfaceFormat), &bytes)) return E_FAIL;
  return WriteWholeFile(path, bytes) ? D3D_OK : E_FAIL;
}

HRESULT D3DXSaveTextureToFileA(const char* path, D3DXIMAGE_FILEFORMAT format,
                               IDirect3DBaseTexture9* texture, const void* palette) {
  // The type is checked before the downcast below, which would be invalid for a cube or volume
  // texture. Only level 0 is saved.
  if (!texture || texture->GetType() != D3DRTYPE_TEXTURE) return D3DERR_INVALIDCALL;
  D3DRef<IDirect3DSurface9> top;
  const HRESULT result = static_cast<IDirect3DTexture9*>(texture)->GetSurfaceLevel(0, top.Receive());
  if (FAILED(result)) return result;
  return D3DXSaveSurfaceToFileA(path, format, top.Get(), palette, nullptr);
}
