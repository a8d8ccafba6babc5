#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"

class FontAnimation;
struct ScreenVertex;

// Per channel a × b ÷ 255 (truncated) for red, green and blue; the alpha of b.
uint32_t MultiplyColour(uint32_t a, uint32_t b);

// The base of every font: the glyph records of one face at one size, and all text layout.
// It breaks wide text into lines inside a box (with the current language's line-break rule),
// honours the in-text control characters, measures, and draws lines of glyphs in batches.
// Subclasses supply the glyphs: how a record is found or made (FindGlyph), how pending glyph
// images reach the texture (LoadGlyphs) and which texture is bound (BindTexture).
//
// Layout works in pixels of the current screen size; the public operations take and return
// normalised screen units (0 to 1 of the screen).
//
// In-text control characters, never drawn: 10 breaks the line; 9 advances the pen 30 pixels;
// 0xB7 is a hard space (the width of ' ', never a break); 0xA3 toggles the highlight colour;
// 0xA5 followed by three digits nnn selects colour nnn (1-based) of the colour table until the
// next 0xA5; 0x7C toggles the alternate glyph texture.
//
// Main thread only. The text scratch and the renderer's scratch vertices are shared: a font
// draw must not start another font draw.
class Font {
 public:
  // One glyph of the face, keyed in the font by its 16-bit code.
  struct GlyphData {
    uint16_t code = 0;
    uint8_t pending = 0;      // 1 while the image still has to reach the texture
    uint8_t placeholder = 0;  // 1 for the control-character records every font starts with
    float lastUseTime = 0.0f;
    int useOrder = 0;
    int imageX = 0;  // top-left of the image in the texture, pixels
    int imageY = 0;
    int width = 0;  // the quad's size in pixels
    int height = 0;
    int offset = 0;     // pixels added to the pen after the glyph's width
    int preOffset = 0;  // pixels the glyph is drawn right of the pen, the pen not moving
    int cellX = 0;      // the texture cell (FreeType) or the second rectangle (bitmap)
    int cellY = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    float u = 0.0f;  // texture coordinates of the image's top-left corner
    float v = 0.0f;
    float uSize = 0.0f;
    float vSize = 0.0f;
  };

  // One laid-out line: characters [start, end), its width and, once drawn or measured, the
  // pen origin of its first character, all in pixels.
  struct Line {
    int start = 0;
    int end = 0;
    float width = 0.0f;
    float originX = 0.0f;
    float originY = 0.0f;
  };

  using GlyphTable = std::vector<const GlyphData*>;
  using LineTable = std::vector<Line>;

  // Flag word of the draw and measure operations; without alignment bits text starts at the
  // box's top-left. Other bits callers pass (0x01, 0x02, 0x40, 0x400) do not change layout.
  enum Flags {
    kCentreHorizontally = 0x04,
    kAlignRight = 0x08,
    kCentreVertically = 0x10,
    kAlignBottom = 0x20,
  };

  static constexpr int kTabAdvance = 30;
  // Line tables hold this many records; layout stops before starting the last one.
  static constexpr int kLineCapacity = 100;
  static constexpr uint32_t kDefaultHighlight = 0xFFFFFF00u;

  // The defaults, and the placeholder records of 0xA3, 0xA5 and 0x7C, so that those control
  // characters are recognised even when the face has no glyph for them.
  explicit Font(const std::string& name);
  virtual ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Stores the creation parameters.
  virtual bool Create(const std::string& face, int width, int pixelHeight, bool dropShadow,
                      int weight);
  // Loads the alternate glyph image; nothing in fonts without one.
  virtual void SetAltImage(const std::string& name);
  // Creates again only when the face (case ignored), width, pixel height or weight changed.
  virtual bool Recreate(const std::string& face, int width, int pixelHeight, int weight,
                        int charSet, bool dropShadow);
  // Before a device reset; nothing in the base.
  virtual void ReleaseTextures();
  // After a device reset or a file reload: creates again with the stored parameters.
  virtual bool Rebuild();
  // Before the font is deleted.
  virtual void Release();
  // Brings the images of pending glyphs into the texture; called once per laid-out text.
  virtual void LoadGlyphs();
  // The record of the code, or null; codes above 0xFFFF have none.
  virtual const GlyphData* FindGlyph(uint32_t code);
  // Binds the glyph texture (or the alternate one) to texture stage 0.
  virtual void BindTexture(bool alternate) = 0;

  // Lays the text out in the box and draws it; nothing for an empty text or a box width of
  // 0.00001 or less.
  void DrawTextW(const std::wstring& text, Vec2 position, Vec2 boxSize, int flags,
                 uint32_t colour);
  void DrawText(const std::string& utf8, Vec2 position, Vec2 boxSize, int flags, uint32_t colour);
  // Draws the text centred on the point (measured in the whole screen).
  void DrawTextCenteredW(const std::wstring& text, Vec2 point, Vec2 boxSize, int flags,
                         uint32_t colour);
  void DrawTextCentered(const std::string& utf8, Vec2 point, Vec2 boxSize, int flags,
                        uint32_t colour);
  // Lays the text out at *position in the box: *position becomes the top-left of the glyphs,
  // *size their size (scaled), *lineCount the number of lines. An empty text writes nothing.
  void MeasureTextW(const std::wstring& text, Vec2 boxSize, Vec2* position, Vec2* size,
                    int flags, int* lineCount);
  void MeasureText(const std::string& utf8, Vec2 boxSize, Vec2* position, Vec2* size, int flags,
                   int* lineCount);

  // Breaks the text into lines at most maxWidth pixels wide (divided by the scale): glyphs
  // gets one record (or null) per character, lines the lines, *charCount the characters laid
  // out. At most kLineCapacity − 1 lines (the rest of the text is dropped); zero lines when a
  // glyph is wider than the box. An empty text writes nothing.
  void BreakLines(const std::wstring& text, float maxWidth, GlyphTable& glyphs, LineTable& lines,
                  int* lineCount, int* charCount);
  // The width in pixels of a line of the text, with glyphs as BreakLines filled them.
  float MeasureLine(const std::wstring& text, const GlyphTable& glyphs, const Line& line);
  // Places the lines in the box at the position and, when draw is set, draws them; the
  // extents and the lines' origins are left set either way.
  void DrawTextBox(Vec2 position, Vec2 boxSize, uint32_t colour, LineTable& lines,
                   const GlyphTable& glyphs, int lineCount, int flags, bool draw);
  // At a 0xA5 at position: *index becomes the selected colour (−1 for the base colour) and
  // *skip the characters the code takes after the sign. False for a code that selects nothing.
  bool ParseColourCode(const GlyphTable& glyphs, int position, int lineEnd, int currentIndex,
                       int* index, int* skip) const;
  // Draws count vertices of glyph quads from the glyph texture (or the alternate one),
  // scaled and turned as the font is set.
  void FlushGlyphs(ScreenVertex* vertices, int count, bool alternate);

  // False when the code has no record; either output may be null.
  bool GetGlyphOffsets(uint32_t code, int* offset, int* preOffset) const;
  // The pixel height in normalised screen units.
  float GetLineHeight() const;

  // Appends to the colour table of the colour codes; returns the new count.
  int AddColour(uint32_t colour);
  // The 1-based index of the colour in the colour table, or −1.
  int FindColour(uint32_t colour) const;

  // The text scratch every font lays out into: grows its glyph table to hold a text of count
  // characters. String tables call it with their longest text.
  static void ReserveTextScratch(uint32_t count);
  static size_t TextScratchCapacity();

  const std::string& GetName() const { return name_; }
  const std::string& GetFace() const { return face_; }
  int GetWidth() const { return width_; }
  int GetPixelHeight() const { return pixelHeight_; }
  int GetWeight() const { return weight_; }
  int GetTextureWidth() const { return textureWidth_; }
  int GetTextureHeight() const { return textureHeight_; }
  // The area covered by the glyphs of the last draw or measurement, pixels.
  Vec2 GetExtentMin() const { return extentMin_; }
  Vec2 GetExtentMax() const { return extentMax_; }

  int GetLineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(int pixels) { lineSpacing_ = pixels; }
  int GetLinePreOffset() const { return linePreOffset_; }
  void SetLinePreOffset(int pixels) { linePreOffset_ = pixels; }
  uint32_t GetHighlightColour() const { return highlightColour_; }
  void SetHighlightColour(uint32_t colour) { highlightColour_ = colour; }
  Vec4 GetColourMultiplier() const { return colourMultiplier_; }
  void SetColourMultiplier(const Vec4& multiplier) { colourMultiplier_ = multiplier; }
  bool HasOutline() const { return outline_; }
  void SetOutline(bool on) { outline_ = on; }

  // Per-draw settings: whoever sets them resets them after the draw.
  float GetScale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale; }
  float GetRotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }
  bool GetUnderline() const { return underline_; }
  void SetUnderline(bool on) { underline_ = on; }
  bool GetPixelSnap() const { return pixelSnap_; }
  void SetPixelSnap(bool on) { pixelSnap_ = on; }
  FontAnimation* GetAnimation() const { return animation_; }
  void SetAnimation(FontAnimation* animation) { animation_ = animation; }

 protected:
  // Keeps the record under its code; false, deleting it, when the code has one already.
  bool InsertGlyph(std::unique_ptr<GlyphData> glyph);
  // Texture coordinates of a pixel distance; 0 while the texture has no size.
  float TextureU(float pixels) const;
  float TextureV(float pixels) const;

  // Owns the records; keyed by code (the hash is the code itself).
  num::NamedSet<GlyphData> glyphs_{num::EntryOwnership::kOwned, num::NameCase::kSensitive};
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  std::string face_;
  int width_ = 0;
  int pixelHeight_ = 0;
  int weight_ = 0;
  bool dropShadow_ = false;

 private:
  struct Layout;
  const GlyphData* FindRecord(uint32_t code) const;
  void LayOutLine(Layout& layout, LineTable& lines, const GlyphTable& glyphs, int lineIndex);
  void AppendGlyphQuad(Layout& layout, const GlyphData& glyph, float left, float top,
                       LineTable& lines, int lineIndex, int charIndex);
  void DrawUnderlines(const LineTable& lines, int lineCount) const;
  void TransformVertices(ScreenVertex* vertices, int count) const;

  Vec2 extentMin_;
  Vec2 extentMax_;
  uint32_t highlightColour_ = kDefaultHighlight;
  Vec4 colourMultiplier_{1.0f, 1.0f, 1.0f, 1.0f};
  std::string name_;
  int lineSpacing_ = 0;
  int linePreOffset_ = 0;
  float scale_ = 1.0f;
  float rotation_ = 0.0f;
  bool outline_ = false;
  bool underline_ = false;
  bool pixelSnap_ = true;
  FontAnimation* animation_ = nullptr;
  std::vector<uint32_t> colourTable_;
};
