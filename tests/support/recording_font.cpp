/*
 * Stores each character code as its glyph's u coordinate, so that ordinary text drawing leaves a
 * trace TextsOf can decode. BindTexture puts the font's prefixed image on stage 0, and that prefix
 * is how TextsOf tells text from other draws and recovers the font name.
 */
#include "tests/support/recording_font.h"

#include <cmath>
#include <memory>

#include "graphics/graphics.h"

namespace {

constexpr const char* kImagePrefix = "font:";

}  // namespace

RecordingFont::RecordingFont(const std::string& name, int pixelHeight)
    : Font(name), image_(kImagePrefix + name, 0, 0) {
  Create("Recording", kGlyphWidth, pixelHeight, false, 400);
  for (uint16_t code = 32; code < 127; ++code) {
    auto glyph = std::make_unique<GlyphData>();
    glyph->code = code;
    glyph->width = kGlyphWidth;
    glyph->height = pixelHeight;
    // The texture has no size, so the quad's u runs from this code to this code.
    glyph->u = static_cast<float>(code);
    InsertGlyph(std::move(glyph));
  }
}

void RecordingFont::BindTexture(bool) {
  // Without a graphics instance nothing is bound.
  if (Graphics* graphics = Graphics::Instance()) graphics->SetTexture(0, &image_);
}

std::vector<RecordingFont::Text> RecordingFont::TextsOf(
    const std::vector<RecordingGraphics::Draw>& draws) {
  const std::string prefix = kImagePrefix;
  std::vector<Text> texts;
  for (const RecordingGraphics::Draw& draw : draws) {
    if (draw.texture.compare(0, prefix.size(), prefix) != 0 || draw.vertices.size() < 6) continue;
    // Quads come as bottom-left, top-left, bottom-right, top-right, bottom-right, top-left.
    const ScreenVertex& topLeft = draw.vertices[1];
    // A first corner drawn at 9.5 reads back as pixel 10.
    Text text{"", draw.texture.substr(prefix.size()), Vec2(topLeft.x + 0.5f, topLeft.y + 0.5f),
              topLeft.colour};
    for (size_t i = 0; i + 6 <= draw.vertices.size(); i += 6) {
      // Vertex 1 of a quad is its top-left, where u is the code itself: 65 gives "A".
      text.text += static_cast<char>(std::lround(draw.vertices[i + 1].u));
    }
    texts.push_back(text);
  }
  return texts;
}
