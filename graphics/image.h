#pragma once

#include <cstdint>
#include <string>

class Surface;

// What drawing code holds: a named handle on a shared surface and its size. An image holds one
// use of the surface it draws; a surface it was handed to own (one made from bytes in memory,
// which nobody else shares) is deleted with it.
class Image {
 public:
  Image() = default;
  virtual ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Moves the image's use to the surface of the name, found or created through the resource
  // manager; false (no surface, size kept) when it cannot be had.
  virtual bool Load(const std::string& name);
  // Moves the image's use to the surface (null for none) and takes its size.
  virtual void SetResource(Surface* surface);
  virtual bool Update() { return true; }
  // Binds the surface on the texture stage; true, also without a surface.
  virtual bool Bind(int stage);
  virtual Surface* GetResource() const { return resource_; }

  // SetResource with a surface that belongs to no one else: the image deletes it when it lets
  // it go.
  void AdoptResource(Surface* surface);

  const std::string& GetName() const { return name_; }
  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }

 protected:
  // Gives back the use of the held surface (deleting it when owned) and holds none.
  void DropResource();

  std::string name_;
  uint32_t width_ = 256;
  uint32_t height_ = 256;
  Surface* resource_ = nullptr;

 private:
  bool ownsResource_ = false;
};

// An image whose texture the program fills from memory (video frames, generated pictures); it
// draws from its own texture, not from a shared surface.
class DynamicImage : public Image {
 public:
  // The letters d, y, n, x from the top byte down.
  static constexpr uint32_t kTypeTag = 0x64796E78;

  DynamicImage(uint16_t width, uint16_t height, uint16_t bitsPerPixel);

  // Makes the texture; the name is not used. The result is whether the texture could be made.
  bool Load(const std::string& name) override;
  bool Update() override { return false; }
  bool Bind(int stage) override = 0;
  virtual uint32_t GetTypeTag() const { return kTypeTag; }
  // A frame of width × height pixels of 4 bytes each (0xAARRGGBB in memory order B, G, R, A).
  virtual bool UpdatePixels(const void* pixels) = 0;
  virtual bool CreateTexture() = 0;

  uint32_t GetBitsPerPixel() const { return bitsPerPixel_; }

 private:
  uint32_t bitsPerPixel_;
};
