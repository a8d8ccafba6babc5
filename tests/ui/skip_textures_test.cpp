// The data checks' texture-skip switch: its scopes, and UI sprites that keep their names and
// corners but make no texture while it is on.
#include "ui/skip_textures.h"

#include <gtest/gtest.h>

#include "graphics/run_state.h"
#include "tests/support/recording_graphics.h"
#include "ui/ui_sprite.h"

namespace {

TEST(SkipTexturesTest, AScopePutsBackTheValueItFound) {
  EXPECT_FALSE(ui::SkipTextures::IsOn()) << "off at start";
  {
    ui::SkipTextures::Scope outer;
    EXPECT_TRUE(ui::SkipTextures::IsOn());
    {
      ui::SkipTextures::Scope inner;
      EXPECT_TRUE(ui::SkipTextures::IsOn());
    }
    EXPECT_TRUE(ui::SkipTextures::IsOn()) << "on before the inner scope, on after it";
  }
  EXPECT_FALSE(ui::SkipTextures::IsOn());
  // The run reset leaves it off, whatever a run did with it.
  g_textureLoadingSuspended.dataCheck = true;
  ResetGraphicsState();
  EXPECT_FALSE(ui::SkipTextures::IsOn());
}

TEST(SkipTexturesTest, ASpriteLoadedWhileOnKeepsItsNameAndCornersButMakesNoTexture) {
  RecordingGraphics graphics;
  graphics.AddImage("rooms/lamp.png", 32, 16);
  ui::UISprite sprite;
  {
    ui::SkipTextures::Scope noTextures;
    EXPECT_TRUE(sprite.Load("rooms/lamp.png", Vec2(0.25f, 0.0f), Vec2(0.75f, 1.0f), false));
  }
  EXPECT_TRUE(graphics.LoadRequests().empty());
  EXPECT_FALSE(sprite.HasImage());
  EXPECT_EQ(sprite.GetFileName(), "rooms/lamp.png");
  EXPECT_FLOAT_EQ(sprite.GetUV1().x, 0.25f);
  EXPECT_FLOAT_EQ(sprite.GetUV2().x, 0.75f);
  // Loaded again with the switch off, the texture comes.
  EXPECT_TRUE(sprite.Reload());
  EXPECT_EQ(graphics.LoadRequests().size(), 1u);
}

}  // namespace
