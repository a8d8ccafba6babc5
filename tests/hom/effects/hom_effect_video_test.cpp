/*
 * Checks how video effects find their clip, play it and let it go, with a fake host in place of a
 * real player. An effect turns its name or file option into a script path, asks the host for a
 * clip and passes on looping, drawing and restarts to it. The host counts the clips given back,
 * which shows that removing an effect also releases its clip. The host has to exist before the
 * effects are created, because they ask for their clip at that point.
 */
#include "hom/effects/hom_effect_video.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "tests/hom/effects/hom_effect_fixture.h"
#include "tests/support/fake_video_player.h"

namespace {

using effecttest::EffectTest;

TEST(HOMVideoEffectNames, ANameWithoutFolderOrExtensionIsACutsceneScript) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {"x", "cutscenes/x.lua"},
      {"intro.lua", "cutscenes/intro.lua"},
      {"movies/intro", "movies/intro.lua"},
      {"movies/intro.lua", "movies/intro.lua"},
  };
  // Folder and extension are filled in separately: "intro.lua" gains only the folder,
  // "movies/intro" only the extension, and a complete path stays as it is.
  for (const auto& c : cases) EXPECT_EQ(hom::HOMVideoEffect::ResolveFileName(c.name), c.file) << c.name;
}

TEST_F(EffectTest, AVideoEffectLoopsUnlessToldAndEndsWithItsClip) {
  FakeVideoPlayerHost host;  // clips of 1 s
  hom::HOMEffect* looping = Create("video", 0);
  hom::HOMEffect* once = Create("video[noloop, file['movies/outro.lua']]", -1);
  ASSERT_EQ(host.asked, (std::vector<std::string>{"cutscenes/intro.lua", "movies/outro.lua"}));
  EXPECT_TRUE(host.live[0]->looping);
  EXPECT_FALSE(host.live[1]->looping);

  // 1.2 s: the looping clip has passed its last frame, where a clip counts as at its end.
  for (int i = 0; i < 12; ++i) manager_.Update(0.1f, 0.1f);
  EXPECT_TRUE(manager_.HasEffect(looping));
  EXPECT_FALSE(manager_.HasEffect(once));
  // The clip played once went back to its host together with its effect. The looping one is still
  // in use.
  EXPECT_EQ(host.releases, 1);

  manager_.RenderRoom(Vec2(0.5f, 0.0f), 2.0f);
  ASSERT_EQ(host.Latest()->renders.size(), 1u);
  EXPECT_FLOAT_EQ(host.Latest()->renders[0].offset.x, 0.5f);
  EXPECT_FLOAT_EQ(host.Latest()->renders[0].scale, 2.0f);

  looping->RestartTimer();
  EXPECT_EQ(host.Latest()->restarts, 1);
  // A looping clip does not end by itself, so the effect is ended from outside. The update after
  // it removes the effect and brings the releases to two.
  looping->Expire();
  manager_.Update(0.1f, 0.1f);
  EXPECT_EQ(manager_.GetEffectCount(), 0u);
  EXPECT_EQ(host.releases, 2);
}

TEST_F(EffectTest, AVideoEffectWithoutClipEndsOnItsNextUpdate) {
  // There is no host here, so no clip can be had. The effect notices this only when updated, while
  // the one below, which has no file name, is finished at creation.
  hom::HOMEffect* unhosted = Create("video", 0);
  EXPECT_FALSE(unhosted->IsFinished());

  log_.Clear();
  hom::HOMEffect* unnamed = Create("novideo", 0);
  EXPECT_TRUE(unnamed->IsFinished());
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0].level, MSG_WARNING);
  EXPECT_NE(log_.Lines()[0].text.find("Error!! Effect novideo requires a valid video file!!"), std::string::npos);

  manager_.Update(0.1f, 0.1f);
  EXPECT_EQ(manager_.GetEffectCount(), 0u);
}

}  // namespace
