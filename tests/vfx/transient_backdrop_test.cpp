/*
 * Checks a backdrop of drifting sprites in front of one background picture: draw order, hits,
 * movement with wrapping, drawing and the round trip through its script file. Positions and sizes
 * are fractions of an 800 × 600 screen, while the recorded vertices are pixels, so expected values
 * are converted by hand. Update moves the sprites and advances their frames, the render calls
 * record draws, and Save writes the start positions, which movement leaves alone. The backdrop
 * owns its transients unless one is taken out without being deleted. Files are given by bare name
 * because a temporary folder is the working folder during each test.
 */
#include "vfx/transient_backdrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"
#include "script/scripthelper.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/sprite_set.h"
#include "vfx/run_state.h"

namespace {

// Sprites of 80 × 60 px: 0.1 × 0.1 of the 800 × 600 screen.
constexpr float kSize = 0.1f;

// A backdrop file: four transients (one without image, skipped) and a background.
const char kBackdropLua[] =
    "Transient = {\n"
    "  { Image = 'cloud.png', Pos = { 0.2, 0.3 }, Dir = { 0.05, -0.01 }, Layer = 2 },\n"
    "  { Image = 'bird.png', Pos = { 0.6, 0.1 } },\n"
    "  { Pos = { 0.5, 0.5 }, Layer = 1 },\n"
    "  { Image = 'leaf.png', Pos = { 0.4, 0.4 }, Dir = { 0, 0.2 }, Layer = 1 },\n"
    "}\n"
    "Transient_Background = { Image = 'sky.png' }\n";

// The effects' run state lives outside the fixture, so it is reset on both sides of a test. The
// folder, the recorder and the log are new for each test.
class TransientBackdropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vfx::ResetVfxState();
    for (const char* name :
         {"cloud.png", "bird.png", "leaf.png", "a.png", "b.png", "c.png", "d.png"}) {
      graphics_.AddImage(name, 80, 60);
    }
    // One picture is larger than the screen and one smaller; the background chooses its texture
    // range by that.
    graphics_.AddImage("sky.png", 1024, 768);
    graphics_.AddImage("small.png", 640, 480);
  }
  // Runs before the members are destroyed, so the recorder and the log still exist during the
  // reset.
  void TearDown() override { vfx::ResetVfxState(); }

  // Gives the texture names in draw order, so that a whole order can be compared at once.
  std::vector<std::string> DrawnTextures() const {
    std::vector<std::string> names;
    for (const auto& draw : graphics_.Draws()) names.push_back(draw.texture);
    return names;
  }

  // Must stay ahead of folder_, which is built from its path. In the reverse order of destruction
  // the working folder is given up before the directory object goes.
  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
};

TEST_F(TransientBackdropTest, TransientsDrawByLayerAndTheTopmostIsFound) {
  TransientBackdrop backdrop;
  // All four overlap around (0.45, 0.45); layers 2, 1, 2, 0.
  Transient* a = backdrop.AddTransient("a.png", Vec2(0.40f, 0.40f), Vec2(), 2);
  backdrop.AddTransient("b.png", Vec2(0.41f, 0.41f), Vec2(), 1);
  Transient* c = backdrop.AddTransient("c.png", Vec2(0.42f, 0.42f), Vec2(), 2);
  backdrop.AddTransient("d.png", Vec2(0.43f, 0.43f), Vec2(), 0);
  backdrop.RenderTransients();
  // Lower layers are drawn first. Within a layer the order of adding holds, so a comes before c
  // although both are on layer 2.
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"d.png", "b.png", "a.png", "c.png"}));

  // The search answers what was drawn last at that point: c lies over a on the shared layer.
  EXPECT_EQ(backdrop.FindTransientAt(Vec2(0.45f, 0.45f)), c);
  EXPECT_EQ(backdrop.FindTransientAt(Vec2(0.405f, 0.405f)), a);  // only a reaches there
  // A hidden transient is passed over, and the next one below it is found.
  c->SetVisible(false);
  EXPECT_EQ(backdrop.FindTransientAt(Vec2(0.45f, 0.45f)), a);
  EXPECT_EQ(backdrop.FindTransientAt(Vec2(0.9f, 0.9f)), nullptr);
}

TEST_F(TransientBackdropTest, ATransientIsHitOnItsEdgesAndNotBeyond) {
  TransientBackdrop backdrop;
  Transient* t = backdrop.AddTransient("a.png", Vec2(0.5f, 0.5f), Vec2(), 0);
  EXPECT_TRUE(t->HitTest(Vec2(0.5f, 0.5f)));
  // The far corner at (0.6, 0.6) still counts. The point is written as the sum of position and
  // size so that it rounds like the edge itself.
  EXPECT_TRUE(t->HitTest(Vec2(0.5f + kSize, 0.5f + kSize)));
  EXPECT_FALSE(t->HitTest(Vec2(0.5f + kSize + 0.001f, 0.55f)));
  EXPECT_FALSE(t->HitTest(Vec2(0.499f, 0.55f)));
}

TEST_F(TransientBackdropTest, MovingTransientsWrapFullyOutsideTheOppositeEdge) {
  struct Case {
    const char* what;
    Vec2 start, direction, expected;
  };
  // One update of 1 s adds the direction once. 0.95 + 0.1 = 1.05 lies past the right edge, so x
  // becomes -0.1, just out of sight on the left. 0.05 - 0.2 = -0.15 puts the sprite's right edge
  // at -0.05, so x becomes 1. Touching an edge is not enough: 0.75 + 0.25 = 1 stays at 1. Both
  // axes wrap independently.
  const Case cases[] = {
      {"past the right edge", {0.95f, 0.5f}, {0.1f, 0.0f}, {-kSize, 0.5f}},
      {"exactly at the right edge", {0.75f, 0.5f}, {0.25f, 0.0f}, {1.0f, 0.5f}},
      {"right edge past the left", {0.05f, 0.5f}, {-0.2f, 0.0f}, {1.0f, 0.5f}},
      {"right edge exactly at the left", {0.15f, 0.5f}, {-0.25f, 0.0f}, {-kSize, 0.5f}},
      {"past the bottom edge", {0.5f, 0.95f}, {0.0f, 0.1f}, {0.5f, -kSize}},
      {"bottom edge past the top", {0.5f, 0.05f}, {0.0f, -0.2f}, {0.5f, 1.0f}},
      {"both at once", {0.95f, 0.05f}, {0.1f, -0.2f}, {-kSize, 1.0f}},
  };
  for (const Case& c : cases) {
    TransientBackdrop backdrop;
    Transient* t = backdrop.AddTransient("a.png", c.start, c.direction, 0);
    backdrop.Update(1.0f, true);
    EXPECT_NEAR(t->GetPosition().x, c.expected.x, 1e-6f) << c.what;
    EXPECT_NEAR(t->GetPosition().y, c.expected.y, 1e-6f) << c.what;
    // Movement changes the current position and not the start, which Save relies on.
    EXPECT_EQ(t->GetStartPosition(), c.start) << c.what;
  }
}

TEST_F(TransientBackdropTest, AWrappedTransientCrossesFromTheLeftAndOnlyMovesWhenAsked) {
  TransientBackdrop backdrop;
  Transient* t = backdrop.AddTransient("a.png", Vec2(0.95f, 0.5f), Vec2(0.1f, 0.0f), 0);
  // The first step wraps 1.05 to -0.1; the second adds 0.1 × 2 s and arrives at 0.1.
  backdrop.Update(1.0f, true);
  backdrop.Update(2.0f, true);
  EXPECT_NEAR(t->GetPosition().x, 0.1f, 1e-6f);
  // Without the move flag time passes but the position stays.
  backdrop.Update(1.0f, false);
  EXPECT_NEAR(t->GetPosition().x, 0.1f, 1e-6f);
  // It is hit and drawn where it moved to.
  EXPECT_TRUE(t->HitTest(Vec2(0.15f, 0.55f)));
  // This point lies inside the place it started from, so a hit test on the start position would
  // fail here.
  EXPECT_FALSE(t->HitTest(Vec2(0.97f, 0.55f)));
  backdrop.RenderTransients();
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  // 0.1 of 800 px is 80, and the vertices are shifted by half a pixel, so the left edge is at
  // 79.5.
  EXPECT_NEAR(graphics_.Draws()[0].vertices[1].x, 0.1f * 800.0f - 0.5f, 1e-3f);
}

TEST_F(TransientBackdropTest, UpdateWithoutMoveStillAdvancesSpriteFrames) {
  graphics_.AddImage("strip.png", 160, 60);
  // AddTransient also accepts the name of a registered sprite, not just an image file; that is how
  // this one gets its frames.
  ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("flap", "strip.png", 2));
  TransientBackdrop backdrop;
  // The direction is not zero, so the unchanged position below is due to the flag and not to a
  // sprite at rest.
  Transient* t = backdrop.AddTransient("flap", Vec2(0.2f, 0.2f), Vec2(0.1f, 0.0f), 0);
  const float before = t->GetSprite().GetAnimationTime();
  backdrop.Update(0.05f, false);
  EXPECT_GT(t->GetSprite().GetAnimationTime(), before);
  EXPECT_EQ(t->GetPosition(), Vec2(0.2f, 0.2f));
}

TEST_F(TransientBackdropTest, TransientsDrawWithoutPixelSnappingWhichIsThenRestored) {
  TransientBackdrop backdrop;
  backdrop.SetBackground("sky.png");
  backdrop.AddTransient("a.png", Vec2(0.1234f, 0.25f), Vec2(), 0);
  // Snapping is turned on so that both halves can be seen: the transient ignores it, and the
  // setting is back afterwards. It is global, so leaving it off would change whatever is drawn
  // next.
  g_screen.pixelSnap = 1;
  // Draws the background first, which makes the transient the second recorded draw.
  backdrop.RenderAll();
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_EQ(graphics_.Draws()[0].texture, "sky.png");
  // 0.1234 × 800 = 98.72 px: snapped it would start at 99 − 0.5.
  EXPECT_NEAR(graphics_.Draws()[1].vertices[1].x, 98.72f - 0.5f, 1e-3f);
  EXPECT_EQ(g_screen.pixelSnap, 1);
}

TEST_F(TransientBackdropTest, BackgroundShowsLargeTexturesAtOneTexelPerPixel) {
  struct Case {
    const char* image;
    Vec2 uv2;
  };
  // The 1024 × 768 picture shows only the part that fits the screen: 800 / 1024 = 600 / 768 =
  // 0.78125. The 640 × 480 one is smaller than the screen, so its full range is stretched over it.
  const Case cases[] = {{"sky.png", {0.78125f, 0.78125f}}, {"small.png", {1.0f, 1.0f}}};
  for (const Case& c : cases) {
    TransientBackdrop backdrop;
    backdrop.SetBackground(c.image);
    const ui::UISprite& background = backdrop.GetBackground();
    EXPECT_FLOAT_EQ(background.GetUV1().x, 0.0f) << c.image;
    EXPECT_FLOAT_EQ(background.GetUV2().x, c.uv2.x) << c.image;
    EXPECT_FLOAT_EQ(background.GetUV2().y, c.uv2.y) << c.image;
    EXPECT_EQ(background.GetPosition(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(background.GetSize(), Vec2(1.0f, 1.0f));
    EXPECT_EQ(background.GetColour(), 0xFFFFFFFFu);
    EXPECT_TRUE(backdrop.Render());
  }
}

TEST_F(TransientBackdropTest, AFailedBackgroundLoadChangesNothingElse) {
  TransientBackdrop backdrop;
  // Render answers false as long as there is no background to draw, both before one is set and
  // after a load that failed.
  EXPECT_FALSE(backdrop.Render());
  backdrop.SetBackground("missing.png");
  EXPECT_FALSE(backdrop.GetBackground().HasImage());
  EXPECT_FALSE(backdrop.Render());
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(TransientBackdropTest, LoadReadsTransientsAndBackground) {
  dir_.Write("board.lua", kBackdropLua);
  TransientBackdrop backdrop;
  // The second argument clears what the backdrop held before reading.
  ASSERT_TRUE(backdrop.Load("board.lua", true));
  EXPECT_EQ(backdrop.GetFileName(), "board.lua");
  const auto& transients = backdrop.GetTransients();
  // Four entries are read, and the one without an image is dropped. The rest are sorted by layer,
  // not kept in file order: bird on 0, leaf on 1, cloud on 2.
  ASSERT_EQ(transients.size(), 3u);
  EXPECT_EQ(transients[0]->GetImageName(), "bird.png");  // layer 0 by default
  EXPECT_EQ(transients[1]->GetImageName(), "leaf.png");
  EXPECT_EQ(transients[2]->GetImageName(), "cloud.png");
  EXPECT_EQ(transients[2]->GetStartPosition(), Vec2(0.2f, 0.3f));
  EXPECT_EQ(transients[2]->GetDirection(), Vec2(0.05f, -0.01f));
  EXPECT_EQ(transients[2]->GetLayer(), 2);
  // An entry without Dir stands still.
  EXPECT_EQ(transients[0]->GetDirection(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(transients[2]->GetOwner(), &backdrop);
  EXPECT_EQ(backdrop.GetBackground().GetFileName(), "sky.png");

  // Without clearing, what was held stays; with it, it goes.
  ASSERT_TRUE(backdrop.Load("board.lua", false));
  // The three already held plus three read again; equal entries are not merged.
  EXPECT_EQ(backdrop.GetTransients().size(), 6u);
  ASSERT_TRUE(backdrop.Load("board.lua", true));
  EXPECT_EQ(backdrop.GetTransients().size(), 3u);
}

TEST_F(TransientBackdropTest, AFileWithOnlyABackgroundSetsItButReadAnswersFalse) {
  dir_.Write("sky.lua", "Transient_Background = { Image = 'sky.png' }\n");
  TransientBackdrop backdrop;
  // The answer goes by the table of transients, so it is false here although the background was
  // taken over. IsEmpty likewise looks at the transients and not at the background.
  EXPECT_FALSE(backdrop.Load("sky.lua", true));
  EXPECT_TRUE(backdrop.GetBackground().HasImage());
  EXPECT_TRUE(backdrop.IsEmpty());
}

TEST_F(TransientBackdropTest, ABrokenFileLogsTheErrorFromItsFixedLine) {
  // The table is never closed, so the script fails to parse. A file that does not exist must give
  // the same message.
  dir_.Write("broken.lua", "Transient = {");
  TransientBackdrop backdrop;
  // Held before the failing loads, to show that they leave it in place.
  backdrop.AddTransient("a.png", Vec2(), Vec2(), 0);
  for (const char* name : {"broken.lua", "missing.lua"}) {
    log_.Clear();
    EXPECT_FALSE(backdrop.Load(name, false));
    // The prefix with its number belongs to the compared text; only the file name differs between
    // the two rounds.
    const std::string expected = std::string(".\\transient_backdrop.cpp(150)> ") +
                                 "Unable to load transient backdrop from file " + name + "!";
    ASSERT_EQ(log_.Count(expected), 1) << name;
    // The count looks at the text alone, so the matching line is searched for again to check its
    // level.
    for (const LogCapture::Line& line : log_.Lines()) {
      if (line.text.find(expected) != std::string::npos) {
        EXPECT_EQ(line.level, MSG_ERROR);
      }
    }
  }
  EXPECT_EQ(backdrop.GetTransients().size(), 1u);
}

TEST_F(TransientBackdropTest, SavedFilesHoldStartPositionsAndLoadBack) {
  TransientBackdrop backdrop;
  // These values are exact in binary, so they survive being written with six decimals and can be
  // compared for equality. The higher layer is added first, so the file shows the sorting by
  // layer.
  backdrop.AddTransient("cloud.png", Vec2(0.25f, 0.5f), Vec2(0.125f, 0.0f), 1);
  backdrop.AddTransient("bird.png", Vec2(0.75f, 0.25f), Vec2(), 0);
  backdrop.SetBackground("sky.png");
  // Moves the cloud to x = 0.375, while the file must still say 0.25.
  backdrop.Update(1.0f, true);
  ASSERT_TRUE(backdrop.Save("saved.lua"));
  EXPECT_EQ(backdrop.GetFileName(), "saved.lua");
  // Compared byte for byte, including the blanks before the line ends and the empty line after
  // each table.
  EXPECT_EQ(ReadFileBytes(dir_.File("saved.lua")),
            "Transient = \n"
            "{ \n"
            "   { \n"
            "      Image = \"bird.png\",\n"
            "      Pos = { 0.750000, 0.250000 },\n"
            "      Dir = { 0.000000, 0.000000 },\n"
            "      Layer = 0,\n"
            "   }, \n"
            "   { \n"
            "      Image = \"cloud.png\",\n"
            "      Pos = { 0.250000, 0.500000 },\n"
            "      Dir = { 0.125000, 0.000000 },\n"
            "      Layer = 1,\n"
            "   }, \n"
            "}\n"
            "\n"
            "Transient_Background = \n"
            "{ \n"
            "   Image = \"sky.png\",\n"
            "}\n"
            "\n");

  TransientBackdrop loaded;
  ASSERT_TRUE(loaded.Load("saved.lua", true));
  ASSERT_EQ(loaded.GetTransients().size(), 2u);
  // After loading, the current position equals the start position that was saved.
  EXPECT_EQ(loaded.GetTransients()[1]->GetPosition(), Vec2(0.25f, 0.5f));
  EXPECT_EQ(loaded.GetTransients()[1]->GetDirection(), Vec2(0.125f, 0.0f));
  EXPECT_EQ(loaded.GetBackground().GetFileName(), "sky.png");
}

TEST_F(TransientBackdropTest, AnEmptyBackdropWritesNothing) {
  TransientBackdrop backdrop;
  backdrop.SetBackground("sky.png");
  backdrop.Clear();
  EXPECT_TRUE(backdrop.IsEmpty());
  // Saving nothing still succeeds and creates the file, without so much as an empty table in it.
  ASSERT_TRUE(backdrop.Save("empty.lua"));
  EXPECT_EQ(ReadFileBytes(dir_.File("empty.lua")), "");
}

TEST_F(TransientBackdropTest, SaveAnswersFalseWhenTheFileCannotBeOpened) {
  TransientBackdrop backdrop;
  backdrop.AddTransient("a.png", Vec2(), Vec2(), 0);
  // The folder does not exist, so opening fails. The file name is not taken over, whereas a
  // successful Save sets it.
  EXPECT_FALSE(backdrop.Save(dir_.File("no/such/folder/board.lua")));
  EXPECT_EQ(backdrop.GetFileName(), "");
}

TEST_F(TransientBackdropTest, RemoveKeepsTheOrderAndHandsBackWhatItDoesNotDelete) {
  TransientBackdrop backdrop;
  Transient* a = backdrop.AddTransient("a.png", Vec2(), Vec2(), 0);
  Transient* b = backdrop.AddTransient("b.png", Vec2(), Vec2(), 0);
  Transient* c = backdrop.AddTransient("c.png", Vec2(), Vec2(), 0);
  // With false the transient leaves the list but is not deleted: from here on the caller owns b.
  backdrop.RemoveTransient(b, false);
  ASSERT_EQ(backdrop.GetTransients().size(), 2u);
  EXPECT_EQ(backdrop.GetTransients()[0].get(), a);
  EXPECT_EQ(backdrop.GetTransients()[1].get(), c);
  // Although deletion is asked for, b is no longer in the list and must be left alone. Otherwise
  // the next line would read freed memory and the delete after it would free b twice.
  backdrop.RemoveTransient(b, true);  // not in the list: nothing happens
  EXPECT_EQ(b->GetImageName(), "b.png");
  delete b;
  // Deletes a, so the pointer must not be used again.
  backdrop.RemoveTransient(a, true);
  ASSERT_EQ(backdrop.GetTransients().size(), 1u);
  EXPECT_EQ(backdrop.GetTransients()[0].get(), c);
}

TEST_F(TransientBackdropTest, ATransientWithoutPictureIsKeptButNeitherDrawnNorHit) {
  TransientBackdrop backdrop;
  Transient* t = backdrop.AddTransient("missing.png", Vec2(0.5f, 0.5f), Vec2(), 0);
  ASSERT_EQ(backdrop.GetTransients().size(), 1u);
  // The entry stays in the list, but with no picture Render answers false, and a search at its own
  // position finds nothing.
  EXPECT_FALSE(t->Render());
  EXPECT_EQ(backdrop.FindTransientAt(Vec2(0.5f, 0.5f)), nullptr);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(TransientBackdropTest, HolderForwardsToItsBackdropOnlyWhenItHasOne) {
  // Without a backdrop the holder's calls answer null or do nothing, so callers can use it without
  // asking first.
  TransientBackdropHolder without(false);
  EXPECT_EQ(without.GetBackdrop(), nullptr);
  EXPECT_EQ(without.AddTransient("a.png", Vec2(), Vec2(), 0), nullptr);
  EXPECT_EQ(without.FindTransientAt(Vec2()), nullptr);
  without.RemoveTransient(nullptr, true);

  // Built with true, the holder has its own backdrop, and the same calls reach it.
  TransientBackdropHolder with(true);
  ASSERT_NE(with.GetBackdrop(), nullptr);
  Transient* t = with.AddTransient("a.png", Vec2(0.5f, 0.5f), Vec2(), 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(with.FindTransientAt(Vec2(0.55f, 0.55f)), t);
  with.RemoveTransient(t, true);
  EXPECT_TRUE(with.GetBackdrop()->IsEmpty());
}

}  // namespace
