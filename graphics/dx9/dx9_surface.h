#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/surface.h"
#include "platform/d3d9/d3d9_ref.h"
#include "platform/d3d9/d3d9_types.h"
#include "platform/d3dx9/d3dx9.h"

// The surface as a Direct3D 9 texture (a cube texture for cube-map DDS files), built from the
// file's bytes by the helper library.
class DX9Surface : public Surface {
 public:
  // The creator the resource manager calls for the image extensions.
  static res::RVLResourceFile* CreateInstance() { return new DX9Surface(); }
  // How many files with more than one mip level were built in this process.
  static int GetMipmappedFileCount() { return mipmappedFiles_; }

  DX9Surface() = default;
  ~DX9Surface() override;

  void Unload() override;
  bool Bind(int stage) override;
  std::unique_ptr<uint32_t[]> ReadPixels() override;
  std::unique_ptr<float[]> ReadPixelsF() override;
  void GetMemoryUsage(uint32_t* total, uint32_t* first, uint32_t* second, uint32_t* third) override;
  bool SaveToFile(const std::string& path, const std::string& type) override;
  void InitTexture() override;
  AlphaMask* GetAlphaMask() override;

  IDirect3DBaseTexture9* GetTexture() const { return texture_.Get(); }
  D3DFORMAT GetFormat() const { return format_; }

 private:
  HRESULT CreateFlatTexture(uint32_t side, uint32_t filter);
  void ClampToSquare();
  void ReplaceWithErrorPicture();
  void ReleaseTexture();
  // The top level as A8R8G8B8 pixels, or empty when the format or the texture does not allow it.
  std::unique_ptr<uint32_t[]> ReadTopLevel();

  D3DRef<IDirect3DBaseTexture9> texture_;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
  inline static int mipmappedFiles_ = 0;
};

// The file format a surface or cache is saved in: "tga", "jpg", "dds", "bmp" (any letter case),
// anything else PNG.
D3DXIMAGE_FILEFORMAT SurfaceSaveFormat(const std::string& type);
