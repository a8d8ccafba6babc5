// The opening animation of a mini-game drawn by the real renderer: the captured picture lands on
// the pixels the animation's time gives it, half as opaque half way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_overlayanim.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_minigame_holder.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kOpaqueRed = 0xFFFF0000u;

// A mini-game overlay that fills the game's rectangle with red.
class RedMinigameOverlay : public hom::HOMOverlayMinigame {
 public:
  RedMinigameOverlay(std::unique_ptr<GameHolder> holder, const Vec2& position, const Vec2& size)
      : HOMOverlayMinigame(std::move(holder)), position_(position), size_(size) {}
  void Render(const Vec2& origin, float scale) override {
    ScreenVertex quad[6];
    MakeQuad((position_ - origin) * scale, size_ * scale, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), kOpaqueRed, quad);
    Graphics::Instance()->SetTexture(0, nullptr);
    Graphics::Instance()->DrawVertices(quad, 6, kPrimitiveTriangles);
  }

 private:
  Vec2 position_;
  Vec2 size_;
};

class OverlayAnimRenderTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    Dx9Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    hom::HOMOverlayAnimProperties::RegisterAll();
  }
  void TearDown() override {
    hom::HOMOverlayAnimProperties::Instance().Reset();
    Dx9Fixture::TearDown();
  }
};

// The game covers the right half of the screen's middle: pixels (32, 16) to (64, 48). Half way
// the picture is half its size around the middle of its flight from the screen's centre (32, 32)
// to the game's (48, 32): pixels (32, 24) to (48, 40), at half opacity over the black frame.
TEST_F(OverlayAnimRenderTest, HalfWayTheCapturedGameIsDrawnAtHalfItsSizeAndOpacity) {
  BoundedRoom room;
  room.scrollMin = Vec2(0.5f, 0.25f);
  room.scrollMax = Vec2(1.0f, 0.75f);
  MinigameTrace trace;
  FakeMinigame game("puzzle", &trace, &room);
  auto holder = std::make_unique<GameHolder>();
  holder->game = &game;
  RedMinigameOverlay overlay(std::move(holder), room.scrollMin, room.scrollMax - room.scrollMin);
  std::unique_ptr<hom::HOMOverlayGameAnim> anim = hom::HOMOverlayGameAnim::Create("gamestart", &overlay);
  ASSERT_NE(anim, nullptr);

  anim->Start();
  anim->Update(0.0f);
  ASSERT_NE(anim->GetCache(), nullptr);
  anim->Update(0.25f);
  BeginFrame(kOpaqueBlack);
  anim->Render(Vec2(0.0f, 0.0f), 1.0f);
  const std::vector<uint32_t> frame = ReadFrame();
  graphics_->EndScene();

  const auto red = [](uint32_t pixel) { return (pixel >> 16) & 0xFFu; };
  for (const auto& [x, y] : {std::pair{34, 26}, {40, 32}, {46, 38}}) {
    const uint32_t pixel = At(frame, x, y);
    EXPECT_NEAR(static_cast<int>(red(pixel)), 128, 4) << x << ", " << y;
    EXPECT_EQ(pixel & 0x0000FFFFu, 0u) << x << ", " << y;
  }
  for (const auto& [x, y] : {std::pair{30, 32}, {50, 32}, {40, 22}, {40, 42}, {56, 20}}) {
    EXPECT_EQ(At(frame, x, y) | kOpaqueBlack, kOpaqueBlack) << x << ", " << y;
  }
}

}  // namespace
