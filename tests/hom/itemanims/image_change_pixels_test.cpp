// An image change of the mini-game item animations on the real renderer (a GL program, so it
// lives with the framework's tests): half way through "fadeimage" the piece shows the even mix of
// its two pictures, and once the change is over the piece shows only its new one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hom/items/hom_item_sprite_kind.h"
#include "hom/rooms/hom_room.h"
#include "minigames/itemanim/hom_minigame_imageanim.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_items.h"
#include "tests/support/image_fixtures.h"

namespace {

constexpr uint32_t kChangeRed = 0xFFFF0000u;
constexpr uint32_t kChangeBlue = 0xFF0000FFu;

// A 64 × 64 screen and room; the piece covers (16, 16)–(48, 48) and shows "old.png" (red), then
// changes to "new.png" (blue).
class ImageChangePixelsTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    Dx9Fixture::SetUp();
    if (IsSkipped()) return;
    folder_.Write("rooms/r/old.png", EncodeImage("png", 8, 8, std::vector<uint32_t>(64, kChangeRed)));
    folder_.Write("rooms/r/new.png", EncodeImage("png", 8, 8, std::vector<uint32_t>(64, kChangeBlue)));
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetPixelSize(kFixtureSize, kFixtureSize);
    room_->SetBasePath("rooms/r");
    auto piece = std::make_unique<hom::HOMItemSprite>(room_.get());
    piece->Init("piece", "old.png", 16, 16, 32, 32, 1, "");
    piece_ = piece.get();
    room_->AddItem(std::move(piece));
    minigame_ = std::make_unique<FakeMinigame>("puzzle", &trace_, room_.get(), nullptr);
    hom::RegisterImageItemAnims(hom::HOMMinigameItemAnimFactory::Instance());
    anim_ = hom::HOMMinigameItemAnimFactory::Instance().Create("fadeimage", minigame_.get());
    ASSERT_NE(anim_, nullptr);
    anim_->Setup();
    anim_->SetAnimateMoves(1);
  }
  void TearDown() override {
    anim_.reset();
    minigame_.reset();
    room_.reset();
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    Dx9Fixture::TearDown();
  }

  // The piece as the room draws it, then the animation over it.
  std::vector<uint32_t> Frame() {
    BeginFrame(0xFF000000u);
    if (piece_->IsVisible()) piece_->Draw(piece_->GetPosition(hom::Placement::kAbsolute), Vec2(0.0f, 0.0f), 1.0f);
    anim_->RenderOver(Vec2(0.0f, 0.0f), 1.0f);
    graphics_->EndScene();
    return ReadFrame();
  }

  static bool Near(uint32_t pixel, uint32_t wanted) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((wanted >> shift) & 0xFF)) > 2) {
        return false;
      }
    }
    return true;
  }

  MinigameTrace trace_;
  std::unique_ptr<hom::HOMRoom> room_;
  hom::HOMItem* piece_ = nullptr;
  std::unique_ptr<FakeMinigame> minigame_;
  std::unique_ptr<hom::HOMMinigameItemAnim> anim_;
};

TEST_F(ImageChangePixelsTest, HalfWayTheTwoPicturesMixEvenlyAndAfterwardsOnlyTheNewOneShows) {
  EXPECT_TRUE(Near(At(Frame(), 32, 32), kChangeRed));
  ASSERT_TRUE(anim_->SetItemImage(piece_, "new.png", 0, 0));
  anim_->Update(0.15f);
  // The old picture at alpha 127 over black, then the new one at alpha 127 over that.
  const float alpha = 127.0f / 255.0f;
  const int red = static_cast<int>(255.0f * alpha * (1.0f - alpha) + 0.5f);
  const int blue = static_cast<int>(255.0f * alpha + 0.5f);
  const std::vector<uint32_t> mixed = Frame();
  EXPECT_TRUE(Near(At(mixed, 32, 32), 0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(blue)))
      << std::hex << At(mixed, 32, 32);
  EXPECT_TRUE(Near(At(mixed, 8, 8), 0xFF000000u));

  anim_->Update(0.2f);
  const std::vector<uint32_t> after = Frame();
  EXPECT_TRUE(Near(At(after, 32, 32), kChangeBlue)) << std::hex << At(after, 32, 32);
  EXPECT_TRUE(Near(At(after, 17, 46), kChangeBlue));
}

}  // namespace
