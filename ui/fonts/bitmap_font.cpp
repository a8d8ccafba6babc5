/*
 * Builds a font from a Lua description file and a ready-made glyph image. Create passes the face
 * to Load as the file name; Load runs the script, ReadDescription takes the spacing and images
 * from its globals, and ReadGlyph turns each entry of the "Font" table into a glyph. Rebuild
 * repeats this with the remembered file name, and BindTexture picks the main or the alternate
 * image for drawing.
 */
#include "ui/fonts/bitmap_font.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/log.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/resman.h"
#include "script/scripthelper.h"

namespace {

// The code of a glyph entry: the first byte of "Glyph" taken as a signed 8-bit number (so bytes
// 0x80 and up give 0xFF80 and up), else "GlyphID"; 0 for none.
int GlyphCode(const script::LuaObject& entry) {
  const std::string glyph = script::GetString(entry, "Glyph", "");
  // Only the first byte counts, and "Glyph" wins over "GlyphID". 'A' gives 65, while byte 0xE9 is
  // −23 as a signed number and gives 0xFFE9.
  if (!glyph.empty()) return static_cast<uint16_t>(static_cast<int8_t>(glyph[0]));
  return script::GetInt(entry, "GlyphID", 0);
}

Image* LoadImage(const std::string& name) {
  Graphics* graphics = Graphics::Instance();
  return graphics ? graphics->LoadTexture(name) : nullptr;
}

}  // namespace

BitmapFont::BitmapFont(const std::string& name) : Font(name) {}

BitmapFont::~BitmapFont() = default;

bool BitmapFont::Create(const std::string& face, int, int, bool, int) { return Load(face); }

void BitmapFont::SetAltImage(const std::string& name) {
  // An empty name keeps the current alternate image; a failed load clears it, and BindTexture then
  // falls back to the main image.
  if (!name.empty()) altImage_.reset(LoadImage(name));
}

// The glyphs come from a fixed image, so there is nothing to render anew for other sizes, and the
// call reports success.
bool BitmapFont::Recreate(const std::string&, int, int, int, int, bool) { return true; }

void BitmapFont::ReleaseTextures() {
  if (image_) res::ResMan::Instance().UnloadResource(imageName_);
}

bool BitmapFont::Rebuild() {
  ReleaseTextures();
  return Load(fontFile_);
}

void BitmapFont::BindTexture(bool alternate) {
  Graphics* graphics = Graphics::Instance();
  Image* image = alternate && altImage_ ? altImage_.get() : image_.get();
  if (graphics && image) graphics->SetTexture(0, image);
}

bool BitmapFont::Load(const std::string& file) {
  // Stored before anything can fail, because Rebuild and the glyph warnings use it.
  fontFile_ = file;
  script::LuaState* state = script::CreateState(false);
  if (!state || !script::DoFile(state, file)) {
    LOG_ERROR("Unable to load font file " << file << "!");
    script::DestroyState(state);
    return false;
  }
  // The Lua objects are locals of ReadDescription, so they are gone before the state is destroyed.
  const bool loaded = ReadDescription(state);
  script::DestroyState(state);
  return loaded;
}

bool BitmapFont::ReadDescription(script::LuaState* state) {
  SetLineSpacing(script::ToInt(script::GetGlobal(state, "Offset"), 0));
  SetLinePreOffset(script::ToInt(script::GetGlobal(state, "PreOffset"), 0));
  imageName_ = script::ToString(script::GetGlobal(state, "Img"), "");
  if (!imageName_.empty()) image_.reset(LoadImage(imageName_));
  if (!image_) return false;
  altImageName_ = script::ToString(script::GetGlobal(state, "AltImg"), "");
  SetAltImage(altImageName_);
  textureWidth_ = static_cast<int>(image_->GetWidth());
  textureHeight_ = static_cast<int>(image_->GetHeight());

  const script::LuaObject list = script::GetGlobal(state, "Font");
  // A missing "Font" table counts as empty: the font still loads, without adding glyphs.
  const int count = list.IsTable() ? list.GetCount() : 0;
  bool first = true;
  // Lua arrays start at 1. An entry that is not a table is skipped without using up the first
  // flag.
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = list.RawGetAt(i);
    if (!entry.IsTable()) continue;
    ReadGlyph(entry, first);
    first = false;
  }
  return true;
}

// The first entry restarts the line height, so a reload does not keep a larger old maximum;
// heights 10, 14 and 12 give 14.
void BitmapFont::ReadGlyph(const script::LuaObject& entry, bool first) {
  auto glyph = std::make_unique<GlyphData>();
  glyph->imageX = script::GetInt(entry, "x", 0);
  glyph->imageY = script::GetInt(entry, "y", 0);
  glyph->width = script::GetInt(entry, "w", 0);
  glyph->height = script::GetInt(entry, "h", 0);
  glyph->offset = script::GetInt(entry, "Offset", 0);
  glyph->preOffset = script::GetInt(entry, "PreOffset", 0);
  // Every entry counts toward the line height, also one dropped below.
  pixelHeight_ = first ? glyph->height : std::max(pixelHeight_, glyph->height);

  const int code = GlyphCode(entry);
  // Zero means that the entry names no character.
  if (code == 0) return;
  // Text holds 16-bit codes; a larger number would stand for some other character.
  if (code < 0 || code > 0xFFFF) {
    LOG_WARNING("Glyph code " << code << " out of range in font file " << fontFile_);
    return;
  }
  glyph->code = static_cast<uint16_t>(code);
  const int u1 = script::GetInt(entry, "u1", 0);
  const int v1 = script::GetInt(entry, "v1", 0);
  glyph->cellX = u1;
  glyph->cellY = v1;
  // u2 and v2 are far edges, so u1 10 and u2 40 give a width of 30. Subtracting in 64 bits avoids
  // int overflow on extreme values.
  glyph->cellWidth = static_cast<int>(int64_t{script::GetInt(entry, "u2", 0)} - u1);
  glyph->cellHeight = static_cast<int>(int64_t{script::GetInt(entry, "v2", 0)} - v1);
  // The texture coordinates come from x, y, w and h; u1 to v2 describe only the cell, despite
  // their names.
  glyph->u = TextureU(static_cast<float>(glyph->imageX));
  glyph->v = TextureV(static_cast<float>(glyph->imageY));
  glyph->uSize = TextureU(static_cast<float>(glyph->width));
  glyph->vSize = TextureV(static_cast<float>(glyph->height));
  InsertGlyph(std::move(glyph));
}
