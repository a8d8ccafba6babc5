#include "ui/sprite_set.h"

#include <climits>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.h"
#include "graphics/image.h"
#include "graphics/texture_loading.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/run_state.h"
#include "ui/ui_manager.h"

namespace {

using ui::SpriteDesc;
using ui::SpriteInstance;
using ui::SpriteSet;

// Member order matters: the working folder is built from the temporary folder's path, so it has to
// be declared after it, and it is destroyed before it. Relative names such as "sprites.lua" then
// resolve to the files a test writes.
class SpriteSetTest : public ::testing::Test {
 protected:
  // The registry outlives each test, so names and remembered files left by one would turn up as
  // duplicates in the next.
  void SetUp() override { ui::ResetUIState(); }
  void TearDown() override { ui::ResetUIState(); }

  SpriteSet& set_ = SpriteSet::Instance();
  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  RecordingGraphics graphics_;
  LogCapture log_;
};

// Counts the lines logged at exactly this level, not at it and above; each comparison adds 0 or 1.
int LinesAt(const LogCapture& log, int level) {
  int count = 0;
  for (const LogCapture::Line& line : log.Lines()) count += line.level == level;
  return count;
}

// ---------------------------------------------------------------------------------------------
// Lua sprite-set files

TEST_F(SpriteSetTest, LuaEntriesReadEveryKeyWithItsDefault) {
  graphics_.AddImage("ui/plain.png", 200, 100);
  graphics_.AddImage("ui/strip.png", 256, 64);
  // The bare string at the end stands for a malformed entry: it must be passed over without adding
  // a sprite or spoiling the two before it.
  dir_.Write("ui_img/sprites.lua",
             "Sprites = {\n"
             "  { Name = 'Plain', ImageFile = 'ui/plain.png', SpriteC = 1 },\n"
             "  { Name = 'Strip', ImageFile = 'ui/strip.png', SpriteC = 4, FrameTime = 8,\n"
             "    FlipU = true, FlipV = true, Force = true, ClipX = 16, ClipY = 8 },\n"
             "  'not a table',\n"
             "}\n");
  set_.LoadFile("ui_img/sprites.lua", true);
  ASSERT_EQ(set_.Count(), 2u);

  // Lookup ignores case, while the entry keeps the spelling it was given.
  const SpriteInstance* plain = set_.Has("PLAIN");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetName(), "Plain");
  EXPECT_EQ(plain->GetImageFile(), "ui/plain.png");
  EXPECT_EQ(plain->GetFrameCount(), 1);
  // Without FrameTime the rate is 10. The key holds frames per second: Strip's 8 is read back as a
  // rate of 8.
  EXPECT_EQ(plain->GetFrameRate(), 10);
  EXPECT_EQ(plain->GetClipX(), 0);
  // With both clips left at zero the entry is flagged as uncropped. Strip has clips, so the exact
  // flag comparison below also proves that this flag is absent there.
  EXPECT_EQ(plain->GetFlags(), SpriteInstance::kNoCropping);
  EXPECT_EQ(plain->GetSetIndex(), 0);
  EXPECT_EQ(plain->GetUseCount(), 0);
  EXPECT_EQ(plain->GetUV1(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(plain->GetUV2(), Vec2(1.0f, 1.0f));
  // The inset is half a texel in texture coordinates: 0.5 / 200 = 0.0025 across and 0.5 / 100 =
  // 0.005 down.
  EXPECT_EQ(plain->GetInset(), Vec2(0.5f / 200.0f, 0.5f / 100.0f));
  ASSERT_NE(plain->GetImage(), nullptr);

  const SpriteInstance* strip = set_.Has("strip");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->GetFrameCount(), 4);
  EXPECT_EQ(strip->GetFrameRate(), 8);
  EXPECT_EQ(strip->GetFlags(),
            SpriteInstance::kFlipU | SpriteInstance::kFlipV | SpriteInstance::kForce);
  // A strip is flipped frame by frame, so its rectangle is stored unflipped, cropped.
  EXPECT_EQ(strip->GetUV1(), Vec2(0.0f, 0.0f));
  // Clipping takes pixels off the right and bottom: 256 − 16 = 240 and 64 − 8 = 56, giving 0.9375
  // and 0.875.
  EXPECT_EQ(strip->GetUV2(), Vec2(240.0f / 256.0f, 56.0f / 64.0f));
  EXPECT_EQ(log_.Count("Missing Sprite"), 0);
}

// A single frame has its flip baked into the stored rectangle by swapping the U ends, so (0,
// 0)–(1, 1) becomes (1, 0)–(0, 1). Strips differ: their flip is applied when a frame's rectangle
// is asked for.
TEST_F(SpriteSetTest, SingleFramesAreFlippedWhenLoaded) {
  graphics_.AddImage("ui/a.png", 64, 64);
  SpriteDesc desc = MakeSpriteDesc("A", "ui/a.png");
  desc.flipU = true;
  const SpriteInstance* entry = set_.AddSprite(desc);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetUV1(), Vec2(1.0f, 0.0f));
  EXPECT_EQ(entry->GetUV2(), Vec2(0.0f, 1.0f));
}

// The sign of SpriteC gives the direction and its magnitude the number of frames, so −4 means four
// frames stacked downwards. A zero count, a missing image file or a missing name each drop the
// entry.
TEST_F(SpriteSetTest, NegativeCountStacksFramesAndZeroAddsNothing) {
  graphics_.AddImage("ui/column.png", 64, 256);
  graphics_.AddImage("ui/none.png", 64, 64);
  dir_.Write("sprites.lua",
             "Sprites = {\n"
             "  { Name = 'Column', ImageFile = 'ui/column.png', SpriteC = -4 },\n"
             "  { Name = 'None', ImageFile = 'ui/none.png', SpriteC = 0 },\n"
             "  { Name = 'Unnamed', SpriteC = 1 },\n"
             "  { ImageFile = 'ui/none.png', SpriteC = 1 },\n"
             "}\n");
  set_.LoadFile("sprites.lua", false);
  ASSERT_EQ(set_.Count(), 1u);
  // The zero-count entry is dropped before its image is requested, although that image exists.
  EXPECT_EQ(graphics_.LoadRequests(), std::vector<std::string>{"ui/column.png"});

  const SpriteInstance* column = set_.Has("Column");
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->GetFrameCount(), 4);
  EXPECT_TRUE(column->HasFlag(SpriteInstance::kVertical));
  Vec2 uv1, uv2;
  // Each of the four frames is a quarter of the height, so frame 1 runs from V 0.25 to 0.5 over
  // the full width.
  column->GetFrameUV(1, &uv1, &uv2);
  EXPECT_EQ(uv1, Vec2(0.0f, 0.25f));
  EXPECT_EQ(uv2, Vec2(1.0f, 0.5f));
  // One frame is 64 × 64 pixels of the 1366 × 768 screen.
  EXPECT_EQ(column->GetFrameSize(), Vec2(64.0f / 1366.0f, 64.0f / 768.0f));
}

TEST_F(SpriteSetTest, DuplicatesAreLoggedAtOnceAndMissingImagesAtTheEnd) {
  graphics_.AddImage("ui/button.png", 32, 32);
  graphics_.AddImage("ui/other.png", 32, 32);
  dir_.Write("sprites.lua",
             "Sprites = {\n"
             "  { Name = 'Gone', ImageFile = 'ui/gone.png', SpriteC = 1 },\n"
             "  { Name = 'Button', ImageFile = 'ui/button.png', SpriteC = 1 },\n"
             "  { Name = 'BUTTON', ImageFile = 'ui/other.png', SpriteC = 1 },\n"
             "}\n");
  set_.LoadFile("sprites.lua", true);
  EXPECT_EQ(set_.Count(), 1u);
  EXPECT_EQ(set_.Has("button")->GetImageFile(), "ui/button.png");
  // The duplicate's image is never requested.
  EXPECT_EQ(graphics_.LoadRequests(), (std::vector<std::string>{"ui/gone.png", "ui/button.png"}));

  // Kept in the order logged, because the test is about when each error appears as well as what it
  // says.
  std::vector<std::string> errors;
  for (const LogCapture::Line& line : log_.Lines()) {
    if (line.level == MSG_ERROR) errors.push_back(line.text);
  }
  // Gone comes first in the file yet its error comes second: missing images are held back until
  // the whole file has been read, whereas a duplicate is reported when it is met.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Duplicate sprite found BUTTON(ui/other.png). Already exists as "
                           "(ui/button.png"),
            std::string::npos);
  EXPECT_NE(errors[1].find("Missing Sprite Gone : ui/gone.png"), std::string::npos);

  log_.Clear();
  // Remembered file names are compared without case, so this counts as the same file. It is
  // skipped with a single comment-level line, and the request count below stays at two.
  set_.LoadFile("SPRITES.lua", true);
  EXPECT_EQ(log_.Count("Sprite set already loaded, ignoring: SPRITES.lua"), 1);
  EXPECT_EQ(LinesAt(log_, MSG_COMMENT), 1);
  EXPECT_EQ(graphics_.LoadRequests().size(), 2u);

  // Without remembering the file is read again: everything is a duplicate now.
  set_.LoadFile("sprites.lua", false);
  // Button and BUTTON both collide with the entry kept from the first load, which makes two since
  // the log was cleared. Gone was never added, so it is missing again and not a duplicate.
  EXPECT_EQ(log_.Count("Duplicate sprite found"), 2);
}

// A failed read must leave no trace, or the file could not be loaded once it exists. The second
// call really reads it, and the set index still starts at 0.
TEST_F(SpriteSetTest, UnreadableFileIsLoggedAndNotRemembered) {
  set_.LoadFile("missing.lua", true);
  EXPECT_EQ(log_.Count("Unable to load Sprite set missing.lua!"), 1);
  dir_.Write("missing.lua", "Sprites = { { Name = 'A', ImageFile = 'a.png', SpriteC = 1 } }\n");
  graphics_.AddImage("a.png", 4, 4);
  set_.LoadFile("missing.lua", true);
  EXPECT_NE(set_.Has("A"), nullptr);
  EXPECT_EQ(set_.Has("A")->GetSetIndex(), 0);
}

// Each remembered file takes the next index from 0. A file that isn't remembered doesn't advance
// it: three.lua gets 1, the same as two.lua before it.
TEST_F(SpriteSetTest, SetIndexCountsRememberedFiles) {
  graphics_.AddImage("a.png", 4, 4);
  dir_.Write("one.lua", "Sprites = { { Name = 'One', ImageFile = 'a.png', SpriteC = 1 } }\n");
  dir_.Write("two.lua", "Sprites = { { Name = 'Two', ImageFile = 'a.png', SpriteC = 1 } }\n");
  dir_.Write("three.lua", "Sprites = { { Name = 'Three', ImageFile = 'a.png', SpriteC = 1 } }\n");
  set_.LoadFile("one.lua", true);
  set_.LoadFile("two.lua", true);
  set_.LoadFile("three.lua", false);
  EXPECT_EQ(set_.Has("One")->GetSetIndex(), 0);
  EXPECT_EQ(set_.Has("Two")->GetSetIndex(), 1);
  EXPECT_EQ(set_.Has("Three")->GetSetIndex(), 1);
}

// One image size and clip pair with the result expected of it. The lines are level and text in the
// order logged; the last two fields are the clip the entry ends up with and the right edge of its
// rectangle.
struct CropCase {
  const char* what;
  int width, height, clipX, clipY;
  bool localised;
  std::vector<std::pair<int, std::string>> lines;
  int clipXAfter;
  float u2;
};

// A clip of more than half the side draws a warning but is still applied. On a square image one
// large clip alone is accepted silently; both must be large. A negative clip, or one that swallows
// the whole side, is reported and reset to 0, except for a localised image, which keeps its clip.
TEST_F(SpriteSetTest, CropChecks) {
  using Line = std::pair<int, std::string>;
  const Line wideX{
      MSG_WARNING,
      "Warning: ui/c.png ClipX more than half image width, could have cropped further!"};
  const Line tallY{
      MSG_WARNING,
      "Warning: ui/c.png ClipY more than half image height, could have cropped further!"};
  const Line negativeX{MSG_BADDATA, "Error: ui/c.png ClipX is negative!!"};
  const Line wholeX{MSG_ERROR, "Error: ui/c.png ClipX equal to or more than width!!"};
  const Line wholeY{MSG_ERROR, "Error: ui/c.png ClipY equal to or more than height!!"};
  // What a 300-pixel clip leaves of a 512-pixel width: 512 − 300 = 212, about 0.414. In the
  // localised case 600 exceeds the width, and the edge stops at 0 rather than going negative.
  const float u212 = 212.0f / 512.0f;
  // clang-format off
  const CropCase cases[] = {
      {"square, large X clip, small Y clip", 512, 512, 300, 100, false, {}, 300, u212},
      {"wide, large X clip", 512, 256, 300, 100, false, {wideX}, 300, u212},
      {"square, both clips large", 512, 512, 300, 300, false, {wideX, tallY}, 300, u212},
      {"tall, large Y clip", 256, 512, 0, 300, false, {tallY}, 0, 1.0f},
      {"negative", 512, 512, -4, 0, false, {negativeX}, 0, 1.0f},
      {"whole width", 512, 512, 512, 0, false, {wholeX}, 0, 1.0f},
      {"whole width, localised", 512, 512, 600, 0, true, {wholeX}, 600, 0.0f},
      {"whole height", 512, 512, 0, 700, false, {wholeY}, 0, 1.0f},
  };
  // clang-format on
  for (const CropCase& c : cases) {
    // Every case adds the same name, which would be refused as taken if the previous case's entry
    // were still there.
    ui::ResetUIState();
    ui::UIManager::Instance().SetLanguage("lang");
    // Only the path the case should use is registered, so looking in the wrong folder would make
    // AddSprite return null. The messages still quote the path from the description, "ui/c.png",
    // even for the localised case.
    graphics_.AddImage(c.localised ? "lang/c.png" : "ui/c.png", c.width, c.height);
    SpriteDesc desc = MakeSpriteDesc("C", "ui/c.png");
    desc.clipX = c.clipX;
    desc.clipY = c.clipY;
    desc.localised = c.localised;
    log_.Clear();
    const SpriteInstance* entry = set_.AddSprite(desc);
    ASSERT_NE(entry, nullptr) << c.what;
    // Asserted rather than expected, since the loop below indexes the log by the expected lines.
    // It also makes an unexpected extra message fail the case.
    ASSERT_EQ(log_.Lines().size(), c.lines.size()) << c.what;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(log_.Lines()[i].level, c.lines[i].first) << c.what;
      EXPECT_NE(log_.Lines()[i].text.find(c.lines[i].second), std::string::npos)
          << c.what << ": " << log_.Lines()[i].text;
    }
    EXPECT_EQ(entry->GetClipX(), c.clipXAfter) << c.what;
    EXPECT_FLOAT_EQ(entry->GetUV2().x, c.u2) << c.what;
  }
}

// For a localised sprite only the file name counts: folders are stripped at either kind of slash,
// the rest is lowercased and the language folder is put in front, so "ui\Sub/Button.PNG" becomes
// "German/button.png".
TEST_F(SpriteSetTest, LocalisedImagesComeFromTheLanguageFolder) {
  ui::UIManager::Instance().SetLanguage("German");
  graphics_.AddImage("German/button.png", 64, 32);
  SpriteDesc desc = MakeSpriteDesc("Button", "ui\\Sub/Button.PNG");
  desc.localised = true;
  SpriteInstance* entry = set_.AddSprite(desc);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(graphics_.LoadRequests(), std::vector<std::string>{"German/button.png"});

  // A language without the file marks the entry failed; releasing forgets that.
  ui::UIManager::Instance().SetLanguage("French");
  // Changing the language doesn't swap the image by itself here; the entry is released first so
  // that the next load looks in the new folder.
  set_.ReleaseLocalised(entry);
  EXPECT_EQ(entry->GetImage(), nullptr);
  entry->LoadTexture();
  EXPECT_TRUE(entry->HasFlag(SpriteInstance::kFailed));
  // The failed flag stops a second attempt, so the total stays at two requests, one German and one
  // French, instead of growing with every call.
  entry->LoadTexture();
  EXPECT_EQ(graphics_.LoadRequests().size(), 2u);
  graphics_.AddImage("French/button.png", 64, 32);
  set_.ReleaseLocalised(entry);
  entry->LoadTexture();
  EXPECT_EQ(graphics_.LoadRequests().back(), "French/button.png");
  EXPECT_NE(entry->GetImage(), nullptr);
}

// An entry that isn't localised looks the same in every language, so releasing it must leave its
// image alone.
TEST_F(SpriteSetTest, ReleaseLocalisedKeepsOtherEntries) {
  graphics_.AddImage("ui/a.png", 8, 8);
  SpriteInstance* entry = set_.AddSprite(MakeSpriteDesc("A", "ui/a.png"));
  set_.ReleaseLocalised(entry);
  EXPECT_NE(entry->GetImage(), nullptr);
}

// With on-demand loading, reading a file creates every entry but fetches only the forced images;
// the others wait for the first Find.
TEST_F(SpriteSetTest, OnDemandLoadingWaitsForFindButForcedEntriesLoadAtOnce) {
  // Local to the test body, so it is destroyed before TearDown runs. The registry is therefore
  // emptied explicitly at the end.
  FakeSurface forcedSurface(64, 64);
  graphics_.AddImage("ui/lazy.png", 32, 32);
  graphics_.AddImage("ui/forced.png", 64, 64, &forcedSurface);
  dir_.Write("sprites.lua",
             "Sprites = {\n"
             "  { Name = 'Lazy', ImageFile = 'ui/lazy.png', SpriteC = 1 },\n"
             "  { Name = 'Forced', ImageFile = 'ui/forced.png', SpriteC = 1, Force = true },\n"
             "}\n");
  int progress = 0;
  // The callback receives the registered pointer back as void*, which lets a lambda without
  // captures count its calls.
  ui::UIManager::Instance().SetPanelLoadCallback([](void* count) { ++*static_cast<int*>(count); },
                                                 &progress);
  set_.SetOnDemandLoading(true);
  set_.LoadFile("sprites.lua", false);
  EXPECT_EQ(graphics_.LoadRequests(), std::vector<std::string>{"ui/forced.png"});
  EXPECT_EQ(progress, 1);
  // A forced entry also tells its surface to keep its data.
  EXPECT_TRUE(forcedSurface.GetKeepData());

  // Has is a plain lookup and must not trigger loading, so the null image has to be checked before
  // Find is called; Find returns the same entry with its image loaded.
  SpriteInstance* lazy = set_.Has("Lazy");
  ASSERT_NE(lazy, nullptr);
  EXPECT_EQ(lazy->GetImage(), nullptr);
  EXPECT_EQ(set_.Find("lazy"), lazy);
  EXPECT_NE(lazy->GetImage(), nullptr);
  EXPECT_EQ(graphics_.LoadRequests().back(), "ui/lazy.png");
  EXPECT_EQ(set_.Find("nothing"), nullptr);

  // Loaded eagerly, every entry moves the loading screen on.
  ui::ResetUIState();
  progress = 0;
  // The callback is registered again after the reset. On-demand loading is off by now too, so both
  // entries load from the file and the count reaches 2.
  ui::UIManager::Instance().SetPanelLoadCallback([](void* count) { ++*static_cast<int*>(count); },
                                                 &progress);
  set_.LoadFile("sprites.lua", false);
  EXPECT_EQ(progress, 2);
  EXPECT_NE(set_.Has("Lazy")->GetImage(), nullptr);
  set_.Reset();  // before the surface goes
}

// While loading is suspended, an entry without an image is accepted and not treated as missing. It
// isn't marked failed either, which is why a plain LoadTexture succeeds once the switch is off.
TEST_F(SpriteSetTest, SuspendedLoadingKeepsEntriesWithoutImages) {
  graphics_.AddImage("ui/a.png", 8, 8);
  g_textureLoadingSuspended.dataCheck = true;
  SpriteInstance* entry = set_.AddSprite(MakeSpriteDesc("A", "ui/a.png"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetImage(), nullptr);
  EXPECT_TRUE(graphics_.LoadRequests().empty());
  g_textureLoadingSuspended.dataCheck = false;
  entry->LoadTexture();
  EXPECT_NE(entry->GetImage(), nullptr);
}

// Both refusals return null and leave the count as it was: a name that differs only in case is
// taken, and an image that can't be loaded adds no entry.
TEST_F(SpriteSetTest, AddSpriteRefusesTakenNamesAndMissingImages) {
  graphics_.AddImage("ui/a.png", 8, 8);
  ASSERT_NE(set_.AddSprite(MakeSpriteDesc("A", "ui/a.png")), nullptr);
  EXPECT_EQ(set_.AddSprite(MakeSpriteDesc("a", "ui/a.png")), nullptr);
  EXPECT_EQ(set_.AddSprite(MakeSpriteDesc("B", "ui/b.png")), nullptr);
  EXPECT_EQ(set_.Count(), 1u);
  // Names longer than 63 characters are cut.
  const std::string longName(80, 'n');
  const SpriteInstance* cut = set_.AddSprite(MakeSpriteDesc(longName, "ui/a.png"));
  ASSERT_NE(cut, nullptr);
  // 63 characters and a terminator fill the 64-byte name field of the binary record. The entry is
  // then found under the shortened name.
  EXPECT_EQ(cut->GetName(), longName.substr(0, 63));
  EXPECT_EQ(set_.Has(longName.substr(0, 63)), cut);
}

// Index order isn't promised to follow insertion, so the names are sorted before comparing. With
// five entries the valid indices are 0 to 4; either side of that gives null.
TEST_F(SpriteSetTest, GetByIndexWalksEveryEntryOnce) {
  graphics_.AddImage("ui/a.png", 8, 8);
  for (const char* name : {"A", "B", "C", "D", "E"})
    set_.AddSprite(MakeSpriteDesc(name, "ui/a.png"));
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(set_.GetByIndex(i), nullptr);
    names.push_back(set_.GetByIndex(i)->GetName());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(set_.GetByIndex(-1), nullptr);
  EXPECT_EQ(set_.GetByIndex(5), nullptr);
}

// Passing false unloads only entries that are neither in use nor forced; passing true takes the
// used ones as well. Forced entries stay loaded in both cases.
TEST_F(SpriteSetTest, ReleaseTexturesSparesUsedAndForcedEntries) {
  struct Entry {
    const char* name;
    bool force;
    bool used;
  };
  // Surfaces are collected in this order, so surfaces[0] is Free, [1] is Used and [2] is Forced.
  const Entry entries[] = {{"Free", false, false}, {"Used", false, true}, {"Forced", true, false}};
  std::vector<FakeSurface*> surfaces;
  for (const Entry& e : entries) {
    const std::string file = std::string("ui/") + e.name + ".fks";
    surfaces.push_back(graphics_.AddManagedImage(file));
    SpriteDesc desc = MakeSpriteDesc(e.name, file);
    desc.force = e.force;
    SpriteInstance* entry = set_.AddSprite(desc);
    ASSERT_NE(entry, nullptr);
    if (e.used) entry->AddUse();
  }
  set_.ReleaseTextures(false);
  EXPECT_EQ(surfaces[0]->unloads, 1);
  EXPECT_EQ(surfaces[1]->unloads, 0);
  EXPECT_EQ(surfaces[2]->unloads, 0);
  set_.ReleaseTextures(true);
  // Free is unloaded again because its image is still attached, so its count goes to 2 while Used
  // goes from 0 to 1.
  EXPECT_EQ(surfaces[0]->unloads, 2);
  EXPECT_EQ(surfaces[1]->unloads, 1);
  EXPECT_EQ(surfaces[2]->unloads, 0);
  // Unloading keeps the image; its texture loads again when next bound.
  EXPECT_NE(set_.Has("Free")->GetImage(), nullptr);
  set_.Reset();
}

// ---------------------------------------------------------------------------------------------
// Frames and animation

TEST_F(SpriteSetTest, HorizontalFramesWrapAndFlipPerFrame) {
  graphics_.AddImage("ui/strip.png", 256, 64);
  SpriteDesc desc = MakeSpriteDesc("Strip", "ui/strip.png", 4);
  desc.flipU = true;
  const SpriteInstance* strip = set_.AddSprite(desc);
  ASSERT_NE(strip, nullptr);
  struct FrameCase {
    int frame;
    float left, right;
  };
  // Four frames are 0.25 wide each. Frame 5 wraps to 5 − 4 = 1, and frame −1 wraps to the last
  // frame, 3, covering 0.75 to 1.
  for (const FrameCase& c : {FrameCase{0, 0.0f, 0.25f}, FrameCase{1, 0.25f, 0.5f},
                             FrameCase{5, 0.25f, 0.5f}, FrameCase{-1, 0.75f, 1.0f}}) {
    Vec2 uv1, uv2;
    strip->GetFrameUV(c.frame, &uv1, &uv2);
    EXPECT_EQ(uv1, Vec2(c.right, 0.0f)) << c.frame;  // flipped: U runs right to left
    EXPECT_EQ(uv2, Vec2(c.left, 1.0f)) << c.frame;
  }
  Vec2 uv1, uv2;
  // 0.25 × 10 = 2.5, rounded down to frame 2, which covers 0.5 to 0.75. Flipped, its second corner
  // holds the left edge, 0.5.
  strip->GetFrameUVAtTime(0.25f, &uv1, &uv2);  // frame 2 at 10 frames per second
  EXPECT_EQ(uv2.x, 0.5f);
  EXPECT_EQ(strip->GetFrameSize(), Vec2(64.0f / 1366.0f, 64.0f / 768.0f));
}

// (frame % n + n) % n overflowed for counts above 2³⁰; a frame far outside the count shows
// the same part of the image as its remainder.
TEST_F(SpriteSetTest, FramesOfAHugeFrameCountWrapWithoutOverflow) {
  graphics_.AddImage("ui/strip.png", 256, 64);
  // Just large enough that 2n = 2³¹ + 6 no longer fits an int, so adding n to a remainder close to
  // n would overflow.
  const int n = (1 << 30) + 3;
  const SpriteInstance* strip = set_.AddSprite(MakeSpriteDesc("Huge", "ui/strip.png", n));
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->GetFrameCount(), n);
  // Each frame is paired with its remainder in 0 to n − 1. INT_MAX needs one n taken off, leaving
  // 2³⁰ − 4. INT_MIN needs two added, −2³¹ + 2³¹ + 6 = 6, and that sum is done in 64 bits so the
  // test doesn't overflow itself.
  const std::pair<int, int> sameFrames[] = {
      {-1, n - 1}, {n + 2, 2}, {INT_MAX, INT_MAX - n}, {INT_MIN, static_cast<int>(INT_MIN + 2LL * n)}};
  for (const auto& [frame, remainder] : sameFrames) {
    EXPECT_EQ(strip->WrapFrame(frame), remainder) << frame;
    Vec2 far1, far2, near1, near2;
    strip->GetFrameUV(frame, &far1, &far2);
    strip->GetFrameUV(remainder, &near1, &near2);
    EXPECT_EQ(far1, near1) << frame;
    EXPECT_EQ(far2, near2) << frame;
  }
  Vec2 uv1, uv2;
  strip->GetFrameUV(-1, &uv1, &uv2);
  EXPECT_EQ(uv2.x, 1.0f);  // the last frame ends at the right edge
}

// Four frames at 10 per second last 0.4. Advance returns true while the animation is running and
// false on the step that completes a loop. 0.39 + 0.02 passes the end, so the time restarts at
// exactly 0 and the surplus 0.01 is dropped.
TEST_F(SpriteSetTest, LoopingAnimationWrapsAtItsDurationCountingOneLoop) {
  graphics_.AddImage("ui/strip.png", 256, 64);
  const SpriteInstance* strip = set_.AddSprite(MakeSpriteDesc("Strip", "ui/strip.png", 4));
  ASSERT_NE(strip, nullptr);
  EXPECT_FLOAT_EQ(strip->GetDuration(), 0.4f);
  int loops = 0;
  float time = 0.0f;
  EXPECT_TRUE(strip->Advance(&loops, &time, 0.39f, true));
  EXPECT_FLOAT_EQ(time, 0.39f);
  EXPECT_EQ(loops, 0);
  EXPECT_FALSE(strip->Advance(&loops, &time, 0.02f, true));
  EXPECT_EQ(time, 0.0f);
  EXPECT_EQ(loops, 1);
  EXPECT_TRUE(strip->Advance(&loops, &time, 0.1f, true));
  EXPECT_EQ(loops, 1);
}

// Without looping the time is held at the duration. The step that reaches the end returns false
// and counts one run; later steps return true and count nothing more, so a caller sees the end
// once.
TEST_F(SpriteSetTest, NonLoopingAnimationHoldsAtItsDuration) {
  graphics_.AddImage("ui/strip.png", 256, 64);
  graphics_.AddImage("ui/one.png", 64, 64);
  const SpriteInstance* strip = set_.AddSprite(MakeSpriteDesc("Strip", "ui/strip.png", 4));
  const SpriteInstance* single = set_.AddSprite(MakeSpriteDesc("One", "ui/one.png", 1));
  int runs = 0;
  float time = 0.0f;
  EXPECT_TRUE(strip->Advance(&runs, &time, 0.39f, false));
  EXPECT_FALSE(strip->Advance(&runs, &time, 0.02f, false));
  EXPECT_FLOAT_EQ(time, 0.4f);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(strip->Advance(&runs, &time, 0.5f, false));
  EXPECT_FLOAT_EQ(time, 0.4f);
  EXPECT_EQ(runs, 1);

  runs = 0;
  time = 0.0f;
  // A single frame lasts 0.1, so a step of 0.2 is held there and the run is counted, but unlike
  // the strip it returns true on that very step.
  EXPECT_TRUE(single->Advance(&runs, &time, 0.2f, false));
  EXPECT_FLOAT_EQ(time, 0.1f);
  EXPECT_EQ(runs, 1);
}

// A rate of 0 can't be divided by, so the duration falls back to the number of frames: −3 gives
// three stacked frames and 3.0. A negative rate is stored as its magnitude.
TEST_F(SpriteSetTest, DurationWithoutRateIsTheFrameCount) {
  graphics_.AddImage("ui/strip.png", 256, 64);
  SpriteDesc desc = MakeSpriteDesc("Strip", "ui/strip.png", -3);
  desc.frameRate = 0;
  EXPECT_EQ(set_.AddSprite(desc)->GetDuration(), 3.0f);
  // The first name is already taken, and a second sprite under it would be refused.
  desc.name = "Backwards";
  desc.frameRate = -5;
  EXPECT_EQ(set_.AddSprite(desc)->GetFrameRate(), 5);
}

// ---------------------------------------------------------------------------------------------
// The binary form

struct Record {
  // The defaults form a record the loader accepts, so a test changes only the fields it is about.
  std::string name = "Entry";
  std::string imageFile = "ui/entry.png";
  float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  float inset[2] = {0.0f, 0.0f};
  // Frames and rate must both be positive in a file. Unlike a Lua count, a negative number of
  // frames isn't read as a vertical strip; the vertical flag says that instead.
  int32_t frames = 1;
  int32_t rate = 10;
  int32_t clipX = 0;
  int32_t clipY = 0;
  uint32_t flags = 0;
  int32_t setIndex = 0;
  // Written to the file but not taken over: a loaded entry starts with no uses.
  int32_t useCount = 0;
  // Four bytes between the image file and the rectangle. The loader ignores their value, so even a
  // non-zero one leaves the entry without an image.
  uint32_t pointer = 0;
};

// The type of the value decides how many bytes are written, so callers pass fixed-width integers
// or floats. The string must already reach offset + sizeof(T). Copying the bytes avoids any demand
// on the offset's alignment.
template <typename T>
void Put(std::string* bytes, size_t offset, T value) {
  std::memcpy(&(*bytes)[offset], &value, sizeof(value));
}

// The record as laid out in the file, each field written at its offset.
std::string RecordBytes(const Record& r) {
  // 64 for the name, 64 for the image file, 4 for the pointer, 16 for the rectangle, 8 for the
  // inset and seven 4-byte integers: 184 in all. Starting from zeros terminates any text shorter
  // than its field.
  std::string bytes(184, '\0');
  // At most 64 bytes are copied. A text of exactly 64 fills the field and leaves no terminator,
  // which the malformed cases depend on.
  std::memcpy(&bytes[0], r.name.data(), std::min<size_t>(r.name.size(), 64));
  std::memcpy(&bytes[64], r.imageFile.data(), std::min<size_t>(r.imageFile.size(), 64));
  Put(&bytes, 128, r.pointer);
  for (int i = 0; i < 4; ++i) Put(&bytes, 132 + 4 * i, r.uv[i]);
  Put(&bytes, 148, r.inset[0]);
  Put(&bytes, 152, r.inset[1]);
  Put(&bytes, 156, r.frames);
  Put(&bytes, 160, r.rate);
  Put(&bytes, 164, r.clipX);
  Put(&bytes, 168, r.clipY);
  Put(&bytes, 172, r.flags);
  Put(&bytes, 176, r.setIndex);
  Put(&bytes, 180, r.useCount);
  return bytes;
}

// The header counts the records unless told another count.
std::string FileBytes(const std::vector<Record>& records, std::optional<int32_t> count = {},
                      uint32_t magic = 0x24505448, int32_t version = 1) {
  // The header is three 4-byte values: magic, version and record count. A count passed in replaces
  // the real one, so a file can claim more or fewer records than follow.
  std::string bytes(12, '\0');
  Put(&bytes, 0, magic);
  Put(&bytes, 4, version);
  Put(&bytes, 8, count.value_or(static_cast<int32_t>(records.size())));
  for (const Record& record : records) bytes += RecordBytes(record);
  return bytes;
}

TEST_F(SpriteSetTest, BinaryFileLayout) {
  graphics_.AddImage("ui/forced.png", 32, 32);
  Record plain;
  plain.name = "Plain";
  plain.imageFile = "ui/plain.png";
  plain.uv[0] = 0.125f;
  plain.uv[1] = 0.25f;
  plain.uv[2] = 0.75f;
  plain.uv[3] = 0.875f;
  plain.inset[0] = 0.01f;
  plain.inset[1] = 0.02f;
  plain.frames = 6;
  plain.rate = 12;
  plain.clipX = 3;
  plain.clipY = 5;
  // The failed flag describes an earlier run's load, so it is dropped on reading while the other
  // two are kept.
  plain.flags = SpriteInstance::kFlipV | SpriteInstance::kVertical | SpriteInstance::kFailed;
  plain.setIndex = 2;
  plain.useCount = 7;
  plain.pointer = 0xDEADBEEF;
  Record forced;
  forced.name = "Forced";
  forced.imageFile = "ui/forced.png";
  forced.flags = SpriteInstance::kForce;
  // Copied once every field of plain is set, so it has the same name and differs only in its image
  // file. That shows which of the two was kept.
  Record repeated = plain;
  repeated.imageFile = "ui/repeated.png";
  const std::string bytes = FileBytes({plain, forced, repeated});
  ASSERT_EQ(bytes.size(), 12u + 3u * 184u);
  // The magic number is stored low byte first, so 0x24505448 reads as 48 54 50 24 in the file.
  EXPECT_EQ(bytes.substr(0, 4), "HTP$");

  // Present beforehand to show that loading a binary file replaces the registry instead of adding
  // to it.
  set_.AddSprite(MakeSpriteDesc("Earlier", "ui/forced.png"));
  ASSERT_TRUE(set_.LoadBinary(dir_.Write("sprites.bin", bytes)));
  EXPECT_EQ(set_.Count(), 2u);
  EXPECT_EQ(set_.Has("Earlier"), nullptr);

  const SpriteInstance* entry = set_.Has("plain");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetName(), "Plain");
  EXPECT_EQ(entry->GetImageFile(), "ui/plain.png");
  EXPECT_EQ(entry->GetImage(), nullptr);
  EXPECT_EQ(entry->GetUV1(), Vec2(0.125f, 0.25f));
  EXPECT_EQ(entry->GetUV2(), Vec2(0.75f, 0.875f));
  EXPECT_EQ(entry->GetInset(), Vec2(0.01f, 0.02f));
  EXPECT_EQ(entry->GetFrameCount(), 6);
  EXPECT_EQ(entry->GetFrameRate(), 12);
  EXPECT_EQ(entry->GetClipX(), 3);
  EXPECT_EQ(entry->GetClipY(), 5);
  EXPECT_EQ(entry->GetFlags(), SpriteInstance::kFlipV | SpriteInstance::kVertical);
  EXPECT_EQ(entry->GetSetIndex(), 2);
  EXPECT_EQ(entry->GetUseCount(), 0);

  // The first of two records with one name wins; a forced entry loads at once.
  EXPECT_EQ(graphics_.LoadRequests().back(), "ui/forced.png");
  EXPECT_NE(set_.Has("Forced")->GetImage(), nullptr);
}

// A count of zero is a valid file: the load succeeds, and what was registered before is gone.
TEST_F(SpriteSetTest, BinaryFileWithoutRecordsEmptiesTheRegistry) {
  graphics_.AddImage("ui/a.png", 8, 8);
  set_.AddSprite(MakeSpriteDesc("A", "ui/a.png"));
  EXPECT_TRUE(set_.LoadBinary(dir_.Write("empty.bin", FileBytes({}))));
  EXPECT_EQ(set_.Count(), 0u);
}

// One bad record rejects the file, including good records ahead of it, and the entries from before
// the load don't survive either. Each failure logs exactly one error, which names the file.
TEST_F(SpriteSetTest, MalformedBinaryFilesAreRejectedWhole) {
  Record good;
  Record unterminatedName;
  unterminatedName.name = std::string(64, 'x');
  Record unterminatedFile;
  unterminatedFile.imageFile = std::string(64, 'y');
  Record noFrames;
  noFrames.frames = 0;
  Record noRate;
  noRate.rate = 0;
  Record negativeFrames;
  negativeFrames.frames = -2;
  // Two records make 12 + 2 × 184 = 380 bytes. The shortened files below are cut from this one, so
  // their header still announces two records.
  const std::string full = FileBytes({good, good});
  struct BadCase {
    const char* what;
    std::string bytes;
  };
  const BadCase cases[] = {
      {"wrong magic", FileBytes({good}, {}, 0x24505449)},
      {"wrong version", FileBytes({good}, {}, 0x24505448, 2)},
      {"short header", full.substr(0, 8)},
      {"empty file", ""},
      {"one record short", full.substr(0, full.size() - 184)},
      {"one byte short", full.substr(0, full.size() - 1)},
      {"negative count", FileBytes({good}, -5)},
      {"huge count", FileBytes({good}, 0x7FFFFFFF)},
      {"unterminated name", FileBytes({good, unterminatedName})},
      {"unterminated image file", FileBytes({unterminatedFile})},
      {"no frames", FileBytes({good, noFrames})},
      {"no rate", FileBytes({noRate})},
      {"negative frame count", FileBytes({negativeFrames})},
  };
  graphics_.AddImage("ui/a.png", 8, 8);
  for (const BadCase& c : cases) {
    // Added anew for each case because the failed load before it emptied the registry; without it
    // the zero count below would prove nothing.
    set_.AddSprite(MakeSpriteDesc("Before", "ui/a.png"));
    log_.Clear();
    const std::string path = dir_.Write("bad.bin", c.bytes);
    EXPECT_FALSE(set_.LoadBinary(path)) << c.what;
    EXPECT_EQ(set_.Count(), 0u) << c.what;
    EXPECT_EQ(LinesAt(log_, MSG_ERROR), 1) << c.what;
    EXPECT_EQ(log_.Count(path), 1) << c.what;
  }
  log_.Clear();
  // A file that can't be opened fails in the same way as a malformed one, with a single error.
  EXPECT_FALSE(set_.LoadBinary(dir_.File("absent.bin")));
  EXPECT_EQ(LinesAt(log_, MSG_ERROR), 1);
}

}  // namespace
