#include "ui/fonts/freetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/screen.h"
#include "tests/support/fake_freetype_font.h"
#include "tests/support/font_fixtures.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

// A game folder holding fonts/DejaVuSans.ttf, made the working folder, with a system font
// folder of its own (empty unless a test fills it).
class FreetypeFontFileTest : public ::testing::Test {
 protected:
  FreetypeFontFileTest() : working_(dir_.Path()), scope_({dir_.File("system")}) {}

  void SetUp() override {
    sans_ = DejaVuFontBytes("DejaVuSans.ttf");
    ASSERT_FALSE(sans_.empty()) << "fonts-dejavu-core is not installed";
    dir_.Write("fonts/DejaVuSans.ttf", sans_);
    dir_.Write("system/.keep", "");
  }

  // A font of the face at the pixel height, made the way the font manager makes one.
  std::unique_ptr<FakeFreetypeFont> MakeFont(const std::string& face, int pixelHeight) {
    auto font = std::make_unique<FakeFreetypeFont>("test");
    font->Create(face, 0, pixelHeight, false, 0);
    font->Recreate(face, 0, pixelHeight, 0, 0, false);
    return font;
  }

  // The cell count of a freshly recreated font.
  static int CellCount(const FreetypeFont& font) {
    const FreetypeFont::CellLayout layout = FreetypeFont::LayOutCells(font.GetCellSize());
    return layout.columns * layout.rows;
  }

  TempDir dir_;
  ScopedWorkingFolder working_;
  FreetypeFontScope scope_;
  std::string sans_;
};

// The advance of a character in the face file at the pixel height, in pixels, from the face's
// unscaled metrics.
double FaceAdvance(const std::string& path, int pixelHeight, FT_ULong code) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  double advance = -1.0;
  if (FT_Init_FreeType(&library) != 0) return advance;
  if (FT_New_Face(library, path.c_str(), 0, &face) == 0 &&
      FT_Load_Char(face, code, FT_LOAD_NO_SCALE) == 0) {
    advance = static_cast<double>(face->glyph->metrics.horiAdvance) * pixelHeight / face->units_per_EM;
  }
  FT_Done_FreeType(library);
  return advance;
}

TEST(FreetypeFontLayoutTest, TextureGrowsToHoldAtLeast160CellsWhereItCan) {
  struct Case {
    int cell, width, height, columns, rows;
  };
  const Case cases[] = {
      {10, 512, 256, 50, 24},      // the smallest texture already holds 25 × 51 cells
      {30, 512, 512, 16, 16},      // 512 × 256 holds 136: the height doubles
      {100, 2048, 1024, 19, 9},    // 1024 × 1024 holds 100: the width doubles
      {200, 2048, 2048, 9, 9},     // no size reaches 160: the largest
      {1500, 2048, 2048, 0, 0},    // not even one cell
      {0, 512, 256, 0, 0},
  };
  for (const Case& c : cases) {
    const FreetypeFont::CellLayout layout = FreetypeFont::LayOutCells(c.cell);
    EXPECT_EQ(layout.textureWidth, c.width) << c.cell;
    EXPECT_EQ(layout.textureHeight, c.height) << c.cell;
    EXPECT_EQ(layout.columns, c.columns) << c.cell;
    EXPECT_EQ(layout.rows, c.rows) << c.cell;
  }
}

TEST(FreetypeFontLayoutTest, OutlineKeepsFullPixelsAndGivesNeighboursTwiceTheirMean) {
  // A 3 × 3 solid block in the top-left corner of a 5 × 4 image.
  std::vector<uint8_t> block = {255, 255, 255, 0, 0,  //
                                255, 255, 255, 0, 0,  //
                                255, 255, 255, 0, 0,  //
                                0,   0,   0,   0, 0};
  FreetypeFont::AddOutline(block, 5, 4);
  const std::vector<uint8_t> expected = {255, 255, 255, 170, 0,  // 2 × 510 ÷ 6 (clipped window)
                                         255, 255, 255, 170, 0,  // 2 × 765 ÷ 9
                                         255, 255, 255, 113, 0,  // 2 × 510 ÷ 9
                                         255, 255, 170, 85,  0};
  EXPECT_EQ(block, expected);

  // Partial coverage: a pixel keeps its own value when it is the larger.
  std::vector<uint8_t> dot = {0, 0, 0, 0, 100, 0, 0, 0, 0};
  FreetypeFont::AddOutline(dot, 3, 3);
  EXPECT_EQ(dot, (std::vector<uint8_t>{50, 33, 50, 33, 100, 33, 50, 33, 50}));

  // Twice the mean is cut at 255.
  std::vector<uint8_t> grey(9, 200);
  FreetypeFont::AddOutline(grey, 3, 3);
  EXPECT_EQ(grey, std::vector<uint8_t>(9, 255));
}

TEST_F(FreetypeFontFileTest, FacesComeFromTheGameFolderFirstThenTheSystemFolders) {
  dir_.Write("fonts/Face.otf", sans_);
  dir_.Write("system/sub/face.ttf", sans_);
  dir_.Write("fonts/order.ttc", sans_);
  dir_.Write("fonts/order.otf", sans_);
  dir_.Write("system/deep/a/b/OnlySystem.TTF", sans_);
  dir_.Write("fonts/times.ttf", sans_);
  struct Case {
    std::string face;
    std::string path;
  };
  const Case cases[] = {
      {"face", "fonts/Face.otf"},  // the game folder before a .ttf of the system folder
      {"order", "fonts/order.otf"},
      {"onlysystem", dir_.File("system/deep/a/b/OnlySystem.TTF")},
      {"TIMES New Roman", "fonts/times.ttf"},
      {"dejavusans", "fonts/DejaVuSans.ttf"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    std::unique_ptr<FakeFreetypeFont> font = MakeFont(c.face, 24);
    EXPECT_TRUE(font->HasFace()) << c.face;
    EXPECT_EQ(font->GetFacePath(), c.path);
    EXPECT_TRUE(log.Contains(MSG_INIT, "Loading font " + c.path)) << c.face;
  }
}

TEST_F(FreetypeFontFileTest, AliasTableIgnoresCase) {
  EXPECT_EQ(FreetypeFont::ResolveAlias("Times New Roman"), "times");
  EXPECT_EQ(FreetypeFont::ResolveAlias("kozuka gothic pro m"), "KozGoPro-Medium");
  EXPECT_EQ(FreetypeFont::ResolveAlias("KOZUKA MINCHO PRO M"), "KozMinPro-Medium");
  EXPECT_EQ(FreetypeFont::ResolveAlias("Kozuka Gothic Pro B"), "KozGoPro-Bold");
  EXPECT_EQ(FreetypeFont::ResolveAlias("Arial"), "Arial");
}

TEST_F(FreetypeFontFileTest, AFaceThatCannotBeFoundLeavesAFontThatDrawsNothing) {
  const char* const names[] = {"nosuchface", "../fonts/DejaVuSans", "/tmp/x", ""};
  for (const char* name : names) {
    LogCapture log;
    std::unique_ptr<FakeFreetypeFont> font = MakeFont(name, 24);
    EXPECT_TRUE(log.Contains(MSG_ERROR, std::string("Failed to initialize font ") + name)) << name;
    EXPECT_FALSE(font->HasFace());
    EXPECT_FALSE(font->HasTexture());
    EXPECT_EQ(font->FindGlyph('A'), nullptr);
    EXPECT_EQ(font->GetGlyphCount(), 0);
    font->LoadGlyphs();
    EXPECT_TRUE(font->Writes().empty());
  }
  // A missing alias target is reported under the file name.
  LogCapture log;
  MakeFont("Kozuka Gothic Pro B", 24);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Failed to initialize font KozGoPro-Bold"));
}

TEST_F(FreetypeFontFileTest, SizesNoTextureCouldHoldAreRefused) {
  LogCapture log;
  std::unique_ptr<FakeFreetypeFont> font = MakeFont("DejaVuSans", -5);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Invalid size 0 x -5 for font test"));
  EXPECT_FALSE(font->HasFace());
  EXPECT_EQ(font->FindGlyph('A'), nullptr);
}

TEST_F(FreetypeFontFileTest, TheLibraryIsSharedAndShutDownWithTheLastFont) {
  ASSERT_EQ(FreetypeFont::LibraryReferenceCount(), 0);
  LogCapture log;
  auto first = MakeFont("DejaVuSans", 24);
  auto second = MakeFont("DejaVuSans", 12);
  auto missing = MakeFont("nosuchface", 12);
  EXPECT_EQ(log.Count("FreeType: Init Success"), 1);
  EXPECT_TRUE(log.Contains(MSG_INIT, "FreeType: Init Success"));
  EXPECT_EQ(FreetypeFont::LibraryReferenceCount(), 3);
  first.reset();
  missing.reset();
  EXPECT_EQ(FreetypeFont::LibraryReferenceCount(), 1);
  EXPECT_TRUE(FreetypeFont::IsLibraryLoaded());
  // The remaining font's face still works.
  ASSERT_NE(second->FindGlyph('x'), nullptr);
  second->LoadGlyphs();
  EXPECT_EQ(second->Writes().size(), 1u);
  second.reset();
  EXPECT_EQ(FreetypeFont::LibraryReferenceCount(), 0);
  EXPECT_FALSE(FreetypeFont::IsLibraryLoaded());
  // A font made without a face takes no reference.
  { FakeFreetypeFont unused("unused"); }
  auto again = MakeFont("DejaVuSans", 24);
  EXPECT_EQ(log.Count("FreeType: Init Success"), 2);
}

TEST_F(FreetypeFontFileTest, GlyphsAreRenderedOnceIntoTheirCells) {
  auto font = MakeFont("DejaVuSans", 24);
  ASSERT_TRUE(font->HasTexture());
  EXPECT_EQ(font->creates, 1);
  EXPECT_EQ(font->GetFreeCellCount(), CellCount(*font));
  const Font::GlyphData* h = font->FindGlyph('H');
  const Font::GlyphData* i = font->FindGlyph('i');
  ASSERT_NE(h, nullptr);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(h->pending, 1);
  EXPECT_NE(h->cellX * 10000 + h->cellY, i->cellX * 10000 + i->cellY);
  EXPECT_EQ(font->FindGlyph('H'), h);
  font->LoadGlyphs();
  EXPECT_EQ(font->locks, 1);
  EXPECT_EQ(font->unlocks, 1);
  ASSERT_EQ(font->Writes().size(), 2u);
  EXPECT_EQ(h->pending, 0);
  EXPECT_EQ(h->cellWidth, font->GetCellSize());
  EXPECT_FLOAT_EQ(h->u, static_cast<float>(h->cellX) / font->GetTextureWidth());
  EXPECT_FLOAT_EQ(h->v, static_cast<float>(h->cellY) / font->GetTextureHeight());
  // The image is padded by 2 pixels each side; the quad reaches from the cell's corner to the
  // image's right edge and bottom.
  const FakeFreetypeFont::Write& write = font->Writes()[0].code == 'H' ? font->Writes()[0]
                                                                       : font->Writes()[1];
  EXPECT_EQ(h->width, write.left + write.width);
  EXPECT_EQ(h->height, write.height + font->GetBaselineOffset() - write.top);
  EXPECT_GT(write.width, 4);
  EXPECT_LE(h->height, h->cellHeight);

  // Text holds 16-bit codes: a code beyond them has no glyph rather than another's.
  EXPECT_EQ(font->FindGlyph(0x10048), nullptr);

  // Known glyphs are not rendered again.
  font->FindGlyph('H');
  font->LoadGlyphs();
  EXPECT_EQ(font->locks, 1);
  EXPECT_EQ(font->Writes().size(), 2u);
}

TEST_F(FreetypeFontFileTest, GlyphImagesBecomeWhiteA4R4G4B4TexelsWithCoverageAsAlpha) {
  for (bool outline : {false, true}) {
    auto font = std::make_unique<FakeFreetypeFont>("test");
    font->SetOutline(outline);
    font->Recreate("DejaVuSans", 0, 24, 0, 0, false);
    const Font::GlyphData* glyph = font->FindGlyph('H');
    ASSERT_NE(glyph, nullptr);
    font->LoadGlyphs();
    ASSERT_EQ(font->Writes().size(), 1u);
    const FakeFreetypeFont::Write& write = font->Writes()[0];
    int solid = 0, clear = 0, rim = 0;
    for (int row = 0; row < write.height; ++row) {
      for (int column = 0; column < write.width; ++column) {
        const uint16_t word = write.words[static_cast<size_t>(row) * write.width + column];
        const int coverage = word >> 8;
        const int colour = word & 0xFF;
        const uint16_t texel = font->Texel(glyph->cellX + write.left + column,
                                           glyph->cellY + font->GetBaselineOffset() + row - write.top);
        EXPECT_EQ(texel >> 12, coverage >> 4);
        if (!outline) {
          EXPECT_EQ(colour, 0xFF);
          EXPECT_EQ(texel & 0x0FFF, 0x0FFF);
        }
        if (coverage == 255 && colour == 255) {
          EXPECT_EQ(texel, 0xFFFF);
          ++solid;
        }
        if (coverage == 0) {
          EXPECT_EQ(texel, outline ? 0x0000 : 0x0FFF);
          ++clear;
        }
        if (coverage > 0 && colour == 0) {
          EXPECT_EQ(texel & 0x0FFF, 0);
          ++rim;
        }
      }
    }
    // Only the outline adds dark pixels around the glyph.
    EXPECT_GT(solid, 20) << outline;
    EXPECT_GT(clear, 0) << outline;
    EXPECT_EQ(rim > 0, outline);
  }
}

TEST_F(FreetypeFontFileTest, LeastRecentlyUsedCellsAreGivenUpFirst) {
  auto font = MakeFont("DejaVuSans", 150);
  const int cells = CellCount(*font);
  ASSERT_GT(cells, 4);
  ASSERT_LT(cells, 100);
  const uint16_t first = 0x100;
  for (int i = 0; i < cells; ++i) font->FindGlyph(first + i);
  EXPECT_EQ(font->GetFreeCellCount(), 0);
  scope_.NextFrame();
  // The even codes are used again; the odd ones were last used a frame earlier.
  for (int i = 0; i < cells; i += 2) font->FindGlyph(first + i);
  scope_.NextFrame();
  const uint16_t fresh = 0x400;
  const int odd = cells / 2;
  for (int i = 0; i < odd; ++i) ASSERT_NE(font->FindGlyph(fresh + i), nullptr);
  for (int i = 0; i < cells; ++i) {
    EXPECT_EQ(font->Record(first + i) != nullptr, i % 2 == 0) << i;
  }
  EXPECT_EQ(font->GetGlyphCount(), cells);
}

TEST_F(FreetypeFontFileTest, CellsUsedInTheSameStepGoInLookupOrder) {
  auto font = MakeFont("DejaVuSans", 150);
  const int cells = CellCount(*font);
  ASSERT_GT(cells, 4);
  const uint16_t first = 0x100;
  // Looked up from the highest code down, all in one step.
  for (int i = cells - 1; i >= 0; --i) font->FindGlyph(first + i);
  scope_.NextFrame();
  const Font::GlyphData* newcomer = font->FindGlyph(0x400);
  ASSERT_NE(newcomer, nullptr);
  EXPECT_EQ(font->Record(first + cells - 1), nullptr);
  EXPECT_EQ(font->Record(0x400), newcomer);
  font->FindGlyph(0x401);
  EXPECT_EQ(font->Record(first + cells - 2), nullptr);
  EXPECT_NE(font->Record(first), nullptr);
}

TEST_F(FreetypeFontFileTest, OverloadIsReportedOncePerTimeStep) {
  auto font = MakeFont("DejaVuSans", 150);
  const int cells = CellCount(*font);
  ASSERT_GT(cells, 4);
  LogCapture log;
  const char* const overload = "FreeTypeFont glyph texture overloaded!";
  uint16_t code = 0x100;
  std::vector<const Font::GlyphData*> laidOut;
  for (int i = 0; i < cells + 3; ++i) laidOut.push_back(font->FindGlyph(code++));
  EXPECT_EQ(log.Count(overload), 1);
  EXPECT_TRUE(log.Contains(MSG_ERROR, overload));
  // The earliest glyphs of the text gave their cells to the last ones.
  EXPECT_EQ(font->Record(0x100), nullptr);
  EXPECT_EQ(laidOut[0], laidOut[cells]);
  EXPECT_EQ(laidOut[0]->code, 0x100 + cells);
  for (int i = 0; i < cells; ++i) font->FindGlyph(code++);
  EXPECT_EQ(log.Count(overload), 1);

  scope_.NextFrame();
  // A whole texture of new glyphs takes only cells of the last step...
  for (int i = 0; i < cells; ++i) font->FindGlyph(code++);
  EXPECT_EQ(log.Count(overload), 1);
  // ...one more needs a cell used in this step.
  font->FindGlyph(code++);
  font->FindGlyph(code++);
  EXPECT_EQ(log.Count(overload), 2);
}

TEST_F(FreetypeFontFileTest, GlyphsStayPendingUntilTheTextureCanBeLocked) {
  auto font = MakeFont("DejaVuSans", 24);
  font->failLock = true;
  const Font::GlyphData* a = font->FindGlyph('a');
  font->LoadGlyphs();
  EXPECT_TRUE(font->Writes().empty());
  EXPECT_EQ(a->pending, 1);
  font->failLock = false;
  font->LoadGlyphs();
  EXPECT_EQ(font->Writes().size(), 1u);
  EXPECT_EQ(a->pending, 0);
}

TEST_F(FreetypeFontFileTest, RebuildKeepsTheTextureSizeAndEmptiesTheGlyphSet) {
  auto font = MakeFont("DejaVuSans", 24);
  const int width = font->GetTextureWidth();
  const int height = font->GetTextureHeight();
  const int cells = font->GetFreeCellCount();
  for (char c : std::string("Rebuild")) font->FindGlyph(static_cast<uint8_t>(c));
  font->LoadGlyphs();
  EXPECT_GT(font->GetGlyphCount(), 0);

  font->ReleaseTextures();
  EXPECT_FALSE(font->HasTexture());
  EXPECT_TRUE(font->HasFace());
  ASSERT_TRUE(font->Rebuild());
  EXPECT_TRUE(font->HasTexture());
  EXPECT_EQ(font->GetTextureWidth(), width);
  EXPECT_EQ(font->GetTextureHeight(), height);
  EXPECT_EQ(font->GetGlyphCount(), 0);
  EXPECT_EQ(font->GetFreeCellCount(), cells);
  EXPECT_EQ(font->GetFace(), "DejaVuSans");
  EXPECT_EQ(font->GetPixelHeight(), 24);

  // Release keeps the records but frees the cells, the texture and the face.
  font->FindGlyph('R');
  font->Release();
  EXPECT_FALSE(font->HasFace());
  EXPECT_FALSE(font->HasTexture());
  EXPECT_EQ(font->GetFreeCellCount(), 0);
  EXPECT_EQ(font->GetGlyphCount(), 1);
}

TEST_F(FreetypeFontFileTest, EastAsianCharacterSetsFallBackToTheFacesUnicodeMap) {
  // A Cyrillic letter only a Unicode map reaches, as the face's default map renders it.
  const auto render = [](int charSet) {
    FakeFreetypeFont font("test");
    EXPECT_TRUE(font.Recreate("DejaVuSans", 0, 24, 0, charSet, false));
    font.FindGlyph(0x416);
    font.LoadGlyphs();
    EXPECT_EQ(font.Writes().size(), 1u);
    return font.Writes().empty() ? std::vector<uint16_t>() : font.Writes()[0].words;
  };
  const std::vector<uint16_t> expected = render(0);
  ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [](uint16_t w) { return w >> 8 == 255; }));
  for (int charSet : {128, 129, 134, 136}) {
    LogCapture log;
    EXPECT_EQ(render(charSet), expected) << charSet;
    EXPECT_FALSE(log.Contains("setting charmap")) << charSet;
  }
}

TEST_F(FreetypeFontFileTest, AWordSpaceIsAsWideAsTheFacesAdvanceForIt) {
  const ScreenGlobals saved = g_screen;
  UpdateScreenGlobals(1000, 500);
  for (int pixelHeight : {24, 64}) {
    auto font = MakeFont("DejaVuSans", pixelHeight);
    const auto measure = [&](const std::wstring& text) {
      Vec2 position(0.0f, 0.0f);
      Vec2 size(0.0f, 0.0f);
      font->MeasureTextW(text, Vec2(1.0f, 1.0f), &position, &size, 0, nullptr);
      return size.x * 1000.0f;
    };
    const double advance = FaceAdvance(dir_.File("fonts/DejaVuSans.ttf"), pixelHeight, ' ');
    ASSERT_GT(advance, 4.0) << pixelHeight;
    // The hard space measures as a space, also in a text laid out before any space was.
    const float hardSpaced = measure(L"a\u00B7b");
    const float joined = measure(L"ab");
    EXPECT_NEAR(hardSpaced - joined, advance, 1.0) << pixelHeight;
    EXPECT_NEAR(measure(L"a b") - joined, advance, 1.0) << pixelHeight;
  }
  g_screen = saved;
}

TEST_F(FreetypeFontFileTest, AnAlternativeSystemFontJoinsAsAnExtraFace) {
  dir_.Write("system/msfonts/Verdana.ttf", DejaVuFontBytes("DejaVuSans-Bold.ttf"));
  FreetypeFont::SetSystemFontFolders({dir_.File("system")});
  LogCapture log;
  auto font = MakeFont("DejaVuSans", 24);
  EXPECT_EQ(font->GetExtraFaceCount(), 1);
  EXPECT_TRUE(log.Contains(MSG_INIT, "Loading alt font " + dir_.File("system/msfonts/Verdana.ttf")));
  ASSERT_NE(font->FindGlyph('A'), nullptr);
  font->LoadGlyphs();
  EXPECT_EQ(font->Writes().size(), 1u);
}

}  // namespace
