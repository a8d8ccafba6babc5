#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Our own reader of the Windows cursor file formats, in place of the system's cursor loader:
// .cur (and .ico) files of DIB or PNG images, and .ani animated cursors (a RIFF "ACON" form whose
// frames are .cur or .ico files). The bytes come from outside the program: every count, size and
// offset is checked against the data before it is used.

namespace win32 {

// One picture of a cursor: straight (not premultiplied) 0xAARRGGBB pixels, top row first.
struct CursorImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint32_t> pixels;
};

// One step of an animated cursor: the frame shown and for how long.
struct CursorStep {
  int frame = 0;
  float seconds = 0.0f;
};

// A cursor file's contents: one frame and no steps for a still cursor; the frames and the
// sequence of steps for an animated one.
struct CursorFile {
  std::vector<CursorImage> frames;
  std::vector<CursorStep> steps;
};

enum class CursorFileError {
  kNone,
  kTruncated,    // a size, count or offset points past the end of the data
  kNotACursor,   // neither a cursor/icon directory nor a RIFF "ACON" form
  kUnsupported,  // a valid file in a form this reader does not decode (compressed DIBs, raw ANI frames)
  kBadImage,     // an image whose header contradicts itself or exceeds 256 × 256 pixels
};

// The largest side Windows cursor and icon images have.
constexpr int kMaxCursorSide = 256;
// Frames an animated cursor may have.
constexpr int kMaxCursorFrames = 256;
// Windows animation rates are counted in jiffies of 1/60 s.
constexpr float kJiffySeconds = 1.0f / 60.0f;

// Reads a .cur, .ico or .ani file. Of the images a cursor directory holds, the one nearest the
// standard cursor size of 32 × 32 is taken (of two equally near, the one with more bits per
// pixel), as Windows does. Monochrome pixels that would invert the screen are drawn black.
// On failure `out` is left empty.
CursorFileError ReadCursorFile(const uint8_t* bytes, size_t size, CursorFile* out);

// A .cur file of one 32-bit image with an AND mask that hides nothing: the form cursor editors
// write for colour cursors. Sides above kMaxCursorSide are not written (empty result).
std::vector<uint8_t> WriteCursorFile(const CursorImage& image);

// A short English text for log lines.
const char* DescribeCursorFileError(CursorFileError error);

}  // namespace win32
