// The overlay base: type names, its opening and closing without an animation, and the answers
// that follow its state.
#include "hom/popups/hom_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMOverlay;
using hom::OverlayAnimState;

// A base overlay whose only own parts are its drawing and, when asked, its full-screen answer and
// a running animation.
class BaseOverlay : public HOMOverlay {
 public:
  explicit BaseOverlay(bool fullScreen = false) : HOMOverlay("base", nullptr), fullScreen_(fullScreen) {}
  bool IsFullScreen() const override { return fullScreen_; }
  void Render(const Vec2&, float) override {}
  void Animate(OverlayAnimState state) { SetAnimState(state); }

 private:
  bool fullScreen_;
};

TEST(HOMOverlayTest, TypesAreNamedForTheDumpAndAnyOtherIsUnknown) {
  const std::vector<std::pair<int, std::string>> cases = {
      {1, "Minigame"}, {2, "Dialog"}, {3, "Story"}, {4, "Tutorial"}, {5, "Chapter"}, {6, "Unknown"}, {0, "Unknown"}, {-1, "Unknown"},
  };
  for (const auto& [type, name] : cases) EXPECT_EQ(HOMOverlay::GetTypeName(type), name) << type;
  LogCapture log;
  BaseOverlay().DebugPrint();
  EXPECT_TRUE(log.HasMessage(MSG_COMMENT, "hom_overlay", "OVERLAY TYPE : Unknown"));
}

TEST(HOMOverlayTest, WithoutAnAnimationItOpensAndClosesAtOnce) {
  BaseOverlay overlay;
  EXPECT_TRUE(overlay.IsEnabled());
  EXPECT_FALSE(overlay.IsStarted());
  EXPECT_FALSE(overlay.Start("fadein", "darkblur"));
  EXPECT_TRUE(overlay.IsStarted());
  EXPECT_FALSE(overlay.IsAnimating());
  overlay.Close("fadeout");
  EXPECT_TRUE(overlay.IsClosed());
  EXPECT_FALSE(overlay.IsLive());
}

TEST(HOMOverlayTest, AnOverlayStillInItsOpeningAnimationIsNotClosedYet) {
  BaseOverlay overlay;
  overlay.Start("", "");
  overlay.Animate(OverlayAnimState::kOpening);
  overlay.CloseNow();
  EXPECT_FALSE(overlay.IsClosed());
  overlay.Animate(OverlayAnimState::kNone);
  overlay.CloseNow();
  EXPECT_TRUE(overlay.IsClosed());
}

TEST(HOMOverlayTest, AFullScreenOverlayHidesTheSceneExceptWhileAnimating) {
  BaseOverlay window;
  BaseOverlay screen(true);
  EXPECT_TRUE(window.IsSeeThrough());
  EXPECT_FALSE(screen.IsSeeThrough());
  screen.Animate(OverlayAnimState::kClosing);
  EXPECT_TRUE(screen.IsSeeThrough());
}

TEST(HOMOverlayTest, ItKeepsRunningBehindOthersWhileClosingOrAnimating) {
  BaseOverlay overlay;
  EXPECT_FALSE(overlay.KeepsRunning());
  overlay.Animate(OverlayAnimState::kOpening);
  EXPECT_TRUE(overlay.KeepsRunning());
  overlay.Animate(OverlayAnimState::kNone);
  overlay.RequestClose();
  EXPECT_TRUE(overlay.KeepsRunning());
}

}  // namespace
