#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "tests/support/recording_graphics.h"
#include "ui/fonts/font.h"

// A font for logic that draws text: every printable ASCII character is a glyph 8 pixels wide
// and as tall as the font, and each glyph quad carries its character code as its texture u, so
// that the texts a test drew can be read back from a RecordingGraphics. Binding sets an image
// named "font:" + the font's name on stage 0.
class RecordingFont : public Font {
 public:
  static constexpr int kGlyphWidth = 8;

  // One line of text as drawn: its characters, the font's name, the top-left pixel of its
  // first glyph (the half-pixel shift undone) and its colour.
  struct Text {
    std::string text;
    std::string font;
    Vec2 topLeft;
    uint32_t colour;
  };

  RecordingFont(const std::string& name, int pixelHeight);

  void BindTexture(bool alternate) override;

  // The lines of text drawn by recording fonts, in order; each draw is one line.
  static std::vector<Text> TextsOf(const std::vector<RecordingGraphics::Draw>& draws);

 private:
  FakeImage image_;
};
