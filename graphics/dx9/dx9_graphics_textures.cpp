#include <algorithm>
#include <cctype>

#include "core/log.h"
#include "core/vfs.h"
#include "graphics/dx9/dx9_dynamic_image.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/dx9/dx9_surface.h"
#include "graphics/dx9/dx9_theora.h"
#include "graphics/image.h"

// The factories of images from files, from bytes in memory and from the program's pixels, of
// video streams and of fonts.

Image* Dx9Graphics::LoadTexture(const std::string& fileName) {
  if (fileName.empty()) {
    LOG_WARNING("Trying to load texture, but no file-name given");
    return nullptr;
  }
  if (fileName.size() <= 3 || fileName[fileName.size() - 4] != '.') {
    LOG_WARNING("Unable to find the file-type of image file " << fileName);
    return nullptr;
  }
  std::string name = fileName;
  std::string extension = fileName.substr(fileName.size() - 3);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A DDS version of any image wins.
  const std::string ddsTwin = StripExtension(fileName) + ".dds";
  if (extension != "dds" && vfs::VFS::Instance().FileExists(ddsTwin)) {
    name = ddsTwin;
    extension = "dds";
  }
  static const char* const kImageExtensions[] = {"dds", "tga", "bmp", "jpg", "png", "ddc", "tex"};
  const bool isImage = std::find(std::begin(kImageExtensions), std::end(kImageExtensions), extension) !=
                       std::end(kImageExtensions);
  const bool isVideo = extension == "ogg" || extension == "ogv";
  if (!isImage && !isVideo) return nullptr;
  Image* image = isVideo ? new DX9Theora() : new Image();
  if (!image->Load(name)) {
    delete image;
    return nullptr;
  }
  return image;
}

Image* Dx9Graphics::NewSurface(const void* bytes, uint32_t size) {
  auto* surface = new DX9Surface();
  surface->LoadFromMemory(bytes, size);
  surface->InitTexture();
  if (surface->GetState() != res::kStateReady) {
    delete surface;
    return nullptr;
  }
  Image* image = new Image();
  image->AdoptResource(surface);
  return image;
}

// The image comes back even when its texture could not be made (it then draws nothing).
Image* Dx9Graphics::NewDynamicImage(int width, int height, int bitsPerPixel) {
  auto* image = new Dx8DynamicImage(static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                                    static_cast<uint16_t>(bitsPerPixel));
  image->Load("");
  return image;
}

FreetypeFont* Dx9Graphics::NewFreetypeFont(const std::string& fontName) {
  if (fontMaker_) return fontMaker_(fontName);
  if (!noFontMakerLogged_) {
    noFontMakerLogged_ = true;
    LOG_ERROR("No FreeType font maker installed; font " << fontName << " cannot be made");
  }
  return nullptr;
}

// The stream comes back even when the video cannot be played (it then draws nothing).
Image* Dx9Graphics::NewTheoraStream(const std::string& videoName) {
  auto* stream = new DX9Theora();
  stream->Load(videoName);
  return stream;
}
