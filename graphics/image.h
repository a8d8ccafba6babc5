#pragma once

#include <cstdint>
#include <string>

class Surface;

// What drawing code holds: a named handle on a shared surface and its size. An image that
// loaded its surface holds one use of it. The image module adds dynamic images beside it.
class Image {
 public:
  Image() = default;
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Moves the image's use to the surface of the name, found or created through the resource
  // manager; false (no surface, size kept) when it cannot be had.
  virtual bool Load(const std::string& name);
  // Stores the surface without changing use counts.
  virtual void SetResource(Surface* surface);
  virtual bool Update() { return true; }
  // Binds the surface on the texture stage; true, also without a surface.
  virtual bool Bind(int stage);
  virtual Surface* GetResource() const { return resource_; }

  const std::string& GetName() const { return name_; }
  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }

 protected:
  std::string name_;
  uint32_t width_ = 256;
  uint32_t height_ = 256;
  Surface* resource_ = nullptr;
};
