#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"
#include "ui/fonts/font.h"

// The process-wide registry of fonts by name (names compare ignoring case), owning them, with
// the default font and a queue of formatted debug texts drawn once per frame.
//
// Fonts come from Init (the default font, "Default"), from the font descriptions and from any
// caller of CreateFont / CreateBitmapFont; a font whose face or file cannot be loaded is
// registered anyway and draws nothing. The owner of a device reset calls ReleaseAllTextures
// before the reset and RebuildAll after it.
//
// Main thread only.
class FontManager : public num::NamedSet<Font> {
 public:
  // Debug texts longer than this are cut.
  static constexpr size_t kMaxPrintLength = 4095;
  static constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

  // One queued debug text.
  struct PrintEntry {
    std::string text;  // UTF-8
    Font* font;        // null for the default font
    Vec2 position;     // normalised, the text's top-left
    uint32_t colour;   // ARGB
  };

  // The one the game uses. Other instances (tests) work alike.
  static FontManager& Instance();
  FontManager();
  ~FontManager() override;

  // Lists the game's font files ("fonts/*.ttf", then "fonts/*.otf") and installs them for this
  // process, logging each; then, for a non-empty face, creates the default font "Default" of
  // that face and size with weight 500. True.
  bool Init(const std::string& face, int width, int pixelHeight);
  // Releases and deletes every font, forgets the default font and empties the print queue. True.
  bool Shutdown();

  // The registered font of that name, or null.
  Font* GetFont(const std::string& name) const;
  // A FreeType font made by the renderer, created from the face and registered under the name;
  // an existing font of that name comes back unchanged. Null for an empty name or face, or when
  // the renderer makes no font.
  Font* CreateFont(const std::string& name, const std::string& face, int width, int pixelHeight,
                   bool dropShadow, int weight, int charSet);
  // A bitmap font loaded from the description file; an existing font of that name comes back
  // unchanged.
  Font* CreateBitmapFont(const std::string& name, const std::string& fontFile);
  // Releases, unregisters and deletes the font of that name; queued texts that named it fall
  // back to the default font, and a removed default font leaves none.
  void RemoveFont(const std::string& name);
  // Every registered font lets go of its textures, or builds its glyphs and textures again.
  void ReleaseAllTextures();
  void RebuildAll();

  // The font of texts queued without one; null until Init or SetDefaultFont gives one.
  Font* GetDefaultFont() const { return defaultFont_; }
  void SetDefaultFont(Font* font) { defaultFont_ = font; }

  // The colour given to the next queued texts: 0 until the first RenderPrints, opaque white
  // after each one.
  uint32_t GetPrintColour() const { return printColour_; }
  void SetPrintColour(uint32_t colour) { printColour_ = colour; }

  // Queue a printf-formatted text with its top-left at the position, in the default font or the
  // given one (null: the default font).
  void Print(Vec2 position, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void PrintWithFont(Font* font, Vec2 position, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  // The same, the text centred on the position as measured in its font (or the default font).
  void PrintCentered(Vec2 position, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void PrintCenteredWithFont(Font* font, Vec2 position, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  // Draws the queued texts in order and empties the queue. Without a default font it takes
  // "SmallFont" or else the first registered font; with no font at all the queue stays.
  void RenderPrints();
  const std::vector<PrintEntry>& GetPrints() const { return prints_; }

 private:
  void Queue(Font* font, Vec2 position, bool centred, const char* format, va_list args);

  Font* defaultFont_ = nullptr;
  uint32_t printColour_ = 0;
  std::vector<PrintEntry> prints_;
};
