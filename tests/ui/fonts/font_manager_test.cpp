/*
 * Checks how fonts are registered by name and how queued texts reach the screen. Fonts come from a
 * fake FreeType font that the recording renderer hands out, so a draw can be traced to its font by
 * texture name. A print is formatted and given its colour when queued, but a missing font is
 * replaced by the default only in RenderPrints, which empties the queue if it finds a font. The
 * tests therefore queue, render, and then look at draws and queue together. Positions are
 * fractions of a 1000 × 500 screen.
 */
#include "ui/fonts/font_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/screen.h"
#include "tests/support/fake_freetype_font.h"
#include "tests/support/font_fixtures.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/fonts/bitmap_font.h"

namespace {

constexpr int kScreenWidth = 1000;
constexpr int kScreenHeight = 500;

// The pixel box of every vertex drawn.
struct Box {
  // Starts inverted so that the first vertex sets all four sides. With nothing drawn it stays
  // inverted, and its width is negative.
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
};
Box BoxOf(const std::vector<RecordingGraphics::Draw>& draws) {
  Box box;
  for (const RecordingGraphics::Draw& draw : draws) {
    for (const ScreenVertex& vertex : draw.vertices) {
      // Vertices lie half a pixel up and left of the pixels they cover; adding 0.5 gives back the
      // pixel edges.
      box.left = std::min(box.left, vertex.x + 0.5f);
      box.top = std::min(box.top, vertex.y + 0.5f);
      box.right = std::max(box.right, vertex.x + 0.5f);
      box.bottom = std::max(box.bottom, vertex.y + 0.5f);
    }
  }
  return box;
}

// A game folder with fonts/DejaVuSans.ttf as the working folder, a recording renderer that
// makes fake FreeType fonts, and a font manager of the test's own.
class FontManagerTest : public ::testing::Test {
 protected:
  // Relies on dir_ being declared before working_. The font manager is declared last and so is
  // destroyed first, while the renderer and the FreeType scope still exist.
  FontManagerTest() : working_(dir_.Path()), graphics_(kScreenWidth, kScreenHeight) {
    graphics_.SetFreetypeFontMaker(&FakeFreetypeFont::Make);
  }

  void SetUp() override {
    // These settings are shared by the whole process; an offset left over from another test would
    // shift the boxes measured here.
    g_screen.drawOffsetX = 0;
    g_screen.drawOffsetY = 0;
    g_screen.renderingToCache = false;
    const std::string sans = DejaVuFontBytes("DejaVuSans.ttf");
    ASSERT_FALSE(sans.empty()) << "fonts-dejavu-core is not installed";
    dir_.Write("fonts/DejaVuSans.ttf", sans);
  }

  Font* MakeFont(const std::string& name, int pixelHeight = 20) {
    return fonts_.CreateFont(name, "DejaVuSans", 0, pixelHeight, false, 400, 0);
  }

  TempDir dir_;
  ScopedWorkingFolder working_;
  FreetypeFontScope scope_;
  RecordingGraphics graphics_;
  FontManager fonts_;
};

TEST_F(FontManagerTest, InitInstallsTheFontFilesAndCreatesTheDefaultFont) {
  dir_.Write("fonts/Extra.otf", "not really a font");
  // Writing a file beneath it makes broken.ttf a folder, which cannot be installed, whereas the
  // text in Extra.otf counts as installed: the contents are not checked at this point.
  dir_.Write("fonts/broken.ttf/inside", "");
  LogCapture log;
  ASSERT_TRUE(fonts_.Init("DejaVuSans", 12, 24));
  std::vector<std::string> installs;
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.text.find("font resource") != std::string::npos) installs.push_back(line.text);
  }
  ASSERT_EQ(installs.size(), 3u);
  EXPECT_NE(installs[0].find("Successfully addded font resource: fonts/DejaVuSans.ttf !!"),
            std::string::npos);
  EXPECT_NE(installs[1].find("Failed to add font resource: fonts/broken.ttf !!"), std::string::npos);
  EXPECT_NE(installs[2].find("Successfully addded font resource: fonts/Extra.otf !!"),
            std::string::npos);
  EXPECT_TRUE(log.Contains(MSG_COMMENT, "Successfully addded font resource: fonts/Extra.otf !!"));
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Failed to add font resource: fonts/broken.ttf !!"));

  Font* font = fonts_.GetDefaultFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(fonts_.GetFont("default"), font);
  EXPECT_EQ(font->GetName(), "Default");
  EXPECT_EQ(font->GetWeight(), 500);
  EXPECT_EQ(font->GetWidth(), 12);
  EXPECT_EQ(font->GetPixelHeight(), 24);
  EXPECT_TRUE(static_cast<FreetypeFont*>(font)->HasFace());
}

TEST_F(FontManagerTest, InitWithoutAFaceLeavesNoDefaultFont) {
  // An empty face is no failure: Init returns true and registers nothing.
  ASSERT_TRUE(fonts_.Init("", 12, 24));
  EXPECT_EQ(fonts_.GetDefaultFont(), nullptr);
  EXPECT_TRUE(fonts_.IsEmpty());
}

TEST_F(FontManagerTest, AnExistingNameGivesTheExistingFontWhateverTheArguments) {
  Font* title = MakeFont("Title", 20);
  ASSERT_NE(title, nullptr);
  // The name is compared without regard to case and decides alone; neither another face and size
  // nor another kind of font alters or replaces what is registered.
  EXPECT_EQ(fonts_.CreateFont("TITLE", "nosuchface", 5, 40, true, 700, 128), title);
  EXPECT_EQ(fonts_.CreateBitmapFont("title", "fonts/other.lua"), title);
  EXPECT_EQ(fonts_.GetFont("tItLe"), title);
  EXPECT_EQ(title->GetPixelHeight(), 20);
  EXPECT_EQ(title->GetFace(), "DejaVuSans");
  EXPECT_EQ(fonts_.Count(), 1u);

  EXPECT_EQ(fonts_.CreateFont("", "DejaVuSans", 0, 20, false, 400, 0), nullptr);
  EXPECT_EQ(fonts_.CreateFont("Empty", "", 0, 20, false, 400, 0), nullptr);
  EXPECT_EQ(fonts_.GetFont("Empty"), nullptr);
}

TEST_F(FontManagerTest, BitmapFontsAreRegisteredEvenWhenTheirFileFails) {
  LogCapture log;
  Font* font = fonts_.CreateBitmapFont("Pixel", "fonts/missing.lua");
  ASSERT_NE(dynamic_cast<BitmapFont*>(font), nullptr);
  // The font takes its name although its description could not be loaded, so a later creation
  // under that name would get this one back.
  EXPECT_EQ(fonts_.GetFont("PIXEL"), font);
  EXPECT_TRUE(log.Contains("fonts/missing.lua"));
}

TEST_F(FontManagerTest, AMissingFaceGivesARegisteredFontThatDrawsNothing) {
  LogCapture log;
  Font* ghost = fonts_.CreateFont("Ghost", "nosuchface", 0, 20, false, 400, 0);
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(fonts_.GetFont("ghost"), ghost);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Failed to initialize font nosuchface"));
  graphics_.Clear();
  ghost->DrawText("Hello", Vec2(0.1f, 0.1f), Vec2(1.0f, 1.0f), 0, 0xFFFFFFFFu);
  // As the default font the ghost takes the print from the queue too: the text is used up though
  // no quad comes out.
  fonts_.SetDefaultFont(ghost);
  fonts_.Print(Vec2(0.1f, 0.1f), "Hello");
  fonts_.RenderPrints();
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_TRUE(fonts_.GetPrints().empty());
}

TEST_F(FontManagerTest, NoRendererFontMakesNoFont) {
  graphics_.SetFreetypeFontMaker(nullptr);
  EXPECT_EQ(MakeFont("Sans"), nullptr);
  EXPECT_TRUE(fonts_.IsEmpty());
}

TEST_F(FontManagerTest, PrintsAreFormattedCutAndCarryThePrintColour) {
  fonts_.Print(Vec2(0.1f, 0.2f), "%d-%s", 7, "up");
  // Longer than the print limit; the text is cut to kMaxPrintLength instead of being refused.
  fonts_.Print(Vec2(0.0f, 0.0f), "%s", std::string(5000, 'x').c_str());
  // The colour is taken when a text is queued, so this leaves the two texts above at 0.
  fonts_.SetPrintColour(0xFF00FF00u);
  fonts_.PrintWithFont(nullptr, Vec2(0.0f, 0.0f), "green");
  const std::vector<FontManager::PrintEntry>& prints = fonts_.GetPrints();
  ASSERT_EQ(prints.size(), 3u);
  EXPECT_EQ(prints[0].text, "7-up");
  EXPECT_EQ(prints[0].colour, 0u);  // invisible until the first RenderPrints
  EXPECT_FLOAT_EQ(prints[0].position.x, 0.1f);
  EXPECT_FLOAT_EQ(prints[0].position.y, 0.2f);
  EXPECT_EQ(prints[1].text.size(), FontManager::kMaxPrintLength);
  EXPECT_EQ(prints[2].colour, 0xFF00FF00u);
}

TEST_F(FontManagerTest, RenderPrintsDrawsEachTextInItsFontAndEmptiesTheQueue) {
  ASSERT_TRUE(fonts_.Init("DejaVuSans", 0, 16));
  Font* big = MakeFont("Big", 32);
  fonts_.SetPrintColour(0xFF112233u);
  fonts_.Print(Vec2(0.1f, 0.1f), "Hi");
  fonts_.PrintWithFont(big, Vec2(0.5f, 0.6f), "Yo");
  graphics_.Clear();
  fonts_.RenderPrints();
  const std::vector<RecordingGraphics::Draw>& draws = graphics_.Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].texture, "glyphs:Default");
  EXPECT_EQ(draws[1].texture, "glyphs:Big");
  EXPECT_EQ(draws[0].vertices.size(), 12u);
  EXPECT_EQ(draws[0].vertices[0].colour, 0xFF112233u);
  // 0.1 × 1000 = 100 and, below, 0.6 × 500 = 300. The left edge gets more room because a glyph may
  // start a little to the right of the pen.
  EXPECT_NEAR(BoxOf({draws[0]}).left, 100.0f, 3.0f);
  EXPECT_NEAR(BoxOf({draws[1]}).top, 300.0f, 1.0f);
  EXPECT_TRUE(fonts_.GetPrints().empty());
  // The print colour lasts for one render: afterwards it is opaque white again.
  EXPECT_EQ(fonts_.GetPrintColour(), FontManager::kOpaqueWhite);
  fonts_.Print(Vec2(0.1f, 0.1f), "next");
  EXPECT_EQ(fonts_.GetPrints()[0].colour, FontManager::kOpaqueWhite);
}

TEST_F(FontManagerTest, WithoutADefaultFontPrintsFallBackToSmallFontThenToAnyFont) {
  LogCapture log;
  fonts_.SetPrintColour(FontManager::kOpaqueWhite);
  fonts_.Print(Vec2(0.1f, 0.1f), "kept");
  fonts_.RenderPrints();
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Invalid default font!"));
  EXPECT_TRUE(log.Contains(MSG_WARNING, "No valid fonts!!"));
  // Without any font the text stays queued, and the next render that finds one draws it.
  EXPECT_EQ(fonts_.GetPrints().size(), 1u);
  EXPECT_TRUE(graphics_.Draws().empty());

  Font* other = MakeFont("Other");
  Font* small = MakeFont("SmallFont");
  log.Clear();
  // SmallFont wins by its name although Other was created first, and it stays on as the default
  // font.
  fonts_.RenderPrints();
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Invalid default font!"));
  EXPECT_FALSE(log.Contains("No valid fonts!!"));
  EXPECT_EQ(fonts_.GetDefaultFont(), small);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "glyphs:SmallFont");

  // Removing the default font leaves none; the next render takes the one font left.
  fonts_.RemoveFont("smallfont");
  EXPECT_EQ(fonts_.GetDefaultFont(), nullptr);
  EXPECT_EQ(fonts_.GetFont("SmallFont"), nullptr);
  fonts_.Print(Vec2(0.1f, 0.1f), "again");
  fonts_.RenderPrints();
  EXPECT_EQ(fonts_.GetDefaultFont(), other);
}

TEST_F(FontManagerTest, RemovingAFontSendsItsQueuedTextsToTheDefaultFont) {
  ASSERT_TRUE(fonts_.Init("DejaVuSans", 0, 16));
  Font* gone = MakeFont("Gone");
  fonts_.SetPrintColour(FontManager::kOpaqueWhite);
  fonts_.PrintWithFont(gone, Vec2(0.1f, 0.1f), "orphan");
  fonts_.RemoveFont("GONE");
  fonts_.RemoveFont("never there");
  ASSERT_EQ(fonts_.GetPrints().size(), 1u);
  // RemoveFont has to clear the pointer in queued entries, or RenderPrints would draw with a
  // deleted font. A null font stands for the default at render time.
  EXPECT_EQ(fonts_.GetPrints()[0].font, nullptr);
  graphics_.Clear();
  fonts_.RenderPrints();
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "glyphs:Default");
}

TEST_F(FontManagerTest, CentredPrintsAreCentredOnThePoint) {
  ASSERT_TRUE(fonts_.Init("DejaVuSans", 0, 16));
  Font* big = MakeFont("Big", 40);
  fonts_.SetPrintColour(FontManager::kOpaqueWhite);
  struct Case {
    Font* font;
    bool withFont;
    Vec2 point;
  };
  const Case cases[] = {
      {nullptr, false, Vec2(0.5f, 0.5f)},
      {big, true, Vec2(0.3f, 0.7f)},
      {nullptr, true, Vec2(0.6f, 0.2f)},  // no font given: measured in the default font
  };
  for (const Case& c : cases) {
    // The text is measured as it is queued, in the font given or else in the default one. For the
    // second case the centre must come to (300, 350).
    if (c.withFont) {
      fonts_.PrintCenteredWithFont(c.font, c.point, "Centred text");
    } else {
      fonts_.PrintCentered(c.point, "Centred text");
    }
    graphics_.Clear();
    fonts_.RenderPrints();
    const Box box = BoxOf(graphics_.Draws());
    EXPECT_NEAR((box.left + box.right) / 2.0f, c.point.x * kScreenWidth, 1.5f);
    EXPECT_NEAR((box.top + box.bottom) / 2.0f, c.point.y * kScreenHeight, 1.5f);
    EXPECT_GT(box.right - box.left, 50.0f);
  }
}

TEST_F(FontManagerTest, CentredPrintsWithoutAnyFontKeepTheirPosition) {
  // With no font to measure in, no shift is applied and the given point is kept as the text's
  // position.
  fonts_.PrintCentered(Vec2(0.5f, 0.5f), "nowhere");
  ASSERT_EQ(fonts_.GetPrints().size(), 1u);
  EXPECT_FLOAT_EQ(fonts_.GetPrints()[0].position.x, 0.5f);
  EXPECT_FLOAT_EQ(fonts_.GetPrints()[0].position.y, 0.5f);
}

TEST_F(FontManagerTest, ShutdownReleasesAndDeletesEveryFont) {
  ASSERT_TRUE(fonts_.Init("DejaVuSans", 0, 16));
  MakeFont("Other");
  fonts_.Print(Vec2(0.1f, 0.1f), "dropped");
  // One reference for each of the two fonts; the count is shared by the FreeType fonts, so 0
  // afterwards shows that Shutdown released both.
  EXPECT_EQ(FreetypeFont::LibraryReferenceCount(), 2);
  EXPECT_TRUE(fonts_.Shutdown());
  EXPECT_TRUE(fonts_.IsEmpty());
  EXPECT_EQ(fonts_.GetDefaultFont(), nullptr);
  EXPECT_TRUE(fonts_.GetPrints().empty());
  EXPECT_EQ(FreetypeFont::LibraryReferenceCount(), 0);
}

}  // namespace
