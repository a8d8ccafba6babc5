#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/fonts/font.h"

class FrameTimer;
struct FT_FaceRec_;

// The font kind whose glyphs come from TrueType and OpenType files through FreeType 2.
//
// Faces: a face name (after the alias table, case ignored: "times new roman" opens "times") is
// looked for as "fonts/<name>.ttf", ".otf", ".ttc" (the game folder, case ignored), then with the
// same extensions in each configured system font folder and its sub-folders. Further faces of a
// collection file and one alternative system font are kept as extra faces, asked for the glyphs
// the primary face lacks.
//
// Glyph cache: one texture of equal square cells, sized to hold at least 160 cells where
// 2048 × 2048 allows. A glyph gets a cell the first time text containing it is laid out
// (FindGlyph), is rendered into it once by the next LoadGlyphs, and keeps it until the cell is
// needed for another glyph: the cell used least recently (by frame time, then lookup order) is
// given up first. The texture itself is left to the renderer's subclass through the pure
// glyph-texture operations below.
//
// Life cycle: construction (no face) → Create stores the parameters → Recreate opens the faces,
// lays out the cells and creates the texture. Around a device reset: ReleaseTextures, then
// Rebuild. Release frees the texture, the free cells and the faces before the font is deleted.
//
// Main thread only. The FreeType library, the alias table, the lookup clock, the overload
// warning and the system folder list are shared by all FreeType fonts without locks.
class FreetypeFont : public Font {
 public:
  // The texture and its cells for one cell size.
  struct CellLayout {
    int textureWidth = 0;
    int textureHeight = 0;
    int columns = 0;
    int rows = 0;
  };

  explicit FreetypeFont(const std::string& name);
  // Closes the faces and drops the library reference (the last one shuts FreeType down).
  ~FreetypeFont() override;

  // Rebuilds whatever changed: empties the glyph set, frees the texture and faces, opens the
  // face and lays out new cells. A face that cannot be opened leaves a font that draws nothing.
  // The drop shadow is not used.
  bool Recreate(const std::string& face, int width, int pixelHeight, int weight, int charSet,
                bool dropShadow) override;
  // Releases the texture only (before a device reset).
  void ReleaseTextures() override;
  // Creates the font again from the stored parameters with the faces' default character maps.
  bool Rebuild() override;
  // FreeGlyphTextures.
  void Release() override;
  // Renders every pending glyph into its cell: one lock of the texture for all of them.
  void LoadGlyphs() override;
  // The record of the code, allocating a cell on first use; null without cells or for a code
  // beyond 16 bits. Stamps the record with the frame time and the lookup order.
  const GlyphData* FindGlyph(uint32_t code) override;

  // Releases the texture, deletes the free cells and closes every face; records in the glyph
  // set stay.
  void FreeGlyphTextures();

  // (Re)creates the texture at the font's texture size, 16 bits a pixel (4 each of alpha, red,
  // green, blue), all pixels 0; true on success.
  virtual bool CreateGlyphTexture() = 0;
  virtual bool ReleaseGlyphTexture() = 0;
  // Makes the texture's pixels writable; false when that fails or there is no texture.
  virtual bool LockGlyphTexture() = 0;
  virtual bool UnlockGlyphTexture() = 0;
  // With the lock held: clears the glyph's cell, then writes bitmap row i (words: one per pixel,
  // coverage in the high byte and colour in the low byte) to texture row cell y +
  // GetBaselineOffset() + i − top (not above row 0) from column cell x + left (not left of 0),
  // as A4R4G4B4 with alpha from the coverage and red, green, blue from the colour. False without
  // a texture.
  virtual bool WriteGlyph(const GlyphData& glyph, const uint16_t* words, int width, int height,
                          int left, int top) = 0;

  // Around a device reset: every live FreeType font releases its texture before the reset and
  // is rebuilt after it.
  static void FreeAllGlyphTextures();
  static void RecreateAll();

  // The system font folders searched after "fonts"; until set, fontconfig's usual folders:
  // /usr/share/fonts, /usr/local/share/fonts, $XDG_DATA_HOME/fonts (or ~/.local/share/fonts)
  // and ~/.fonts. Setting the list drops what was found in the old one.
  static void SetSystemFontFolders(const std::vector<std::string>& folders);
  static const std::vector<std::string>& GetSystemFontFolders();
  // The frame timer whose total time stamps glyph lookups; null for the process's timer.
  // Installing one restarts the lookup clock and the overload warning.
  static void SetFrameTimer(const FrameTimer* timer);
  // The file base name the alias table gives the face (case ignored), else the face itself.
  static std::string ResolveAlias(const std::string& face);
  // The texture size and cell grid for a cell size in pixels.
  static CellLayout LayOutCells(int cellSize);
  // Puts a rim around a width × height coverage image: each pixel not fully covered becomes at
  // least twice the mean of its 3 × 3 neighbourhood (clipped to the image), at most 255.
  static void AddOutline(std::vector<uint8_t>& coverage, int width, int height);
  // Fonts holding a reference to the FreeType library, and whether the library is up.
  static int LibraryReferenceCount();
  static bool IsLibraryLoaded();

  bool HasFace() const { return primaryFace_ != nullptr; }
  // The file the primary face was opened from; empty until one opened.
  const std::string& GetFacePath() const { return facePath_; }
  int GetExtraFaceCount() const { return static_cast<int>(extraFaces_.size()); }
  // The side of a cell in pixels: the largest cell height of all faces.
  int GetCellSize() const { return cellSize_; }
  // Pixels from a cell's top to the baseline of the primary face.
  int GetBaselineOffset() const { return baselineOffset_; }
  int GetFreeCellCount() const { return static_cast<int>(freeCells_.size()); }
  int GetGlyphCount() const { return static_cast<int>(glyphs_.Count()); }

 protected:
  // Set by the face metrics; the renderer's subclass places bitmaps with it.
  int baselineOffset_ = 0;

 private:
  using FaceHandle = FT_FaceRec_*;
  struct ExtraFace {
    FaceHandle face;
    int cellHeight;
    int baselineOffset;
  };

  bool LoadFace(const std::string& name);
  bool OpenFace(const std::string& name);
  bool SetFaceSize(FaceHandle face, int* cellHeight, int* baselineOffset) const;
  void LoadExtraFaces();
  void LoadAltFont();
  void AddExtraFace(FaceHandle face);
  void CloseFaces();
  void LayOutCellRecords(const CellLayout& layout);
  GlyphData* AllocateGlyph(uint16_t code, float now);
  FaceHandle LoadGlyphImage(uint16_t code);
  void RenderGlyph(GlyphData& glyph, FaceHandle face, int maxBaselineOffset);
  int MaxBaselineOffset() const;

  std::vector<std::unique_ptr<GlyphData>> freeCells_;
  int cellHeight_ = 0;
  int cellSize_ = 0;
  int pendingCount_ = 0;
  FaceHandle primaryFace_ = nullptr;
  std::string facePath_;
  std::vector<ExtraFace> extraFaces_;
  bool holdsLibrary_ = false;
};
