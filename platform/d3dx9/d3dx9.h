#pragma once

#include <cstdint>
#include <string>

#include "platform/d3d9/d3d9_device.h"
#include "platform/d3d9/d3d9_types.h"

// The helper library over the device: textures from image files in memory (PNG, JPEG, TGA and
// BMP through stb_image, DDS through our reader), image information, filtered surface copies,
// and saving surfaces and textures as image files.

struct BgraImage;

enum D3DXIMAGE_FILEFORMAT : uint32_t {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
  D3DXIFF_DDS = 4,
};

struct D3DXIMAGE_INFO {
  uint32_t Width;
  uint32_t Height;
  uint32_t Depth;
  uint32_t MipLevels;
  D3DFORMAT Format;
  D3DRESOURCETYPE ResourceType;
  D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

constexpr uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr uint32_t D3DX_FILTER_NONE = 1;
constexpr uint32_t D3DX_FILTER_POINT = 2;
constexpr uint32_t D3DX_FILTER_LINEAR = 3;
constexpr uint32_t D3DX_FILTER_TRIANGLE = 4;
constexpr uint32_t D3DX_FILTER_BOX = 5;

// Files are judged by their headers before anything is decoded: an image is refused (invalid
// data) when the file is too short to hold the pixels its header states at its format's best
// compression, and when it is none of the five formats.
HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, uint32_t size, D3DXIMAGE_INFO* info);
// The layer's own: why the calling thread's last image-file call refused its data as too short
// (naming the format and the sizes), or "" when it did not.
const char* D3DXGetLastImageError();

// Width and height D3DX_DEFAULT (or 0) keep the file's size; another size scales the image with
// the filter (NONE copies without scaling, transparent black beyond the image). mipLevels
// D3DX_DEFAULT or 0 keeps the file's levels. Format D3DFMT_UNKNOWN keeps the file's format
// (32-bit colour for the stb formats, with alpha when the file has it). A non-zero colour key
// turns pixels of exactly that ARGB colour into transparent black.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, uint32_t size,
                                            uint32_t width, uint32_t height, uint32_t mipLevels,
                                            uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                            uint32_t filter, uint32_t mipFilter, D3DCOLOR colourKey,
                                            D3DXIMAGE_INFO* info, void* palette,
                                            IDirect3DTexture9** texture);
// Cube maps come from DDS files only.
HRESULT D3DXCreateCubeTextureFromFileInMemory(IDirect3DDevice9* device, const void* data,
                                              uint32_t size, IDirect3DCubeTexture9** texture);
HRESULT D3DXCreateTexture(IDirect3DDevice9* device, uint32_t width, uint32_t height,
                          uint32_t mipLevels, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture);

// Null rectangles mean the whole surface. The box filter averages each destination pixel's
// footprint; point takes the nearest pixel; none copies without scaling.
HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface9* destination, const void* destinationPalette,
                                   const RECT* destinationRect, IDirect3DSurface9* source,
                                   const void* sourcePalette, const RECT* sourceRect,
                                   uint32_t filter, D3DCOLOR colourKey);

// DDS files are written uncompressed (A8R8G8B8); the others through stb_image_write.
HRESULT D3DXSaveSurfaceToFileA(const char* path, D3DXIMAGE_FILEFORMAT format,
                               IDirect3DSurface9* surface, const void* palette, const RECT* rect);
// The layer's own: the image as the bytes of an image file of that format, as the two save
// functions write it; with alpha false the alpha bytes are dropped (PNG and TGA keep them
// otherwise). False when the encoder fails.
bool D3DXEncodeImageFile(D3DXIMAGE_FILEFORMAT format, const BgraImage& image, bool alpha, std::string* out);
// Saves the top level of a 2D texture.
HRESULT D3DXSaveTextureToFileA(const char* path, D3DXIMAGE_FILEFORMAT format,
                               IDirect3DBaseTexture9* texture, const void* palette);

// Fits a texture request to the device: sides between 1 and the largest texture side, mip levels
// no more than the chain, and render targets without 24-bit colour (X8R8G8B8 instead).
HRESULT D3DXCheckTextureRequirements(IDirect3DDevice9* device, uint32_t* width, uint32_t* height,
                                     uint32_t* mipLevels, uint32_t usage, D3DFORMAT* format,
                                     D3DPOOL pool);

struct D3DXRTS_DESC {
  uint32_t Width;
  uint32_t Height;
  D3DFORMAT Format;
  bool DepthStencil;
  D3DFORMAT DepthStencilFormat;
};

// Draws a scene into a render-target surface: BeginScene makes the surface the device's target
// (beginning the device's scene when none is open) and EndScene puts the earlier target and
// viewport back.
class ID3DXRenderToSurface {
 public:
  uint32_t AddRef() { return ++references_; }
  uint32_t Release();
  HRESULT GetDesc(D3DXRTS_DESC* desc) const;
  // A null viewport covers the whole surface.
  HRESULT BeginScene(IDirect3DSurface9* surface, const D3DVIEWPORT9* viewport);
  HRESULT EndScene(uint32_t mipFilter);

 private:
  friend HRESULT D3DXCreateRenderToSurface(IDirect3DDevice9* device, uint32_t width, uint32_t height,
                                           D3DFORMAT format, bool depthStencil,
                                           D3DFORMAT depthStencilFormat, ID3DXRenderToSurface** out);
  ID3DXRenderToSurface(IDirect3DDevice9* device, const D3DXRTS_DESC& desc);
  ~ID3DXRenderToSurface();

  std::atomic<uint32_t> references_{1};
  D3DRef<IDirect3DDevice9> device_;
  D3DXRTS_DESC desc_;
  D3DRef<IDirect3DSurface9> savedTarget_;
  D3DVIEWPORT9 savedViewport_{};
  bool begunDeviceScene_ = false;
};

HRESULT D3DXCreateRenderToSurface(IDirect3DDevice9* device, uint32_t width, uint32_t height,
                                  D3DFORMAT format, bool depthStencil, D3DFORMAT depthStencilFormat,
                                  ID3DXRenderToSurface** out);
