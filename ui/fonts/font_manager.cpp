/*
 * Owns the fonts by name and collects formatted texts until RenderPrints draws them. The default
 * font and the queue entries hold plain pointers into the owned set, so whatever deletes a font
 * must first clear those pointers. Queue fixes each text's position and colour at once, but a text
 * without a font of its own gets the default one only when drawn.
 */
#include "ui/fonts/font_manager.h"

#include <memory>

#include "core/directory_list.h"
#include "core/disk_path.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "ui/fonts/bitmap_font.h"
#include "ui/fonts/freetype_font.h"

namespace {

constexpr const char* kFontFilePatterns[] = {"fonts/*.ttf", "fonts/*.otf"};
constexpr const char* kDefaultFontName = "Default";
constexpr const char* kFallbackFontName = "SmallFont";
constexpr int kDefaultFontWeight = 500;
constexpr int kBitmapFontWeight = 900;
constexpr int kMeasureFlags = 0x40;

// FreeType opens the game's font files by path, so on Linux nothing is registered with the
// system; what stays of the install is its check that the entry is a file.
bool InstallPrivateFont(const std::string& path) { return IsRegularDiskFile(path); }

// A file that fails the check is only logged; the scan goes on and Init still returns true.
void InstallFontFiles() {
  util::DirectoryList files;
  for (const char* pattern : kFontFilePatterns) files.Scan(pattern);
  for (int i = 0; i < files.GetCount(); ++i) {
    const std::string path = files.GetPath(i);
    if (InstallPrivateFont(path)) {
      LOG_COMMENT("Successfully addded font resource: " << path << " !!");
    } else {
      LOG_WARNING("Failed to add font resource: " << path << " !!");
    }
  }
}

}  // namespace

FontManager& FontManager::Instance() {
  static FontManager manager;
  return manager;
}

FontManager::FontManager() = default;

// Runs while the set still holds its fonts, so each gets its Release call before deletion; after
// an explicit Shutdown the loop finds nothing.
FontManager::~FontManager() { Shutdown(); }

bool FontManager::Init(const std::string& face, int width, int pixelHeight) {
  InstallFontFiles();
  // CreateFont returns an existing "Default" as it is, so another Init without a Shutdown between
  // them keeps the old face and size. An empty face also drops a default chosen earlier.
  defaultFont_ = face.empty() ? nullptr
                              : CreateFont(kDefaultFontName, face, width, pixelHeight, false,
                                           kDefaultFontWeight, 0);
  return true;
}

bool FontManager::Shutdown() {
  defaultFont_ = nullptr;
  // Queued texts would name deleted fonts.
  prints_.clear();
  for (auto [hash, font] : *this) font->Release();
  Clear();
  // The install registered nothing with the system, so there is nothing to remove.
  return true;
}

Font* FontManager::GetFont(const std::string& name) const { return Find(name); }

Font* FontManager::CreateFont(const std::string& name, const std::string& face, int width,
                              int pixelHeight, bool dropShadow, int weight, int charSet) {
  if (name.empty() || face.empty()) return nullptr;
  if (Font* existing = GetFont(name)) return existing;
  Graphics* graphics = Graphics::Instance();
  std::unique_ptr<Font> font(graphics ? graphics->NewFreetypeFont(name) : nullptr);
  if (!font) return nullptr;
  // Only Recreate is given the character set. The two calls order their arguments differently:
  // dropShadow comes before weight in the first and last in the second.
  font->Create(face, width, pixelHeight, dropShadow, weight);
  font->Recreate(face, width, pixelHeight, weight, charSet, dropShadow);
  // Taken before the move, which leaves font null.
  Font* stored = font.get();
  return Insert(name, std::move(font)) ? stored : nullptr;
}

// Constructs the font directly instead of asking Graphics for it, and does not reject an empty
// name.
Font* FontManager::CreateBitmapFont(const std::string& name, const std::string& fontFile) {
  if (Font* existing = GetFont(name)) return existing;
  auto font = std::make_unique<BitmapFont>(name);
  font->Create(fontFile, 0, 0, false, kBitmapFontWeight);
  Font* stored = font.get();
  return Insert(name, std::move(font)) ? stored : nullptr;
}

void FontManager::RemoveFont(const std::string& name) {
  Font* font = GetFont(name);
  if (!font) return;
  font->Release();
  // Nothing may keep the font once it is deleted.
  if (defaultFont_ == font) defaultFont_ = nullptr;
  // The entries stay queued; a null font makes RenderPrints draw them in the default font.
  for (PrintEntry& entry : prints_) {
    if (entry.font == font) entry.font = nullptr;
  }
  Remove(name);
}

void FontManager::ReleaseAllTextures() {
  for (auto [hash, font] : *this) font->ReleaseTextures();
}

void FontManager::RebuildAll() {
  for (auto [hash, font] : *this) font->Rebuild();
}

void FontManager::Print(Vec2 position, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The variadic wrappers share Queue, which takes a va_list; va_end must follow in the function
  // that called va_start.
  Queue(nullptr, position, false, format, args);
  va_end(args);
}

void FontManager::PrintWithFont(Font* font, Vec2 position, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Queue(font, position, false, format, args);
  va_end(args);
}

void FontManager::PrintCentered(Vec2 position, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Queue(nullptr, position, true, format, args);
  va_end(args);
}

void FontManager::PrintCenteredWithFont(Font* font, Vec2 position, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Queue(font, position, true, format, args);
  va_end(args);
}

void FontManager::Queue(Font* font, Vec2 position, bool centred, const char* format,
                        va_list args) {
  std::string text = FormatStringV(format, args);
  // Cut before measuring, so centring uses the text that will be drawn.
  if (text.size() > kMaxPrintLength) text.resize(kMaxPrintLength);
  Font* measuring = font ? font : defaultFont_;
  // With neither a given nor a default font there is nothing to measure, and the position stays
  // the top-left corner.
  if (centred && measuring) {
    Vec2 origin = position;
    Vec2 size(0.0f, 0.0f);
    measuring->MeasureText(text, Vec2(1.0f, 1.0f), &origin, &size, kMeasureFlags, nullptr);
    // Centred on x 0.5 with a width of 0.2, the text starts at 0.4.
    position = Vec2(position.x - size.x * 0.5f, position.y - size.y * 0.5f);
  }
  // Stores font, not measuring, so null survives and a default font set later still applies.
  prints_.push_back({std::move(text), font, position, printColour_});
}

void FontManager::RenderPrints() {
  if (!defaultFont_) {
    LOG_WARNING("Invalid default font!");
    // Guards the begin() below, which needs at least one element. Returning here keeps both the
    // queue and the print colour.
    if (IsEmpty()) {
      LOG_WARNING("No valid fonts!!");
      return;
    }
    // The choice is stored, so later calls skip this search and its warning until the default is
    // cleared again.
    defaultFont_ = GetFont(kFallbackFontName);
    if (!defaultFont_) defaultFont_ = (*begin()).second;
    if (!defaultFont_) return;
  }
  for (const PrintEntry& entry : prints_) {
    Font* font = entry.font ? entry.font : defaultFont_;
    font->DrawText(entry.text, entry.position, Vec2(1.0f, 1.0f), 0, entry.colour);
  }
  prints_.clear();
  // A colour set by the caller therefore lasts only until the next completed render.
  printColour_ = kOpaqueWhite;
}
