#pragma once

// The cut-picture swaps' fixture over the swap kinds' one: pictures on the 800 × 600 screen,
// "map" 400 × 240, "sea" and "sky" 128 × 96 and "sun" 64 × 64, as sprite-set entries.
#include <memory>
#include <string>
#include <utility>

#include "minigames/swaps/hom_item_swap_piece.h"
#include "minigames/swaps/hom_minigame_autopicswap.h"
#include "tests/minigames/swaps/swap_kinds_fixture.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"

namespace swap_test {

using hom::HOMMinigameAutoPicSwap;

// Pictures on an 800 × 600 screen: "map" 400 × 240 (0.5 × 0.4), "sea" and "sky" 128 × 96, "sun"
// 64 × 64; two base items and a plain sprite of the room.
class PictureSwapFixture : public SwapKindFixture {
 protected:
  PictureSwapFixture() {
    Picture("map", 400, 240);
    Picture("sea", 128, 96);
    Picture("sky", 128, 96);
    Picture("sun", 64, 64);
  }
  ~PictureSwapFixture() override {
    Close();
    ui::SpriteSet::Instance().Reset();
  }
  void Picture(const std::string& name, int width, int height) {
    graphics_.AddImage("pics/" + name + ".png", width, height);
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, "pics/" + name + ".png"));
  }
  // Sets the game up with the parameters and starts it.
  HOMMinigameAutoPicSwap& Start(std::unique_ptr<HOMMinigameAutoPicSwap> game, const std::string& parameters) {
    auto& started = static_cast<HOMMinigameAutoPicSwap&>(Play(std::move(game), parameters));
    started.StartGame();
    return started;
  }
  HOMMinigameAutoPicSwap& Auto(const std::string& parameters = std::string()) {
    return static_cast<HOMMinigameAutoPicSwap&>(
        Play(std::make_unique<HOMMinigameAutoPicSwap>(&room_), parameters));
  }
  HOMMinigameAutoPicSwap& Game() const { return static_cast<HOMMinigameAutoPicSwap&>(*kind_); }
  // The room's tiles of the picture that are not flagged for removal.
  int LiveTiles(const std::string& picture) const {
    int count = 0;
    for (hom::HOMItem* item : room_.GetItems()) {
      if (!item->IsRemoved() && item->GetName().rfind(picture + "_autopicswap", 0) == 0) ++count;
    }
    return count;
  }
  void ExpectRect(const std::string& name, Vec2 position, Vec2 size) {
    hom::HOMItem* item = Find(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_NEAR(Where(item).x, position.x, 1e-3f) << name;
    EXPECT_NEAR(Where(item).y, position.y, 1e-3f) << name;
    EXPECT_NEAR(item->GetSize().x, size.x, 1e-4f) << name;
    EXPECT_NEAR(item->GetSize().y, size.y, 1e-4f) << name;
  }
  static const float* RectOf(hom::HOMItem* item) {
    auto* piece = dynamic_cast<hom::HOMItemSwapPiece*>(item);
    return piece ? static_cast<const float*>(piece->GetVariable("SwapPiece")) : nullptr;
  }
};

}  // namespace swap_test
