#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_icon_move_anim.h"
#include "hom/itemanims/hom_minigame_image_copy_anims.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/itemanims/hom_minigame_simple_move_anim.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

// On a 1000 × 1000 screen, a fake mini-game "puzzle" over a 1000 × 1000 room of two items whose
// images the renderer has: "lamp" at (100, 200) pixels, 100 × 50, and "bell" at (500, 600),
// 200 × 100; "ghost" at (0, 0), 100 × 100, has an image that does not load. The moving kinds
// are registered and emptied from the factory afterwards; the system options (instant placement
// off) live as long as the fixture.
class MoveAnimTest : public ::testing::Test {
 protected:
  MoveAnimTest() {
    graphics_.AddImage("items/lamp.png", 100, 50);
    graphics_.AddImage("items/bell.png", 200, 100);
    hom::HOMMinigameItemAnimFactory& anims = hom::HOMMinigameItemAnimFactory::Instance();
    hom::RegisterSimpleMoveItemAnim(anims);
    hom::RegisterImageCopyItemAnims(anims);
    hom::RegisterIconMoveItemAnim(anims);
    record_.Name = "puzzle";
    room_.SetPixelSize(1000, 1000);
    lamp_ = Place("lamp", "items/lamp.png", 100, 200, 100, 50);
    bell_ = Place("bell", "items/bell.png", 500, 600, 200, 100);
    ghost_ = Place("ghost", "items/ghost.png", 0, 0, 100, 100);
  }
  ~MoveAnimTest() override { hom::HOMMinigameItemAnimFactory::Instance().Reset(); }

  // The kind of that key; the test fails without one.
  std::unique_ptr<hom::HOMMinigameItemAnim> Make(const std::string& key) {
    std::unique_ptr<hom::HOMMinigameItemAnim> anim = hom::HOMMinigameItemAnimFactory::Instance().Create(key, &minigame_);
    EXPECT_NE(anim, nullptr) << key;
    return anim;
  }

  static Vec2 At(const hom::HOMItem* item) { return item->GetPosition(hom::Placement::kAbsolute); }

  // The alpha byte of a recorded draw.
  static uint32_t AlphaOf(const RecordingGraphics::Draw& draw) { return draw.vertices.at(0).colour >> 24; }

  RecordingGraphics graphics_{1000, 1000};
  LogCapture log_;
  RecordingItemStore store_;
  hom::HOMSysOpt options_;
  MinigameTrace trace_;
  hom::MinigameInfo record_;
  hom::HOMRoom room_;
  FakeMinigame minigame_{"puzzle", &trace_, &room_, &record_};
  FakeItem* lamp_ = nullptr;
  FakeItem* bell_ = nullptr;
  FakeItem* ghost_ = nullptr;

 private:
  FakeItem* Place(const char* name, const char* image, int x, int y, int width, int height) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, image, x, y, width, height, 1, "");
    FakeItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
};

// Checks each coordinate of a position within a hair.
inline void ExpectAt(const Vec2& actual, float x, float y) {
  EXPECT_NEAR(actual.x, x, 1e-4f);
  EXPECT_NEAR(actual.y, y, 1e-4f);
}
