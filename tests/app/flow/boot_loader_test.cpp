/*
 * Drives the boot loader by hand through a list of splash pages, with sprites and video clips, and
 * checks fading, skipping, dropping and drawing. Each test writes a Lua pages file into a
 * temporary working folder, loads it, and then moves time on with Tick, which makes the current
 * page, advances its fade or stay and drops pages that cannot be made. Key, button and Skip calls
 * come between ticks, as they would between frames. Video pages need a video host to be present
 * before they are ticked, and that host must outlive the loader.
 */
#include "app/flow/boot_loader.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "tests/support/fake_video_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/input/keyboard_manager.h"
#include "ui/sprite_set.h"

namespace gameflow {
namespace {

// The UI's video host with clips of 30 frames of 0.1 s.
class BootVideos : public FakeVideoPlayerHost {
 public:
  // Thirty frames of 0.1 s make a clip of 3 s, the stay expected of a video page that names none.
  BootVideos() {
    frameCount = 30;
    frameDuration = 0.1f;
  }
  // The clip the page plays; null before it asked for one or after it gave it back.
  FakeVideoPlayer* Video() const { return Latest(); }
};

class BootLoaderTest : public ::testing::Test {
 protected:
  BootLoaderTest() : folder_(dir_.Path()) {
    ui::SpriteSet::Instance().Reset();
    graphics_.AddImage("distro/logo.png", 256, 128);
  }
  // The sprite set is shared by the whole process. Emptying it in the destructor's body drops its
  // sprites while graphics_ still exists, since members are destroyed only afterwards.
  ~BootLoaderTest() override { ui::SpriteSet::Instance().Reset(); }

  // A loader over a pages file with these entries (Lua table constructors).
  std::unique_ptr<BootLoader> Load(const std::string& pages, bool inputSkip = true) {
    // The path is relative and resolves inside dir_, because folder_ has made that the working
    // folder.
    dir_.Write("distro/distro.lua", "Pages = { " + pages + " }\n");
    auto loader = std::make_unique<BootLoader>(inputSkip, false);
    EXPECT_TRUE(loader->LoadPages("distro/distro.lua"));
    return loader;
  }

  TempDir dir_;
  // Declared after dir_, so it is built once the folder exists and destroyed before the folder
  // goes.
  ScopedWorkingFolder folder_;
  RecordingGraphics graphics_{1366, 768};
};

TEST_F(BootLoaderTest, APageStaysOneSecondByDefaultAndAVideoPageStaysItsLength) {
  // Without a host the two video cases would be dropped and have no page state.
  BootVideos videos;
  const struct {
    const char* page;
    float stay;
  } cases[] = {
      {"{ Image = 'distro/logo.png' }", 1.0f},
      {"{ Image = 'distro/logo.png', StayTime = 2.5 }", 2.5f},
      {"{ Type = 'video', Image = 'intro' }", 3.0f},
      {"{ Type = 'VIDEO', Image = 'intro', StayTime = 0.5 }", 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    auto loader = Load(c.page);
    // A tick of no length brings up the first page without using any of its stay.
    loader->Tick(0.0f);
    ASSERT_NE(loader->GetPageState(), nullptr);
    // The clip's 3 s are only the default: the last case names 0.5 and gets it. That case also
    // shows that the kind is matched without regard to case.
    EXPECT_FLOAT_EQ(loader->GetPageState()->GetStayTime(), c.stay);
  }
}

TEST_F(BootLoaderTest, APagePlaysFadeInStayAndFadeOutThenTheLoaderIsDone) {
  auto loader = Load("{ Image = 'distro/logo.png', FadeIn = 0.5, StayTime = 1, FadeOut = 0.5 }");
  loader->Tick(0.25f);
  EXPECT_NEAR(loader->GetPageState()->GetAlpha(), 0.5f, 1e-4f);
  int ticks = 1;
  // The limit turns a loader that never finishes into a failed test instead of an endless loop.
  while (!loader->IsDone() && ticks < 100) {
    loader->Tick(0.1f);
    ++ticks;
  }
  EXPECT_TRUE(loader->IsDone());
  // 0.25 + 0.25 of fade-in, 1 s of stay, 0.5 s of fade-out, each ending a tick past its end.
  EXPECT_GE(ticks, 20);
  EXPECT_LE(ticks, 23);
  // A finished loader no longer listens to the keyboard. The qualified name picks the keyboard
  // listener's switch.
  EXPECT_FALSE(loader->input::KeyboardListener::IsEnabled());
}

TEST_F(BootLoaderTest, SkippingInTheMiddleOfAFadeInStartsTheFadeOutAtTheSameAlpha) {
  auto loader = Load("{ Image = 'distro/logo.png', FadeIn = 1, FadeOut = 2 }");
  loader->Tick(0.5f);
  BootLoaderState* page = loader->GetPageState();
  ASSERT_NEAR(page->GetAlpha(), 0.5f, 1e-4f);
  input::KeyState key;
  key.code = 27;
  loader->OnKeyUp(key);
  EXPECT_TRUE(loader->IsSkipRequested());
  // The page turns from fading in to fading out without a jump: the alpha of 0.5 is kept, not
  // reset to 1.
  EXPECT_NEAR(page->GetAlpha(), 0.5f, 1e-4f);
  EXPECT_FALSE(page->IsFadingIn());
  loader->Tick(0.5f);
  // Half of the remaining alpha in a quarter of the 2 s fade-out.
  EXPECT_NEAR(page->GetAlpha(), 0.25f, 1e-4f);
}

TEST_F(BootLoaderTest, APageThatDisallowsSkippingIgnoresKeysClicksAndTheSkipButton) {
  auto loader = Load("{ Image = 'distro/logo.png', FadeIn = 1, AllowSkip = false }");
  loader->Tick(0.5f);
  input::KeyState key;
  loader->OnKeyUp(key);
  loader->OnButtonUp(input::ButtonState(), input::PointerState());
  loader->Skip();  // what the splash panel's "skip_btn" calls
  // The page's own setting overrules even the direct call to Skip, and the fade-in goes on.
  EXPECT_FALSE(loader->IsSkipRequested());
  EXPECT_TRUE(loader->GetPageState()->IsFadingIn());
}

TEST_F(BootLoaderTest, WithTheInputSwitchOffOnlyTheSkipButtonSkips) {
  // The false turns off skipping by keys and clicks for the whole loader, whereas AllowSkip
  // belongs to a single page.
  auto loader = Load("{ Image = 'distro/logo.png' }", false);
  loader->Tick(0.5f);
  loader->OnKeyUp(input::KeyState());
  loader->OnButtonUp(input::ButtonState(), input::PointerState());
  EXPECT_FALSE(loader->IsSkipRequested());
  loader->Skip();
  EXPECT_TRUE(loader->IsSkipRequested());
}

TEST_F(BootLoaderTest, AnInvalidKindIsDroppedWithBothErrorsAndTheNextPagePlays) {
  LogCapture log;
  auto loader = Load("{ Type = 'hologram' }, { Image = 'distro/missing.png' }, { Image = 'distro/logo.png' }");
  // One tick is enough to drop both bad pages and bring up the third. The second has no Type and
  // is reported as "sprite", the default kind.
  loader->Tick(0.1f);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "unable to create Visual object object hologram"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Invalid bootloader state : hologram found. Dropping"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Invalid bootloader state : sprite found. Dropping"));
  ASSERT_EQ(loader->GetPages().size(), 1u);
  // Dropped pages are taken out of the list, so the good one moves from place 2 to place 0 and the
  // index need not advance.
  EXPECT_EQ(loader->GetPageIndex(), 0);
  ASSERT_NE(loader->GetPageState(), nullptr);
  EXPECT_EQ(loader->GetPageState()->GetKind(), "sprite");
}

TEST_F(BootLoaderTest, AVideoPageWithoutAVideoFactoryIsDropped) {
  // No BootVideos is made here, so there is nothing to play the clip. The only page is dropped and
  // the loader is done in the same tick.
  auto loader = Load("{ Type = 'video', Image = 'intro' }");
  loader->Tick(0.1f);
  EXPECT_TRUE(loader->IsDone());
}

TEST_F(BootLoaderTest, AVideoPageAdvancesItsVideoOnlyAfterTheFadeInUnlessAsked) {
  for (const bool during : {false, true}) {
    SCOPED_TRACE(during);
    // Made before the loader, so it is still there when the loader gives its clip back.
    BootVideos videos;
    auto loader = Load(std::string("{ Type = 'video', Image = 'intro', FadeIn = 0.5, PlayDuringFadeIn = ") +
                       (during ? "true" : "false") + " }");
    loader->Tick(0.25f);
    ASSERT_NE(videos.Video(), nullptr);
    // The tick ends halfway through the 0.5 s fade-in: the clip has moved by 0.25 s if asked to
    // play during it, and otherwise still stands at 0.
    EXPECT_FLOAT_EQ(videos.Video()->time, during ? 0.25f : 0.0f);
    // In both cases the clip is ticked exactly once, without force; only its time differs.
    EXPECT_EQ(videos.Video()->tickForces, std::vector<bool>{false});
    // Destroying the loader in the middle of a page must release the clip, and only once.
    loader.reset();
    EXPECT_EQ(videos.releases, 1);
    EXPECT_EQ(videos.Video(), nullptr);
  }
}

TEST_F(BootLoaderTest, AnUnreadablePagesFileLeavesTheLoaderDoneOnItsFirstTick) {
  LogCapture log;
  BootLoader loader(true, false);
  EXPECT_FALSE(loader.LoadPages("distro/none.lua"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Unable to load bootloader files from file distro/none.lua!"));
  // A failed load does not finish the loader by itself. The caller has to tick it once, and Render
  // still succeeds with no page to draw.
  EXPECT_FALSE(loader.IsDone());
  loader.Tick(0.016f);
  EXPECT_TRUE(loader.IsDone());
  EXPECT_TRUE(loader.Render());
}

TEST_F(BootLoaderTest, RenderDrawsTheSpriteThroughBlackAndPresents) {
  auto loader = Load("{ Image = 'distro/logo.png', FadeIn = 1 }");
  loader->Tick(0.5f);
  // Forgets what was drawn before, so the first draw below belongs to Render.
  graphics_.Clear();
  EXPECT_TRUE(loader->Render());
  ASSERT_FALSE(graphics_.Draws().empty());
  const auto& draw = graphics_.Draws().front();
  EXPECT_EQ(draw.texture, "distro/logo.png");
  // Colour (alpha, alpha, alpha, 1) at half the fade-in.
  EXPECT_EQ(draw.vertices.front().colour, 0xFF7F7F7Fu);
}

}  // namespace
}  // namespace gameflow
