#pragma once

#include <memory>
#include <string>

#include "ui/fonts/font.h"

class Image;
namespace luaplus {
class LuaObject;
class LuaState;
}  // namespace luaplus

// A font whose glyphs are rectangles of a prepared image, described by a Lua file:
//   Img = "glyph image", AltImg = "same layout, second style" (optional),
//   Offset = line spacing, PreOffset = first line's extra top (pixels),
//   Font = { { Glyph = "A" (or GlyphID = 65), x, y, w, h, Offset, PreOffset,
//              u1, v1, u2, v2 }, ... }
// The alternate image is what the vertical bar (0x7C) in a text switches to. The line height
// is the tallest glyph's h plus Offset. Main thread only.
class BitmapFont : public Font {
 public:
  explicit BitmapFont(const std::string& name);
  ~BitmapFont() override;

  // Loads the description file named by face; the other parameters are not used.
  bool Create(const std::string& face, int width, int pixelHeight, bool dropShadow,
              int weight) override;
  void SetAltImage(const std::string& name) override;
  bool Recreate(const std::string& face, int width, int pixelHeight, int weight, int charSet,
                bool dropShadow) override;
  // Unloads the image's texture data (it loads again on its next use).
  void ReleaseTextures() override;
  // Releases the texture and loads the description again; glyphs already present stay.
  bool Rebuild() override;
  void BindTexture(bool alternate) override;

  // Runs the description file and takes its image and glyphs; a code already present keeps
  // its first record. False, with an error line, when the file does not run, and false
  // (silently) when it names no image that loads.
  bool Load(const std::string& file);

  const std::string& GetImageName() const { return imageName_; }
  const std::string& GetAltImageName() const { return altImageName_; }
  const std::string& GetFontFile() const { return fontFile_; }

 private:
  bool ReadDescription(luaplus::LuaState* state);
  // One entry of the "Font" table; first is set for the first of them.
  void ReadGlyph(const luaplus::LuaObject& entry, bool first);

  std::string imageName_;
  std::string altImageName_;
  std::string fontFile_;
  std::unique_ptr<Image> image_;
  std::unique_ptr<Image> altImage_;
};
