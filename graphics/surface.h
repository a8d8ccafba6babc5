#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/resource_file.h"

class AlphaMask;

// A texture made from an image file, shared by name through the resource manager. The base holds
// what does not depend on the graphics interface; DX9Surface builds the texture.
class Surface : public res::RVLResourceFile {
 public:
  Surface();

  // Builds the texture from the loaded bytes (a released surface reads its file again first).
  void Create() override;
  void Unload() override;
  virtual bool Bind(int stage) = 0;
  // width × height pixels, alpha in the top byte, then red, green, blue; null when unreadable.
  virtual std::unique_ptr<uint32_t[]> ReadPixels() = 0;
  // width × height × 4 floats, each pixel's bytes from blue to alpha as 0 to 255.
  virtual std::unique_ptr<float[]> ReadPixelsF() = 0;
  virtual void GetMemoryUsage(uint32_t* total, uint32_t* first, uint32_t* second, uint32_t* third) = 0;
  virtual bool SaveToFile(const std::string& path, const std::string& type);
  virtual void InitTexture() = 0;
  // The surface's shape as a mask from the alpha mask cache (a precached one when its folder's
  // mask file has it); null when the texture's format carries no readable alpha. The caller
  // gives it back with FreeAlphaMask.
  virtual AlphaMask* GetAlphaMask() { return nullptr; }

  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }
  uint32_t GetDataSize() const { return dataSize_; }
  bool IsCubeMap() const { return isCubeMap_; }
  bool GetKeepData() const { return keepData_; }
  void SetKeepData(bool keep) { keepData_ = keep; }
  // Set once a scene item has loaded the surface as its picture.
  bool IsItemUse() const { return itemUse_; }
  void SetItemUse(bool on) { itemUse_ = on; }

 protected:
  uint32_t width_ = 256;
  uint32_t height_ = 256;
  uint32_t dataSize_ = 0;
  bool isCubeMap_ = false;
  bool keepData_ = false;
  bool itemUse_ = false;
};
