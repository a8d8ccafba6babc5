/*
 * Lays text out and draws it for the font subclasses. DrawTextW and MeasureTextW split the text
 * with BreakLines, then pass the line and glyph tables to DrawTextBox, which positions the lines
 * and has LayOutLine turn their glyphs into quads. FlushGlyphs binds the texture, runs the
 * animation, applies scale and rotation, and draws the batch. The tables live in one scratch
 * shared between fonts, so a layout holds only until the next one overwrites it. Widths in the
 * tables are unscaled pixels; the vertices get the scale at the flush.
 */
#include "ui/fonts/font.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"
#include "ui/fonts/font_animation.h"
#include "ui/text/lang_rules.h"

namespace {

constexpr uint32_t kCodeTab = 9;
constexpr uint32_t kCodeLineFeed = 10;
constexpr uint32_t kCodeAltTexture = 0x7C;
constexpr uint32_t kCodeHighlight = 0xA3;
constexpr uint32_t kCodeColour = 0xA5;
constexpr uint32_t kCodeHardSpace = 0xB7;

constexpr size_t kInitialGlyphScratch = 1024;
constexpr size_t kGlyphScratchStep = 256;
constexpr uint32_t kUnderlineColour = 0xFF000000u;
constexpr uint32_t kColourWriteRgb = 7;
constexpr uint32_t kColourWriteAll = 255;
constexpr float kNoTransform = 0.00001f;

// The glyph and line tables that measuring and drawing lay text out into.
struct TextScratch {
  TextScratch() : lines(Font::kLineCapacity) { glyphs.reserve(kInitialGlyphScratch); }
  Font::GlyphTable glyphs;
  Font::LineTable lines;
};

TextScratch& Scratch() {
  static TextScratch scratch;
  return scratch;
}

// Multiplies one channel and clamps it before shifting it back, so that it cannot spill into its
// neighbour: 128 × 1.5 gives 192, while 200 × 1.5 = 300 is held at 255.
uint32_t ScaleChannel(uint32_t colour, int shift, float factor) {
  const float value = static_cast<float>((colour >> shift) & 0xFFu) * factor;
  return static_cast<uint32_t>(std::min(255.0f, std::max(0.0f, value))) << shift;
}

int SpaceWidth(const Font::GlyphData* space) { return space ? space->width : 0; }

// Writes six vertices, two triangles sharing the diagonal from top left to bottom right, both
// clockwise on the screen.
void AppendQuad(ScreenVertex* out, float left, float top, float right, float bottom, float u0,
                float v0, float u1, float v1, uint32_t colour) {
  const ScreenVertex bottomLeft{left, bottom, 0.0f, 1.0f, colour, u0, v1};
  const ScreenVertex topLeft{left, top, 0.0f, 1.0f, colour, u0, v0};
  const ScreenVertex bottomRight{right, bottom, 0.0f, 1.0f, colour, u1, v1};
  const ScreenVertex topRight{right, top, 0.0f, 1.0f, colour, u1, v0};
  out[0] = bottomLeft;
  out[1] = topLeft;
  out[2] = bottomRight;
  out[3] = topRight;
  out[4] = bottomRight;
  out[5] = topLeft;
}

}  // namespace

// DrawTextBox passes the highlight as a and the text colour as b, so highlighted text fades with
// the text's own alpha. A channel of 128 in both gives 128 × 128 ÷ 255 = 64.
uint32_t MultiplyColour(uint32_t a, uint32_t b) {
  uint32_t result = b & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    result |= (((a >> shift) & 0xFFu) * ((b >> shift) & 0xFFu) / 255u) << shift;
  }
  return result;
}

// What drawing the lines of one box carries from glyph to glyph.
struct Font::Layout {
  bool draw = false;
  ScreenVertex* vertices = nullptr;
  int vertexCount = 0;
  // Carried across line ends, like the colour state below: a toggle in one line still holds in the
  // next.
  bool alternate = false;
  uint32_t baseColour = 0;
  uint32_t highlightColour = 0;
  uint32_t colour = 0;
  bool highlighted = false;
  // Zero-based entry of the colour table, or −1 while no colour code is open; ParseColourCode uses
  // it to tell a closing sign from an opening one.
  int colourIndex = -1;
  const GlyphData* space = nullptr;
  float lineTop = 0.0f;
  float penX = 0.0f;
  // Counts drawable glyphs, also when only measuring; zero tells DrawTextBox that the extents were
  // never set.
  int laidOut = 0;
};

Font::Font(const std::string& name) : name_(name) {
  // LayOutLine skips characters without a record, so without these the toggles would be lost in a
  // face that lacks them. Because a code keeps its first record, a glyph a subclass inserts later
  // for one of these codes is refused.
  for (uint32_t code : {kCodeHighlight, kCodeColour, kCodeAltTexture}) {
    auto placeholder = std::make_unique<GlyphData>();
    placeholder->code = static_cast<uint16_t>(code);
    placeholder->placeholder = 1;
    InsertGlyph(std::move(placeholder));
  }
}

Font::~Font() = default;

bool Font::Create(const std::string& face, int width, int pixelHeight, bool dropShadow,
                  int weight) {
  face_ = face;
  width_ = width;
  pixelHeight_ = pixelHeight;
  dropShadow_ = dropShadow;
  weight_ = weight;
  return true;
}

void Font::SetAltImage(const std::string&) {}

bool Font::Recreate(const std::string& face, int width, int pixelHeight, int weight, int,
                    bool dropShadow) {
  // The virtual Create runs only on a difference, so repeating the same request keeps the glyphs
  // already made.
  if (ToLower(face) == ToLower(face_) && width == width_ && pixelHeight == pixelHeight_ &&
      weight == weight_) {
    return true;
  }
  return Create(face, width, pixelHeight, dropShadow, weight);
}

void Font::ReleaseTextures() {}

// Passes face_ by reference to the virtual Create, so an override must not clear face_ before it
// has finished reading its face parameter.
bool Font::Rebuild() { return Create(face_, width_, pixelHeight_, dropShadow_, weight_); }

void Font::Release() { ReleaseTextures(); }

void Font::LoadGlyphs() {}

const Font::GlyphData* Font::FindGlyph(uint32_t code) { return FindRecord(code); }

// Text holds code points; a code beyond 16 bits has no record (its low bits name another).
const Font::GlyphData* Font::FindRecord(uint32_t code) const {
  return code > 0xFFFF ? nullptr : glyphs_.FindHash(code);
}

bool Font::InsertGlyph(std::unique_ptr<GlyphData> glyph) {
  // On success the set owns the record and the pointer gives it up; on a duplicate code the
  // unique_ptr still owns it and deletes it on return.
  if (!glyphs_.InsertHash(glyph->code, glyph.get())) return false;
  glyph.release();
  return true;
}

void Font::ReserveTextScratch(uint32_t count) {
  TextScratch& scratch = Scratch();
  if (scratch.glyphs.capacity() >= count) return;
  // The table is rebuilt by every layout, so a fresh one is made rather than the old copied.
  GlyphTable grown;
  // Rounds up to a step above the count: 1500 characters give (5 + 1) × 256 = 1536 entries. An
  // exact multiple also gains a step.
  grown.reserve((count / kGlyphScratchStep + 1) * kGlyphScratchStep);
  scratch.glyphs.swap(grown);
}

size_t Font::TextScratchCapacity() { return Scratch().glyphs.capacity(); }

void Font::DrawTextW(const std::wstring& text, Vec2 position, Vec2 boxSize, int flags,
                     uint32_t colour) {
  if (boxSize.x <= 0.00001f || text.empty()) return;
  ReserveTextScratch(static_cast<uint32_t>(text.size()));
  TextScratch& scratch = Scratch();
  int lineCount = 0;
  int charCount = 0;
  // The box width becomes whole pixels first: 0.3 of a 1024-pixel screen is 307.2, so lines may
  // take 307.
  BreakLines(text, std::trunc(g_screen.width * boxSize.x), scratch.glyphs, scratch.lines,
             &lineCount, &charCount);
  DrawTextBox(position, boxSize, colour, scratch.lines, scratch.glyphs, lineCount, flags, true);
}

void Font::DrawText(const std::string& utf8, Vec2 position, Vec2 boxSize, int flags,
                    uint32_t colour) {
  DrawTextW(Utf8ToWide(utf8), position, boxSize, flags, colour);
}

void Font::DrawTextCenteredW(const std::wstring& text, Vec2 point, Vec2 boxSize, int flags,
                             uint32_t colour) {
  Vec2 position(0.0f, 0.0f);
  Vec2 size(0.0f, 0.0f);
  // Measured from the origin in a box as large as the screen, with no alignment bits set; only the
  // size is used. A text 0.2 wide centred on x 0.5 is then drawn from 0.4. Empty text leaves the
  // size at zero, and DrawTextW returns at once.
  MeasureTextW(text, Vec2(1.0f, 1.0f), &position, &size, 0x40, nullptr);
  // The measured size already carries the scale.
  DrawTextW(text, Vec2(point.x - size.x * 0.5f, point.y - size.y * 0.5f), boxSize, flags, colour);
}

void Font::DrawTextCentered(const std::string& utf8, Vec2 point, Vec2 boxSize, int flags,
                            uint32_t colour) {
  DrawTextCenteredW(Utf8ToWide(utf8), point, boxSize, flags, colour);
}

void Font::MeasureTextW(const std::wstring& text, Vec2 boxSize, Vec2* position, Vec2* size,
                        int flags, int* lineCount) {
  if (text.empty()) return;
  const float screenWidth = static_cast<float>(g_screen.width);
  const float screenHeight = static_cast<float>(g_screen.height);
  float maxWidth = screenWidth * boxSize.x;
  // A box of a pixel or less, such as a width of 0, means no limit of its own: lines may then fill
  // the screen.
  if (maxWidth <= 1.0f) maxWidth = screenWidth;
  ReserveTextScratch(static_cast<uint32_t>(text.size()));
  TextScratch& scratch = Scratch();
  int lines = 0;
  int charCount = 0;
  BreakLines(text, maxWidth, scratch.glyphs, scratch.lines, &lines, &charCount);
  // With draw false this only fills the extents, which are then converted from pixels to screen
  // units. Text without a drawable glyph has zero extents, so its position is 0 and its size one
  // scaled pixel.
  DrawTextBox(*position, boxSize, 0xFFFFFFFFu, scratch.lines, scratch.glyphs, lines, flags, false);
  *position = Vec2(extentMin_.x / screenWidth, extentMin_.y / screenHeight);
  *size = Vec2((extentMax_.x - extentMin_.x + 1.0f) * scale_ / screenWidth,
               (extentMax_.y - extentMin_.y + 1.0f) * scale_ / screenHeight);
  if (lineCount) *lineCount = lines;
}

void Font::MeasureText(const std::string& utf8, Vec2 boxSize, Vec2* position, Vec2* size,
                       int flags, int* lineCount) {
  MeasureTextW(Utf8ToWide(utf8), boxSize, position, size, flags, lineCount);
}

void Font::BreakLines(const std::wstring& text, float maxWidth, GlyphTable& glyphs,
                      LineTable& lines, int* lineCount, int* charCount) {
  if (text.empty()) return;
  const int length = static_cast<int>(text.size());
  // The table only grows, so entries past length can belong to an earlier text and must not be
  // read.
  if (static_cast<int>(glyphs.size()) < length) glyphs.resize(length);
  if (static_cast<int>(lines.size()) < kLineCapacity) lines.resize(kLineCapacity);
  for (int i = 0; i < length; ++i) glyphs[i] = FindGlyph(static_cast<uint32_t>(text[i]));
  // Looked up before the render pass, so that a hard space in a text without a space is as
  // wide as one the first time it is laid out.
  const GlyphData* space = FindGlyph(' ');
  // Comes after the lookups, which may create records, so that the new images reach the texture
  // together and before anything is drawn.
  LoadGlyphs();

  // Glyph widths are unscaled, so the limit is divided instead: 300 pixels at scale 0.5 hold 600
  // pixels of glyphs.
  const float limit = std::ceil(maxWidth / scale_);
  const lang::RuleData* rule = lang::Rules::Instance().GetRule();
  int count = 1;
  lines[0] = Line{};
  float penX = 0.0f;
  // Equal to the line's start as long as no space has been seen after it; the overflow code below
  // relies on that.
  int lastBreak = 0;
  int colourIndex = -1;
  // Starts the next line at start; false, starting none, when the line table is full.
  const auto startLine = [&](int start) {
    // Stops at 99 lines. The callers then finish with the lines already closed, dropping the rest
    // of the text.
    if (count == kLineCapacity - 1) return false;
    lines[count] = Line{};
    lines[count].start = start;
    ++count;
    lastBreak = start;
    penX = 0.0f;
    return true;
  };
  const auto finish = [&](int total) {
    *lineCount = total;
    *charCount = total > 0 ? length : 0;
  };

  for (int i = 0; i < length; ++i) {
    const GlyphData* glyph = glyphs[i];
    Line& line = lines[count - 1];
    // Falls back on the character itself when there is no record, so a tab, line feed or hard
    // space works in a face without a glyph for it.
    switch (glyph ? glyph->code : static_cast<uint32_t>(text[i])) {
      case kCodeTab:
        // (x ÷ 30 + 1) × 30 with a float x: x + 30, not the next multiple of 30.
        penX += kTabAdvance;
        continue;
      case kCodeLineFeed:
        // The line feed belongs to neither line: this one ends before it and the next starts after
        // it.
        line.end = i;
        line.width = penX;
        if (!startLine(i + 1)) return finish(count);
        continue;
      case kCodeAltTexture:
      case kCodeHighlight:
        continue;
      case kCodeColour: {
        int index = 0;
        int skip = 0;
        // The skip passes over the digits so that they add no width; after it the loop's own
        // increment moves on to the character behind the code.
        if (ParseColourCode(glyphs, i, length, colourIndex, &index, &skip)) colourIndex = index;
        i += skip;
        continue;
      }
      case kCodeHardSpace:
        penX += SpaceWidth(space);
        continue;
      default:
        break;
    }
    if (!glyph) continue;
    const int advance = glyph->offset + glyph->width;
    // Set before the width check, so a space that itself overflows becomes the break and is
    // dropped. Comparing pointers is enough because a code has one record.
    if (glyph == space) lastBreak = i;
    if (i == 0) {
      penX += advance;
      continue;
    }
    // Such a glyph would not fit on a line of its own either, so breaking could never place it;
    // the layout gives up with zero lines and nothing is drawn.
    if (glyph->width > limit) {
      line.end = 0;
      line.width = 0.0f;
      return finish(0);
    }
    // An exact fit stays on the line. With limit 100 and glyphs 10 wide, "aaaa bbbbbbbb" overflows
    // at index 10; the last space is index 4, so the first line is [0, 4), 40 wide, and the next
    // starts at 5.
    if (limit >= penX + advance) {
      penX += advance;
      continue;
    }
    // The line is full: end it at the last space or, in a word without one, before the last
    // character that fitted, so that it moves along with the overflowing one. When that would
    // leave the line empty, only the overflowing character moves (otherwise the same single
    // character would be broken off again and again).
    bool forced = false;
    // For eleven such glyphs without a space, index 10 overflows, the line becomes [0, 9) and
    // characters 9 and 10 open the next one.
    if (lastBreak == line.start) {
      lastBreak = i - 1 > line.start ? i - 1 : i;
      forced = true;
    }
    if (rule) {
      const int ruled = rule->FindBreak(text, line.start, lastBreak);
      // Only a break at a space drops its character; one the rule moves keeps every character.
      if (ruled != lastBreak) forced = true;
      lastBreak = ruled;
    }
    line.end = lastBreak;
    // Measured afresh because penX still counts the characters that move to the next line.
    line.width = MeasureLine(text, glyphs, line);
    const int start = forced ? lastBreak : lastBreak + 1;
    if (!startLine(start)) return finish(count);
    // A space that overflows at the very end starts an empty line: past the text the table
    // holds whatever an earlier layout left there, perhaps from a font deleted since.
    const GlyphData* first = start < length ? glyphs[start] : nullptr;
    if (first) penX = static_cast<float>(first->offset + first->width);
    // The loop's increment goes on to start + 1, which is why the width of the character at start
    // was put into penX just above.
    i = start;
  }
  Line& last = lines[count - 1];
  last.end = length;
  last.width = MeasureLine(text, glyphs, last);
  finish(count);
}

float Font::MeasureLine(const std::wstring& text, const GlyphTable& glyphs, const Line& line) {
  const GlyphData* space = FindGlyph(' ');
  float width = 0.0f;
  for (int i = line.start; i < line.end; ++i) {
    switch (static_cast<uint32_t>(text[i])) {
      case kCodeTab:
        width += kTabAdvance;
        continue;
      case kCodeColour: {
        int index = 0;
        int skip = 0;
        ParseColourCode(glyphs, i, line.end, -1, &index, &skip);
        i += skip;
        continue;
      }
      case kCodeHardSpace:
        width += SpaceWidth(space);
        continue;
      case kCodeLineFeed:
      case kCodeHighlight:
      case kCodeAltTexture:
        continue;
      default:
        break;
    }
    const GlyphData* glyph = glyphs[i];
    if (!glyph) continue;
    // Here i counts from the start of the text, not of the line, so a negative preOffset narrows
    // the text's first glyph only.
    if (i == 0 && glyph->preOffset < 0) {
      width += glyph->offset + glyph->width + glyph->preOffset;
    } else if (i == line.end - 1) {
      // The last glyph leaves out its trailing offset, since nothing follows it: three glyphs of
      // width 10, offset 2 and preOffset 0 measure 12 + 12 + 10 = 34.
      width += glyph->preOffset + glyph->width;
    } else {
      width += glyph->offset + glyph->width;
    }
  }
  return width;
}

bool Font::ParseColourCode(const GlyphTable& glyphs, int position, int lineEnd, int currentIndex,
                           int* index, int* skip) const {
  *skip = 0;
  // While a colour is open, the next sign closes it and takes no digits, so whatever follows is
  // ordinary text.
  if (currentIndex >= 0) {
    *index = -1;
    return true;
  }
  *index = 0;
  int number = 0;
  for (int k = 1; k <= 3; ++k) {
    if (position + k >= lineEnd) {
      *skip = lineEnd - position;
      return false;
    }
    // Digits are read from the glyph records, not the text, so a face without records for them
    // cannot select colours. A non-digit leaves skip at 0.
    const GlyphData* digit = glyphs[position + k];
    if (!digit || digit->code < '0' || digit->code > '9') return false;
    number = number * 10 + (digit->code - '0');
  }
  *skip = 3;
  // The digits 012 make 12 and select entry 11, provided the table has at least 12 colours; 000
  // selects nothing.
  if (number < 1 || number > static_cast<int>(colourTable_.size())) return false;
  *index = number - 1;
  return true;
}

void Font::DrawTextBox(Vec2 position, Vec2 boxSize, uint32_t colour, LineTable& lines,
                       const GlyphTable& glyphs, int lineCount, int flags, bool draw) {
  const float screenWidth = static_cast<float>(g_screen.width);
  const float screenHeight = static_cast<float>(g_screen.height);
  const Vec2 box(position.x * screenWidth, position.y * screenHeight);
  const Vec2 size(boxSize.x * screenWidth, boxSize.y * screenHeight);
  const float lineHeight = static_cast<float>(lineSpacing_ + pixelHeight_);
  lineCount = std::min(lineCount, static_cast<int>(lines.size()));

  Layout layout;
  layout.draw = draw;
  layout.vertices = GetScratchVertices();
  layout.baseColour = colour;
  layout.colour = colour;
  layout.highlightColour = MultiplyColour(highlightColour_, colour);
  layout.space = FindGlyph(' ');

  // Starting values beyond any screen position, so that the first glyph replaces them in the min
  // and max steps.
  extentMin_ = Vec2(1000000.0f, 1000000.0f);
  extentMax_ = Vec2(-1000000.0f, -1000000.0f);
  float blockMinX = 1000000.0f;
  float blockMaxX = -100000.0f;

  const float blockHeight = lineCount * lineHeight * scale_;
  float blockTop = box.y;
  // For a box at 100 that is 200 high and a block of 60, bottom alignment starts at 240 and
  // centring at 170. Bottom wins when both bits are set.
  if (flags & kAlignBottom) {
    blockTop = box.y + size.y - blockHeight;
  } else if (flags & kCentreVertically) {
    blockTop = box.y + (size.y - blockHeight) / 2.0f;
  }
  blockTop += static_cast<float>(linePreOffset_);

  for (int index = 0; index < lineCount; ++index) {
    Line& line = lines[index];
    // Only x starts over for each line, because the flush scales a line from its own left edge.
    // The y extents run on, so that lines are scaled from the top of the block.
    extentMin_.x = 10000000.0f;
    extentMax_.x = -10000000.0f;
    // The step is unscaled here; TransformVertices later shrinks or stretches the distance from
    // the block's top.
    layout.lineTop = blockTop + index * lineHeight;
    layout.penX = box.x;
    if (flags & kCentreHorizontally) {
      // The width is scaled here because the glyphs will be: a 100-pixel line at scale 0.5 in a
      // box of 200 moves right by 75.
      layout.penX += (size.x - scale_ * line.width) / 2.0f;
    } else if (flags & kAlignRight) {
      layout.penX += size.x - scale_ * line.width;
    }
    // Kept for DrawUnderlines, which runs after the glyphs and no longer has the pen.
    line.originX = layout.penX;
    line.originY = layout.lineTop;
    LayOutLine(layout, lines, glyphs, index);
    blockMinX = std::min(blockMinX, extentMin_.x);
    blockMaxX = std::max(blockMaxX, extentMax_.x);
    // Must happen before the next line resets the x extents, which the flush needs for this line's
    // scaling and rotation.
    if (draw && layout.vertexCount > 0) {
      FlushGlyphs(layout.vertices, layout.vertexCount, layout.alternate);
      layout.vertexCount = 0;
    }
  }

  // Text of control characters alone covers nothing; its extents must not keep the
  // start values.
  if (layout.laidOut == 0) {
    extentMin_ = Vec2(0.0f, 0.0f);
    extentMax_ = Vec2(0.0f, 0.0f);
  } else {
    extentMin_.x = blockMinX;
    extentMax_.x = blockMaxX;
  }
  // Comes last because the bars reuse the scratch vertices and clear the bound texture; the glyphs
  // have been flushed by now.
  if (draw && underline_) DrawUnderlines(lines, lineCount);
}

void Font::LayOutLine(Layout& layout, LineTable& lines, const GlyphTable& glyphs, int lineIndex) {
  const Line& line = lines[lineIndex];
  for (int i = line.start; i < line.end; ++i) {
    const GlyphData* glyph = glyphs[i];
    if (!glyph) continue;
    switch (glyph->code) {
      case kCodeTab:
        layout.penX += kTabAdvance;
        break;
      case kCodeLineFeed:
        break;
      case kCodeAltTexture:
        // A batch is drawn with one texture, so the quads collected so far go out before the
        // switch.
        if (layout.draw && layout.vertexCount > 0) {
          FlushGlyphs(layout.vertices, layout.vertexCount, layout.alternate);
          layout.vertexCount = 0;
        }
        layout.alternate = !layout.alternate;
        break;
      case kCodeHighlight:
        layout.highlighted = !layout.highlighted;
        // Switching the highlight off returns to the base colour, even inside an open colour code.
        layout.colour = layout.highlighted ? layout.highlightColour : layout.baseColour;
        break;
      case kCodeColour: {
        int index = 0;
        int skip = 0;
        if (ParseColourCode(glyphs, i, line.end, layout.colourIndex, &index, &skip)) {
          i += skip;
          layout.colourIndex = index;
          layout.colour = index < 0 ? layout.baseColour : colourTable_[index];
        }
        break;
      }
      case kCodeHardSpace:
        layout.penX += SpaceWidth(layout.space);
        break;
      default: {
        float left = layout.penX + glyph->preOffset;
        float top = layout.lineTop;
        if (pixelSnap_) {
          // Only the drawn position is rounded down, not the pen, so the fractions do not add up
          // along the line: a pen at 10.7 draws at 10 and moves on from 10.7.
          left = std::floor(left);
          top = std::floor(top);
        }
        AppendGlyphQuad(layout, *glyph, left, top, lines, lineIndex, i);
        // A negative offset must not cut the line's last glyph out of the extents: with width 10
        // and offset −2 it covers 10 pixels, while an earlier glyph counts 8.
        const bool negativeLast = glyph->offset < 0 && i == line.end - 1;
        extentMin_.x = std::min(extentMin_.x, left);
        extentMin_.y = std::min(extentMin_.y, top);
        extentMax_.x = std::max(extentMax_.x, left + glyph->width + (negativeLast ? 0 : glyph->offset));
        extentMax_.y = std::max(extentMax_.y, top + glyph->height);
        layout.penX += glyph->offset + glyph->width;
        ++layout.laidOut;
        break;
      }
    }
  }
}

void Font::AppendGlyphQuad(Layout& layout, const GlyphData& glyph, float left, float top,
                           LineTable& lines, int lineIndex, int charIndex) {
  if (!layout.draw) return;
  // A line of many narrow glyphs could outgrow the shared vertices: draw what is there first.
  if (layout.vertexCount + 6 > kScratchVertexCount) {
    FlushGlyphs(layout.vertices, layout.vertexCount, layout.alternate);
    layout.vertexCount = 0;
  }
  // The half pixel lines texels up with pixel centres, as Direct3D 9 needs for screen-space
  // vertices. TransformVertices takes the draw offset out again before scaling.
  const float x = left - 0.5f + static_cast<float>(g_screen.drawOffsetX);
  const float y = top - 0.5f + static_cast<float>(g_screen.drawOffsetY);
  const uint32_t colour = ScaleChannel(layout.colour, 24, colourMultiplier_.w) |
                          ScaleChannel(layout.colour, 16, colourMultiplier_.x) |
                          ScaleChannel(layout.colour, 8, colourMultiplier_.y) |
                          ScaleChannel(layout.colour, 0, colourMultiplier_.z);
  AppendQuad(layout.vertices + layout.vertexCount, x, y, x + glyph.width, y + glyph.height,
             glyph.u, glyph.v, glyph.u + TextureU(glyph.width), glyph.v + TextureV(glyph.height),
             colour);
  layout.vertexCount += 6;
  if (animation_) {
    // The count already includes the new quad, so this glyph's vertices are the last six.
    animation_->ApplyToGlyph(this, &glyph, lines, lineIndex, charIndex, layout.vertices,
                             layout.vertexCount);
  }
}

void Font::DrawUnderlines(const LineTable& lines, int lineCount) const {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || lineCount <= 0) return;
  const float screenWidth = static_cast<float>(g_screen.width);
  const float screenHeight = static_cast<float>(g_screen.height);
  ScreenVertex* vertices = GetScratchVertices();
  int count = 0;
  for (int index = 0; index < lineCount; ++index) {
    const Line& line = lines[index];
    // The bar is one pixel high, three quarters of the pixel height below the line's top: 15
    // pixels down for a height of 20. MakeQuad gets screen units, hence the divisions.
    const Vec2 position(line.originX / screenWidth,
                        (line.originY + 0.75f * pixelHeight_) / screenHeight);
    const Vec2 size(line.width / screenWidth, 1.0f / screenHeight);
    count += MakeQuad(position, size, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), kUnderlineColour,
                      vertices + count);
  }
  // Without a texture the bar is solid black whatever glyph texture was bound.
  graphics->SetTexture(0, nullptr);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

void Font::FlushGlyphs(ScreenVertex* vertices, int count, bool alternate) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || count <= 0) return;
  // A cache keeps the alpha it was cleared to; glyphs may only add colour.
  const bool intoCache = g_screen.renderingToCache;
  if (intoCache) graphics->SetRenderState(kRenderColourWrite, kColourWriteRgb);
  BindTexture(alternate);
  // Runs before the transform, so the animation sees vertices and extents in the same unscaled
  // layout.
  if (animation_) animation_->ApplyToVertices(this, extentMin_, extentMax_, vertices, count);
  TransformVertices(vertices, count);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
  // Restores full colour writes, or later draws would leave the alpha untouched.
  if (intoCache) graphics->SetRenderState(kRenderColourWrite, kColourWriteAll);
}

void Font::TransformVertices(ScreenVertex* vertices, int count) const {
  const bool scaled = scale_ < 1.0f - kNoTransform || scale_ > 1.0f + kNoTransform;
  const bool rotated = rotation_ < -kNoTransform || rotation_ > kNoTransform;
  if (!scaled && !rotated) return;
  const float offsetX = static_cast<float>(g_screen.drawOffsetX);
  const float offsetY = static_cast<float>(g_screen.drawOffsetY);
  const Vec2 pivot(extentMin_.x + (extentMax_.x - extentMin_.x) * scale_ * 0.5f,
                   extentMin_.y + (extentMax_.y - extentMin_.y) * scale_ * 0.5f);
  // Subtracting from 360 makes positive angles turn anticlockwise on the screen, where y points
  // down: at 90 a point right of the pivot ends up above it.
  const float angle = (360.0f - rotation_) * math::kDegToRad;
  const float cosine = std::cos(angle);
  const float sine = std::sin(angle);
  for (int i = 0; i < count; ++i) {
    ScreenVertex& vertex = vertices[i];
    const float x = extentMin_.x + (vertex.x - offsetX - extentMin_.x) * scale_;
    const float y = extentMin_.y + (vertex.y - offsetY - extentMin_.y) * scale_;
    if (!rotated) {
      // A turn by 360 × the program's degree factor is not quite none; skip it.
      vertex.x = x + offsetX;
      vertex.y = y + offsetY;
      continue;
    }
    const float dx = x - pivot.x;
    const float dy = y - pivot.y;
    vertex.x = dx * cosine - dy * sine + pivot.x + offsetX;
    vertex.y = dy * cosine + dx * sine + pivot.y + offsetY;
  }
}

bool Font::GetGlyphOffsets(uint32_t code, int* offset, int* preOffset) const {
  // Uses FindRecord rather than the virtual FindGlyph, so asking for offsets never creates a
  // glyph.
  const GlyphData* glyph = FindRecord(code);
  if (!glyph) return false;
  if (offset) *offset = glyph->offset;
  if (preOffset) *preOffset = glyph->preOffset;
  return true;
}

float Font::GetLineHeight() const {
  return g_screen.height ? static_cast<float>(pixelHeight_) / g_screen.height : 0.0f;
}

int Font::AddColour(uint32_t colour) {
  colourTable_.push_back(colour);
  // The new count is also the number of the colour just added: the third one returns 3 and is
  // written as 003 in a text. Duplicates are appended again, and FindColour reports the first.
  return static_cast<int>(colourTable_.size());
}

int Font::FindColour(uint32_t colour) const {
  auto found = std::find(colourTable_.begin(), colourTable_.end(), colour);
  return found == colourTable_.end() ? -1 : static_cast<int>(found - colourTable_.begin()) + 1;
}

float Font::TextureU(float pixels) const {
  return textureWidth_ > 0 ? pixels / static_cast<float>(textureWidth_) : 0.0f;
}

float Font::TextureV(float pixels) const {
  return textureHeight_ > 0 ? pixels / static_cast<float>(textureHeight_) : 0.0f;
}
