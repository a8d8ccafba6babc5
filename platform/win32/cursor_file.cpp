/*
 * Decodes still and animated cursor files from memory into ARGB pixels, and writes single-image
 * ones. ReadCursorFile picks the route by the RIFF and ACON tags. A plain directory goes to
 * ReadDirectory, which checks its entries, chooses one and passes that image to DecodePng or
 * DecodeDib; an animated form goes to ReadAni, which gathers the chunks and sends each frame
 * through ReadDirectory. Parsing works on spans that borrow the caller's bytes, and only decoded
 * values are copied out. Errors travel up unchanged to ReadCursorFile, which then empties the
 * result.
 */
#include "platform/win32/cursor_file.h"

#include <stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace win32 {

namespace {

constexpr int kStandardCursorSide = 32;
constexpr size_t kDirectoryHeaderSize = 6;
constexpr size_t kDirectoryEntrySize = 16;
constexpr uint32_t kDibCoreSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
// Set when the frames are whole icon or cursor files rather than raw bitmaps.
constexpr uint32_t kAniFlagIcon = 1;
// Set when a "seq " chunk gives the order in which frames are shown.
constexpr uint32_t kAniFlagSequence = 2;
constexpr size_t kAniHeaderSize = 36;
const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t Le32(const uint8_t* p) {
  // Widened before shifting: a top byte of 0x80 or more shifted by 24 as an int would reach the
  // sign bit.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool HasTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// A span of the file; every read is checked against it.
struct Span {
  const uint8_t* data;
  size_t size;

  // Subtracting after the first test avoids offset + length, which could wrap. With size 100,
  // offset 90 and length 20, 20 <= 10 fails.
  bool Covers(size_t offset, size_t length) const { return offset <= size && length <= size - offset; }
  // Does no check itself, so the range must have passed Covers or an equal test first.
  Span Sub(size_t offset, size_t length) const { return Span{data + offset, length}; }
};

struct DirectoryEntry {
  int width;
  int height;
  int hotX;
  int hotY;
  uint32_t offset;
  uint32_t length;
};

bool IsPng(Span image) { return image.size >= 8 && std::memcmp(image.data, kPngSignature, 8) == 0; }

// Bits per pixel as the image itself states it: 32 for a PNG, the DIB's bit count otherwise.
int ImageBits(Span image) {
  if (IsPng(image)) return 32;
  // The bit count occupies bytes 14 and 15. A shorter image counts as 0 bits, so it loses ties in
  // ChooseEntry, and is refused later if it is chosen all the same.
  return image.size >= 16 ? Le16(image.data + 14) : 0;
}

uint32_t OpaqueArgb(uint8_t red, uint8_t green, uint8_t blue) {
  return 0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

CursorFileError DecodePng(Span image, CursorImage* out) {
  // The decoder takes its length as an int.
  if (image.size > static_cast<size_t>(INT32_MAX)) return CursorFileError::kBadImage;
  int width = 0, height = 0, components = 0;
  // Reads only the dimensions, so an oversized picture is refused before memory is spent on its
  // pixels.
  if (!stbi_info_from_memory(image.data, static_cast<int>(image.size), &width, &height, &components)) {
    return CursorFileError::kBadImage;
  }
  if (width < 1 || height < 1 || width > kMaxCursorSide || height > kMaxCursorSide) {
    return CursorFileError::kBadImage;
  }
  // The final 4 asks for RGBA whatever the file stores, which is why the loop below steps four
  // bytes per pixel. The deleter releases the buffer on every return.
  std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
      stbi_load_from_memory(image.data, static_cast<int>(image.size), &width, &height, &components, 4),
      stbi_image_free);
  if (!rgba) return CursorFileError::kBadImage;
  out->width = width;
  out->height = height;
  out->pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < out->pixels.size(); ++i) {
    const stbi_uc* p = rgba.get() + i * 4;
    // OpaqueArgb serves only to pack the colour here; its alpha is masked off and replaced by the
    // file's.
    out->pixels[i] = static_cast<uint32_t>(p[3]) << 24 | (OpaqueArgb(p[0], p[1], p[2]) & 0xFFFFFFu);
  }
  return CursorFileError::kNone;
}

// The layout of a DIB image inside a cursor directory: header, colour table, colour (XOR)
// rows and mask (AND) rows, both stored bottom row first with rows padded to 4 bytes.
struct DibLayout {
  int width = 0;
  int height = 0;
  int bits = 0;
  // Offsets count from the start of this image's header, not from the start of the file.
  size_t paletteOffset = 0;
  size_t paletteCount = 0;
  size_t colourOffset = 0;
  size_t colourStride = 0;
  size_t maskOffset = 0;
  size_t maskStride = 0;
  bool hasMask = false;
};

CursorFileError ReadDibLayout(Span image, DibLayout* layout) {
  if (image.size < kDibCoreSize) return CursorFileError::kTruncated;
  const uint32_t headerSize = Le32(image.data);
  const int32_t width = static_cast<int32_t>(Le32(image.data + 4));
  // The height counts the colour and the mask rows together.
  const int32_t doubledHeight = static_cast<int32_t>(Le32(image.data + 8));
  const uint16_t planes = Le16(image.data + 12);
  const int bits = Le16(image.data + 14);
  const uint32_t compression = Le32(image.data + 16);
  const uint32_t coloursUsed = Le32(image.data + 32);
  if (headerSize < kDibCoreSize || planes != 1) return CursorFileError::kBadImage;
  // A 32-row cursor states 64 here. The lower bound also turns away negative heights, which in a
  // DIB mean rows stored top first.
  if (width < 1 || width > kMaxCursorSide || doubledHeight < 2 || doubledHeight > 2 * kMaxCursorSide ||
      doubledHeight % 2 != 0) {
    return CursorFileError::kBadImage;
  }
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return CursorFileError::kBadImage;
  if (compression != kBiRgb && !(compression == kBiBitfields && bits == 32)) {
    return CursorFileError::kUnsupported;
  }
  layout->width = width;
  layout->height = doubledHeight / 2;
  layout->bits = bits;
  layout->paletteOffset = headerSize;
  // The three colour masks follow a 40-byte header; longer headers hold them inside.
  if (compression == kBiBitfields && headerSize == kDibCoreSize) layout->paletteOffset += 12;
  if (bits <= 8) {
    // Tables hold 2, 16 or 256 colours for 1, 4 or 8 bits. A used count of 0 means a full table,
    // and a smaller count shortens the table and moves the colour rows forward.
    const size_t full = size_t{1} << bits;
    layout->paletteCount = coloursUsed == 0 ? full : coloursUsed;
    if (layout->paletteCount > full) return CursorFileError::kBadImage;
  }
  layout->colourOffset = layout->paletteOffset + layout->paletteCount * 4;
  // Rounds a row up to whole 32-bit units: 17 pixels of 24 bits are 408 bits, (408 + 31) / 32 = 13
  // units, so 52 bytes.
  layout->colourStride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  layout->maskOffset = layout->colourOffset + layout->colourStride * layout->height;
  layout->maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
  // The palette lies before the colour rows, so this one test covers the header, the palette and
  // the colours that DibColour reads without further checks.
  if (!image.Covers(0, layout->maskOffset)) return CursorFileError::kTruncated;
  layout->hasMask = image.Covers(layout->maskOffset, layout->maskStride * layout->height);
  // Only an image with its own alpha can do without the mask.
  if (!layout->hasMask && bits != 32) return CursorFileError::kTruncated;
  return CursorFileError::kNone;
}

// Bit x of a row of packed pixels of `bits` bits, most significant first.
uint32_t PackedIndex(const uint8_t* row, int x, int bits) {
  const size_t bit = static_cast<size_t>(x) * bits;
  // For 4-bit pixels, x = 0 shifts by 4 and takes the high half of the byte, x = 1 shifts by 0 and
  // takes the low half. Widths of 1, 4 and 8 bits never straddle two bytes, so one byte is enough.
  const int shift = 8 - bits - static_cast<int>(bit % 8);
  return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

// The colour of pixel x of a colour row, alpha ignored.
uint32_t DibColour(Span image, const DibLayout& layout, const uint8_t* row, int x) {
  if (layout.bits >= 24) {
    const uint8_t* p = row + static_cast<size_t>(x) * (layout.bits / 8);
    return OpaqueArgb(p[2], p[1], p[0]);
  }
  const uint32_t index = PackedIndex(row, x, layout.bits);
  // A shortened palette can be smaller than the index range; without this test the lookup would
  // run on into the colour rows.
  if (index >= layout.paletteCount) return OpaqueArgb(0, 0, 0);
  const uint8_t* entry = image.data + layout.paletteOffset + index * 4;
  return OpaqueArgb(entry[2], entry[1], entry[0]);
}

bool IsMasked(Span image, const DibLayout& layout, int x, int y) {
  if (!layout.hasMask) return false;
  // Turns a top-first row into its stored place: in a 32-row image, y = 0 is stored row 31.
  const size_t stored = static_cast<size_t>(layout.height - 1 - y);
  return PackedIndex(image.data + layout.maskOffset + stored * layout.maskStride, x, 1) != 0;
}

// Fills the pixels in one pass, and needs a second only for 32-bit images, since whether their
// alpha is in use is known only after the last pixel.
CursorFileError DecodeDib(Span image, CursorImage* out) {
  DibLayout layout;
  const CursorFileError error = ReadDibLayout(image, &layout);
  if (error != CursorFileError::kNone) return error;
  out->width = layout.width;
  out->height = layout.height;
  out->pixels.assign(static_cast<size_t>(layout.width) * layout.height, 0);
  bool anyAlpha = false;
  for (int y = 0; y < layout.height; ++y) {
    const size_t stored = static_cast<size_t>(layout.height - 1 - y);
    const uint8_t* colourRow = image.data + layout.colourOffset + stored * layout.colourStride;
    for (int x = 0; x < layout.width; ++x) {
      const uint32_t colour = DibColour(image, layout, colourRow, x);
      uint32_t& pixel = out->pixels[static_cast<size_t>(y) * layout.width + x];
      if (layout.bits == 32) {
        const uint32_t alpha = colourRow[static_cast<size_t>(x) * 4 + 3];
        // A single non-zero alpha byte anywhere makes the image's alpha count, and its mask is
        // then ignored.
        anyAlpha = anyAlpha || alpha != 0;
        pixel = alpha << 24 | (colour & 0xFFFFFFu);
      } else if (!IsMasked(image, layout, x, y)) {
        pixel = colour;
      } else {
        // A masked pixel with a colour inverts the screen under it: shown black here.
        pixel = (colour & 0xFFFFFFu) != 0 ? OpaqueArgb(0, 0, 0) : 0u;
      }
    }
  }
  // A 32-bit image whose alpha is all zero is an old one drawn through its mask.
  if (layout.bits == 32 && !anyAlpha) {
    for (int y = 0; y < layout.height; ++y) {
      for (int x = 0; x < layout.width; ++x) {
        uint32_t& pixel = out->pixels[static_cast<size_t>(y) * layout.width + x];
        // The colour stored by the first pass is kept and made opaque unless masked. With no mask
        // present the whole image becomes opaque.
        pixel = IsMasked(image, layout, x, y) ? 0u : (pixel | 0xFF000000u);
      }
    }
  }
  return CursorFileError::kNone;
}

// Of the directory's images, the one nearest the standard size, then the one with most bits.
size_t ChooseEntry(Span file, const std::vector<DirectoryEntry>& entries) {
  size_t best = 0;
  int bestDistance = 0;
  int bestBits = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const DirectoryEntry& e = entries[i];
    // Uses the sizes stated in the directory. Images of 48 × 48 and 16 × 16 are both 32 away, so
    // their bit counts decide.
    const int distance = std::abs(e.width - kStandardCursorSide) + std::abs(e.height - kStandardCursorSide);
    // Relies on ReadDirectory having checked the range of every entry, not just of the one chosen
    // in the end.
    const int bits = ImageBits(file.Sub(e.offset, e.length));
    // The first entry seeds the comparison, and the strict tests keep the earlier of two equal
    // images.
    if (i == 0 || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
      best = i;
      bestDistance = distance;
      bestBits = bits;
    }
  }
  return best;
}

CursorFileError ReadDirectory(Span file, CursorImage* out) {
  if (file.size < kDirectoryHeaderSize) return CursorFileError::kTruncated;
  const uint16_t reserved = Le16(file.data);
  const uint16_t type = Le16(file.data + 2);
  const uint16_t count = Le16(file.data + 4);
  // Type 1 is an icon and type 2 a cursor. An empty directory is refused here, so ChooseEntry has
  // at least one entry to return.
  if (reserved != 0 || (type != 1 && type != 2) || count == 0) return CursorFileError::kNotACursor;
  if (!file.Covers(kDirectoryHeaderSize, kDirectoryEntrySize * count)) return CursorFileError::kTruncated;
  std::vector<DirectoryEntry> entries;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = file.data + kDirectoryHeaderSize + i * kDirectoryEntrySize;
    DirectoryEntry e;
    // A stored size of 0 means 256.
    e.width = p[0] == 0 ? kMaxCursorSide : p[0];
    e.height = p[1] == 0 ? kMaxCursorSide : p[1];
    // Icons keep planes and bit count where cursors keep the hot spot.
    e.hotX = type == 2 ? Le16(p + 4) : 0;
    e.hotY = type == 2 ? Le16(p + 6) : 0;
    e.length = Le32(p + 8);
    e.offset = Le32(p + 12);
    // One entry out of range fails the whole directory, even if it would not be chosen. Offsets
    // count from the start of this span, which for an animated frame is the body of its chunk.
    if (!file.Covers(e.offset, e.length)) return CursorFileError::kTruncated;
    entries.push_back(e);
  }
  const DirectoryEntry& chosen = entries[ChooseEntry(file, entries)];
  const Span image = file.Sub(chosen.offset, chosen.length);
  const CursorFileError error = IsPng(image) ? DecodePng(image, out) : DecodeDib(image, out);
  if (error != CursorFileError::kNone) return error;
  // Clamped to the decoded size, which may differ from the directory's: a hot spot at 40 in a
  // picture 32 wide becomes 31. Both decoders refuse sizes below 1, so the result is not negative.
  out->hotX = chosen.hotX < out->width ? chosen.hotX : out->width - 1;
  out->hotY = chosen.hotY < out->height ? chosen.hotY : out->height - 1;
  return CursorFileError::kNone;
}

struct AniHeader {
  uint32_t frames = 0;
  // Used only when the sequence flag is set; otherwise there is one step per frame.
  uint32_t steps = 0;
  // The duration of every step when the file has no "rate" chunk.
  uint32_t jiffies = 0;
  uint32_t flags = 0;
};

// The chunks of an animated cursor that matter, found while walking the form.
struct AniChunks {
  bool hasHeader = false;
  AniHeader header;
  // A null data pointer means the chunk was not found; a chunk that is present but empty has a
  // pointer and fails the size test in ReadAni.
  Span rates{nullptr, 0};
  Span sequence{nullptr, 0};
  std::vector<Span> icons;
};

// Calls visit(tag, body) for each chunk of a RIFF chunk list; bodies are padded to even sizes.
template <typename Visit>
CursorFileError WalkChunks(Span list, Visit visit) {
  size_t pos = 0;
  while (pos < list.size) {
    if (!list.Covers(pos, 8)) return CursorFileError::kTruncated;
    const uint8_t* tag = list.data + pos;
    const uint32_t length = Le32(list.data + pos + 4);
    if (!list.Covers(pos + 8, length)) return CursorFileError::kTruncated;
    const CursorFileError error = visit(tag, list.Sub(pos + 8, length));
    if (error != CursorFileError::kNone) return error;
    // A body of 5 bytes advances 8 + 5 + 1 = 14. If the padding byte is missing after the last
    // chunk, the position passes the end and the loop simply stops.
    pos += 8 + static_cast<size_t>(length) + (length & 1);
  }
  return CursorFileError::kNone;
}

// Unknown chunks are skipped. If a header, rate or sequence chunk is repeated the last one counts,
// while icons add up across frame lists in file order.
CursorFileError CollectAniChunks(Span form, AniChunks* chunks) {
  return WalkChunks(form, [chunks](const uint8_t* tag, Span body) {
    if (HasTag(tag, "anih")) {
      if (body.size < kAniHeaderSize) return CursorFileError::kTruncated;
      chunks->hasHeader = true;
      chunks->header.frames = Le32(body.data + 4);
      chunks->header.steps = Le32(body.data + 8);
      chunks->header.jiffies = Le32(body.data + 28);
      chunks->header.flags = Le32(body.data + 32);
    } else if (HasTag(tag, "rate")) {
      chunks->rates = body;
    } else if (HasTag(tag, "seq ")) {
      chunks->sequence = body;
    } else if (HasTag(tag, "LIST") && body.size >= 4 && HasTag(body.data, "fram")) {
      // The first four bytes of a list body are its type; its chunks begin after them.
      return WalkChunks(body.Sub(4, body.size - 4), [chunks](const uint8_t* frameTag, Span frame) {
        if (HasTag(frameTag, "icon")) chunks->icons.push_back(frame);
        return CursorFileError::kNone;
      });
    }
    return CursorFileError::kNone;
  });
}

CursorFileError ReadAni(Span file, CursorFile* out) {
  if (file.size < 12) return CursorFileError::kTruncated;
  const uint32_t formLength = Le32(file.data + 4);
  // The length includes the four bytes of the form type, so a smaller value would wrap in the
  // subtraction below.
  if (formLength < 4) return CursorFileError::kTruncated;
  // Some writers round the form's length; the chunks are read within the data that exists.
  const size_t available = formLength - 4 < file.size - 12 ? formLength - 4 : file.size - 12;
  AniChunks chunks;
  CursorFileError error = CollectAniChunks(file.Sub(12, available), &chunks);
  if (error != CursorFileError::kNone) return error;
  if (!chunks.hasHeader) return CursorFileError::kTruncated;
  const AniHeader& header = chunks.header;
  if ((header.flags & kAniFlagIcon) == 0) return CursorFileError::kUnsupported;
  if (header.frames == 0 || header.frames > kMaxCursorFrames) return CursorFileError::kBadImage;
  // Icons beyond the stated frame count are ignored.
  if (chunks.icons.size() < header.frames) return CursorFileError::kTruncated;
  const bool sequenced = (header.flags & kAniFlagSequence) != 0;
  const uint32_t steps = sequenced ? header.steps : header.frames;
  // Has to come before the size tests below: with at most 256 steps, steps * 4 cannot wrap.
  if (steps == 0 || steps > kMaxCursorFrames) return CursorFileError::kBadImage;
  if (sequenced && chunks.sequence.size < steps * 4u) return CursorFileError::kTruncated;
  if (chunks.rates.data && chunks.rates.size < steps * 4u) return CursorFileError::kTruncated;
  // Each frame is decoded once, however often the sequence repeats it; the steps refer to it by
  // index.
  for (uint32_t i = 0; i < header.frames; ++i) {
    CursorImage image;
    error = ReadDirectory(chunks.icons[i], &image);
    if (error != CursorFileError::kNone) return error;
    out->frames.push_back(std::move(image));
  }
  for (uint32_t i = 0; i < steps; ++i) {
    const uint32_t frame = sequenced ? Le32(chunks.sequence.data + i * 4) : i;
    // Guarantees that every stored step names an existing frame, so later code can index with it.
    if (frame >= header.frames) return CursorFileError::kBadImage;
    uint32_t jiffies = chunks.rates.data ? Le32(chunks.rates.data + i * 4) : header.jiffies;
    // A step of no time would stall the animation in one frame forever.
    if (jiffies == 0) jiffies = 1;
    // A rate of 6 jiffies becomes 0.1 seconds.
    out->steps.push_back(CursorStep{static_cast<int>(frame), static_cast<float>(jiffies) * kJiffySeconds});
  }
  return CursorFileError::kNone;
}

}  // namespace

CursorFileError ReadCursorFile(const uint8_t* bytes, size_t size, CursorFile* out) {
  *out = CursorFile();
  if (!bytes) return CursorFileError::kTruncated;
  const Span file{bytes, size};
  CursorFileError error;
  // A RIFF file of another form goes on to ReadDirectory, where its first two letters read as a
  // non-zero reserved word and give kNotACursor.
  if (size >= 12 && HasTag(bytes, "RIFF") && HasTag(bytes + 8, "ACON")) {
    error = ReadAni(file, out);
  } else {
    CursorImage image;
    error = ReadDirectory(file, &image);
    if (error == CursorFileError::kNone) out->frames.push_back(std::move(image));
  }
  // ReadAni adds frames as it goes, so a failure in a later frame would otherwise leave the
  // earlier ones behind.
  if (error != CursorFileError::kNone) *out = CursorFile();
  return error;
}

std::vector<uint8_t> WriteCursorFile(const CursorImage& image) {
  const int w = image.width, h = image.height;
  if (w < 1 || h < 1 || w > kMaxCursorSide || h > kMaxCursorSide ||
      image.pixels.size() != static_cast<size_t>(w) * h) {
    return {};
  }
  std::vector<uint8_t> out;
  const auto put16 = [&out](uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
  };
  const auto put32 = [&put16](uint32_t value) {
    put16(value & 0xFFFF);
    put16(value >> 16);
  };
  const uint32_t maskStride = (static_cast<uint32_t>(w) + 31) / 32 * 4;
  // The header, colours and mask together: for 32 × 32 that is 40 + 4096 + 128 = 4264 bytes.
  const uint32_t imageBytes = 40 + static_cast<uint32_t>(w * h) * 4 + maskStride * static_cast<uint32_t>(h);
  // The directory: one cursor entry (a side of 256 is stored as 0).
  put16(0);
  put16(2);
  put16(1);
  out.push_back(static_cast<uint8_t>(w & 0xFF));
  out.push_back(static_cast<uint8_t>(h & 0xFF));
  put16(0);
  put16(static_cast<uint32_t>(image.hotX));
  put16(static_cast<uint32_t>(image.hotY));
  put32(imageBytes);
  // The image starts right after the 6-byte directory header and its one 16-byte entry.
  put32(22);
  // The DIB: its header counts the colour rows and the mask rows together; rows bottom first.
  put32(40);
  put32(static_cast<uint32_t>(w));
  put32(static_cast<uint32_t>(h) * 2);
  put16(1);
  put16(32);
  // Compression, image size, both resolutions and both colour counts. Zero stands for uncompressed
  // and unspecified, and these six fields complete the 40-byte header.
  for (int i = 0; i < 6; ++i) put32(0);
  for (int y = h - 1; y >= 0; --y) {
    // Written low byte first, 0xAARRGGBB becomes blue, green, red, alpha, the order DecodeDib
    // expects.
    for (int x = 0; x < w; ++x) put32(image.pixels[static_cast<size_t>(y) * w + x]);
  }
  // Zero mask bits hide nothing, so the alpha alone shapes the cursor.
  out.resize(out.size() + maskStride * static_cast<uint32_t>(h), 0);
  return out;
}

const char* DescribeCursorFileError(CursorFileError error) {
  switch (error) {
    case CursorFileError::kNone:
      return "no error";
    case CursorFileError::kTruncated:
      return "the file ends before the data it describes";
    case CursorFileError::kNotACursor:
      return "not a cursor, icon or animated cursor file";
    case CursorFileError::kUnsupported:
      return "a cursor image form that is not supported";
    case CursorFileError::kBadImage:
      return "an image with impossible sizes or counts";
  }
  return "unknown error";
}

}  // namespace win32
