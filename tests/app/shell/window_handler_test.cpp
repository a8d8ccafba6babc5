/*
 * Checks the order of a device reset in the base window handler: release, reset, then the
 * follow-up step, which is left out when the reset fails. Without a renderer it reports failure.
 */
#include "app/shell/window_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_game_flow.h"
#include "tests/support/recording_graphics.h"

namespace {

TEST(WindowHandlerTest, ADeviceResetRunsTheRenderersStepsAtTheBackBufferSize) {
  FlowWindowHandler window(800, 600);
  EXPECT_FALSE(window.ResetDevice());  // no renderer
  RecordingGraphics graphics(1024, 768);
  window.SetFullScreen(true);
  EXPECT_TRUE(window.ResetDevice());
  // The size is the window's, not the renderer's 1024 x 768; the final 1 stands for full screen.
  EXPECT_EQ(graphics.Calls(), (std::vector<std::string>{"release for reset", "reset 800 600 1", "after reset"}));

  graphics.Clear();
  graphics.resetSucceeds = false;
  EXPECT_FALSE(window.ResetDevice());
  EXPECT_EQ(graphics.Calls(), (std::vector<std::string>{"release for reset", "reset 800 600 1"}));
}

}  // namespace
