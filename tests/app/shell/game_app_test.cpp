/*
 * Checks that an application makes itself or its helper objects reachable through the process-wide
 * host slots while it lives, and that the slots are empty once it is destroyed. The renderer, the
 * font maker, edge scrolling and the UI each have such a slot. Two tests go further and follow a
 * change of window size or shape into the draw offset and the scrolling mode. Because the slots
 * and the screen offsets are global, each test has to leave them as it found them.
 */
#include "app/shell/game_app.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/shell/game_scrolling_host.h"
#include "app/shell/game_ui_services.h"
#include "core/scrolling_host.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/render_host.h"
#include "graphics/screen.h"
#include "tests/support/app_fakes.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_host.h"

namespace {

TEST(GameAppTest, IsTheRenderersHostAndFontMakerWhileItLives) {
  // Both slots must be empty at the start, or finding them empty at the end would not show that
  // this application cleared them.
  ASSERT_EQ(RenderHost::Current(), nullptr);
  ASSERT_EQ(Dx9Graphics::GetFreetypeFontMaker(), nullptr);
  Dx9Graphics graphics;
  {
    FakeGameApp app(new FakeWindowHandler(1366, 768, 1920, 1080));
    app.config["FixedWidth"] = 1280;
    EXPECT_EQ(RenderHost::Current(), &app);
    EXPECT_EQ(RenderHost::CurrentWindow(), app.GetWindowHandler());
    EXPECT_EQ(RenderHost::CurrentConfigInt("FixedWidth", 0), 1280);
    // FixedHeight was never set, so the caller's own default comes back.
    EXPECT_EQ(RenderHost::CurrentConfigInt("FixedHeight", 0), 0);
    std::unique_ptr<FreetypeFont> font(graphics.NewFreetypeFont("sans"));
    ASSERT_NE(dynamic_cast<DX9FreetypeFont*>(font.get()), nullptr);
    EXPECT_EQ(font->GetName(), "sans");
  }
  EXPECT_EQ(RenderHost::Current(), nullptr);
  EXPECT_EQ(Dx9Graphics::GetFreetypeFontMaker(), nullptr);
}

TEST(GameAppTest, LogicalScreenIsCentredInTheBackBuffer) {
  FakeWindowHandler* handler = new FakeWindowHandler(1366, 768, 1920, 1080);
  FakeGameApp app(handler);
  Dx9Graphics::CreateRenderer();
  Dx9Graphics& graphics = *static_cast<Dx9Graphics*>(Graphics::Instance());
  // The handler and the renderer are given the same size, one after the other. By the check below
  // exactly one offset update has reached the application.
  handler->SetBackBufferSize(1920, 1080);
  graphics.UpdateScale(1920, 1080);
  EXPECT_EQ(app.drawOffsetUpdates, 1);
  int x, y;
  graphics.GetDrawOffset(&x, &y);
  // 1366 * 1.40625 = 1920.9 → 1920; (1920 − 1920) / 2 = 0. Height: (1080 − 1080) / 2 = 0.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  handler->SetBackBufferSize(1024, 768);
  graphics.UpdateScale(1024, 768);
  graphics.GetDrawOffset(&x, &y);
  // The height still matches 768, so the scale is 1 and the layout stays 1366 wide in a window of
  // 1024. The offset is (1024 - 1366) / 2 = -171, which cuts the same amount off both sides.
  EXPECT_EQ(x, (1024 - 1366) / 2);
  EXPECT_EQ(g_screen.drawOffsetX, x);
  EXPECT_EQ(y, 0);
  ShutdownRenderer();
  // g_screen is global, so the -171 would otherwise carry over into later tests.
  g_screen.drawOffsetX = g_screen.drawOffsetY = 0;
}

// Edge scrolling shows only the middle 4:3 of a wide layout when the game fills a desktop that
// is not wide; every other combination scrolls the whole layout.
TEST(GameAppTest, EdgeScrollingSeesTheMouseAndTheFullScreenShape) {
  struct Case {
    bool desktopWide, windowWide, fullScreen;
    bool expected;
  };
  // The first row is the only one that expects the 4:3 view. Each other row changes exactly one of
  // its three flags, so each condition is shown to be needed.
  const Case cases[] = {
      {false, true, true, true},
      {false, true, false, false},
      {true, true, true, false},
      {false, false, true, false},
  };
  for (const Case& c : cases) {
    FakeGameApp app(new FakeWindowHandler(1366, 768, 1024, 768));
    app.Handler()->SetWide(c.desktopWide, c.windowWide);
    ASSERT_EQ(math::ScrollingHost::Current(), &GameScrollingHost::Instance());
    // The scrolling mode is read after this call, so the wide flags have to be set before it.
    app.UpdateDrawOffsets(c.fullScreen);
    EXPECT_EQ(math::ScrollingHost::Current()->IsFullScreen4x3(), c.expected)
        << "desktop wide " << c.desktopWide << ", window wide " << c.windowWide
        << ", full screen " << c.fullScreen;
  }
  EXPECT_EQ(math::ScrollingHost::Current(), nullptr);

  input::MouseManager& mouse = input::MouseManager::Instance();
  mouse.MouseMove(0, Vec2(0.25f, 0.75f));
  // No application is alive here. The scrolling host is a separate singleton and still passes on
  // the mouse manager's position.
  const Vec2 position = GameScrollingHost::Instance().GetMousePosition();
  mouse.MouseMove(0, Vec2(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(position.x, 0.25f);
  EXPECT_FLOAT_EQ(position.y, 0.75f);
}

}  // namespace

// The UI manager reaches the application only while it lives.
TEST(GameAppTest, InstallsTheUIServicesForItsLifetime) {
  {
    FakeGameApp app(new FakeWindowHandler(1366, 768, 1024, 768));
    // The host is a singleton that outlives the application, so the slot has to be emptied
    // explicitly when the application goes.
    EXPECT_EQ(ui::UIHost::Current(), &GameUIServices::Instance());
  }
  EXPECT_EQ(ui::UIHost::Current(), nullptr);
}
